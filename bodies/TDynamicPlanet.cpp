#include "bodies/TDynamicPlanet.h"

#include <algorithm>
#include <cmath>

#include "bodies/BodyOrientation.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityMessage.h"
#include "bodies/TDynamicDataPlanet.h"
#include "bodies/TDynamicGalileanMoon.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetMessage.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "time/TTime.h"
#include "time/orbits/cEci.h"
#include "time/orbits/cOrbit.h"

namespace {

constexpr double kHundredAULightTime = 100.0 * kLightTimePerAU;
constexpr double kSunStoredOffset = 1e-9;      // AU: keeps the Sun's stored vector non-zero
constexpr double kTwoLineSpanDays = 3.0;       // two-line sets serve this close to their epoch
// Julian centuries: a hundredth of a second, in which the fastest comet moves under a
// kilometre.
constexpr double kSettledLightTime = 0.01 / (86400.0 * 36525.0);
// Passes after the first estimate: an error of an hour of light is a tenth of a second after
// one, nothing after two.
constexpr int kMostLightTimePasses = 3;

}  // namespace

double GetLightTravelTime(double distanceAU) {
  if (distanceAU > 100.0) return kHundredAULightTime;
  return distanceAU * kLightTimePerAU;
}

namespace {

// Whether a position of dynamical Julian century T is the one whose light reaches a viewer at
// the distance (AU) now.
bool LightTimeSettled(TTime* time, double T, double viewerDistance) {
  if (time == nullptr) return true;
  const double leftAt = time->GetDynamicDecimalCenturies() - GetLightTravelTime(viewerDistance);
  return std::fabs(T - leftAt) <= kSettledLightTime;
}

// Whether the body's place is solved from its elements (or its two-line set, or is the
// Sun's), to full precision whatever was asked: then no request for precision makes it solve
// again. A series body refines its place, and with it the light time, whenever a finer
// precision is asked.
bool SolvedOncePerTime(TDynamicPlanet& body) {
  return body.fRequestedPrecision == 0.0 && dynamic_cast<TDynamicDataPlanet*>(&body) == nullptr;
}

// Whether a request of the precision (radians) must recompute a current place for the light
// time of the body's own distance. A frame's coarse pass places a body with a first estimate
// of the light time (its parent's distance from the viewer, or the nominal one), minutes off
// for a comet or an asteroid, tens of arcseconds near the Earth.
bool NeedsOwnLightTime(TDynamicPlanet& body, double precision) {
  return precision < kCoarsePrecision && SolvedOncePerTime(body) &&
         !LightTimeSettled(body.GetTime(), body.fComputedTime, body.GetViewerDistance());
}

}  // namespace

// ---------------------------------------------------------------- construction

TDynamicPlanet::TDynamicPlanet(TStaticPlanet* staticPlanet, PlanetID planetID, PlanetID parentID,
                               TSituation* situation)
    : TFamilyObject(planetID, parentID, staticPlanet ? staticPlanet->GetPlanetIndex() : 0),
      fStaticPlanet(staticPlanet),
      fSituation(situation),
      fPlanetSituation(TPlanetSituation::From(situation)) {
  fOrbit.SetBooleanImmediate(false);
  fCelestialPath.SetBooleanImmediate(false);
  fLocalPath.SetBooleanImmediate(false);
  fShadowCones.SetBooleanImmediate(false);

  if (fStaticPlanet != nullptr) fStaticPlanet->AddListener(this);

  if (fPlanetSituation != nullptr) fPlanetSituation->IncrementComputationStamp();
  RefreshOrbitalElements(false);
  if (fPlanetSituation != nullptr) fPlanetSituation->RefreshScenes(false);

  fAchievedPrecision = kInitialPrecision;
  fRequestedPrecision = kInitialPrecision;
  fCometTailLength = 0.0;
  fMagnitudeCache = 32767;
  fEnlargementFactor = 1.0;

  if (fStaticPlanet != nullptr) {
    TProduct* product = TProduct::GetProduct(false);
    auto* user = dynamic_cast<TStaticUserPlanet*>(fStaticPlanet);
    if (product != nullptr && product->GetIsADomeProduct() && user != nullptr && user->fReadFromFile)
      fHidden = true;
  }

  TPlanetDrawingServices& factory = TPlanetDrawingServices::Get();
  fUmbralConeDrawer = factory.NewHelper(TPlanetDrawingServices::kUmbralCone, this);
  fPenumbralConeDrawer = factory.NewHelper(TPlanetDrawingServices::kPenumbralCone, this);
  fLocationMarkers = factory.NewHelper(TPlanetDrawingServices::kLocationMarkers, this);
  fFeatureOutlines = factory.NewHelper(TPlanetDrawingServices::kFeatureOutlines, this);
  fDistanceSpheres = factory.NewHelper(TPlanetDrawingServices::kDistanceSpheres, this);
}

