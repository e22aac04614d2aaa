// Whether a per-situation body is drawn, and the sizes the drawing relies on.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "time/TTime.h"
#include "time/orbits/cOrbit.h"

namespace {

// One minute of grace after the last time of a trajectory, Julian centuries.
constexpr double kTrajectoryGrace = 1.901285268841737e-08;
// Tail length scale: AU of tail per (magnitude step x AU of radius) at 1 AU from the Sun.
constexpr double kTailScale = 4487.936119800003;
constexpr double kLongestTail = 5.0;  // AU

}  // namespace

bool TDynamicPlanet::GetTrajectorySpan(double&, double&, bool&) const { return false; }

bool TDynamicPlanet::IsPlanetTurnedOn() {
  if (IsHomePlanet()) return true;
  const PlanetType type = GetPlanetType();
  if (fPlanetDisplay != nullptr && !fPlanetDisplay->GetShouldDrawLayer(type)) return false;
  if (type == kSatelliteType) {
    // A two-line set far from its epoch would place the satellite where it is not: it is
    // left out of the sky (drawn, labelled, picked) rather than shown as if it were right.
    const cOrbit* orbit = fStaticPlanet != nullptr ? fStaticPlanet->fSatelliteOrbit.get() : nullptr;
    if (orbit == nullptr) return true;
    TTime* time = GetTime();
    return time != nullptr && orbit->IsTrustedAt(time->GetJulianDate());
  }
  if (type != kSpaceMissionType) return true;

  double start = 0.0;
  double end = 0.0;
  bool infinite = false;
  if (!GetTrajectorySpan(start, end, infinite)) return true;
  TTime* time = GetTime();
  if (time == nullptr) return false;
  const double T = time->GetDynamicDecimalCenturies();
  if (!infinite) end += kTrajectoryGrace;
  // Comparisons written so that a missing (NaN) time is off.
  return T >= start && T <= end;
}

bool TDynamicPlanet::HasChildrenThatAreOn() {
  if (IsPlanetTurnedOn()) return true;
  if (fPlanetID == kSunID) return true;
  if (fPlanetID == kEarthID)
    return fPlanetDisplay == nullptr || fPlanetDisplay->GetShouldDrawLayer(kSatelliteType);
  return false;
}

double TDynamicPlanet::CalculateCometTailLength() {
  if (fStaticPlanet == nullptr) return 0.0;
  const int n = static_cast<int>(1300 - fStaticPlanet->fMagnitude);
  if (n <= 0) return 0.0;
  double a = std::clamp(8.0 / fStaticPlanet->fCometK, 0.125, 1.0);
  a *= a;
  const double length = n * a / fSunDistance * GetRealRadius() * kTailScale;
  return std::min(length, kLongestTail);
}

double TDynamicPlanet::GetElongation() {
  ValidatePlanetLocation(0.0);
  TDynamicPlanet* parent = GetParentPlanet();
  if (parent == nullptr) return 0.0;
  TCartesian body = fViewerPlanetVector;
  TCartesian mother = parent->fViewerPlanetVector;
  if (fLocalizer != nullptr) {
    fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, body, body);
    fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, mother, mother);
  } else if (TTime* time = GetTime()) {
    TMatrix eclipticToEquatorial;
    time->GetEclipticMatrixFloat(eclipticToEquatorial);
    const TCartesian b = body;
    const TCartesian m = mother;
    body.InverseMatrixTimesVector(eclipticToEquatorial, b);
    mother.InverseMatrixTimesVector(eclipticToEquatorial, m);
  }
  body.z = 0.0;
  mother.z = 0.0;
  return TCartesian::AngleBetweenPoints(mother, body, false);
}

// ---------------------------------------------------------------- draw set-up

