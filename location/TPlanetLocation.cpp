/*
 * Places an observer on, above or inside a body by longitude, latitude, elevation and hover type,
 * and derives the vectors and matrices for the view from there. Setters store the new value, mark
 * the derived results invalid and broadcast a message; the vector from the body's centre and the
 * matrix to the local frame are computed again later. On the surface the angles are the source,
 * but while hovering a stored direction is, and the angles are worked out from it at each
 * recalculation. Radii and vectors are in astronomical units, elevations in metres. Without a
 * situation there is no clock and no bound body, so several methods return fixed substitutes.
 */
#include "location/TPlanetLocation.h"

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetMessage.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocationBodies.h"
#include "time/TFlowingTime.h"

namespace {

// A body of 1,000,000 m radius has its lowest hovering height at about 1254 m.
constexpr double kMinHoverElevationFactor = 0.001254284164348854;  // of the radius
// Satellites: below this height above R x factor + 50 m elevation changes are not announced.
constexpr double kSatelliteQuietFactor = 0.15678552054360675;
// With a radius of 10 m the limit is 10 x 0.1568 + 50, about 51.6 m.
constexpr double kSatelliteQuietMetres = 50.0;
constexpr double kTinyBodyMetres = 50.0;  // observers on smaller bodies move with the date
constexpr double kOrbitEditorLatitude = 0.2792526803190927;  // 16 degrees

}  // namespace

TPlanetLocation* TPlanetLocation::sHomeLocation = nullptr;
bool TPlanetLocation::sHomeLocationChanged = false;
TOpenGLTexture* TPlanetLocation::sBodySuitTexture = nullptr;
SInt32 TPlanetLocation::sNearestCityCallCount = 0;

// ---------------------------------------------------------------- construction

TPlanetLocation::TPlanetLocation(PlanetID planetID) : fPlanetID(planetID) {
  fLocationKind = kPlanetLocationKind;
  // A new place on the Earth starts with the daylight saving setting of the home location. The
  // null test matters while no home location exists yet.
  fDST = planetID == kEarthID && sHomeLocation != nullptr && sHomeLocation->GetDST();
  UseDefaultScenery();
  SetSituation(nullptr);
  EmptyNearestCityCache();
}

TPlanetLocation::TPlanetLocation(const TPlanetLocation& other)
    : TLocation(other),
      TSurfacePlace(),
      fSceneryFile(other.fSceneryFile),
      fPanoramaName(other.fPanoramaName),
      fPlanetID(other.fPlanetID),
      fHoverType(other.fHoverType),
      fHoverVector(other.fHoverVector),
      fDST(other.fDST),
      fZoneName(other.fZoneName),
      fPosition(other.fPosition),
      fCentreSurfaceVector(other.fCentreSurfaceVector),
      fSurfaceVectorValid(other.fSurfaceVectorValid),
      fElevation(other.fElevation) {
  fLocationKind = kPlanetLocationKind;
  // The copy starts outside any situation and is not a listener of the original's body. It keeps
  // the body's ID, by which SetSituation finds the body again.
  SetSituation(nullptr);
  SetPlanetFromID(other.fPlanetID);
  EmptyNearestCityCache();
}

TPlanetLocation::~TPlanetLocation() {
  // The body must not go on sending messages to a deleted listener. If the body died first,
  // ListenToMessage has already set fPlanet to null.
  if (fPlanet) fPlanet->RemoveListener(this);
}

OSType TPlanetLocation::GetClassID() const { return kClassID; }

TLocation* TPlanetLocation::Clone() { return new TPlanetLocation(*this); }

// ---------------------------------------------------------------- body binding

TDynamicPlanet* TPlanetLocation::FindBodyInSituation(PlanetID planetID, bool byName) const {
  TLocationSituation* situation = GetLocationSituation();
  if (situation == nullptr) return nullptr;
  // The ID decides first; the custom name is a second try, for a body that the situation does not
  // know under this ID.
  if (TDynamicPlanet* body = situation->FindPlanet(planetID)) return body;
  if (byName && fCustomName.Length() > 0) return situation->FindPlanetByNameAndType(fCustomName, kAnyPlanetType);
  return nullptr;
}