TDynamicPlanet::~TDynamicPlanet() {
  BroadcastMessage(TPlanetMessage(msg_DynamicPlanetDying, this));
  for (TPlanetDelegate* helper : {fLocationMarkers, fFeatureOutlines, fDistanceSpheres})
    if (helper != nullptr) helper->RemoveAllItems(false);
  if (fPlanetSituation != nullptr) {
    // Whoever kept this body as found in the tree must look again.
    fPlanetSituation->BodyTreeChanged();
    if (fPlanetSituation->GetRootPlanet() == this) fPlanetSituation->SetRootPlanet(nullptr);
  }
  delete fCelestialPathTrail;
  delete fLocalPathTrail;
  delete fUmbralConeDrawer;
  delete fPenumbralConeDrawer;
  // The horizon display list belongs to a GL context that the drawing layer releases
  // with its own objects; the name is only forgotten here.
  fHorizonDisplayList = 0;
  delete fLocationMarkers;
  delete fFeatureOutlines;
  delete fDistanceSpheres;
  if (fStaticPlanet != nullptr) fStaticPlanet->RemoveListener(this);
}

// ---------------------------------------------------------------- messages

void TDynamicPlanet::ListenToMessage(const TMessage* message) {
  if (message == fEchoMessage) return;  // our own change, already told to our listeners
  const SInt32 code = message->GetMessage();
  switch (code) {
    case msg_PlanetElementsChanged:
      if (fPlanetSituation != nullptr) fPlanetSituation->IncrementComputationStamp();
      RefreshOrbitalElements(false);
      if (fPlanetSituation != nullptr) fPlanetSituation->RefreshScenes(true);
      break;
    case msg_PlanetNameChanged:
    case msg_PlanetRadiusChanged:
    case msg_PlanetMagnitudeChanged:
    case msg_PlanetPoleChanged:
    case msg_PlanetRotationRateChanged:
    case msg_PlanetPrimeMeridianChanged:
      if (fPlanetSituation != nullptr) {
        fPlanetSituation->IncrementComputationStamp();
        fPlanetSituation->RefreshScenes(true);
      }
      break;
    case msg_PlanetOrbitColourChanged:
      if (fPlanetSituation != nullptr) fPlanetSituation->RefreshScenes(false);
      break;
    case msg_CityRemoving: {
      auto* city = dynamic_cast<const TCityMessage*>(message);
      if (city != nullptr && city->fPlanet == fStaticPlanet && fStaticPlanet != nullptr &&
          city->fCity != nullptr && fLocationMarkers != nullptr)
        fLocationMarkers->RemoveCity(city->fCity, true);
      break;
    }
    case msg_PlanetDying:
      // The description is going: nothing of it may be read any more.
      fStaticPlanet = nullptr;
      break;
    default:
      break;
  }
  BroadcastMessage(*message);
}

void TDynamicPlanet::BroadcastToBoth(SInt32 message) {
  TMessage m(message);
  BroadcastMessage(m);
  if (fStaticPlanet == nullptr) return;
  fEchoMessage = &m;
  fStaticPlanet->BroadcastMessage(m);
  fEchoMessage = nullptr;
}

// ---------------------------------------------------------------- situation

void TDynamicPlanet::FamilyLinksChanged() {
  if (fPlanetSituation != nullptr) fPlanetSituation->BodyTreeChanged();
}

SInt32 TDynamicPlanet::GetSituationStamp() const {
  return fPlanetSituation != nullptr ? fPlanetSituation->GetComputationStamp() : -2;
}

TTime* TDynamicPlanet::GetTime() const {
  return fPlanetSituation != nullptr ? fPlanetSituation->GetTime() : nullptr;
}

void TDynamicPlanet::CacheSituationFields() {
  fLocalizer = fPlanetSituation != nullptr ? fPlanetSituation->GetPlanetLocalizer() : nullptr;
  fPlanetDisplay = fPlanetSituation != nullptr ? fPlanetSituation->GetPlanetDisplay() : nullptr;
  for (TFamilyObject* child : fChildren)
    if (auto* planet = dynamic_cast<TDynamicPlanet*>(child)) planet->CacheSituationFields();
}

// ---------------------------------------------------------------- position pipeline

std::atomic<long> TDynamicPlanet::sPositionUpdates{0};

