/*
 * Shows a planet location in the dialog's fields and takes edits back into it. Control messages
 * arrive in ListenToMessage, which turns listening off, sends typed texts to FieldChanged or acts
 * on buttons itself, and turns listening on again. In the other direction the location's own
 * messages go through the base class to Location2Views, which fills the panes through the static
 * Location2ViewsStatic. The choice between the computer's time zone and a manual one is kept in
 * TLocationServices rather than here. Adding a city runs through a separate window whose buttons
 * report back to this listener.
 */
#include "location_dialog/TLDPlanetFields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TCartesian.h"
#include "framework/LEditText.h"
#include "framework/LRadioGroupView.h"
#include "framework/UReanimator.h"
#include "horizon/TSceneryFile.h"
#include "horizon/TSceneryPopup.h"
#include "location/TLocationServices.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "foundation/system/UStandardURLArgs.h"
#include "internet/UNetscape.h"

namespace {

constexpr DistanceUnitT kMetres = 1;
constexpr SInt16 kWebStrings = 10031, kPlacesPageItem = 16;
constexpr SInt16 kCityTypeStrings = 10006, kDefaultTypeItem = 27;

// The hover directions of the orbital hover frame, by radio button; GetVectorDirection gives
// 1 to 6 in this order.
struct HoverRadio {
  PaneIDT id;
  double x, y, z;
};
constexpr HoverRadio kHoverRadios[] = {
    {'r_Bi', 1, 0, 0}, {'r_Bo', -1, 0, 0}, {'r_Le', 0, 1, 0}, {'r_Fo', 0, -1, 0}, {'r_Ab', 0, 0, 1}, {'r_Be', 0, 0, -1},
};
constexpr double kDirectionTolerance = 0.5;

// A Pascal string holds its length in byte 0 and its text after that. A missing pane gives an
// empty text, unlike Text below, which needs a pane.
std::string Bytes(LPane* pane) {
  if (pane == nullptr) return {};
  Str255 text;
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

LStr255 Text(LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  return LStr255(static_cast<ConstStringPtr>(text));
}

// Writes the text only when it differs, so that a field being typed in is not disturbed.
void SetText(LView* view, PaneIDT id, const LStr255& text) {
  LPane* pane = view->FindPaneByID(id);
  if (pane == nullptr) return;
  if (Text(pane) == text) return;
  pane->SetDescriptor(text);
}

}  // namespace

TLDPlanetFields::TLDPlanetFields(LStream* stream) : TLDFields(stream) {}

TLDPlanetFields::~TLDPlanetFields() = default;

// Starts listening once the subpanes exist; an id with no pane, or with one that broadcasts
// nothing, is passed over by the failed cast.
void TLDPlanetFields::FinishCreateSelf() {
  LView::FinishCreateSelf();
  SetHelpTopic("PlanetLocation");
  for (PaneIDT id : {kLatitude, kLongitude, kElevation, kCustomName, kAddCity})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
  // The automatic button names the computer's zone.
  if (auto* automatic = dynamic_cast<LControl*>(FindPaneByID(kAutomaticZone))) {
    LStr255 title(kAutomaticTitleStrings, kAutomaticTitleItem);
    long seconds = 0;
    bool dst = false;
    LStr255 zone;
    TPlanetLocation::GetOperatingSystemTimeZone(seconds, dst, zone);
    if (title.ReplaceArg(1, zone)) automatic->SetDescriptor(title);
    automatic->AddListener(this);
  }
  for (PaneIDT id : {kManualZone, kTimeZone, kTimeZoneCopy, kDST, kDSTCopy, kWebPage})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
  for (const HoverRadio& radio : kHoverRadios)
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(radio.id))) broadcaster->AddListener(this);
}

// Null when there is no location or one of another kind, so each caller tests the result.
TPlanetLocation* TLDPlanetFields::PlanetLocation() const { return dynamic_cast<TPlanetLocation*>(fLocation); }

void TLDPlanetFields::Location2Views() {
  TPlanetLocation* location = PlanetLocation();
  if (location == nullptr) return;
  // Filling the controls can make them broadcast, which would come back as edits, so listening
  // stops meanwhile. It resumes only if it was on: ListenToMessage calls this with listening
  // already off and turns it on itself.
  const bool was = IsListening();
  StopListening();
  // The zone's panes where the location keeps local time (the Earth).
  if (LPane* zone = FindPaneByID(kTimeZonePanes)) {
    if (location->HasLocalTime(nullptr))
      zone->Show();
    else
      zone->Hide();
  }
  Location2ViewsStatic(this, location);
  if (was) StartListening();
}

