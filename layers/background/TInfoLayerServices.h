#pragma once
// What the info layer needs of the sky view beyond the drawing services: the rectangle the
// information stands in, the text scale of a printout, the goal of a running gaze-and-zoom
// animation, and whether a selection is the Sun. The program installs its own; the
// defaults stand for a sky view without those parts: the scene's extent inset by a margin,
// scale 1, no goal, and the Sun known by its English name.

#include "platform/MacTypes.h"

class TScene;
class TSelection;
class TSituation;
struct QDRect;

class TInfoLayerServices {
 public:
  virtual ~TInfoLayerServices();

  // The rectangle of the on-screen information (window pixels).
  virtual void GetOnscreenInfoRect(TScene* scene, QDRect& out);
  // The factor of text sizes on a printout (1 on screen).
  virtual double GetPrintTextScale(TScene* scene);
  // The selection a running gaze-and-zoom animation is heading to; null without one.
  virtual TSelection* GetGoalSelection(TScene* scene);
  // Whether the selection is the Sun (planet 1).
  virtual bool IsTheSun(TSelection* selection, TSituation* situation);

  static TInfoLayerServices& Get();
  static void Set(TInfoLayerServices* services);  // not owned; null restores the defaults
};
