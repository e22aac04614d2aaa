// The plug-in functions on a document's date and time flow and on the observer's place
// (CorvantisPlugin.h). Dates are Julian dates (UT); the observer's distances are
// astronomical units at this interface, metres inside the program.

#include <cmath>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/api/CorvantisPlugin.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/TTimeStep.h"
#include "time/UTimeUtilities.h"

using plugin_api::DocumentOf;
using plugin_api::InIdle;

namespace {

constexpr double kPlanetCentreElevation = -1e25;  // metres: the location's limits keep it above the centre

// Null means either an unknown reference or a document with no situation. Functions that must tell
// the two apart test DocumentOf themselves first.
TSituation* SituationOf(std::uint32_t reference) {
  TCorvantisDoc* document = DocumentOf(reference);
  return document != nullptr ? document->GetSituation() : nullptr;
}

// Passes null through, so it can be chained directly onto SituationOf.
TFlowingTime* TimeOf(TSituation* situation) { return situation != nullptr ? situation->GetTime() : nullptr; }

// The cast also yields null when the observer is at a fixed point in space, so one null test
// covers "no situation", "no location" and "not on a planet".
TPlanetLocation* PlanetLocationOf(TSituation* situation) {
  return situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- time

extern "C" std::int32_t cv_GetCurrentTime(std::uint32_t reference, double* outJulianDate) {
  if (outJulianDate == nullptr) return kCVErrNullArgument;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  // A document without a clock still gives kCVNoErr and leaves the output as it was, so a caller
  // should set a starting value before the call.
  if (TFlowingTime* time = TimeOf(SituationOf(reference))) *outJulianDate = time->GetJulianDate();
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetDeltaT(std::uint32_t reference, double* outDeltaT) {
  if (outDeltaT == nullptr) return kCVErrNullArgument;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  // As with the current time, a missing clock leaves the output untouched and still reports
  // success.
  if (TFlowingTime* time = TimeOf(SituationOf(reference))) *outDeltaT = time->GetDeltaT();
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetCurrentTime(std::uint32_t reference, double julianDate) {
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  // A date that is no number would reach every calculation of the sky.
  if (!std::isfinite(julianDate)) return kCVErrOutOfRange;
  TSituation* situation = SituationOf(reference);
  // The date is set through the situation's value list, not directly on the clock, so the clock is
  // looked up here only to make sure that there is one.
  if (TimeOf(situation) != nullptr) TFlowingTime::SetJulianDateViaValueList(situation, julianDate, 0);
  return kCVNoErr;
}

// The clock works out the date one step away, and that date is then set by the same route as in
// cv_SetCurrentTime. Any non-zero value of forward means forward.
extern "C" std::int32_t cv_TimeFlowOneStep(std::uint32_t reference, std::uint8_t forward) {
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  if (TFlowingTime* time = TimeOf(situation)) {
    const double date = forward != 0 ? time->GetStepForwardJulian() : time->GetStepBackwardJulian();
    TFlowingTime::SetJulianDateViaValueList(situation, date, 0);
  }
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetTimeFlowState(std::uint32_t reference, std::int32_t state) {
  // The idle test comes before the reference is looked at, so outside idle even a bad reference
  // gets kCVErrNotNow.
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  // A single range test is enough only while the interface's flow states are consecutive numbers
  // running from backward to forward.
  if (state < kCVFlowBackward || state > kCVFlowForward) return kCVErrBadFlowState;
  // Shifts the interface's numbering so that it starts at 1: kCVFlowBackward becomes FlowT 1, the
  // state above it FlowT 2, and so on. A change to the order of either set of constants breaks
  // this mapping.
  if (TFlowingTime* time = TimeOf(SituationOf(reference))) time->SetFlowState(FlowT(state - kCVFlowBackward + 1));
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetTimeStep(std::uint32_t reference, double speed) {
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  if (!std::isfinite(speed)) return kCVErrOutOfRange;
  if (TFlowingTime* time = TimeOf(SituationOf(reference))) {
    // Starts from a copy of the present step, changes that and sets it back, because the clock
    // takes a whole TTimeStep.
    TTimeStep step(time->GetTimeStep());
    // SetRealtime receives the speed multiplied by 10000: a speed of 1.5 is passed as 15000, and
    // -1 as -10000.
    step.SetRealtime(speed * 10000.0);
    time->SetTimeStep(step);
  }
  return kCVNoErr;
}

// Needs no document. The fields go to the calendar routine as they come, with no range test here,
// so what a month of 13 means is decided by UTimeUtilities::Civil2Julian.
extern "C" std::int32_t cv_Civil2JulianTime(double* outJulianDate, std::int32_t year, std::int16_t month,
                                            std::int16_t day, std::int16_t hour, std::int16_t minute,
                                            std::int16_t second) {
  if (outJulianDate == nullptr) return kCVErrNullArgument;
  OstrelDateTimeRec date;
  date.year = year;
  date.month = month;
  date.day = day;
  date.hour = hour;
  date.minute = minute;
  date.second = second;
  *outJulianDate = UTimeUtilities::Civil2Julian(date);
  return kCVNoErr;
}

extern "C" std::int32_t cv_Julian2CivilTime(double julianDate, std::int32_t* outYear, std::int32_t* outMonth,
                                            std::int32_t* outDay, std::int32_t* outHour, std::int32_t* outMinute,
                                            std::int32_t* outSecond) {
  // All six pointers are required, even if the caller wants only the date, and nothing is written
  // when one of them is null.
  if (outYear == nullptr || outMonth == nullptr || outDay == nullptr || outHour == nullptr || outMinute == nullptr ||
      outSecond == nullptr)
    return kCVErrNullArgument;
  // The outputs are 32 bits wide, while cv_Civil2JulianTime takes month to second in 16 bits, so a
  // caller going there and back has to narrow them.
  OstrelDateTimeRec date;
  UTimeUtilities::Julian2Civil(julianDate, date);
  *outYear = date.year;
  *outMonth = date.month;
  *outDay = date.day;
  *outHour = date.hour;
  *outMinute = date.minute;
  *outSecond = date.second;
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetTimeZoneSeconds(std::uint32_t reference, std::int32_t* outSeconds,
                                              std::uint8_t* outDaylightSaving) {
  if (outSeconds == nullptr || outDaylightSaving == nullptr) return kCVErrNullArgument;
  // Tested separately so that a bad reference isn't reported as an observer who is off the
  // planets.
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TPlanetLocation* place = PlanetLocationOf(SituationOf(reference));
  if (place == nullptr) return kCVErrNotOnPlanet;
  *outSeconds = place->GetTimeZoneSeconds();
  *outDaylightSaving = place->GetDST() ? 1 : 0;
  return kCVNoErr;
}

// ---------------------------------------------------------------- the observer

extern "C" std::int32_t cv_GetViewerLocationInfo(std::uint32_t reference, double* outLatitude, double* outLongitude,
                                                 double* outDistance, std::int32_t* outKind,
                                                 std::uint8_t* outHovering) {
  if (outLatitude == nullptr || outLongitude == nullptr || outDistance == nullptr || outKind == nullptr ||
      outHovering == nullptr)
    return kCVErrNullArgument;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // The type of the location decides what the numbers mean. On a planet they are surface
  // coordinates with the elevation as distance; at a fixed point they are an ecliptic position.
  // With any other location, or none, the outputs stay untouched and the call succeeds, so a
  // caller should preset outKind.
  if (auto* place = dynamic_cast<TPlanetLocation*>(location)) {
    *outLatitude = place->GetLatitude();
    *outLongitude = place->GetLongitude();
    *outDistance = place->GetElevation() * kAUPerMetre;
    *outKind = kCVOnPlanet;
    *outHovering = place->GetHoverType() != kOnSurface ? 1 : 0;
  } else if (auto* point = dynamic_cast<TStationaryLocation*>(location)) {
    // The rectangular position is turned into angles and a length: (3, 4, 0) gives latitude 0 and
    // distance 5. The distance is not scaled here, unlike the elevation above.
    TCartesian position;
    point->GetLocationXYZ(kEclipticCoordinates, position);
    const TPolar ecliptic(position);
    *outLatitude = ecliptic.theta;
    *outLongitude = ecliptic.phi;
    *outDistance = ecliptic.radius;
    *outKind = kCVFixedPoint;
    *outHovering = 0;
  }
  return kCVNoErr;
}

extern "C" std::int32_t cv_SetViewerLocation(std::uint32_t reference, double latitude, double longitude,
                                             double distance, std::int32_t hover) {
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  // Refuses all three values together before the location is touched, so a bad one can't leave the
  // observer half moved.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(distance)) return kCVErrOutOfRange;
  TSituation* situation = SituationOf(reference);
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // Mirrors cv_GetViewerLocationInfo: values read there can be given back here, as both use the
  // same meaning of distance for each type of location.
  if (auto* place = dynamic_cast<TPlanetLocation*>(location)) {
    place->SetLatitude(latitude, true, false);
    place->SetLongitude(longitude, false, true, false);
    // The elevation is kept in metres: a distance of 1e-8 astronomical units becomes about 1496
    // metres.
    place->SetElevation(distance * kMetresPerAU, false);
    // Zero and negative values both put the observer on the surface. Only a positive one selects
    // orbital hovering.
    place->SetHover(hover > 0 ? kHoverOrbital : kOnSurface, nullptr);
  } else if (auto* point = dynamic_cast<TStationaryLocation*>(location)) {
    // TPolar takes the longitude before the latitude, the reverse of this function's argument
    // order. The hover argument has no effect at a fixed point.
    point->SetHelio(kEclipticCoordinates, TCartesian(TPolar(longitude, latitude, distance)));
  }
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetViewerHelioEcliptic(std::uint32_t reference, double* outXYZ) {
  if (outXYZ == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // Unlike cv_GetViewerLocationInfo, a missing location is an error here, so kCVNoErr means that
  // all three numbers were written.
  if (location == nullptr) return kCVErrMissingPart;
  TCartesian position;
  location->GetLocationXYZ(kEclipticCoordinates, position);
  outXYZ[0] = position.x;
  outXYZ[1] = position.y;
  outXYZ[2] = position.z;
  return kCVNoErr;
}

extern "C" std::int32_t cv_GotoFixedLocation(std::uint32_t reference) {
  if (!InIdle()) return kCVErrNotNow;
  TCorvantisDoc* document = DocumentOf(reference);
  if (document == nullptr) return kCVErrNoDocument;
  TSituation* situation = document->GetSituation();
  // A scene is required as well as a location, though only the situation is called below.
  if (situation == nullptr || plugin_api::SceneOf(document) == nullptr || situation->GetLocation() == nullptr)
    return kCVErrMissingPart;
  // Being at a fixed point already has its own code, and the location is then left alone.
  if (dynamic_cast<TStationaryLocation*>(situation->GetLocation()) != nullptr) return kCVErrAlreadyFixed;
  situation->SwitchLocationToFixed(false, false, 0, 0);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GotoPlanet(std::uint32_t reference, const unsigned char* bodyName) {
  if (bodyName == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TSituation* situation = SituationOf(reference);
  if (situation == nullptr) return kCVErrMissingPart;
  // The name is a Pascal string, and bodies of any type can match.
  TDynamicPlanet* body = situation->FindPlanetByNameAndType(LStr255(bodyName), kAnyPlanetType);
  if (body == nullptr) return kCVErrNoSuchBody;
  // The new location is built from the body's identifier and handed to the situation; no pointer
  // to it is kept here.
  situation->SetLocation(new TPlanetLocation(body->GetPlanetID()), false, false);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GotoPlanetCenter(std::uint32_t reference) {
  if (!InIdle()) return kCVErrNotNow;
  if (DocumentOf(reference) == nullptr) return kCVErrNoDocument;
  TPlanetLocation* place = PlanetLocationOf(SituationOf(reference));
  if (place == nullptr) return kCVErrNotOnPlanet;
  // Only the elevation is set. The value is far below any real surface, so the location's own
  // limits decide where the observer ends up.
  place->SetElevation(kPlanetCentreElevation, false);
  return kCVNoErr;
}

extern "C" std::int32_t cv_GetViewerPlanetName(std::uint32_t reference, unsigned char* outName) {
  if (outName == nullptr) return kCVErrNullArgument;
  if (!InIdle()) return kCVErrNotNow;
  // Set to an empty Pascal string before the lookups, so the errors returned below leave a
  // readable name. After kCVErrNotNow the buffer is still as the caller left it.
  outName[0] = 0;
  TPlanetLocation* place = PlanetLocationOf(SituationOf(reference));
  // There is no separate document test here, so an unknown reference also gives kCVErrNotOnPlanet.
  if (place == nullptr) return kCVErrNotOnPlanet;
  TStaticPlanet* body = place->GetStaticPlanet();
  if (body == nullptr) return kCVErrMissingPart;
  // The name is written straight into the caller's buffer. A buffer of 256 bytes holds any Pascal
  // string: the length byte and up to 255 characters.
  body->GetEnglishName(outName);
  return kCVNoErr;
}
