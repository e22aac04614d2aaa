#pragma once
// What draws one body of the planets layer's draw list. The body drawing (discs, globes,
// rings, the Sun) installs its dispatch here; until it does, and for a program without it,
// every body is a dot through the star painter, sized and coloured by the planet colours,
// and the Sun's dot is flushed at once so that it lies under what is drawn after it.

#include "bodies/TPlanetDisplay.h"

class TDynamicPlanet;
class TOrbitView;
class TPlanetLayer;
class TScene;

class TPlanetBodyPainter {
 public:
  virtual ~TPlanetBodyPainter();
  static TPlanetBodyPainter& Get();
  // Not owned; null restores the dot painter.
  static void Install(TPlanetBodyPainter* painter);

  // The frame of one planets layer: before its draw list, with the view that draws
  // directions of the equator of date and the one of the local horizon (null when there is
  // none; neither owned), and after it.
  virtual void BeginFrame(TPlanetLayer& layer, TScene* scene, TPlanetScene& planetScene, TOrbitView* view,
                          TOrbitView* localView);
  virtual void EndFrame(TPlanetLayer&) {}
  // Draws the body's path trails, before the body: the dot painter draws the celestial one
  // at full strength.
  virtual void DrawPath(TDynamicPlanet& body, TPlanetScene& planetScene);

  // Draws the body of the entry (its window point, set up for this frame) into the scene.
  // `magnitudeOffset`: hundredths subtracted from the body's magnitude before sizing.
  virtual void DrawPlanet(TDynamicPlanet& body, TScene* scene, TPlanetScene& planetScene, TPlanetToDraw const& entry,
                          SInt32 magnitudeOffset);
  // Draws the distance spheres of a body that is not drawn itself: its centre lies beyond
  // the view's edge while a sphere reaches into the view. The dot painter has no spheres.
  virtual void DrawDistanceSpheres(TDynamicPlanet&, TPlanetScene&) {}

  // The dot painter's diameter (pixels) and colour of a body; the diameter is at least the
  // body's own pixel diameter up to 64 pixels. The viewer's own body gets no dot.
  static double DotDiameter(TDynamicPlanet& body, TPlanetScene& planetScene, SInt32 magnitudeOffset);
  static RGBColor DotColour(TDynamicPlanet& body);

 protected:
  TPlanetLayer* fLayer = nullptr;  // the frame's layer, not owned
  TOrbitView* fView = nullptr;
  TOrbitView* fLocalView = nullptr;
};
