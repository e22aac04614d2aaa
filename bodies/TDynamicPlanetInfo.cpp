// What a body tells plug-ins and the info export about itself: a one-line description and
// the draw-time record of the frame.

#include "bodies/BodyInfo.h"

#include <cmath>
#include <cstdint>

#include "plugins/api/CorvantisPlugin.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "time/TTime.h"

namespace {

constexpr SInt16 kInfoStrings = 10081;
constexpr SInt16 kSeparatorIndex = 8;

// A vector of coordinate system `from` in system `to`: through the situation's frames, or
// the time's matrices while the body has none.
TCartesian Converted(TDynamicPlanet& body, CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian v) {
  // The situation's frames take precedence and accept whichever pair is asked for. The vector came
  // in by value, so converting it in place does not touch the caller's copy.
  if (body.fLocalizer != nullptr) {
    body.fLocalizer->CoordSystem2CoordSystemFloat(from, to, v, v);
    return v;
  }
  TTime* time = body.GetTime();
  // Without a time there is no matrix to use, and the vector is returned unconverted. The same
  // happens to pairs of systems not handled below.
  if (time == nullptr) return v;
  TMatrix m;
  if (from == kJNowCoordinates && to == kJ2000Coordinates) {
    time->GetPrecessMatrixFloat(m, true);
    v.MatrixTimesVector(m, v);
  } else if (from == kJ2000Coordinates && to == kEclipticCoordinates) {
    // Takes two steps: first from J2000 to the equator of date, then into the ecliptic by the
    // inverse of the ecliptic matrix. The order cannot be swapped, since that matrix belongs to
    // the date.
    time->GetPrecessMatrixFloat(m, false);
    v.MatrixTimesVector(m, v);
    time->GetEclipticMatrixFloat(m);
    v.InverseMatrixTimesVector(m, v);
  }
  return v;
}

}  // namespace

void WriteBodyMoreInfo(TDynamicPlanet& body, TPlanetScene*, unsigned char* text) {
  // Must come first, as the direction and distance are read straight from the body's fields below.
  body.ValidatePlanetLocation(0.0);

  Str255 name;
  // A length byte of zero makes an empty Pascal string, which remains if there is no static body.
  name[0] = 0;
  if (body.fStaticPlanet != nullptr) body.fStaticPlanet->GetTranslatedName(name);

  BodyInfoFields fields;
  fields.fName = name;
  const TPolar direction(Converted(body, kJNowCoordinates, kJ2000Coordinates, body.fViewerDirection));
  fields.fRightAscension = direction.phi * kDegreesPerRadian;
  fields.fDeclination = direction.theta * kDegreesPerRadian;
  EclipseState state;
  // Magnitudes are kept in hundredths: 145 becomes 1.45. The eclipse state is required by the call
  // but not used here.
  fields.fMagnitude = body.GetApparentMagnitude(state) / 100.0;
  fields.fDistance = body.fViewerDistance;
  const double distance = body.fViewerDistance;
  // Limited to 1 so that asin stays defined for a viewer inside the body; the diameter is then 180
  // degrees. The Moon, 1737 km in radius at 384,400 km, gives about 31 arcminutes.
  const double ratio = distance > 0.0 ? std::fmin(1.0, body.GetRealRadius() / distance) : 1.0;
  fields.fDiameter = 2.0 * std::asin(ratio) * kArcminutesPerRadian;
  fields.fIllumination = body.GetPercentIllumination();

  // Heliocentric position at full precision, J2000, then in the ecliptic of date.
  TCartesian helio;
  body.GetHelioEquatorial(helio, 0.0, nullptr);
  const TCartesian j2000 = Converted(body, kJNowCoordinates, kJ2000Coordinates, helio);
  const TCartesian ecliptic = Converted(body, kJ2000Coordinates, kEclipticCoordinates, j2000);
  fields.fX = ecliptic.x;
  fields.fY = ecliptic.y;
  fields.fZ = ecliptic.z;

  FormatBodyInfo(fields, LStr255(kInfoStrings, kSeparatorIndex), text);
}

void FillBodyDrawTimeObject(TDynamicPlanet& body, PDrawTimeObject& record) {
  TCartesian direction;
  // Takes the last computed direction without asking for a new computation, so the record
  // describes the frame being drawn.
  body.GetLastComputedCelestial(direction);
  const TCartesian j2000 = Converted(body, kJNowCoordinates, kJ2000Coordinates, direction);
  const OSType type = body.fStaticPlanet != nullptr ? body.fStaticPlanet->GetObjectTypeID() : OSType(0);
  // Measured for the scene while the body has one; otherwise the stored diameter is used.
  const double pixels = body.fDrawScene != nullptr ? body.GetPixelDiameter(body.fDrawScene) : body.fPixelDiameter;
  // The scene is handed on as an opaque 32-bit reference.
  const auto scene = SInt32(UInt32(reinterpret_cast<std::uintptr_t>(body.fDrawScene)));
  // The window position is passed vertical first, then horizontal.
  FillDrawTimeRecord(record, j2000, body.GetPlanetID(), type, body.fMagnitudeCache, body.fViewerDistance,
                     body.fWindowCentre.v, body.fWindowCentre.h, scene, pixels);
}

void TDynamicPlanet::GetMoreInfo(TPlanetScene* scene, unsigned char* text) {
  WriteBodyMoreInfo(*this, scene, text);
}

void TDynamicPlanet::FillOutDrawTimeObject(PDrawTimeObject& record) {
  FillBodyDrawTimeObject(*this, record);
}
