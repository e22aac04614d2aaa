// The orientation of a body at a date (its prime meridian and pole), the local frame of a
// point on its surface, the point of the parent below a body, the viewer's height above a
// body and the distance to its horizon.

#include <cmath>

#include "bodies/BodyOrientation.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "time/TTime.h"

double TDynamicPlanet::GetLST(double T, double longitude) const {
  if (fStaticPlanet == nullptr) return modpi2(longitude);
  return BodyRotationAngle(T, fStaticPlanet->GetPrimeMerdianRateWithCorrection(T), fStaticPlanet->fPrimeMeridian,
                           longitude);
}

void TDynamicPlanet::CalculatePlanetMatrixFloat(TMatrix& out, double T) const {
  TPolar pole(0.0, kHalfPi, 1.0);
  if (fStaticPlanet != nullptr) fStaticPlanet->GetPoleLocation(pole, T);
  TMatrix toJ2000;  // equatorial of date to J2000
  if (TTime* time = GetTime()) time->GetPrecessMatrixFloat(toJ2000, true);
  out = TMatrix(GetLST(T, 0.0), TMatrix::kZAxis) * TMatrix(kHalfPi - pole.theta, TMatrix::kXAxis) *
        TMatrix(pole.phi + kHalfPi, TMatrix::kZAxis) * toJ2000;
}

void TDynamicPlanet::GetPlanetMatrixFloat(double T, TPolar const& place, TMatrix& out) {
  ConfirmPlanetMatrix(T);
  TMatrix toBody;
  toBody.AssignTranspose(fSurfaceMatrix);
  out = SurfaceFrame(place.theta, place.phi, toBody);
}

void TDynamicPlanet::CalculateCurrentLatLongOverParent(TPolar& out, double& heightMetres) {
  out = TPolar(0.0, 0.0, 1.0);
  heightMetres = 0.0;
  const SInt32 stamp = GetSituationStamp();
  if (stamp != fPositionStamp || stamp != fViewerStamp || fRequestedPrecision > 0.0) ValidatePlanetLocation(0.0);

  TDynamicPlanet* parent = GetParentPlanet();
  if (parent == nullptr) return;
  TCartesian v;
  GetMotherPlanetVector(v, nullptr);
  const double distance = v.GetLength();
  heightMetres = (distance - parent->GetRadius()) * kMetresPerAU;
  if (distance == 0.0) return;

  // The parent's body matrix at the time of its surface matrix (the time it is drawn
  // for); a parent never drawn is taken at the time this body was computed for.
  double T = parent->fSurfaceMatrixTime;
  if (T == kNeverComputed) T = fComputedTime;
  TMatrix local;
  parent->GetPlanetMatrixFloat(T, TPolar(0.0, kHalfPi, 1.0), local);
  const TMatrix toBody = k180RotationMatrix * local;
  v.MultByFactor(1.0 / distance);
  out = TPolar(toBody * v);
  out.radius = 1.0;
}

double TDynamicPlanet::GetElevationOfViewerMetres() {
  if (IsHomePlanet()) {
    TPlanetObserver* observer = fPlanetSituation != nullptr ? fPlanetSituation->GetObserver() : nullptr;
    return observer != nullptr ? observer->GetElevation() : 0.0;
  }
  const double radius = GetRadius();
  if (fViewerDistance > 10.0 * radius) return (fViewerDistance - radius) * kMetresPerAU;

  // Close to the body its flattening matters: the surface point below the viewer.
  TTime* time = GetTime();
  const double now = time != nullptr ? time->GetDynamicDecimalCenturies() : fComputedTime;
  TMatrix local;
  GetPlanetMatrixFloat(now - GetLightTravelTime(fViewerDistance), TPolar(0.0, kHalfPi, 1.0), local);
  TCartesian p = local * fViewerPlanetVector;
  p.SetLength(radius);
  PlaceOnEllipsoid(p, fStaticPlanet != nullptr ? fStaticPlanet->fOblateness : 0.0);
  return (fViewerDistance - p.GetLength()) * kMetresPerAU;
}

double TDynamicPlanet::GetFurthest(double elevationMetres) {
  return HorizonDistance(GetRadius(), fStaticPlanet != nullptr ? fStaticPlanet->fOblateness : 0.0, elevationMetres);
}