// Works on any view that holds panes with these ids; those it lacks are skipped, so a view may
// show just some of the fields. Pausing a listener while the controls change is left to the
// caller, as Location2Views does.
void TLDPlanetFields::Location2ViewsStatic(LView* view, TPlanetLocation* location) {
  if (view == nullptr || location == nullptr) return;
  LStr255 text;
  if (auto* scenery = dynamic_cast<TSceneryPopup*>(view->FindPaneByID(kScenery))) {
    // The default scenery is not in the menu: the pop-up shows a name only when it is the
    // place's, and is hidden otherwise.
    LStr255 name, shown;
    if (TSceneryFile* file = location->GetSceneryFile()) {
      file->GetPrettyFileName(name);
      scenery->SetSelectedSceneryName(name);
    }
    scenery->GetSelectedSceneryName(shown);
    if (name.Length() > 0 && shown == name)
      scenery->Show();
    else
      scenery->Hide();
  }
  if (view->FindPaneByID(kNearestCity) != nullptr) {
    location->GetNearestCityName(text, true);
    SetText(view, kNearestCity, text);
  }
  SetText(view, kCustomName, location->GetCustomLocationName());
  const bool automatic = TLocationServices::Get().GetTimeZoneFromComputer();
  if (auto* radio = dynamic_cast<LControl*>(view->FindPaneByID(kAutomaticZone))) radio->SetValue(automatic ? 1 : 0);
  if (auto* radio = dynamic_cast<LControl*>(view->FindPaneByID(kManualZone))) radio->SetValue(automatic ? 0 : 1);
  if (LPane* manual = view->FindPaneByID(kManualZonePanes)) {
    if (automatic)
      manual->Disable();
    else
      manual->Enable();
  }
  unsigned char dst = 0;
  if (location->HasLocalTime(&dst)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", location->GetTimeZoneSeconds() / 3600.0);
    SetText(view, kTimeZone, LStr255(buffer));
    SetText(view, kTimeZoneCopy, LStr255(buffer));
  }
  for (PaneIDT id : {kDST, kDSTCopy})
    if (auto* box = dynamic_cast<LControl*>(view->FindPaneByID(id))) box->SetValue(location->GetDST() ? 1 : 0);
  // Locations count longitude eastwards; the longitude texts count it westwards.
  UStrings::Longitude2String(-location->GetLongitude(), text, true, 3);
  SetText(view, kLongitude, text);
  UStrings::Latitude2String(location->GetLatitude(), text, true, 3);
  SetText(view, kLatitude, text);
  ShowElevation(view, location);
  // The side of the orbit the observer hovers on; any other side shows 'r_Ot'.
  short direction = 0;
  if (location->GetHoverType() == kHoverOrbital) {
    TCartesian vector;
    location->GetHoverVectorOrbitRelative(vector);
    // A vector of no length has no direction and cannot be normalised; direction then stays 0 and
    // the 'r_Ot' pane is shown.
    if (vector.GetLength() > 0.0) {
      vector.Normalize();
      direction = vector.GetVectorDirection(kDirectionTolerance);
    }
  }
  LPane* other = view->FindPaneByID(kOtherDirection);
  if (direction >= 1 && direction <= 6) {
    // Directions start at 1 and the table at 0: 3 selects 'r_Le', the one with y = 1.
    if (auto* radio = dynamic_cast<LControl*>(view->FindPaneByID(kHoverRadios[direction - 1].id))) radio->SetValue(1);
    if (other != nullptr) other->Hide();
  } else if (other != nullptr) {
    other->Show();
    if (auto* radio = dynamic_cast<LControl*>(other)) radio->SetValue(1);
  }
}

void TLDPlanetFields::ShowElevation(LView* view, TPlanetLocation* location) {
  LPane* field = view->FindPaneByID(kElevation);
  if (field == nullptr) return;
  // A text that already means the elevation, in whatever unit it was typed, stays.
  unsigned char read = 0;
  const double typed = UStrings::String2Distance(Text(field), read, kMetres);
  // A text that cannot be read is replaced as well.
  if (!read || typed != location->GetElevation()) {
    LStr255 text;
    UStrings::Distance2String(location->GetElevation(), 5, text, kAutomaticDistanceUnit, true);
    field->SetDescriptor(text);
  }
}

