// The sky commands of lesson links (TConductorHTMLView).

#include <cctype>
#include <cstdlib>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "presentation/lessons/TConductorHTMLView.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"

namespace {

// Undo texts of string list 11000: locking on an object, a position, the field, the place.
constexpr SInt16 kLessonUndoStrings = 11000;
constexpr short kLockObjectUndo = 8, kCentrePositionUndo = 50, kFieldUndo = 6, kPlaceUndo = 46;
// The daylight switch of the background's options (string list 10094 item 1).
constexpr SInt16 kLessonBackgroundKeys = 10094, kLessonDaylightItem = 1;

// Text of nothing but white space becomes empty. The casts matter because isspace is undefined for
// negative values, which bytes above 127 can have as plain char.
std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Signs, decimal points and inner spaces all fail, so "-5" and "1.5" are refused and a number read
// after this test cannot be negative.
bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Decimal text as the string conversions read it: empty text reads as 0.
double Number(const std::string& text) {
  // Reading stops at the first character that does not fit: "12abc" gives 12, and text without a
  // leading number gives 0.
  const std::string trimmed = Trimmed(text);
  return trimmed.empty() ? 0.0 : std::strtod(trimmed.c_str(), nullptr);
}

// Splits at the first comma: "45.5, -120" gives 45.5 and -120. Without a comma both outputs keep
// their values; an empty side reads as 0.
bool TwoNumbers(const std::string& argument, double& first, double& second) {
  const std::size_t comma = argument.find(',');
  if (comma == std::string::npos) return false;
  first = Number(argument.substr(0, comma));
  second = Number(argument.substr(comma + 1));
  return true;
}

// A new selection of the object of that name in the scene's situation, or null.
TSelection* FindObject(TScene* scene, const std::string& name) {
  // A result that is not null proves that the scene and its situation exist, which the callers
  // rely on when they use them without another test. The caller owns the selection and deletes it.
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  const std::string trimmed = Trimmed(name);
  if (situation == nullptr || trimmed.empty()) return nullptr;
  return TSelection::CreateSelectionFromName(LStr255(trimmed.c_str()), situation, kAnyObjectType);
}

}  // namespace

// Runs one command from FillCommandVector by comparing its tag with the loaded syntax; both are
// already in lower case. An unknown tag does nothing. Centring and magnifying share one method, as
// do selecting and deselecting, told apart by the last argument.
void TConductorHTMLView::RunCommand(TScene* scene, const LessonCommand& command) {
  const LessonLinkSyntax& s = GetLessonLinkSyntax();
  const std::string& tag = command.first;
  const std::string& argument = command.second;
  // A tag missing from the string list is empty in the syntax and would otherwise equal an empty
  // tag here.
  if (tag.empty()) return;
  if (tag == s.command) ExecuteCVCommand(argument);
  else if (tag == s.centreObject) ExecuteCVCentreObject(scene, argument, false);
  else if (tag == s.centreAltAz) ExecuteCVCentreAzAlt(scene, argument);
  else if (tag == s.centreRaDec) ExecuteCVCentreRaDec(scene, argument);
  else if (tag == s.setVerticalFOV) ExecuteCVSetVerticalFOV(scene, argument);
  else if (tag == s.selectObject) ExecuteSelectObject(scene, argument, false);
  else if (tag == s.deselectObject) ExecuteSelectObject(scene, argument, true);
  else if (tag == s.goToObject) ExecuteCVGoToObject(scene, argument);
  else if (tag == s.setLatLong) ExecuteCVSetLatLong(scene, argument);
  else if (tag == s.setJulianDate) ExecuteCVJulianDate(scene, argument);
  else if (tag == s.setLocalTime) ExecuteCVLocalTime(scene, argument);
  else if (tag == s.toggleOrbit) ExecuteCVToggleObjectOrbit(scene, argument);
  else if (tag == s.showMarkersOutlines) ExecuteCVShowMarkersOutlinesDialog(scene, argument);
  else if (tag == s.magnifyObject) ExecuteCVCentreObject(scene, argument, true);
  else if (tag == s.incTextSize) MakeTextLarger();
  else if (tag == s.decTextSize) MakeTextSmaller();
  else if (tag == s.refresh) RefreshPage();
}

