/*
 * Turns a position in space into text in six fields, and typed text back into a position.
 * Location2Views writes both forms from the ecliptic position. An edit arrives as a message,
 * replaces one coordinate of the position read afresh from the location and goes back through
 * SetHelio, after which only the other form is refilled. Listening is off while fields are
 * written, so a refill is not taken for an edit.
 */
#include "location_dialog/TLDStationaryFields.h"

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "location/TLocation.h"
#include "document/TSituation.h"
#include "location/TStationaryLocation.h"

namespace {

constexpr double kMetresPerAUExact = 149597870660.0;
// Must stay the reciprocal of the constant above: distances are shown through one and read through
// the other, so a mismatch would shift the point.
constexpr double kAUPerMetreExact = 6.684587124055793e-12;
// A point never stands at the Sun's centre: 0.1 mm from it.
constexpr double kNearestToTheSunAU = 6.684587124055794e-16;
constexpr DistanceUnitT kAUUnit = 9;

LStr255 TextOf(LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  return LStr255(static_cast<ConstStringPtr>(text));
}

void SetText(LView* view, PaneIDT id, const LStr255& text) {
  if (LPane* pane = view->FindPaneByID(id)) pane->SetDescriptor(text);
}

}  // namespace

TLDStationaryFields::TLDStationaryFields(LStream* stream) : TLDFields(stream) {}

TLDStationaryFields::~TLDStationaryFields() = default;

void TLDStationaryFields::FinishCreateSelf() {
  LView::FinishCreateSelf();
  SetHelpTopic("FixedLocation");
  for (PaneIDT id : {kX, kY, kZ, kRadius, kLatitude, kLongitude})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
}

void TLDStationaryFields::Location2Views() {
  if (fLocation == nullptr || fLocation->GetLocationSituation() == nullptr) return;
  // The earlier state is put back rather than forced on, so a caller that has already stopped
  // listening stays stopped.
  const bool was = IsListening();
  StopListening();
  Location2CartesianViews(fLocation);
  Location2SphericalViews(fLocation);
  if (was) StartListening();
}

// Leaves listening as it is; the caller stops it first, as Location2Views and ListenToMessage do.
void TLDStationaryFields::Location2CartesianViews(TLocation* location) {
  TCartesian position;
  location->GetLocationXYZ(kEclipticCoordinates, position);
  LStr255 text;
  const double components[] = {position.x, position.y, position.z};
  const PaneIDT fields[] = {kX, kY, kZ};
  for (int i = 0; i < 3; ++i) {
    UStrings::Distance2String(components[i] * kMetresPerAUExact, 6, text, kAutomaticDistanceUnit, true);
    SetText(this, fields[i], text);
  }
}

void TLDStationaryFields::Location2SphericalViews(TLocation* location) {
  TCartesian position;
  location->GetLocationXYZ(kEclipticCoordinates, position);
  const TPolar polar(position);
  LStr255 text;
  UStrings::Distance2String(polar.radius * kMetresPerAUExact, 5, text, kAutomaticDistanceUnit, true);
  SetText(this, kRadius, text);
  UStrings::Float2DegreesString(polar.theta, text, 4);
  SetText(this, kLatitude, text);
  UStrings::Float2DegreesString(polar.phi, text, 4);
  SetText(this, kLongitude, text);
}

void TLDStationaryFields::FieldChanged(PaneIDT id) {
  auto* stationary = dynamic_cast<TStationaryLocation*>(fLocation);
  LPane* field = FindPaneByID(id);
  if (stationary == nullptr || field == nullptr) return;
  const LStr255 text = TextOf(field);
  if (text.Length() == 0) return;
  TCartesian position;
  fLocation->GetLocationXYZ(kEclipticCoordinates, position);
  TPolar polar(position);
  unsigned char ok = 0;
  switch (id) {
    case kX:
    case kY:
    case kZ: {
      const double metres = UStrings::String2Distance(text, ok, kAUUnit);
      if (!ok) return;
      // The other two components keep the location's values: from (1, 0, 0) AU, 2 AU typed in kY
      // gives (1, 2, 0), and the radius becomes the square root of 5, about 2.236 AU.
      const double au = metres * kAUPerMetreExact;
      (id == kX ? position.x : id == kY ? position.y : position.z) = au;
      stationary->SetHelio(kEclipticCoordinates, position);
      Location2SphericalViews(fLocation);
      return;
    }
    case kRadius: {
      const double metres = UStrings::String2Distance(text, ok, kAUUnit);
      if (!ok) return;
      const double au = metres * kAUPerMetreExact;
      // A radius of 0 would make all three components 0 and lose the direction, which the next
      // edit has to recover from the position. A typed -3 also ends at this minimum, not on the
      // opposite side.
      polar.radius = au > 0.0 ? au : kNearestToTheSunAU;
      break;
    }
    case kLatitude:
    case kLongitude: {
      const double angle = UStrings::String2Angle(text, ok, true);
      if (!ok) return;
      (id == kLatitude ? polar.theta : polar.phi) = angle;
      break;
    }
    default:
      return;
  }
  stationary->SetHelio(kEclipticCoordinates, TCartesian(polar));
  Location2CartesianViews(fLocation);
}

void TLDStationaryFields::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fLocation == nullptr || !IsListening()) return;
  // Coordinates typed are converted through the localizer, which here belongs to the
  // situation (not to its view): without one they could not be read in the ecliptic frame.
  TSituation* situation = fLocation->GetSituation();
  if (situation == nullptr || situation->GetLocalizer() == nullptr) return;
  const SInt32 code = message->GetMessage();
  // A field's message code is its pane ID, so the code also tells FieldChanged which field to
  // read.
  if (code != kX && code != kY && code != kZ && code != kRadius && code != kLatitude && code != kLongitude) return;
  StopListening();
  FieldChanged(code);
  // Needs no saved state: the check at the top returns unless listening was on.
  StartListening();
}