namespace {

constexpr double kNearViewerAU = 0.06684587124055791;   // 10,000,000 km
constexpr double kFamilyCloseAU = 0.0001;               // the family is always worth a visit
constexpr double kFamilyPixels = 4.0;                   // a family smaller than this is skipped
constexpr double kMostEnlargement = 500.0;
constexpr double kLabelSeparationPixels = 20.0;
constexpr double kLabelWindowLimit = 20000.0;
constexpr double kLabelViewMargin = 200.0;
constexpr double kLabelMagnitudeMargin = 200.0;  // hundredths beyond the scene's magnitude cut

bool HasOwnOptionSet(PlanetType type) {
  return type == kCometType || type == kSatelliteType || type == kAsteroidType || type == kSpaceMissionType;
}

// Label switch of step "labels": the option set's decision for the body (the mission
// options decide for the kind).
bool LabelsWanted(TDynamicPlanet& body) {
  TPlanetDisplay* display = body.fPlanetDisplay;
  if (display == nullptr) return true;
  if (body.GetPlanetType() == kSpaceMissionType) return display->GetShouldDrawLabels(kSpaceMissionType);
  return display->GetShouldDrawLabelsForPlanet(&body);
}

RGBColor Washout(RGBColor c, double amount) {
  auto up = [amount](UInt16 v) { return UInt16(std::min(65535.0, v + amount * 65535.0)); };
  return RGBColor{up(c.red), up(c.green), up(c.blue)};
}

// The body's magnitude as the scene's magnitude cut sees it (hundredths): less the
// magnitude offset of its kind's option set; asteroids, satellites and space missions are
// never brighter than 0 by the offset.
double CutMagnitude(TDynamicPlanet& body) {
  EclipseState state = kNoEclipse;
  double m = body.GetApparentMagnitude(state);
  const PlanetType type = body.GetPlanetType();
  TPlanetDisplay* display = body.fPlanetDisplay;
  if (type == kAsteroidType || type == kSatelliteType || type == kSpaceMissionType) {
    if (display != nullptr) m -= display->GetMagnitudeOffset(type);
    m = std::max(m, 0.0);
  } else if (display != nullptr) {
    m -= display->GetMagnitudeOffset(kPlanetType);
  }
  return m;
}

bool ChildHasDiskSizeOverride(const std::vector<TFamilyObject*>& children) {
  for (TFamilyObject* object : children)
    if (auto* child = dynamic_cast<TDynamicPlanet*>(object); child != nullptr && child->fDiskSizeOverride > 0.0)
      return true;
  return false;
}

}  // namespace

void TDynamicPlanet::SetUpDraw(TPlanetScene* scene) {
  fDrawScene = scene;
  if (fPlanetSituation != nullptr && GetSituationStamp() != fViewerStamp) {
    TCartesian viewer;
    if (TPlanetObserver* observer = fPlanetSituation->GetObserver()) observer->GetLocationXYZ(kJNowCoordinates, viewer);
    TCartesian out;
    GetViewerPlanetVector(scene->GetPixelPrecision(), viewer, out);
  }
  CalculateEnlargmentFactor(scene);
  fAngularDiameter = 2.0 * GetRadianDiskRadius(fViewerDistance, fEnlargementFactor);
  const SInt32 frame = scene->GetFrameStamp();
  if (scene->IsPrinting() || frame != fDrawFrame) {
    TCartesian direction;
    GetLastComputedCelestial(direction);
    fPixelDiameter = GetPixelDiameter(scene);
    fPixelRadius = fPixelDiameter / 2.0;
    fCentreVisible = scene->CoordSphere2Window(kJNowCoordinates, direction, fWindowCentre);
    fDrawFrame = frame;
  }
}

double TDynamicPlanet::GetPixelDiameter(TPlanetScene* scene) {
  if (fViewerStamp != GetSituationStamp()) return 2.0;
  return 2.0 * scene->AngleToPixelRadius(kJNowCoordinates, fViewerDirection, fAngularDiameter / 2.0);
}