void TConductorHTMLView::ExecuteCVCommand(const std::string& argument) {
  const std::string digits = Trimmed(argument);
  // Nine digits make at most 999999999, below the 2147483647 that a 32-bit long can hold, so the
  // conversion cannot overflow.
  if (!AllDigits(digits) || digits.size() > 9) return;
  const CommandT command = CommandT(std::strtol(digits.c_str(), nullptr, 10));
  // A lesson page may name any number, so this test decides which menu commands get through; the
  // others are logged and dropped.
  if (!IsLessonCommandAllowed(command)) {
    LessonLog::Refuse("menu command " + digits + " is not one a lesson may give", argument);
    return;
  }
  if (LCommander* target = LCommander::GetTarget()) target->ObeyCommand(command, nullptr);
}

void TConductorHTMLView::ExecuteCVCentreObject(TScene* scene, const std::string& name, bool magnify) {
  TSelection* object = FindObject(scene, name);
  if (object == nullptr) return;
  TSituation* situation = scene->GetSituation();
  // Daylight off, so that the object shows.
  if (TLayer* background = situation->GetBackgroundLayer()) {
    // A background without options of this type is left alone, and the object is still centred.
    if (auto* options = dynamic_cast<TOptions*>(background->GetOptions())) {
      auto* list = new TValueList(1, 2);
      LStr255 key;
      options->CreateLabel(kLessonBackgroundKeys, kLessonDaylightItem, key);
      list->SetBoolean(key, 0, 0);
      situation->ExecuteValueList(list, true, false, true);
    }
  }
  // The same lock serves both commands: magnifying also zooms, plain centring keeps the present
  // zoom.
  scene->LockSelectionUndoable(object, kLockObjectUndo, magnify ? kZoomStateZoom : kZoomStateKeep, 1, 0, 1, 1);
  delete object;
}

void TConductorHTMLView::ExecuteCVGoToObject(TScene* scene, const std::string& name) {
  TSelection* object = FindObject(scene, name);
  if (object == nullptr) return;
  object->DoGoThere(scene);
  delete object;
}

void TConductorHTMLView::ExecuteSelectObject(TScene* scene, const std::string& name, bool deselect) {
  TSelection* object = FindObject(scene, name);
  if (object == nullptr) return;
  // The deselect flag is passed on, so one call both adds and removes a selection.
  scene->GetSituation()->SetSelectedViaValueList(object, deselect, false);
  delete object;
}

void TConductorHTMLView::ExecuteCVToggleObjectOrbit(TScene* scene, const std::string& name) {
  TSelection* object = FindObject(scene, name);
  // The cast gives null both for a name that was not found and for an object of another kind, so
  // either way nothing happens; deleting null is harmless.
  if (auto* body = dynamic_cast<TPlanetSelection*>(object)) body->DoShowOrbit(scene);
  delete object;
}

void TConductorHTMLView::ExecuteCVShowMarkersOutlinesDialog(TScene* scene, const std::string& name) {
  const TProduct* product = TProduct::GetProduct(false);
  // Tested before the name is looked up, so a product without this dialog does no search.
  if (product == nullptr || !product->HasLocationMarkersUI()) return;
  TSelection* object = FindObject(scene, name);
  auto* body = dynamic_cast<TPlanetSelection*>(object);
  if (body != nullptr && body->AllowsLocationMarkers(scene)) body->DoLocationMarkersDialog(scene);
  delete object;
}

void TConductorHTMLView::ExecuteCVCentreAzAlt(TScene* scene, const std::string& argument) {
  double azimuth = 0.0, altitude = 0.0;
  // The argument is azimuth and then altitude, both in degrees.
  if (scene == nullptr || !TwoNumbers(argument, azimuth, altitude)) return;
  // The angle runs against the azimuth, so it is taken from a full turn: azimuth 90 becomes 270
  // degrees, or 3/2 pi. The altitude only changes from degrees to radians.
  TCartesian direction(TPolar(k2Pi - azimuth * kPi / 180.0, altitude * kPi / 180.0, 1.0));
  direction.Normalize();
  auto* spot = new TSpotSelection(TPolar(direction), kLocalCoordinates, -1.0, -1.0);
  scene->SetLockedViaValueList(spot, kZoomStateKeep, 1, 0, 0, 0, 0, 1, kLessonUndoStrings, kCentrePositionUndo);
}

