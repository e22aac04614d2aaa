/*
 * Maps gaze-sphere vectors to a view filled by one 90-degree face and back, by dividing x and y by
 * z. The scale comes from fViewSize alone, with height and width scaled separately, so the
 * field-of-view and scale conversions return constants and the gaze constraints do nothing.
 */
#include "projection/TQTVRProjector.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"

namespace {

// The gnomonic factor 1 / z, held finite at and behind the face plane.
inline double GnomonicFactor(double z) { return z > 1e-9 ? 1.0 / z : 999999999.9999999; }

}  // namespace

TQTVRProjector::TQTVRProjector(FPoint size, double theta, double phi, TLocalizer* localizer)
    : TProjector(size, theta, phi, localizer) {}

TQTVRProjector::~TQTVRProjector() = default;

SInt32 TQTVRProjector::GetProjection() const { return cmd_ProjectionCubeFace; }

bool TQTVRProjector::ConstrainGazeHorizonPin(CoordinateSystemEnum, double, double&) { return false; }

void TQTVRProjector::ConstrainAltitude(double&) {}

double TQTVRProjector::GetTheoreticalMaxFOV() { return kHalfPi; }

double TQTVRProjector::GetSkyRadiusPixels() { return double(fViewSize.h) * 1e9; }

// Scales linearly from the view width over a quarter turn, then stretches by 1 / z away from the
// centre. In a view 900 wide, 0.1 radian covers about 57 pixels at the centre and twice that at z
// = 0.5.
double TQTVRProjector::AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const* position, double angle) {
  if (angle == 0.0 || angle == -999.0 || angle == -499.5) return 0.0;
  double k = 1.0;
  if (position != nullptr) {
    // The matrix step works in place, so the caller's vector is copied first.
    TCartesian g = *position;
    CoordSphere2GazeSphereFloat(system, g);
    k = GnomonicFactor(g.z);
  }
  return k * angle * double(fViewSize.h) / kHalfPi;
}

double TQTVRProjector::FOV2PPR(double, double) { return 201.0; }

double TQTVRProjector::PPR2FOV(double, double, bool) { return kHalfPi; }

void TQTVRProjector::SetGeometryCentre(FPoint const& size, double altitude) {
  TProjector::SetGeometryCentre(size, altitude);
  // Replaces whatever centre the base chose, so altitude cannot shift it off the middle.
  fGeometryCentre = FPoint(size.v / 2.0f, size.h / 2.0f);
}

void TQTVRProjector::GetGeometryCentre(FPoint& out) { out = FPoint(fViewSize.v / 2.0f, fViewSize.h / 2.0f); }

bool TQTVRProjector::IsZComponentVisible(double z) { return z >= 1e-9; }

// In a 512 by 512 view, (0.6, 0, 0.8) gives k = 1.25 and lands at v = 448, h = 256.
bool TQTVRProjector::GazeSphere2WindowInternal(TCartesian const& g, FPoint& out) {
  double const halfHeight = fViewSize.v / 2.0;
  double const halfWidth = fViewSize.h / 2.0;
  double const k = GnomonicFactor(g.z);
  out.v = static_cast<float>(halfHeight + halfHeight * k * g.x);
  out.h = static_cast<float>(halfWidth - halfWidth * k * g.y);
  return g.z >= 1e-9;
}

void TQTVRProjector::Window2GazeSphereGuaranteedInternal(FPoint const& where, TCartesian& out) {
  double const halfHeight = fViewSize.v / 2.0;
  double const halfWidth = fViewSize.h / 2.0;
  // Undoes the mapping on the plane z = 1: v = 448 of 512 gives x = 0.75, and normalizing restores
  // (0.6, 0, 0.8). A zero view height or width would divide by zero.
  out = TCartesian((double(where.v) - halfHeight) / halfHeight, (halfWidth - double(where.h)) / halfWidth, 1.0);
  out.Normalize();
}

bool TQTVRProjector::Window2GazeSphereInternal(FPoint const& where, TCartesian& out) {
  Window2GazeSphereGuaranteedInternal(where, out);
  return true;
}

bool TQTVRProjector::WindowOnSphereInternal(FPoint const&) { return true; }