void TPlanetLocation::SetSituation(TSituation* situation) {
  // The base must store the situation first, because GetLocationSituation() and the body search
  // below depend on it.
  TLocation::SetSituation(situation);
  if (GetLocationSituation() == nullptr) {
    // Unbinds the body but leaves fPlanetID alone, so the place can find its body again in the
    // next situation.
    SetPlanet(nullptr);
    return;
  }
  TDynamicPlanet* body = FindBodyInSituation(fPlanetID, true);
  // A body unknown to this situation is replaced by the Earth; SetPlanet then sees a change of
  // body and clears the name and scenery of the old one.
  if (body == nullptr) body = GetLocationSituation()->FindPlanet(kEarthID);
  SetPlanet(body);
  // The hover direction depends on the situation's time and body, so it is rebuilt from latitude
  // and longitude after the binding.
  SetHover(fHoverType, nullptr);
}

void TPlanetLocation::SetPlanet(TDynamicPlanet* planet) {
  if (planet == fPlanet) return;
  // A place that moves to another body loses its name and takes that body's scenery; a place
  // that joins a situation on its own body keeps both.
  const PlanetID before = fPlanet != nullptr ? fPlanet->GetPlanetID() : fPlanetID;
  // Moves the listener registration along with the pointer, so that this place is registered with
  // the body it points to and with no former one.
  if (fPlanet) fPlanet->RemoveListener(this);
  fPlanet = planet;
  // Unbinding ends here, without a message and with the ID unchanged.
  if (fPlanet == nullptr) return;
  const bool otherBody = fPlanet->GetPlanetID() != before;
  fPlanetID = fPlanet->GetPlanetID();
  fPlanet->AddListener(this);
  if (otherBody) {
    fCustomName = "";
    UseDefaultScenery();
  }
  MarkInvalid();
  TLocationMessage message(msg_LocationPlanetChanged, this);
  BroadcastMessage(message);
}

void TPlanetLocation::SetPlanetFromID(PlanetID planetID) {
  // Outside a situation the ID is all that can be recorded; the body itself is bound when a
  // situation is set.
  fPlanetID = planetID;
  if (GetLocationSituation() == nullptr) return;
  if (TDynamicPlanet* body = FindBodyInSituation(planetID, true)) SetPlanet(body);
}

TDynamicPlanet* TPlanetLocation::GetPlanet() { return fPlanet; }

PlanetID TPlanetLocation::GetPlanetID() const { return fPlanetID; }

bool TPlanetLocation::IsEarth() const { return fPlanetID == kEarthID; }

// Falls back to the static catalogue, so that radius and type are available without a situation.
// The result is null for an ID the catalogue does not know.
TStaticPlanet* TPlanetLocation::GetStaticPlanet() const {
  if (fPlanet) return fPlanet->GetStaticPlanet();
  return TStaticPlanet::FindStaticPlanet(fPlanetID);
}

PlanetType TPlanetLocation::GetStaticPlanetType() const {
  TStaticPlanet* body = GetStaticPlanet();
  return body ? body->GetPlanetType() : kNoPlanetType;
}

// In astronomical units; 0 for an unknown body, which the elevation limits below tolerate.
double TPlanetLocation::GetBodyRadius() const {
  if (fPlanet) return fPlanet->GetRadius();
  TStaticPlanet* body = GetStaticPlanet();
  return body ? body->GetRealRadius() : 0.0;
}

// ---------------------------------------------------------------- position

void TPlanetLocation::SetLatitude(double latitude, bool clearName, bool updateHover) {
  // Setting the same value again has no effect at all: the name stays and no message goes out.
  if (latitude == fPosition.theta) return;
  fPosition.theta = latitude;
  fZoneName.clear();
  // While hovering, the stored direction must follow the new latitude, or the next
  // HoverCalculateNewLatLong would put the observer back at the old place.
  if (updateHover) SetHover(fHoverType, nullptr);
  MarkInvalid();
  if (clearName) fCustomName = "";
  TLocationMessage message(msg_LocationLatLongChanged, this);
  BroadcastMessage(message);
}

void TPlanetLocation::SetLongitude(double longitude, bool deriveTimeZone, bool clearName, bool updateHover) {
  const double wrapped = modpi(longitude);
  // The comparison uses the wrapped angle, so a longitude given a full turn further on does not
  // count as a move.
  if (wrapped == fPosition.phi) return;
  fPosition.phi = wrapped;
  fZoneName.clear();
  // The zone is worked out from fPosition, so the new longitude has to be stored before this line.
  if (deriveTimeZone && HasLocalTime(nullptr)) SetTimeZoneSeconds(LatLong2Timezone(fPosition));
  if (updateHover) SetHover(fHoverType, nullptr);
  MarkInvalid();
  if (clearName) fCustomName = "";
  TLocationMessage message(msg_LocationLatLongChanged, this);
  BroadcastMessage(message);
}