void TDynamicPlanet::CalculateEnlargmentFactor(TPlanetScene* scene) {
  fEnlargementFactor = 1.0;
  const double ppr = scene->GetPixelsPerRadian();
  const double c = scene->GetDrawingScale();
  TPlanetDisplay* display = fPlanetDisplay;
  const double moonFactor = display != nullptr ? display->GetMoonEnlargementFactor() : 5.0;

  // A small Moon is drawn larger, up to 20 pixels, for observers with a sky of their own.
  if (fPlanetID == kMoonID && (display == nullptr || display->GetEnlargeMoon())) {
    const double p = GetRadianDiskRadius(fViewerDistance, 1.0) * ppr;
    TPlanetObserver* observer = fPlanetSituation != nullptr ? fPlanetSituation->GetObserver() : nullptr;
    const bool ownSky = observer != nullptr && (observer->HasLocalTime() || observer->IsStationary());
    if (p < 20.0 * c && p > 0.01 * c && ownSky) {
      double target = std::min(20.0 * c, p * moonFactor);
      TDynamicPlanet* earth = GetParentPlanet();
      if ((display == nullptr || !display->IsDoingGoThere()) && earth != nullptr && earth->fPlanetID == kEarthID) {
        earth->SetUpDraw(scene);
        target = std::min(target, earth->fPixelRadius);
      }
      fEnlargementFactor = target / p;
    }
  }

  const double radius = GetRealRadius();
  if (fDiskSizeOverride > 0.0 && (!IsHomePlanet() || GetPlanetType() == kSatelliteType) && radius > 0.0)
    fEnlargementFactor = std::clamp((fDiskSizeOverride * fViewerDistance / ppr) * 0.5 / radius, 1.0, 1e15);

  double f = display != nullptr ? display->GetPlanetEnlargementFactor() : 1.0;
  if (f > 1.01) {
    if (fPlanetID == kMoonID) f /= moonFactor;
    if (fPlanetID == kSunID) f *= 0.02;
    f = std::max(f, 1.0);
    fEnlargementFactor = std::min(fEnlargementFactor * f, kMostEnlargement);
  }
}

// ---------------------------------------------------------------- draw lists

bool TDynamicPlanet::IsPlanetInScene(TPlanetScene* scene, FPoint& windowCentre) {
  SetUpDraw(scene);
  windowCentre = fWindowCentre;
  double margin = 1.4 * fPixelDiameter;
  if (GetPlanetType() == kCometType && fViewerDistance > 0.0)
    margin = std::max(margin, fCometTailLength / fViewerDistance * scene->GetPixelsPerRadian());
  if (fCentreVisible || scene->IsMappingOneToOne()) {
    const QDRect view = scene->GetViewRect();
    return fWindowCentre.h >= view.left - margin && fWindowCentre.h < view.right + margin &&
           fWindowCentre.v >= view.top - margin && fWindowCentre.v < view.bottom + margin;
  }
  return fViewerDistance < 5.0 * GetRealRadius() * fEnlargementFactor;
}

bool TDynamicPlanet::Triage(TPlanetScene* scene, CWindowRect const& window) {
  if (fViewerNearFamily || IsHomePlanet() || fDiskSizeOverride > 0.0) return true;

  // Too faint, family and all.
  if (scene->GetDefaultLimitingMagnitude() < CutMagnitude(*this)) return false;

  // Too small: the family's extent, the window and the position's uncertainty as seen from
  // here must cover more than a radian's worth of pixels.
  const double ppr = scene->GetPixelsPerRadian();
  const double e = GetExtentOfFamilyAu();
  const double d = fViewerDistance;
  const double scale = ppr / (std::fabs(d - e) + 0.001 * e);
  const double R = e * scale + window.fRadius + fNaturalPosition.radius * fAchievedPrecision * scale;
  if (R > ppr) return true;

  // Too far from the view.
  FPoint offset;
  bool visibleSide = false;
  scene->CoordSphere2CentreOffset(kJNowCoordinates, fViewerDirection, offset, visibleSide);
  const double out = std::max(std::fabs(offset.v) - window.fCentreV, std::fabs(offset.h) - window.fCentreH);
  return visibleSide ? out <= R : 2.0 * ppr - out <= R;
}

