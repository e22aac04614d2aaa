#pragma once
// The direction in which a view looks, as polar angles in the localizer's orientation
// frame, with the rotation from the orientation frame into the gaze sphere: the frame in
// which the gaze is +z, +x points to the bottom of the view and +y towards increasing
// longitude (the left of the view). Every accepted change is broadcast (10005, and 10010
// when the scroll bars are to follow).

#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/LBroadcaster.h"

class TCartesian;

class TGaze : public LBroadcaster {
 public:
  // theta: latitude, clamped to [-pi/2, pi/2]; phi: longitude; radians.
  TGaze(double theta, double phi);
  ~TGaze() override;

  // The latitude and longitude (radians) from which the gaze rotation is built.
  virtual void GetGeoCentreThetaPhiRaw(double& theta, double& phi) = 0;
  // Keeps a gaze latitude within what the view allows; nothing here.
  virtual void ConstrainAltitude(double& altitude);

  void GetGazePolarRaw(TPolar& out) const { out = fGaze; }
  double GetGazePhiRaw() const { return fGaze.phi; }
  double GetGazeThetaRaw() const { return fGaze.theta; }
  void GetGazeVectorRaw(TCartesian& out) const;

  // Takes a new gaze (longitude reduced into [0, 2 pi)); nothing happens, and nothing is
  // broadcast, when both angles are unchanged.
  void GazeChanged(TPolar const& polar, bool scrollbars);
  // Takes the direction of v (any length); at a pole of the frame the longitude is kept.
  void SetGazeVectorRaw(TCartesian const& v, bool scrollbars);

  void RecalculateGazeMatrices();
  // The rotation from the orientation frame into the gaze sphere, rebuilt when stale.
  void GetRotationMatrixFloat(TMatrix& out);
  bool IsGazeMatrixStale() const { return fGazeMatrixStale; }
  void UpdateScrollbars();

 protected:
  bool fGazeMatrixStale = true;
  TPolar fGaze;         // phi in [0, 2 pi), theta in [-pi/2, pi/2], radius 1
  TMatrix fGazeMatrix;  // orientation frame -> gaze sphere
};