void TPlanetLocation::SetSurfaceLocation(const TCartesian& direction) {
  const TPolar polar(direction);
  // The two setters broadcast separately: a listener to the first message sees the new longitude
  // with the old latitude.
  SetLongitude(polar.phi, true, true, true);
  SetLatitude(polar.theta, true, true);
}

void TPlanetLocation::GetSurfaceLocation(TCartesian& out) const {
  out = TCartesian(TPolar(fPosition.phi, fPosition.theta, 1.0));
  out.Normalize();
}

// ---------------------------------------------------------------- elevation

double TPlanetLocation::GetElevation() const { return fElevation; }

bool TPlanetLocation::InsidePlanet() const { return fElevation < 0.0; }

double TPlanetLocation::GetMinHoverElevation() const {
  return GetBodyRadius() * kMetresPerAU * kMinHoverElevationFactor;
}

double TPlanetLocation::GetMinElevation() const { return IsHovering() ? GetMinHoverElevation() : 1.0; }

void TPlanetLocation::ConstrainElevation(double& metres) {
  const double floor = 1.0 - GetBodyRadius() * kMetresPerAU;  // one metre from the centre
  if (std::isnan(metres)) {
    metres = GetMinElevation();
  } else if (metres == kElevationAtCentre || metres < 0.999 * floor) {
    metres = floor;
  } else if (metres > kUniverseSizeMetres) {
    metres = kUniverseSizeMetres;
  } else if (metres < GetMinElevation()) {
    metres = GetMinElevation();
  }
}

void TPlanetLocation::SetElevationQuiet(double metres, bool keepTimeAtPlanet) {
  ConstrainElevation(metres);
  // Coming down to the hover minimum ends hovering. The test must include equality, because
  // ConstrainElevation has already lifted a request such as 10 m to exactly that minimum.
  if (IsHovering() && metres <= GetMinHoverElevation()) SetHover(kOnSurface, nullptr);
  // The time at the body is the situation's time less the light travel time to the observer, so it
  // changes with the elevation. Measured on both sides of the assignment, the difference is added
  // to the clock in days, and the body stays at the same moment. Rising by about 299,792 km sets
  // the clock forward by one second.
  const double before = GetTimeAtPlanet();
  fElevation = metres;
  const double after = GetTimeAtPlanet();
  TLocationSituation* situation = GetLocationSituation();
  if (keepTimeAtPlanet && situation) {
    TFlowingTime* time = situation->GetTime();
    time->SetJulianDate(time->GetJulianDate() + (before - after) * kDaysPerCentury);
  }
}

void TPlanetLocation::SetElevation(double metres, unsigned char keepTimeAtPlanet) {
  const double requested = metres;
  SetElevationQuiet(metres, keepTimeAtPlanet != 0);
  // The test takes the height asked for, not the constrained one. The elevation has changed even
  // when no message follows.
  if (GetStaticPlanetType() == kSatelliteType &&
      requested <= GetBodyRadius() * kMetresPerAU * kSatelliteQuietFactor + kSatelliteQuietMetres) {
    return;
  }
  TLocationMessage message(msg_LocationElevationChanged, this);
  BroadcastMessage(message);
}

void TPlanetLocation::SetElevationWithHorizonPinning(double metres, TLocationScene* scene) {
  if (scene) {
    const double radius = GetBodyRadius();
    TLocationProjector* projector = scene->GetProjector();
    // Shifts the gaze by as much as the horizon sinks, so that the horizon keeps its place in the
    // view. This is done before SetElevation, while fElevation still holds the old height. The
    // radius limit, in astronomical units, is about 100 km.
    if (!scene->IsLocked() && fElevation > 0.0 && projector && projector->CanShowHorizons() &&
        radius > 6.68458712405579e-07) {
      auto horizon = [radius](double elevationMetres) {
        // The horizon's altitude is asin(R / (R + h)) - 90 degrees. At h = 0 it is 0; at h = R the
        // ratio is 0.5 and the altitude 30 - 90 = -60 degrees. The clamp keeps asin defined for
        // negative elevations, where the ratio exceeds 1.
        double ratio = radius / (radius + elevationMetres * kAUPerMetre);
        ConstrainDouble_tToRange(ratio, 0.0, 1.0);
        return std::asin(ratio) - kHalfPi;
      };
      const double before = horizon(fElevation);
      const double after = horizon(metres);
      CoordinateSystemEnum system = kLocalCoordinates;
      if (TLocationSituation* situation = GetLocationSituation()) system = situation->GetCoordinateSystemOfOrientation();
      projector->SetGazeTheta(projector->GetGazeThetaRaw() + (after - before), system, 0);
    }
    scene->DestroyPlanetLocksIfUpHigh(metres);
  }
  SetElevation(metres, 1);
}