void TConductorHTMLView::ExecuteCVCentreRaDec(TScene* scene, const std::string& argument) {
  double rightAscension = 0.0, declination = 0.0;
  if (scene == nullptr || scene->GetSituation() == nullptr || !TwoNumbers(argument, rightAscension, declination))
    return;
  // Right ascension is read in degrees, not hours: 6 hours must be written as 90 in the link.
  TCartesian direction(TPolar(rightAscension * kPi / 180.0, declination * kPi / 180.0, 1.0));
  // The link's position is for the current epoch, while the spot below is declared as J2000, so it
  // is converted first. Without a localizer the numbers are used as J2000 unchanged.
  if (TLocalizer* localizer = scene->GetSituation()->GetLocalizer()) localizer->JNowEpoch2J2000EpochFloat(direction);
  auto* spot = new TSpotSelection(TPolar(direction), kJ2000Coordinates, -1.0, -1.0);
  scene->SetLockedViaValueList(spot, kZoomStateKeep, 0, 0, 0, 0, 0, 1, kLessonUndoStrings, kCentrePositionUndo);
}

void TConductorHTMLView::ExecuteCVSetVerticalFOV(TScene* scene, const std::string& argument) {
  const std::string digits = Trimmed(argument);
  // Whole degrees only: "60" is accepted, "60.5" is not. The limit of six digits keeps the
  // conversion within a long.
  if (scene == nullptr || !AllDigits(digits) || digits.size() > 6) return;
  const long degrees = std::strtol(digits.c_str(), nullptr, 10);
  TProjector* projector = scene->GetProjector();
  // Zero passes the digit test but is no field of view, so it is refused here.
  if (degrees <= 0 || projector == nullptr) return;
  const double field = double(degrees) * kPi / 180.0;
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, false);
  // The wanted angle goes in twice, followed by the present width and height read just above.
  scene->SetFieldOfViewViaValueList(field, field, width, height, kLessonUndoStrings, kFieldUndo);
}

void TConductorHTMLView::ExecuteCVSetLatLong(TScene* scene, const std::string& argument) {
  double latitude = 0.0, longitude = 0.0;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr || situation->GetLocation() == nullptr || !TwoNumbers(argument, latitude, longitude)) return;
  // Works on a clone, so the situation's own location stays as it is until the change is made
  // through the value list.
  TLocation* clone = situation->GetLocation()->Clone();
  // Only a place on a planet has a latitude and longitude to set here; for another kind of
  // location the clone is deleted and nothing changes.
  if (dynamic_cast<TPlanetLocation*>(clone) == nullptr) {
    delete clone;
    return;
  }
  // The link gives latitude first but TPolar takes longitude first, so the two change places:
  // "51.5, -0.1" becomes longitude -0.1 and latitude 51.5, in radians.
  clone->SetSurfaceLocation(TCartesian(TPolar(longitude * kPi / 180.0, latitude * kPi / 180.0, 1.0)));
  situation->SetLocationViaValueList(clone, false, true, nullptr, false, false, kLessonUndoStrings, kPlaceUndo);
}

void TConductorHTMLView::ExecuteCVJulianDate(TScene* scene, const std::string& argument) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // Number reads empty text as 0, which would send the clock to Julian date 0, so an empty
  // argument is stopped here.
  if (situation == nullptr || Trimmed(argument).empty()) return;
  TFlowingTime::SetJulianDateViaValueList(situation, Number(argument), 0);
}

void TConductorHTMLView::ExecuteCVLocalTime(TScene* scene, const std::string& argument) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // The length must be exactly 8, spaces included, as in "21:45:30". It also keeps the reads at 0,
  // 3 and 6 within the text; the characters between the fields are not looked at.
  if (situation == nullptr || argument.size() != 8) return;
  auto* place = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  if (place == nullptr) return;
  // Reads two characters and limits them to 0 up to most: "25:10:75" gives 23, 10 and 59.
  auto field = [&](std::size_t at, long most) {
    const long value = long(Number(argument.substr(at, 2)));
    return SInt16(value < 0 ? 0 : value > most ? most : value);
  };
  OstrelDateTimeRec date;
  // Fills in the whole date first, so that only the time of day is replaced and the day remains
  // that of the place.
  place->GetCivilDate(date);
  date.hour = field(0, 23);
  date.minute = field(3, 59);
  date.second = field(6, 59);
  // The place converts its own civil time to a Julian date, so the hour in the link is local to
  // the place.
  TFlowingTime::SetJulianDateViaValueList(situation, place->Civil2Julian(date), 0);
}
