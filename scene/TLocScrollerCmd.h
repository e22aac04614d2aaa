#pragma once
// TLocScrollerCmd: the sky-view tool that moves the observer with the mouse. A drag turns a
// virtual trackball: the observer's place on the body stood on (or the direction of a fixed
// point in space from the Sun) rotates as if the globe were rolled under the mouse, while
// the view direction stays fixed relative to the observer. Keys choose other modes: with
// option or control near the surface the drag sets the latitude (vertical) and longitude
// (horizontal) from the press point; E held steps the elevation; R held at a fixed point in
// space rolls the view. The drag is one undo step that brings back the place where it began.
//
// Points are the scene's local pixels (v down, h right); angles radians; elevations metres.

#include "foundation/geometry/FPoint.h"
#include "scene/TTracker.h"

class TLocation;
class TMatrix;
class TPlanetLocation;
class TValueList;

class TLocScrollerCmd : public TTracker {
 public:
  TLocScrollerCmd(TScene* scene, QDPoint start);
  // Posts the undo step of the drag (also when it changed nothing).
  ~TLocScrollerCmd() override;

  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  void StopTracking() override;

  // The rotation that rolls the trackball from one window point to the other, scaled by the
  // scroll speed (slower close to a body's surface, 0.1 with option held).
  static void MakeRollerBallMatrix(TScene const* scene, FPoint const& from, FPoint const& to, TMatrix& result);
  // Turns the observer's surface position by the rotation, the gaze held fixed; the latitude
  // stays within 87 degrees.
  static void ChangeLocationUsingMatrixGazeFixed(TScene const* scene, TMatrix const* matrix);

  // The scroll speed when no planet layer handler holds the user's (factory default 2.5).
  static double sScrollSpeed;
  // True while a drag of this tool runs (the star layer reads it).
  static bool sIsCurrentlyTracking;

  double GetStep() const { return fStep; }

 private:
  void ContinueTrackingPlanet(TPlanetLocation* location, QDPoint const& start, QDPoint& current);
  void ContinueTrackingElevation(TLocation* location, QDPoint& current);
  void DrawTrackingFrame();

  TScene* fScene;  // not owned
  FPoint fLastPoint;
  double fStartLongitude = 0.0;
  double fStartLatitude = 0.0;
  double fStep = 0.0;  // radians per pixel of latitude and longitude dragging
  TValueList* fBefore = nullptr;  // owned until posted
  TValueList* fAfter = nullptr;   // owned until posted
  bool fPrepared = false;
};