// ---------------------------------------------------------------- hovering

void TPlanetLocation::SetHoverType(HoverType kind) {
  // A value beyond the known kinds falls back to standing on the surface, and the name is kept in
  // that case.
  if (kind <= kHoverOrbital) {
    // A new way of hovering makes another place of it; the same kind again keeps the name.
    if (kind != fHoverType) fCustomName = "";
    fHoverType = kind;
  } else {
    fHoverType = kOnSurface;
  }
}

// Takes the given direction, or derives one from the present latitude, longitude and time. It is
// kept in equatorial axes of date for equatorial hovering and in axes tied to the orbit for
// orbital hovering; a vector passed in must already be in the matching frame.
void TPlanetLocation::SetHover(HoverType kind, const TCartesian* vector) {
  SetHoverType(kind);
  if (IsHovering() && GetLocationSituation() && fPlanet) {
    if (vector) {
      fHoverVector = *vector;
    } else {
      CalculateCentreSurfaceVector(fPlanet, GetBodyRadius() + fElevation * kAUPerMetre, GetTimeAtPlanet(), fPosition,
                                   fHoverVector, false);
      if (fHoverType == kHoverOrbital) {
        TMatrix orbital;
        GetOrbitalHoverToJNowMatrix(orbital);
        fHoverVector.InverseMatrixTimesVector(orbital, fHoverVector);
      }
    }
    const double minimum = GetMinHoverElevation();
    // Twice the minimum, because SetElevationQuiet would end hovering again at the minimum itself.
    if (fElevation < minimum) SetElevation(2.0 * minimum, 1);
  }
  MarkInvalid();
}

// The reverse of SetHover: turns the stored direction into body coordinates at the present time,
// so latitude and longitude drift as the body rotates beneath the observer.
void TPlanetLocation::HoverCalculateNewLatLong() {
  if (!IsHovering() || GetLocationSituation() == nullptr || fPlanet == nullptr) return;
  TCartesian v = fHoverVector;
  if (fHoverType == kHoverOrbital) {
    TMatrix orbital;
    GetOrbitalHoverToJNowMatrix(orbital);
    v = orbital * v;
  }
  TMatrix bodyToJNow;
  fPlanet->GetPlanetCoordsToJNowMatrix(bodyToJNow, GetTimeAtPlanet());
  v.InverseMatrixTimesVector(bodyToJNow, v);
  const TPolar polar(v);
  // The setters must not update the hover direction, which is the source here. The time zone is
  // left alone as well, so it does not change while the observer drifts.
  SetLongitude(polar.phi, false, true, false);
  SetLatitude(polar.theta, true, false);
}

// The axes are the orbit's pole, the direction to the mother body and their cross product. They
// are taken anew for the present time, so a direction stored in them follows the body around its
// orbit. The Sun, or a place without a bound body, gets fixed axes.
void TPlanetLocation::GetOrbitalHoverToJNowMatrix(TMatrix& out) {
  TCartesian a(0.0, 0.0, 1.0);
  TCartesian b(0.0, 1.0, 0.0);
  TCartesian c(1.0, 0.0, 0.0);
  if (fPlanet && fPlanetID != kSunID) {
    double t = GetTimeAtPlanet();
    TMatrix orbitToEquatorial;
    fPlanet->GetPlanetOrbitToEquatorialMatrix(orbitToEquatorial, t);
    a = orbitToEquatorial * TCartesian(0.0, 0.0, 1.0);
    a.Normalize();
    fPlanet->GetMotherPlanetVector(b, &t);
    b.Normalize();
    c.AssignCrossProduct(a, b);
    // The cross product of two unit vectors has length 1 only when they are perpendicular.
    c.Normalize();
  }
  out = TMatrix(a, b, c);
}

