// Occultation, transit and shadow tests of a per-situation body, from the vectors it keeps
// for the current time (heliocentric and viewer-relative, equatorial of date, AU).

#include <cmath>
#include <numbers>

#include "bodies/SolarEclipseGeometry.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"

namespace {

// cos 165 degrees: a body within 15 degrees of the line from its parent towards the Sun.
constexpr double kShadowCasterCosine = -0.9659258262890683;
// The drawn radius counts as reached a little early (numeric slack) plus one metre.
constexpr double kInsideDiskFactor = 1.0000156785520544;

// Angular radius of a sphere of `radius` seen from `distance` (AU): the ratio itself below
// 0.001, asin above; pi/2 from within `insideRadius`. `inside` follows the ratio.
double AngularRadius(double radius, double distance, double insideRadius, bool& inside) {
  inside = true;
  if (distance < insideRadius) return std::numbers::pi / 2.0;
  const double s = radius / distance;
  if (s < 0.999) inside = false;
  return s < 0.001 ? s : std::asin(s);
}

TCartesian Difference(TCartesian const& a, TCartesian const& b) {
  return TCartesian(a.x - b.x, a.y - b.y, a.z - b.z);
}

}  // namespace

double TDynamicPlanet::GetRadianDiskRadius(double distance, double enlargement) {
  const double inside = GetRealRadius() * fEnlargementFactor * kInsideDiskFactor + kAUPerMetre;
  return AngularRadius(GetRealRadius() * enlargement, distance, inside, fViewerInsideDisk);
}

bool TDynamicPlanet::IsInParentsShadow() {
  if (fParentID == kSunID) return false;
  return GetEclipseState() != kNoEclipse;
}

bool TDynamicPlanet::IsInParentsShadow(bool& inUmbra) {
  inUmbra = false;
  if (fParentID == kSunID) return false;
  const EclipseState state = GetEclipseState();
  inUmbra = state >= kPartialEclipse;
  return state != kNoEclipse;
}

bool TDynamicPlanet::MightCastShadowOnParent() {
  if (fPlanetID == kSunID || fParentID == kSunID) return false;
  TDynamicPlanet* parent = GetParentPlanet();
  if (fStaticPlanet == nullptr || parent == nullptr) return false;
  if (2.0 * fStaticPlanet->fShadowRange < fNaturalPosition.radius - parent->GetRealRadius()) return false;
  if (GetPlanetType() == kSatelliteType && fParentID == kEarthID && fStaticPlanet->fFromCatalogue)
    return false;
  const double dot = fMotherPlanetVector.GetDotProduct(fSunPlanetVector);
  if (dot > 0.0) return false;
  const double cosine = dot / (fMotherPlanetVector.GetLength() * parent->fMotherPlanetVector.GetLength());
  // A cosine that cannot be formed (a parent at the origin of its own parent) counts.
  return std::isnan(cosine) || cosine <= kShadowCasterCosine;
}

bool TDynamicPlanet::IsPointObscurredByPlanet(TCartesian const& target, TCartesian const& viewpoint,
                                              double& ratio, bool& inFront) {
  const TCartesian& centre = fSunPlanetVector;
  const TCartesian a = Difference(target, centre);
  const TCartesian b = Difference(viewpoint, centre);
  const TCartesian c = Difference(centre, viewpoint);
  const TCartesian e = Difference(target, viewpoint);
  const double d = b.GetLength();

  const double drawn = GetRealRadius() * fEnlargementFactor;
  const double inside = drawn * kInsideDiskFactor + kAUPerMetre;
  double r = std::numbers::pi / 2.0;
  double limit = 0.0;
  if (d < inside) {
    fViewerInsideDisk = true;
  } else {
    r = AngularRadius(drawn, d, inside, fViewerInsideDisk);
    if (!(r > 0.0)) {
      ratio = 0.0;
      inFront = false;
      return false;
    }
    limit = std::numbers::pi / 2.0 - r;
  }
  ratio = TCartesian::AngleBetweenPoints(e, c, false) / r;
  const double g = TCartesian::AngleBetweenPoints(b, a, false);
  inFront = g <= limit && ratio <= 1.0;
  return g > limit && ratio < 1.0;
}

namespace {

// The common test of occultation and transit: the two disks overlap as seen by the viewer.
bool DisksOverlap(TDynamicPlanet& body, TDynamicPlanet& parent) {
  const double bodyRadius = body.GetRadianDiskRadius(body.fViewerDistance, 1.0);
  const double parentRadius = parent.GetRadianDiskRadius(parent.fViewerDistance, 1.0);
  const double separation =
      TCartesian::AngleBetweenPoints(body.fViewerPlanetVector, parent.fViewerPlanetVector, false);
  return bodyRadius + parentRadius > separation;
}

}  // namespace

bool TDynamicPlanet::ShadowReachesParent() {
  TDynamicPlanet* parent = GetParentPlanet();
  if (parent == nullptr || fPlanetID == kSunID || fParentID == kSunID) return false;
  if (TStaticPlanet::FindStaticPlanet(kSunID) == nullptr) return false;
  ValidatePlanetLocation(0.0);
  parent->ValidatePlanetLocation(0.0);
  return ::ShadowReachesPlanet(fMotherPlanetVector, parent->fSunPlanetVector, parent->GetRealRadius(), GetRealRadius());
}