// ListenToMessage calls this with listening off, so texts written back here do not return as new
// edits. For the numeric fields, an empty or unreadable text leaves the location's value as it is.
void TLDPlanetFields::FieldChanged(PaneIDT id) {
  TPlanetLocation* location = PlanetLocation();
  LPane* field = FindPaneByID(id);
  if (location == nullptr || field == nullptr) return;
  const LStr255 text = Text(field);
  unsigned char read = 0;
  switch (id) {
    case kCustomName:
      location->SetCustomLocationName(text);
      return;
    case kLatitude: {
      location->SetCustomLocationName(LStr255());
      const double latitude = UStrings::String2Latitude(text, read);
      if (text.Length() > 0 && read) location->SetLatitude(latitude, false, true);
      return;
    }
    case kLongitude: {
      location->SetCustomLocationName(LStr255());
      const double longitude = UStrings::String2Longitude(text, read);
      // The field counts west and the location east: a text read as 71 is stored as -71.
      if (text.Length() > 0 && read) location->SetLongitude(-longitude, true, false, true);
      return;
    }
    case kElevation: {
      const double metres = UStrings::String2Distance(text, read, kMetres);
      if (text.Length() == 0 || !read) return;
      location->SetElevation(metres, false);
      // The location keeps the elevation within its limits (a hovering observer typed below
      // the lowest hover elevation lands there): the field shows where it is, unless the
      // text already says so.
      ShowElevation(this, location);
      if (LPane* hover = FindPaneByID(kHover)) {
        // Compares what was typed, not the location's elevation: after the location has applied
        // its limits that could already equal the lowest hover elevation, and too low an entry
        // would pass as high enough.
        if (metres >= location->GetMinHoverElevation()) {
          hover->Enable();
        } else {
          // Too low to hover: no side of the orbit is chosen, and none can be.
          if (auto* control = dynamic_cast<LControl*>(hover)) control->SetValue(0);
          if (auto* group = dynamic_cast<LRadioGroupView*>(hover))
            if (LControl* side = group->GetCurrentRadio()) side->SetValue(0);
          hover->Disable();
        }
      }
      return;
    }
    case kTimeZone: {
      // strtod needs a terminating zero, which a Pascal text does not promise, so the bytes are
      // copied first.
      const std::string typed(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
      char* end = nullptr;
      const double hours = std::strtod(typed.c_str(), &end);
      // An end still at the start means no number was found. Characters after the number are
      // ignored, and -3.5 gives -12600 seconds.
      if (!typed.empty() && end != typed.c_str()) location->SetTimeZoneSeconds(long(std::trunc(hours * 3600.0)));
      return;
    }
    default:
      return;
  }
}

// Location messages go to the base class, which fills the fields again, before the IsListening
// test and without changing the listening state. Control messages are handled with listening off,
// so that fields changed by a handler do not call back here.
void TLDPlanetFields::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fLocation == nullptr) return;
  const SInt32 code = message->GetMessage();
  if (code == msg_LocationMoved || code == msg_LocationLatLongChanged || code == msg_LocationTimeZoneChanged) {
    TLDFields::ListenToMessage(message);
    return;
  }
  if (!IsListening()) return;
  StopListening();
  // A control's id is also its message code. A value of 0 chooses no side; 'r_Fo' with any other
  // value sets the vector (0, -1, 0).
  for (const HoverRadio& radio : kHoverRadios)
    if (code == radio.id && message->GetValue() != 0)
      if (TPlanetLocation* location = PlanetLocation()) {
        const TCartesian vector(radio.x, radio.y, radio.z);
        location->SetHover(kHoverOrbital, &vector);
        // The point below the observer on its new side, in the fields and the caption.
        location->ValidateLocation();
        Location2Views();
      }
  if (code == kAddCity) {
    OpenAddCityWindow();
  } else if (code == msg_AddConfirmed) {
    AddCity(message);
  } else if (code == msg_AddCancelled) {
    if (LPane* sender = message->GetAssociatedPane())
      if (auto* window = dynamic_cast<LWindow*>(sender->GetTopSuperView())) window->DoClose();
  } else if (code == kWebPage) {
    // Through the program's internet connection, when there is one.
    if (gInternetConnection != nullptr) {
      LStr255 address(kWebStrings, kPlacesPageItem);
      UStandardURLArgs::Replace(address);
      gInternetConnection->EncodeAndOpenURL(address);
    }
  } else if (code == kAutomaticZone || code == kManualZone) {
    // A value other than 1 changes no setting, but the manual panes are still brought in line
    // below.
    if (message->GetValue() == 1) {
      if (code == kAutomaticZone)
        TakeComputersTimeZone();
      else
        TLocationServices::Get().SetTimeZoneFromComputer(false);
    }
    EnableManualZone();
  } else if (code == kDST) {
    if (TPlanetLocation* location = PlanetLocation()) location->SetDST(message->GetValue() == 1);
  } else if (code == kLatitude || code == kLongitude || code == kElevation || code == kCustomName ||
             code == kTimeZone) {
    FieldChanged(code);
  }
  // Each branch above has to come through here: a return in between would leave the view deaf to
  // its controls.
  StartListening();
}