// Gives the observer's direction in orbital axes whatever the hover type; without a situation it
// is a fixed unit vector.
void TPlanetLocation::GetHoverVectorOrbitRelative(TCartesian& out) {
  if (fHoverType == kHoverOrbital) {
    out = fHoverVector;
    return;
  }
  if (GetLocationSituation() == nullptr) {
    out = TCartesian(0.0, -1.0, 0.0);
    return;
  }
  CalculateCentreSurfaceVector(fPlanet, GetBodyRadius() + fElevation * kAUPerMetre, GetTimeAtPlanet(), fPosition, out,
                               false);
  TMatrix orbital;
  GetOrbitalHoverToJNowMatrix(orbital);
  out.InverseMatrixTimesVector(orbital, out);
}

// ---------------------------------------------------------------- vectors and matrices

void TPlanetLocation::CalculateCentreSurfaceVector(TDynamicPlanet* body, double distance, double time,
                                                   const TPolar& position, TCartesian& result, bool oblate) {
  if (body == nullptr) {
    result = TCartesian();
    return;
  }
  TCartesian v(TPolar(position.phi, position.theta, distance));
  // The flattening is applied in body coordinates, where the body's axis is known, and so before
  // the rotation.
  if (oblate) AdjustBodyVectorForOblateness(body, v);
  TMatrix bodyToJNow;
  body->GetPlanetCoordsToJNowMatrix(bodyToJNow, time);
  result = bodyToJNow * v;
}

// The result is in centuries. The light path runs from the body's centre to the observer: 6378 km
// take about 0.02 seconds. Without a situation the result is 0.
double TPlanetLocation::GetTimeAtPlanet() const {
  TLocationSituation* situation = GetLocationSituation();
  if (situation == nullptr) return 0.0;
  const double T = situation->GetTime()->GetDynamicDecimalCenturies();
  TCartesian v(TPolar(fPosition.phi, fPosition.theta, GetBodyRadius()));
  if (!IsHovering() && fPlanet) AdjustBodyVectorForOblateness(fPlanet, v);
  const double distance = v.GetLength() + GetElevation() * kAUPerMetre;
  return T - GetLightTravelTime(distance);
}

void TPlanetLocation::SetPlanetSurfaceVector() {
  if (GetLocationSituation() == nullptr) {
    // This substitute is not marked valid, so the true vector is still computed once a situation
    // is there.
    fCentreSurfaceVector = TCartesian(1.0, 0.0, 0.0);
    return;
  }
  const double distance = GetBodyRadius() + fElevation * kAUPerMetre;
  CalculateCentreSurfaceVector(fPlanet, distance, GetTimeAtPlanet(), fPosition, fCentreSurfaceVector, !IsHovering());
  fSurfaceVectorValid = true;
  // Hovering takes just the direction of this vector; its length is kept at the observer's
  // distance from the centre.
  fHoverVector.SetLength(distance);
}

void TPlanetLocation::GetCentreSurfaceVector(TCartesian& out) {
  ValidateLocation();
  if (!fSurfaceVectorValid && GetLocationSituation() == nullptr) SetPlanetSurfaceVector();
  out = fCentreSurfaceVector;
}

void TPlanetLocation::InternalCalculateHelioEquatorial(TCartesian& out) {
  TLocationSituation* situation = GetLocationSituation();
  if (situation == nullptr || fPlanet == nullptr) {
    // The substitute is not a zero vector, so the distance from the Sun below becomes about 1.73
    // rather than 0.
    out = TCartesian(1.0, 1.0, 1.0);
  } else {
    double t = GetTimeAtPlanet();
    fPlanet->GetHelioEquatorial(out, 0.0, &t);
    if (!fSurfaceVectorValid) SetPlanetSurfaceVector();
    // Both vectors refer to the equator of date, so they must be added before the precession to
    // J2000.
    out = out + fCentreSurfaceVector;
    // Equator of date back to the J2000 equator the base keeps positions in.
    TMatrix dateToJ2000;
    situation->GetTime()->GetPrecessMatrixFloat(dateToJ2000, 1);
    out = dateToJ2000 * out;
  }
  fDistanceFromSun = out.GetLength();
}