double TDynamicPlanet::GetParentDistanceEstimate() {
  if (fStaticPlanet == nullptr || fStaticPlanet->fElements == nullptr) return 0.0;
  return fStaticPlanet->fElements->GetMeanDistance();
}

void TDynamicPlanet::GetHelioEquatorial(TCartesian& out, double precision, double* time) {
  if (time != nullptr) fRequestedTime = *time;

  TDynamicPlanet* parent = GetParentPlanet();
  if (parent == nullptr) {
    out = TCartesian();
  } else if (time != nullptr) {
    double parentTime = *time - GetLightTravelTime(GetParentDistanceEstimate());
    parent->GetHelioEquatorial(out, precision, &parentTime);
  } else {
    parent->GetHelioEquatorial(out, precision, nullptr);
  }

  const SInt32 stamp = GetSituationStamp();
  if (stamp != fPositionStamp || precision < fRequestedPrecision) {
    sPositionUpdates.fetch_add(1, std::memory_order_relaxed);
    UpdatePosition(precision);
    fPositionStamp = stamp;
  }

  out.x += fMotherPlanetVector.x;
  out.y += fMotherPlanetVector.y;
  out.z += fMotherPlanetVector.z;
  fSunPlanetVector = out;
  fSunDistance = out.GetLength();
  if (fPlanetID == kSunID) {
    fSunPlanetVector.z = kSunStoredOffset;
    fSunDistance = kSunStoredOffset;
  }
  fEnlargementFactor = 1.0;
}

void TDynamicPlanet::GetMotherPlanetVector(TCartesian& out, double* time) {
  TCartesian scratch;
  GetHelioEquatorial(scratch, 0.0, time);
  out = fMotherPlanetVector;
}

void TDynamicPlanet::UpdatePosition(double precision) { RecalculateKeplerianPosition(precision); }

void TDynamicPlanet::RecalculateKeplerianPosition(double precision) {
  if (fRequestedTime == fComputedTime &&
      !(precision < std::min(fRequestedPrecision, fAchievedPrecision)))
    return;

  fComputedTime = fRequestedTime;
  fDrawFrame = -1;
  f3DDrawFrame = -1;
  fAchievedPrecision = kNothingComputed;
  fNaturalPosition = TPolar(0.0, 0.0, 0.0);
  // Elements are always solved to full tolerance: later requests never refine them.
  fRequestedPrecision = 0.0;

  // An Earth satellite near the epoch of its two-line set follows SGP4/SDP4.
  if (dynamic_cast<TDynamicGalileanMoon*>(this) == nullptr && fStaticPlanet != nullptr &&
      fParentID == kEarthID && fStaticPlanet->GetPlanetType() == kSatelliteType &&
      fStaticPlanet->fSatelliteOrbit != nullptr) {
    TTime* time = GetTime();
    if (time != nullptr) {
      cOrbit& orbit = *fStaticPlanet->fSatelliteOrbit;
      const double days = time->GetJulianDate() - orbit.Epoch().Date();
      cEci eci;
      if (std::fabs(days) < kTwoLineSpanDays && orbit.getPosition(days * kMinutesPerDay, &eci)) {
        const auto& p = eci.getPos();
        // The models' frame (TEME) is the true equator of date with its x axis where the mean
        // sidereal time counts from; the frames of date count from the true equinox, which
        // lies the equation of the equinoxes to the west of it (Vallado, "Revisiting
        // Spacetrack Report #3", 2006).
        const TCartesian teme(p.m_x / kKilometresPerAU, p.m_y / kKilometresPerAU, p.m_z / kKilometresPerAU);
        fMotherPlanetVector = TMatrix(-EquationOfTheEquinoxes(*time), TMatrix::kZAxis) * teme;
        return;
      }
    }
  }

  // A series body far from J2000 is placed by its elements, not by its series.
  if (dynamic_cast<TDynamicDataPlanet*>(this) != nullptr)
    TDynamicPlanet::CalculateNaturalPosition();
  else
    CalculateNaturalPosition();
  TDynamicPlanet::NaturalToEquatorial();
}

void TDynamicPlanet::NaturalToEquatorial() {
  const TCartesian natural(fNaturalPosition);
  fMotherPlanetVector.MatrixTimesVector(fOrbitMatrix, natural);
}