void TLDPlanetFields::TakeComputersTimeZone() {
  TLocationServices::Get().SetTimeZoneFromComputer(true);
  TPlanetLocation* location = PlanetLocation();
  if (location == nullptr) return;
  long seconds = 0;
  bool dst = false;
  LStr255 name;
  TPlanetLocation::GetOperatingSystemTimeZone(seconds, dst, name);
  location->SetDST(dst ? 1 : 0);
  // The zone is the standard one; daylight saving time adds its hour.
  if (dst) seconds -= 3600;
  // With summer time on at two hours east, 7200 has become 3600 and the daylight flag carries the
  // other hour.
  location->SetTimeZoneSeconds(seconds);
}

// Follows the stored setting, not the radio buttons, so it must run after the setting has changed.
void TLDPlanetFields::EnableManualZone() {
  LPane* manual = FindPaneByID(kManualZonePanes);
  if (manual == nullptr) return;
  if (TLocationServices::Get().GetTimeZoneFromComputer())
    manual->Disable();
  else
    manual->Enable();
}

// Returns with the window still open; its buttons report later to ListenToMessage, which adds the
// city or closes the window. The window is not kept in a member, so those handlers find it again
// from the sending pane.
void TLDPlanetFields::OpenAddCityWindow() {
  TPlanetLocation* location = PlanetLocation();
  if (location == nullptr) return;
  const bool earth = location->GetPlanetID() == kEarthID;
  LWindow* window = nullptr;
  try {
    window = UReanimator::CreateWindow(earth ? kAddCityLayout : kAddFeatureLayout, LCommander::sDefaultCommander);
  } catch (const LException&) {
    return;
  }
  if (window == nullptr) return;
  // Both windows' buttons are linked by the Earth's layout.
  UReanimator::LinkListenerToControls(this, window, kAddCityLayout);
  window->Show();
  if (earth)
    if (LPane* type = window->FindPaneByID('Type')) type->SetDescriptor(LStr255(kCityTypeStrings, kDefaultTypeItem));
  if (auto* city = dynamic_cast<LEditText*>(window->FindPaneByID('City'))) {
    LCommander::SwitchTarget(city);
    city->SelectAll();
  }
}

void TLDPlanetFields::AddCity(const TMessage* message) {
  LPane* sender = message->GetAssociatedPane();
  auto* window = sender != nullptr ? dynamic_cast<LWindow*>(sender->GetTopSuperView()) : nullptr;
  TPlanetLocation* location = PlanetLocation();
  if (window == nullptr || location == nullptr) return;
  const auto text = [window](PaneIDT id) { return LStr255(Bytes(window->FindPaneByID(id)).c_str()); };
  // A body without a city list adds nothing, yet the window closes and the message goes out all
  // the same.
  if (TStaticPlanet* body = location->GetStaticPlanet())
    if (TCityList* list = body->GetCityList())
      list->AddNewCity(text('City'), text('Coun'), text('Prov'), text('Type'), location);
  // The texts are read from the window's panes, so it closes after they have been used.
  window->DoClose();
  // The nearest-city texts name the new place.
  TLocationMessage moved(msg_LocationLatLongChanged, location);
  location->BroadcastMessage(moved);
}