bool TDynamicPlanet::IsCastingShadowOnParent() {
  TDynamicPlanet* parent = GetParentPlanet();
  if (parent == nullptr || fPlanetID == kSunID || fParentID == kSunID) return false;
  if (parent->IsHomePlanet()) return ShadowReachesParent();
  ValidatePlanetLocation(0.0);
  parent->ValidatePlanetLocation(0.0);
  const TCartesian& body = fSunPlanetVector;
  const double length = body.GetLength();
  if (!(length > 0.0)) return false;
  const TCartesian axis(body.x / length, body.y / length, body.z / length);
  const TCartesian toParent = Difference(parent->fSunPlanetVector, body);
  const double along = toParent.GetDotProduct(axis);
  if (along <= 0.0) return false;
  const double radius = parent->GetRealRadius();
  const double miss2 = toParent.GetDotProduct(toParent) - along * along;
  if (miss2 >= radius * radius) return false;
  // The spot where the axis first meets the parent, and whether the viewer sees that side.
  const double depth = along - std::sqrt(radius * radius - miss2);
  const TCartesian spot(body.x + axis.x * depth, body.y + axis.y * depth, body.z + axis.z * depth);
  const TCartesian viewer = Difference(body, fViewerPlanetVector);
  return Difference(viewer, spot).GetDotProduct(Difference(spot, parent->fSunPlanetVector)) > 0.0;
}

bool TDynamicPlanet::IsCurrentlyOccultedByParent() {
  TDynamicPlanet* parent = GetParentPlanet();
  if (parent == nullptr) return false;
  ValidatePlanetLocation(0.0);
  if (fViewerDistance < parent->fViewerDistance) return false;
  return DisksOverlap(*this, *parent);
}

bool TDynamicPlanet::IsCurrentlyTransitingParent() {
  TDynamicPlanet* parent = GetParentPlanet();
  if (parent == nullptr) return false;
  ValidatePlanetLocation(0.0);
  if (fViewerDistance > parent->fViewerDistance) return false;
  return DisksOverlap(*this, *parent);
}

bool TDynamicPlanet::IsCurrentlyTransitingSun() {
  ValidatePlanetLocation(0.0);
  TCartesian observer;
  if (fPlanetSituation != nullptr)
    if (TPlanetObserver* location = fPlanetSituation->GetObserver())
      location->GetLocationXYZ(kJNowCoordinates, observer);
  const double observerDistance = observer.GetLength();
  // The body must lie between the observer and the Sun: nearer the Sun than the observer
  // is, and nearer the observer than the Sun is (beyond the Sun, at superior conjunction,
  // it lies in the Sun's direction too, but behind it).
  if (fSunDistance > observerDistance || fViewerDistance > observerDistance) return false;

  TStaticPlanet* sun = TStaticPlanet::FindStaticPlanet(kSunID);
  const double sunRadius = sun != nullptr ? sun->GetRealRadius() : kSunRadiusAU;
  const double s = sunRadius / observerDistance;
  const double sunAngularRadius = s < 0.001 ? s : std::asin(std::min(s, 1.0));

  const double bodyRadius = GetRadianDiskRadius(fViewerDistance, 1.0);
  const TCartesian towardSun(-observer.x, -observer.y, -observer.z);
  return sunAngularRadius + bodyRadius > TCartesian::AngleBetweenPoints(fViewerPlanetVector, towardSun, false);
}

bool TDynamicPlanet::PointInShadow(TCartesian const& point) {
  // The body's frame at the time its position was computed for.
  ConfirmPlanetMatrix(fComputedTime);
  TCartesian P;
  P.MatrixTimesVector(fSurfaceMatrix, point);
  P.x += fSunPlanetVector.x;
  P.y += fSunPlanetVector.y;
  P.z += fSunPlanetVector.z;
  if (fSunDistance > P.GetLength()) return false;  // on the side facing the Sun
  TCartesian towardSun(-fSunPlanetVector.x, -fSunPlanetVector.y, -fSunPlanetVector.z);
  towardSun.Normalize();
  // The far intersection: a point on the surface itself still counts as behind the body.
  TCartesian hit;
  return TCartesian::RaySphereIntersection(P, towardSun, GetRadius(), fSunPlanetVector, hit, kFarSide);
}

UInt8 TDynamicPlanet::BodyPointToWindow(TCartesian const& point, FPoint& window) {
  if (fDrawScene == nullptr) return 2;
  TCartesian q;  // centre to point, equatorial of date
  q.MatrixTimesVector(fSurfaceMatrix, point);
  TCartesian w(q.x + fViewerPlanetVector.x, q.y + fViewerPlanetVector.y, q.z + fViewerPlanetVector.z);
  const double facing = w.GetDotProduct(q);
  w.Normalize();
  if (!fDrawScene->CoordSphere2Window(kJNowCoordinates, w, window)) return 2;
  return facing > 0.0 ? 1 : 0;
}

bool TDynamicPlanet::PointCastsShadowOnPlanet(TCartesian const& point, FPoint& window) {
  if (fDrawScene == nullptr) return false;
  ConfirmPlanetMatrix(fComputedTime);
  TCartesian P;
  P.MatrixTimesVector(fSurfaceMatrix, point);
  P.x += fSunPlanetVector.x;
  P.y += fSunPlanetVector.y;
  P.z += fSunPlanetVector.z;
  const double R = GetRadius();
  // Only points not beyond the body's centre as seen from the Sun can shadow it.
  if (!(P.GetLength() < fSunDistance + 0.01 * R)) return false;
  TCartesian away = fSunPlanetVector;
  away.Normalize();
  TCartesian hit;  // relative to the centre, equatorial of date
  if (!TCartesian::RaySphereIntersection(P, away, R, fSunPlanetVector, hit, kNearSide)) return false;
  TCartesian bodyFixed;
  bodyFixed.InverseMatrixTimesVector(fSurfaceMatrix, hit);
  return BodyPointToWindow(bodyFixed, window) != 1;
}
