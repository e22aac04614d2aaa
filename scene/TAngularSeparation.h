#pragma once
// TAngularSeparation: the tool that measures between two points of the sky. The user
// presses on a point (or an object) and drags to another; while the button is held the
// scene shows a line between them and, beside its middle, the angular separation, the
// position angle of the end as seen from the start (north through east) and, when both ends
// are objects with known positions in space, the distance between them. Ends snap to an
// object within 10 pixels unless the option key is down. It changes nothing in the
// situation and leaves no undo step.
//
// Directions are unit vectors of the J2000 equatorial frame; angles radians; points the
// scene's local pixels (v down, h right).

#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "scene/TTracker.h"

class TScene;
class TSelection;

class TAngularSeparation : public TTracker {
 public:
  TAngularSeparation(QDPoint start, TScene* scene);
  ~TAngularSeparation() override;

  void DrawTrackingFeedback(TScene* scene) override;
  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  // The end moves onto an object within 10 pixels (not with option down); not clamped.
  void TrackConstrain(QDPoint const& start, QDPoint& current) override;
  // A start off the sky ends the tool at once.
  bool IsDoneTracking() override { return !fFirstPointValid; }
  // The label font (the size is not used).
  void SetTextFontAndSize(long size) override;

  // The label texts: "Separation: " and the angle (to 0.01" below 10"), the position angle
  // in degrees to one place, "Distance: " and the length in an automatic unit.
  static void GetSeparationString(double separation, LStr255& out);
  static void GetPositionAngleString(double angle, LStr255& out);
  static void GetDistanceString(double metres, LStr255& out);

  // What the last feedback showed.
  struct Measurement {
    bool line = false;        // the drag is longer than 4 pixels one way or the other
    bool endValid = false;    // the end lies on the sky
    bool snapped = false;     // the end is on an object
    bool showAngle = false;
    bool showDistance = false;
    double separation = 0.0;     // radians
    double positionAngle = 0.0;  // radians, 0 to 2 pi
    double distance = 0.0;       // metres
    FPoint labelPoint;
    LStr255 separationText, angleText, distanceText;
  };
  const Measurement& GetLastMeasurement() const { return fLast; }
  bool IsFirstPointValid() const { return fFirstPointValid; }
  const TCartesian& GetFirstDirection() const { return fFirstDirection; }
  const TSelection* GetFirstObject() const { return fFirstObject; }
  FPoint GetCurrentFPoint() const { return fCurrentPoint; }

 private:
  TScene* fScene;  // not owned
  bool fFirstPointValid = true;
  TCartesian fFirstDirection;
  TSelection* fFirstObject = nullptr;  // owned
  SInt16 fLineHeight = 12;             // pixels: ascent + descent + leading of the label font
  FPoint fCurrentPoint;
  Measurement fLast;
};