SInt16 TDynamicPlanet::WhoToDraw(TPlanetScene* scene, CWindowRect const& window, TCartesian const& viewer,
                                 bool trail) {
  const bool labels = LabelsWanted(*this);
  if (!trail) {
    CalculateViewerPlanetVector(kCoarsePrecision, viewer);
    if (!labels && !Triage(scene, window) && !MightCastShadowOnParent()) return 0;
  }
  try {
    CalculateViewerPlanetVector(scene->GetPixelPrecision(), viewer);
  } catch (...) {
    // A body whose position cannot be computed is left out of the frame, not the frame.
    return 0;
  }
  fDrawFrame = -1;
  f3DDrawFrame = -1;
  SetUpDraw(scene);

  const double ppr = scene->GetPixelsPerRadian();
  const double ext =
      std::max(GetExtentOfFamilyAu(), TPlanetDrawingServices::Get().GetLargestEnabledDistanceSphereRadius(this));
  const bool family = HasChildren() && (ChildHasDiskSizeOverride(fChildren) || fViewerDistance <= kFamilyCloseAU ||
                                        ppr * ext / fViewerDistance >= kFamilyPixels);
  SInt16 flags = 0;
  FPoint centre;
  if (IsPlanetInScene(scene, centre))
    flags = kDrawBody | (family ? kDrawFamily : 0);
  else if (family && Triage(scene, window))
    flags = kDrawFamily;
  if (trail) flags |= kDrawTrail;
  return flags;
}

void TDynamicPlanet::CreateDrawList(TPlanetScene* scene, TCartesian const& viewer, CWindowRect const& window,
                                    bool pass, TPlanetDrawList* list) {
  if (fStaticPlanet == nullptr || fStaticPlanet->fHidden) return;
  if (!IsPlanetTurnedOn() && !HasChildrenThatAreOn()) return;

  const bool hasTrail = fCelestialPathTrail != nullptr || fLocalPathTrail != nullptr;
  const SInt16 flags = WhoToDraw(scene, window, viewer, hasTrail);
  const double trueRadius = GetRealRadius();
  const bool near = fViewerDistance <= kNearViewerAU && (IsHomePlanet() || fViewerDistance < 2.0 * trueRadius);
  const double precision = scene->GetPixelPrecision();

  // Eclipse aids: the shadow cones of the Earth and the Moon need both bodies precisely.
  fConesPending = (fPlanetID == kEarthID || fPlanetID == kMoonID) && fPlanetDisplay != nullptr &&
                  fPlanetDisplay->GetEclipseShadows();
  if (fConesPending) {
    CalculateViewerPlanetVector(precision, viewer);
    if (fPlanetID == kEarthID) {
      if (TDynamicPlanet* moon = FindPlanet(kMoonID)) {
        const TCartesian fromEarth(-fViewerPlanetVector.x, -fViewerPlanetVector.y, -fViewerPlanetVector.z);
        moon->CalculateViewerPlanetVector(kCoarsePrecision, fromEarth);
        moon->CalculateViewerPlanetVector(precision, fromEarth);
      }
    }
  }

  if ((flags & kDrawTrail) != 0 && !pass) {
    TCartesian direction;
    GetLastComputedCelestial(direction);
    TTime* time = GetTime();
    const double julianDate = time != nullptr ? time->GetJulianDate() : 0.0;
    if (fCelestialPathTrail != nullptr) fCelestialPathTrail->AddPosition(direction, julianDate);
    if (fLocalPathTrail != nullptr && fLocalizer != nullptr) {
      TCartesian horizon;
      fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, horizon);
      fLocalPathTrail->AddPosition(horizon, julianDate);
    }
  }

  bool shown = (flags & kDrawBody) != 0 && !fHidden;
  if (fConesPending || fShadowCones.GetBoolean() || fShadowCones.GetFadeLevel() > 0.0) shown = true;
  const bool labels = LabelsWanted(*this);
  if (!shown && labels) {
    // Off screen bodies keep their label while it can still be seen near the edge.
    SetUpDraw(scene);
    const double margin = kLabelViewMargin * scene->GetDrawingScale();
    const QDRect view = scene->GetViewRect();
    shown = fCentreVisible && fWindowCentre.h >= view.left - margin && fWindowCentre.h <= view.right + margin &&
            fWindowCentre.v >= view.top - margin && fWindowCentre.v <= view.bottom + margin;
  }
  if (fPlanetSituation != nullptr) fPlanetSituation->AddPlanetTo3DSelectionList(this);

  TPlanetDrawingServices& drawing = TPlanetDrawingServices::Get();
  const bool spheres = drawing.GetLargestEnabledDistanceSphereRadius(this) > 0.0;
  bool entered = false;
  if (near || shown || hasTrail || fConesPending || spheres) {
    SetUpDraw(scene);
    TPlanetToDraw entry;
    entry.fWindowCentre = fWindowCentre;
    if (near) {
      shown = true;
      entry.fDepth = GetFurthest((fViewerDistance - trueRadius) * kMetresPerAU);
    } else {
      entry.fDepth = fViewerDistance;
    }
    entry.fDepth = std::max(entry.fDepth, 0.0);
    entry.fHasTrail = hasTrail;
    entry.fShown = shown;
    entry.fHasDistanceSpheres = spheres;
    entry.fComputedTime = fComputedTime;
    entry.fPlanet = this;
    if (list != nullptr) list->Insert(entry);
    entered = true;
  }

  if (entered && shown) QueueLabel(scene, labels);
  if ((flags & kDrawFamily) != 0) CreateChildDrawList(scene, window, pass, list);
}