void TPlanetLocation::RecalculateMatrices() {
  TMatrix m;
  TLocationSituation* situation = GetLocationSituation();
  if (situation && fPlanet) {
    // Must come first, because the matrix below is built from the latitude and longitude this
    // updates. It can send msg_LocationLatLongChanged in the middle of a recalculation.
    if (IsHovering()) HoverCalculateNewLatLong();
    fPlanet->GetPlanetMatrixFloat(GetTimeAtPlanet(), fPosition, m);
  }
  if (situation) {
    // A J2000 vector is first brought to the equator of date.
    TMatrix j2000ToDate;
    situation->GetTime()->GetPrecessMatrixFloat(j2000ToDate, 0);
    m = m * j2000ToDate;
  }
  fJ2000ToAltAz = m;
}

void TPlanetLocation::MarkInvalid() {
  // An eclipse found for the old place or time says nothing about the new one.
  fInEclipse = false;
  fSurfaceVectorValid = false;
  TLocation::MarkInvalid();
}

void TPlanetLocation::MarkValid() {
  // Call this when the surface vector has been computed, since it is declared valid here without a
  // check. The eclipse flag is cleared too, so it has to be set after this call.
  fSurfaceVectorValid = true;
  fInEclipse = false;
  TLocation::MarkValid();
}

void TPlanetLocation::GetRotationCentre(TCartesian& out, CoordinateSystemEnum& system) {
  if (fPlanet) {
    fPlanet->GetSunPlanetVector(out);
  } else {
    out = TCartesian();
  }
  system = kJNowCoordinates;
}

void TPlanetLocation::GetCoordinateToGazeMatrix(TLocationProjector* projector, TMatrix& out) {
  TMatrix toGaze;
  if (projector) projector->GetCoord2GazeMatrixFloat(kJNowCoordinates, toGaze);
  TMatrix bodyToJNow;
  if (fPlanet) fPlanet->GetPlanetCoordsToJNowMatrix(bodyToJNow, GetTimeAtPlanet());
  // The right-hand factor acts first: body coordinates to the equator of date, then to the gaze.
  // Without a projector or body, its factor stays a default matrix.
  out = toGaze * bodyToJNow;
}

double TPlanetLocation::GetWayPointElevation() {
  TStaticPlanet* body = GetStaticPlanet();
  if (body == nullptr) return 500000.0;
  // Five radii, but at least 500 km: a radius of 50 km would give 250 km and gets 500, one of 1000
  // km gives 5000 km.
  return std::max(5.0 * body->GetRealRadius() * kMetresPerAU, 500000.0);
}

void TPlanetLocation::GetWayPointLocation(CoordinateSystemEnum system, TCartesian& out) {
  if (GetLocationSituation() == nullptr) {
    out = TCartesian(1.0, 1.0, 1.0);
    return;
  }
  const double remembered = fElevation;
  // The place is raised for a moment, read and put back. Passing 0 leaves the situation's clock
  // untouched, but listeners may hear both changes. Five radii lie well above the hover minimum,
  // so rising does not end hovering.
  SetElevation(GetWayPointElevation(), 0);
  GetLocationXYZ(system, out);
  SetElevation(remembered, 0);
}

// ---------------------------------------------------------------- comparison and kinds

bool TPlanetLocation::CompareLocationTo(TLocation* other) const {
  auto planet = dynamic_cast<TPlanetLocation*>(other);
  if (planet == nullptr) return false;
  // Directions are compared instead of angles, because at a pole different longitudes mean the
  // same point. Elevation and daylight saving must match exactly here.
  TCartesian a(TPolar(fPosition.phi, fPosition.theta, 1.0));
  TCartesian b(TPolar(planet->fPosition.phi, planet->fPosition.theta, 1.0));
  return a.IsEqualTo(b) && fDST == planet->fDST && fHoverType == planet->fHoverType &&
         fElevation == planet->fElevation && fPlanetID == planet->fPlanetID;
}