void TDynamicPlanet::CalculateViewerPlanetVector(double precision, TCartesian const& viewer) {
  const SInt32 stamp = GetSituationStamp();
  if (fViewerStamp == stamp && std::min(fRequestedPrecision, fAchievedPrecision) <= precision &&
      !NeedsOwnLightTime(*this, precision))
    return;

  TTime* time = GetTime();
  const double now = time != nullptr ? time->GetDynamicDecimalCenturies() : fRequestedTime;

  // A position of an older stamp is never reused, even when it is newer than the viewer
  // vector: the date may have moved since.
  bool haveDistance = fViewerStamp == stamp;
  if (!haveDistance && precision < kCoarsePrecision) {
    fRequestedTime = now;
    CalculateViewerPlanetVector(kCoarsePrecision, viewer);
    haveDistance = fViewerStamp == stamp;
  }

  // A body solved from elements is solved again until its time is that of the light of its
  // own distance: each pass cuts the error by the body's speed over the speed of light.
  for (int pass = 0;; ++pass) {
    double p = precision;
    if (haveDistance) {
      // The angle asked at the viewer, as an angle at the parent.
      if (fNaturalPosition.radius > 0.0) p = p * fViewerDistance / fNaturalPosition.radius;
      fRequestedTime = now - GetLightTravelTime(fViewerDistance);
    } else {
      const double nominal = fStaticPlanet != nullptr ? fStaticPlanet->fMinLightTime : 0.0;
      fRequestedTime = now - std::max(nominal, GetLightTravelTime(viewer.GetLength()));
    }

    // Such a body asks for no more precision, so a new light time alone would not make it
    // solve again: it must, or it keeps the first estimate's time.
    if (fPositionStamp == stamp && fRequestedTime != fComputedTime && SolvedOncePerTime(*this))
      fPositionStamp = stamp - 1;
    TCartesian scratch;
    GetHelioEquatorial(scratch, p, nullptr);

    fViewerPlanetVector = TCartesian(fMotherPlanetVector.x - viewer.x, fMotherPlanetVector.y - viewer.y,
                                     fMotherPlanetVector.z - viewer.z);
    fViewerDistance = fViewerPlanetVector.GetLength();
    if (fViewerDistance == 0.0) {
      fViewerPlanetVector.z = kViewerAtCentreOffset;
      fViewerDistance = fViewerPlanetVector.GetLength();
    }
    if (!haveDistance || pass == kMostLightTimePasses || !NeedsOwnLightTime(*this, precision)) break;
  }

  if (GetPlanetType() == kCometType) fCometTailLength = CalculateCometTailLength();

  fViewerNearFamily = fViewerDistance < GetExtentOfFamilyAu();
  fViewerDirection = fViewerPlanetVector;
  fViewerDirection.MultByFactor(1.0 / fViewerDistance);
  if (fLocalizer != nullptr)
    fLocalizer->CoordSystem2OrientationFloat(kJNowCoordinates, fViewerDirection, fOrientedViewerDirection);
  else
    fOrientedViewerDirection = fViewerDirection;

  fMagnitudeCache = 32767;
  fViewerStamp = stamp;
}

void TDynamicPlanet::GetViewerPlanetVector(double precision, TCartesian const& viewerHelio,
                                           TCartesian& out) {
  TDynamicPlanet* parent = GetParentPlanet();
  if (fPlanetID == kSunID || parent == nullptr) {
    CalculateViewerPlanetVector(precision, viewerHelio);
  } else {
    TCartesian parentVector;
    parent->GetViewerPlanetVector(precision, viewerHelio, parentVector);
    const TCartesian viewer(-parentVector.x, -parentVector.y, -parentVector.z);
    CalculateViewerPlanetVector(precision, viewer);
  }
  out = fViewerPlanetVector;
}

void TDynamicPlanet::ValidatePlanetLocation(double precision) {
  const SInt32 stamp = GetSituationStamp();
  if (stamp == fPositionStamp && stamp == fViewerStamp && !(precision < fRequestedPrecision) &&
      !NeedsOwnLightTime(*this, precision))
    return;
  TCartesian viewer;
  if (fPlanetSituation != nullptr)
    if (TPlanetObserver* observer = fPlanetSituation->GetObserver())
      observer->GetLocationXYZ(kJNowCoordinates, viewer);
  TCartesian out;
  GetViewerPlanetVector(precision, viewer, out);
}

void TDynamicPlanet::SetComputedTime(double T) {
  fComputedTime = T;
  fDrawFrame = -1;
  f3DDrawFrame = -1;
  fNaturalPosition = TPolar(0.0, 0.0, 0.0);
  fRequestedPrecision = kNothingComputed;
  fAchievedPrecision = kNothingComputed;
}