void TDynamicPlanet::QueueLabel(TPlanetScene* scene, bool labels) {
  TPlanetDisplay* display = fPlanetDisplay;
  if (display == nullptr || fStaticPlanet == nullptr || fStaticPlanet->fHidden) return;
  const PlanetType type = GetPlanetType();
  bool switches = false;
  if (HasOwnOptionSet(type))
    switches = display->GetShouldDrawLayer(type) && display->GetShouldDrawLabels(type);
  else if (type == kPlanetType || type == kSunType)
    switches = display->GetShouldDrawLayer(kPlanetType) && display->GetShouldDrawLabelsForPlanet(this);
  else if (type == kOtherBodyType)
    switches = display->GetShouldDrawLayer(kPlanetType) && display->GetShouldDrawLabels(kPlanetType) &&
               display->GetOtherBodiesLabels();
  else
    switches = display->GetShouldDrawLayer(kPlanetType) && display->GetShouldDrawLabels(kPlanetType);
  if (!switches) return;

  // A dot far fainter than the faintest star the scene shows is a speck nobody sees, and
  // its name would label empty sky: the label switch keeps every body in the walk, so the
  // name itself keeps the scene's magnitude cut, with a margin that still names the
  // planets (Neptune, 7.9) in the widest views, where the stars stop near 6.5. A disk is
  // seen whatever its magnitude.
  if (fPixelRadius <= 1.0 && scene->GetDefaultLimitingMagnitude() + kLabelMagnitudeMargin < CutMagnitude(*this))
    return;

  EclipseState state = kNoEclipse;
  SInt32 magnitude = GetApparentMagnitude(state);
  if (!labels) {
    // Without the label switch only bodies bright or large enough get one.
    if (type == kMoonType && !fStaticPlanet->IsPrimaryMoon() && display->GetDimMinorMoons()) magnitude += 500;
    const double limit = scene->GetDefaultLimitingMagnitude();
    const double dot = display->Magnitude2PixelDiameter(scene, Washout(fStaticPlanet->fColour, 0.7),
                                                        magnitude / 100.0, limit / 100.0);
    if (!(fPixelRadius > 1.0 || dot > 0.5)) return;
  }

  // A moon's label fades in as it separates from its planet.
  double fade = 1.0;
  if (TDynamicPlanet* parent = GetParentPlanet()) {
    const double threshold = kLabelSeparationPixels * scene->GetDrawingScale();
    const double thresholdAngle = threshold / scene->GetPixelsPerRadian();
    const double separation = GetParentDistanceEstimate() / parent->fViewerDistance;
    if (thresholdAngle > separation) return;
    fade = std::clamp((separation - thresholdAngle) / thresholdAngle, 0.0, 1.0);
  }

  if (std::fabs(fWindowCentre.v) > kLabelWindowLimit || std::fabs(fWindowCentre.h) > kLabelWindowLimit) return;
  LStr255 name;
  fStaticPlanet->GetTranslatedName(name);
  const SInt32 priority = magnitude - (HasOwnOptionSet(type) ? 200 : 1200);
  TProduct* product = TProduct::GetProduct(false);
  const bool notDome = product == nullptr || !product->GetIsADomeProduct();
  display->AddLabel(type, fWindowCentre, name, priority, float(fPixelRadius), fPlanetID, notDome, fViewerDistance,
                    fade);
}