bool TPlanetLocation::CompareLocationOnly(TLocation* other) const {
  auto planet = dynamic_cast<TPlanetLocation*>(other);
  if (planet == nullptr) return false;
  if (fPlanetID != planet->fPlanetID || fHoverType != planet->fHoverType) return false;
  TCartesian a(TPolar(fPosition.phi, fPosition.theta, 1.0));
  TCartesian b(TPolar(planet->fPosition.phi, planet->fPosition.theta, 1.0));
  if (!a.IsEqualTo(b)) return false;
  const double x = fElevation;
  const double y = planet->fElevation;
  // Two zeros would give 0/0, which is NaN and would compare as different.
  if (x == 0.0 && y == 0.0) return true;
  // A relative tolerance: 1,000,000 and 1,000,001 m differ by 5e-7 of their sum and count as
  // equal, 1,000,000 and 1,000,003 m do not.
  return std::fabs(x - y) / (std::fabs(x) + std::fabs(y)) < 1e-6;
}

TSelection* TPlanetLocation::MakeSelection() {
  return TLocationServices::Get().NewPlanetSelection(GetStaticPlanet(), fPosition, GetElevation(), fHoverType);
}

SInt16 TPlanetLocation::GetEditingID() {
  // Tested first, so being inside the body outweighs the hover type.
  if (fElevation < 0.0) return 2021;
  if (fHoverType == kHoverEquatorial) return 2022;
  if (fHoverType == kHoverOrbital) return 2023;
  return 2020;
}

bool TPlanetLocation::ObserverInEclipse() {
  TLocationSituation* situation = GetLocationSituation();
  if (situation == nullptr) return false;
  bool on = false;
  double fade = 0.0;
  // A daylight that is switched off but still fading out counts as shown.
  if (!situation->GetDaylight(on, fade) || !(on || fade > 0.0)) return false;
  return fInEclipse;
}

// ---------------------------------------------------------------- messages

void TPlanetLocation::ListenToMessage(const TMessage* message) {
  switch (message->GetMessage()) {
    case msg_DateWasSet:
      if (fPlanet && fPlanet->GetRadius() * kMetresPerAU < kTinyBodyMetres) {
        TLocationMessage moved(msg_LocationMovedWithDate, this);
        BroadcastMessage(moved);
      }
      break;
    case msg_DynamicPlanetDying:
      // The pointer is cleared directly, not through SetPlanet, which would call RemoveListener on
      // a body that is being destroyed. The ID stays.
      if (static_cast<const TPlanetMessage*>(message)->fPlanet == fPlanet) fPlanet = nullptr;
      break;
    case msg_DateWillBeAnnounced:
      MarkInvalid();
      break;
    default:
      break;
  }
  // The base hears each message as well, after this class has brought its own state up to date.
  TLocation::ListenToMessage(message);
}

// ---------------------------------------------------------------- orbit-editor locations

TPlanetLocation* TPlanetLocation::GetOrbitEditorOverviewLocation(TDynamicPlanet* body) {
  TPlanetLocation* location;
  double elevation;
  TDynamicPlanet* parent = body ? body->GetParentPlanet() : nullptr;
  if (parent) {
    location = new TPlanetLocation(parent->GetPlanetID());
    TStaticPlanet* description = body->GetStaticPlanet();
    // An orbit with a mean distance of 0.01 astronomical units is viewed from 0.02 of them,
    // converted to metres. Without orbital elements the height is four radii, at least 15 m.
    if (description && description->fElements) {
      elevation = 2.0 * description->fElements->GetMeanDistance() * kMetresPerAU;
    } else {
      elevation = std::max(4.0 * body->GetRadius() * kMetresPerAU, 15.0);
    }
  } else {
    location = new TPlanetLocation(kSunID);
    elevation = 2.5;
  }
  location->SetLongitude(0.0, false, true, true);
  location->SetLatitude(kOrbitEditorLatitude, true, true);
  location->SetElevation(elevation, 0);
  // The new location belongs to no situation, and the caller has to delete it.
  return location;
}

TPlanetLocation* TPlanetLocation::GetOrbitEditorCloseupLocation(TDynamicPlanet* body) {
  auto location = new TPlanetLocation(body ? body->GetPlanetID() : kNoPlanetID);
  // Without a body the height of 0 is raised to 1 m by ConstrainElevation.
  double elevation = body ? 5.0 * body->GetRadius() * kMetresPerAU : 0.0;
  // Space missions can be so small that five radii would put the observer almost on top of them.
  if (body && body->GetPlanetType() == kSpaceMissionType) elevation = std::max(elevation, 15.0);
  location->SetLongitude(0.0, false, true, true);
  location->SetLatitude(kOrbitEditorLatitude, true, true);
  location->SetElevation(elevation, 0);
  return location;
}