void TDynamicPlanet::RefreshOrbitalElements(bool family) {
  fComputedTime = kNeverComputed;
  fOrbitMatrixTime = kNeverComputed;
  fSurfaceMatrixTime = kNeverComputed;
  fDrawFrame = -1;
  f3DDrawFrame = -1;
  fNaturalPosition = TPolar(0.0, 0.0, 0.0);
  fRequestedPrecision = kNothingComputed;
  fAchievedPrecision = kNothingComputed;
  if (!family) return;
  for (TFamilyObject* child : fChildren)
    if (auto* planet = dynamic_cast<TDynamicPlanet*>(child)) planet->RefreshOrbitalElements(true);
}

// ---------------------------------------------------------------- orientation

void TDynamicPlanet::ConfirmPlanetMatrix(double T) {
  if (fSurfaceMatrixTime == T) return;
  TMatrix toBody;
  CalculatePlanetMatrixFloat(toBody, T);
  fSurfaceMatrix.AssignTranspose(toBody);
  fSurfaceMatrixTime = T;
}

void TDynamicPlanet::GetPlanetCoordsToJNowMatrix(TMatrix& out, double T) {
  ConfirmPlanetMatrix(T);
  out = fSurfaceMatrix;
}

// ---------------------------------------------------------------- small queries

TDynamicPlanet* TDynamicPlanet::GetParentPlanet() const { return dynamic_cast<TDynamicPlanet*>(fParent); }

PlanetType TDynamicPlanet::GetPlanetType() const {
  return fStaticPlanet != nullptr ? fStaticPlanet->GetPlanetType() : kNoPlanetType;
}

double TDynamicPlanet::GetRealRadius() const {
  return fStaticPlanet != nullptr ? fStaticPlanet->GetRealRadius() : 0.0;
}

bool TDynamicPlanet::IsHomePlanet() {
  switch (GetPlanetType()) {
    case kPlanetType:
    case kMoonType:
    case kSunType:
    case kDwarfPlanetType:
      break;
    default:
      return false;
  }
  if (fPlanetSituation == nullptr) return false;
  TPlanetObserver* observer = fPlanetSituation->GetObserver();
  return observer != nullptr && observer->GetPlanetID() == fPlanetID;
}

bool TDynamicPlanet::HasMoons() const {
  for (TFamilyObject* child : fChildren) {
    auto* planet = dynamic_cast<TDynamicPlanet*>(child);
    if (planet != nullptr && planet->GetPlanetType() == kMoonType) return true;
  }
  return false;
}

EclipseState TDynamicPlanet::GetEclipseState() {
  EclipseState state = kNoEclipse;
  GetApparentMagnitude(state);
  return state;
}

TDynamicPlanet* TDynamicPlanet::GetLastComputedCelestial(TCartesian& out) {
  out = fViewerDirection;
  const SInt32 stamp = GetSituationStamp();
  if (fViewerStamp == stamp) return this;
  for (TDynamicPlanet* p = GetParentPlanet(); p != nullptr; p = p->GetParentPlanet()) {
    if (p->fViewerStamp == stamp) {
      out = p->fViewerDirection;
      return p;
    }
  }
  return nullptr;
}

bool TDynamicPlanet::GetLastComputedViewerPlanetDistance(SInt32 stamp, double& out) const {
  out = fViewerDistance;
  return stamp == fViewerStamp;
}

double TDynamicPlanet::GetExtentOfFamilyAu() const {
  const double extent = fStaticPlanet != nullptr ? fStaticPlanet->fFamilyExtent : 0.0;
  if (GetPlanetType() == kCometType) return std::max(extent, fCometTailLength);
  return extent;
}

TDynamicPlanet* TDynamicPlanet::FindPlanet(PlanetID planetID) {
  return dynamic_cast<TDynamicPlanet*>(Find(planetID));
}

TDynamicPlanet* TDynamicPlanet::FindByNameAndType(const LStr255& name, PlanetType type) {
  if (fStaticPlanet != nullptr) {
    const LStr255 own = fStaticPlanet->GetEnglishName();
    const bool sameName =
        LString::CompareBytes(own.ConstTextPtr(), name.ConstTextPtr(), own.Length(), name.Length()) == 0;
    if (sameName && (type == kAnyPlanetType || GetPlanetType() == type)) return this;
  }
  for (TFamilyObject* child : fChildren)
    if (auto* planet = dynamic_cast<TDynamicPlanet*>(child))
      if (TDynamicPlanet* hit = planet->FindByNameAndType(name, type)) return hit;
  return nullptr;
}

// ---------------------------------------------------------------- rings (none here)

bool TDynamicPlanet::DrawBackRings(TCartesian const&) { return true; }
void TDynamicPlanet::DrawFrontRings(TCartesian const&) {}
void TDynamicPlanet::DrawRingShadowsOnPlanet(TRingRegion&) {}