void TDynamicPlanet::CreateChildDrawList(TPlanetScene* scene, CWindowRect const& window, bool pass,
                                         TPlanetDrawList* list) {
  const TCartesian viewer(-fViewerPlanetVector.x, -fViewerPlanetVector.y, -fViewerPlanetVector.z);
  const double ppr = scene->GetPixelsPerRadian();
  fHorizonPicked = false;
  TPlanetDrawingServices& drawing = TPlanetDrawingServices::Get();
  const std::vector<TFamilyObject*> children = fChildren;  // a visit may add bodies
  for (TFamilyObject* object : children) {
    auto* child = dynamic_cast<TDynamicPlanet*>(object);
    if (child == nullptr) continue;
    child->fHorizonPicked = false;
    bool visit = fViewerNearFamily || child->fDiskSizeOverride > 0.0 || child->IsOrbitPlanetCentricXYZ() ||
                 ChildHasDiskSizeOverride(child->fChildren);
    if (!visit && child->fStaticPlanet != nullptr && child->fStaticPlanet->fElements != nullptr) {
      const double ext = std::max(child->fStaticPlanet->fElements->GetFurthestDistance(),
                                  drawing.GetLargestEnabledDistanceSphereRadius(child));
      visit = fViewerDistance <= kFamilyCloseAU || ppr * ext / fViewerDistance >= kFamilyPixels;
    }
    if (visit) child->CreateDrawList(scene, viewer, window, pass, list);
  }
}

// ---------------------------------------------------------------- picking

TDynamicPlanet* TDynamicPlanet::GetClosest(TPlanetScene* scene, FPoint point, double& distance, bool) {
  distance = 1e30;
  TPlanetSituation* situation = scene->GetPlanetSituation();
  if (situation == nullptr || fViewerStamp != situation->GetComputationStamp()) return nullptr;

  TDynamicPlanet* bestChild = nullptr;
  double best = 1e30;
  for (TFamilyObject* object : std::vector<TFamilyObject*>(fChildren)) {
    auto* child = dynamic_cast<TDynamicPlanet*>(object);
    if (child == nullptr || !child->IsPlanetTurnedOn()) continue;
    double d = 1e30;
    if (TDynamicPlanet* hit = child->GetClosest(scene, point, d, false); hit != nullptr && d < best) {
      best = d;
      bestChild = hit;
    }
  }

  SetUpDraw(scene);
  // A dot far fainter than the faintest star the scene shows is a speck nobody sees: the
  // pointer is not on it, as its name is not shown (a disk is seen whatever its magnitude).
  const bool seen =
      fPixelRadius > 1.0 || !(scene->GetDefaultLimitingMagnitude() + kLabelMagnitudeMargin < CutMagnitude(*this));
  FPoint centre;
  if (!fViewerInsideDisk && seen && IsPlanetInScene(scene, centre)) {
    const double dp = std::hypot(point.v - centre.v, point.h - centre.h);
    const bool hit = fViewerDistance < 10.0 * GetRealRadius() * fEnlargementFactor
                         ? TPlanetDrawingServices::Get().Window2Surface(this, scene, point)
                         : fPixelRadius >= dp;
    if (hit) {
      distance = dp > 20.0 ? 4.0 : 0.0;
      // A moon within 3 pixels wins over the disk of its planet under the pointer.
      return best <= 3.0 ? bestChild : this;
    }
    if (dp <= best + 4.5) {
      distance = dp;
      return this;
    }
  }
  distance = best;
  return bestChild;
}

void TDynamicPlanet::AddToListOfClosestObjects(TPlanetPickList* list, TPlanetScene* scene,
                                               TCartesian const& lineOfSight, double largestSine) {
  if (fViewerStamp != GetSituationStamp()) return;
  for (TFamilyObject* object : std::vector<TFamilyObject*>(fChildren))
    if (auto* child = dynamic_cast<TDynamicPlanet*>(object); child != nullptr && child->IsPlanetTurnedOn())
      child->AddToListOfClosestObjects(list, scene, lineOfSight, largestSine);
  SetUpDraw(scene);
  if (fViewerInsideDisk) return;
  TCartesian u;
  GetLastComputedCelestial(u);
  double s = 1.0;
  if (u.GetDotProduct(lineOfSight) > 0.0) {
    TCartesian cross;
    cross.AssignCrossProduct(u, lineOfSight);
    s = cross.GetLength();
  }
  if (s < largestSine) list->AddPlanet(this, s);
}
