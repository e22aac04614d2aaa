/*
 * Holds the view direction and rebuilds its rotation lazily. New directions, as angles or as a
 * vector, pass through GazeChanged, which stores them, marks the matrix stale and broadcasts;
 * GetRotationMatrixFloat does the rebuilding on the next request.
 */
#include "projection/TGaze.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "projection/ProjectionMessages.h"

TGaze::TGaze(double theta, double phi) {
  ConstrainDouble_tToRange(theta, -kHalfPi, kHalfPi);
  // Marked before the call because GazeChanged returns early if the angles equal the initial ones.
  // Building the matrix here instead would call the pure virtual GetGeoCentreThetaPhiRaw during
  // construction.
  fGazeMatrixStale = true;
  GazeChanged(TPolar(phi, theta, 1.0), true);
}

TGaze::~TGaze() = default;

void TGaze::ConstrainAltitude(double&) {}

void TGaze::GetGazeVectorRaw(TCartesian& out) const {
  TPolar unit = fGaze;
  unit.radius = 1.0;
  out = TCartesian(unit);
}

void TGaze::GazeChanged(TPolar const& polar, bool scrollbars) {
  if (polar.theta == fGaze.theta && polar.phi == fGaze.phi) return;
  fGaze = polar;
  fGaze.phi = modpi2(fGaze.phi);
  fGaze.Normalize();
  // Set before broadcasting, so a listener that asks for the matrix gets the new one.
  fGazeMatrixStale = true;
  BroadcastMessage(TMessage(msg_GazeChanged));
  if (scrollbars) BroadcastMessage(TMessage(msg_GazeChangedUpdateScrollbars));
}

void TGaze::SetGazeVectorRaw(TCartesian const& v, bool scrollbars) {
  TCartesian unit = v;
  unit.Normalize();
  TPolar polar = fGaze;
  polar.radius = 1.0;
  if (std::fabs(unit.x) < 1e-9 && std::fabs(unit.y) < 1e-9) {
    // At a pole of the frame the longitude is undefined: keep the one the view had.
    polar.theta = unit.z > 0.0 ? kHalfPi : -kHalfPi;
  } else {
    polar = TPolar(unit);
  }
  polar.Normalize();
  GazeChanged(polar, scrollbars);
}

// At theta = phi = 0 the rows are (0, 0, -1), (0, 1, 0) and (1, 0, 0), so the frame's +x becomes
// the gaze's +z.
void TGaze::RecalculateGazeMatrices() {
  double theta = 0.0;
  double phi = 0.0;
  GetGeoCentreThetaPhiRaw(theta, phi);
  double const ct = std::cos(theta);
  double const st = std::sin(theta);
  double const cp = std::cos(phi);
  double const sp = std::sin(phi);
  // Row 3 is the gaze itself; row 1 points down the view, row 2 to its left.
  fGazeMatrix = TMatrix(cp * st, sp * st, -ct,  //
                        -sp, cp, 0.0,           //
                        ct * cp, ct * sp, st);
  fGazeMatrixStale = false;
}

void TGaze::GetRotationMatrixFloat(TMatrix& out) {
  if (fGazeMatrixStale) RecalculateGazeMatrices();
  out = fGazeMatrix;
}

void TGaze::UpdateScrollbars() { BroadcastMessage(TMessage(msg_GazeChangedUpdateScrollbars)); }
