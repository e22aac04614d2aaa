// The commands of a solar-system body's contextual menu: the body's own orbit, path and
// shadow-cone switches as undoable changes, marking the nearest city, deleting a user's
// body, the markers and distance-sphere windows, the submenus' choices, the Sun's and the
// Moon's effects, the chart and the web map of the picked surface point.

#include <cmath>
#include <cstdio>
#include <memory>

#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "platform/TextUtils.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "selection/TSelectionSceneHost.h"
#include "internet/UWebAddresses.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"
#include "foundation/system/UStandardURLArgs.h"
#include "internet/UNetscape.h"

namespace {

// Undo texts of the switches (string lists 11000 and 11001).
constexpr SInt16 kSwitchUndoStrings = 11000;
constexpr SInt16 kSwitchUndoItem = 73;
// The delete question (string list 10032): the message and its explanation.
constexpr SInt16 kQuestionStrings = 10032;
constexpr SInt16 kDeleteMessage = 16;
constexpr SInt16 kDeleteExplanation = 17;
// The map-link template: string list 10031, item 26.
constexpr SInt16 kLinkStrings = 10031;
constexpr SInt16 kMapLinkItem = 26;
// The distance-spheres window's layout.
constexpr ResIDT kDistanceSpheresWindow = 938;
constexpr CommandT kPrintCommand = 109;
// The view lock of a printed chart.
constexpr short kChartLockKind = 8;
constexpr SInt32 kPlanetSettingsCommand = 5104;
constexpr SInt32 kSunCommand = 5040;

constexpr double kFallbackSpanDegrees = 5.0;

// places is the number of decimals: FillMapLink asks for 6 for coordinates and 1 for spans.
LStr255 Fixed(double value, short places) {
  LStr255 text;
  text.Assign(value, 1, places);
  return text;
}

// Percent-encodes the characters of the value that may not stand in an address or that
// have a meaning in one, and replaces the first occurrence of the placeholder (bytes
// compared exactly); nothing when the placeholder does not occur.
void RemoveReservedAndReplace(const char* placeholder, const LStr255& value, LStr255& text) {
  const LStr255 key(placeholder);
  // Find counts from 1, as Pascal strings do, so 0 means the placeholder is absent and the text
  // stays untouched.
  const UInt8 at = text.Find(key);
  if (at == 0) return;
  std::string encoded;
  for (UInt8 i = 1; i <= value.Length(); ++i) {
    const unsigned char c = value[i];
    // Digits, the minus sign and the point all pass unchanged, so a coordinate such as -73.500000
    // goes into the link exactly as it was formatted.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      encoded.push_back(char(c));
    } else {
      // Room for the percent sign, two hex digits and the terminator. The character is unsigned,
      // so it never needs more than two digits; a space becomes %20.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  // The length argument is a single byte, so the encoded value, which can be three times as long
  // as the plain one, is capped at 255 before the cast instead of wrapping round.
  text.Replace(at, key.Length(), encoded.data(), UInt8(std::min<std::size_t>(encoded.size(), 255)));
}

// The span (degrees) of ground seen straight down through a field (radians) from k Earth
// radii from the centre; false when the field's edge misses the Earth.
bool GroundSpan(double k, double field, double& degrees) {
  // The sine rule in the triangle of the Earth's centre, the observer and the ground point at the
  // field's edge: a is the sine of the angle between the edge ray and the vertical at that ground
  // point. Taking half the field from that angle leaves the angle at the centre, which is half the
  // span. With k = 2 and a field of 60 degrees, a is 1, the angle is 90 degrees and the span is 2
  // * (90 - 30) = 120 degrees.
  const double a = k * std::sin(field / 2.0);
  // Above 1 there is no arcsine because the ray passes the sphere; exactly 1 is the ray that
  // grazes the horizon and still counts. On false the output keeps its former value.
  if (a > 1.0) return false;
  degrees = 2.0 * (std::asin(a) - field / 2.0) * kDegreesPerRadian;
  return true;
}

// Callers give the list up here and do not touch it again: it is deleted when there is no
// situation to run it, and is otherwise passed to the situation.
void RunWithoutUndo(TSituation* situation, TValueList* list) {
  if (situation == nullptr) {
    delete list;
    return;
  }
  situation->ExecuteValueList(list, true, false, true);
}

// Redraws every sky view: the Sun's and Moon's effects belong to the application, not to a
// document, and are not undone. (A dome's render machines will take the handler's
// preferences from here once the dome network is built.)
void SunAndMoonEffectsChanged() {
  // Goes through the documents of the whole application because the changed settings sit in the
  // one shared handler; a document without a situation is passed over.
  for (TCorvantisDoc* document : TCorvantisDoc::GetDocuments())
    if (TSituation* situation = document->GetSituation()) situation->RefreshScenes(false);
}

// Puts the selection's name into the window's title (argument 1).
void TitleWindow(LWindow* window, TPlanetSelection& selection, TSituation* situation) {
  // The window's own title serves as the template, so this belongs on a newly created window: once
  // the argument has been replaced, a second call would find no place for another name.
  LStr255 name;
  selection.GetName(name, situation);
  Str255 descriptor{};
  window->GetDescriptor(descriptor);
  LStr255 title(descriptor);
  title.ReplaceArg(1, name);
  window->SetDescriptor(static_cast<ConstStringPtr>(title));
}

}  // namespace

TPlanetSelection::WindowBinder TPlanetSelection::sBindDistanceSpheresWindow = nullptr;
TPlanetSelection::WindowBinder TPlanetSelection::sBindLocationMarkersWindow = nullptr;
TPlanetSelection::OrbitEditorOpener TPlanetSelection::sEditOrbit = nullptr;
TPlanetSelection::OrbitEditorAdder TPlanetSelection::sAddPlanet = nullptr;

void TPlanetSelection::DoAddPlanet(PlanetID parentID, PlanetType kind) {
  // Without an installed editor, or with no kind to create, nothing happens and no name is made.
  if (sAddPlanet == nullptr || kind == kNoPlanetType) return;
  // "New Comet", "New Asteroid", "New Moon": the kind's name, numbered after the first.
  SInt16 kindItem = 7;
  switch (kind) {
    case kCometType: kindItem = 8; break;
    case kAsteroidType: kindItem = 9; break;
    case kMoonType: kindItem = 10; break;
    case kSatelliteType: kindItem = 72; break;
    default: break;
  }
  LStr255 name("New ");
  name += LStr255(SInt16(10200), kindItem);
  // The number comes from a single count on the parent, not one for each kind. A count of 0 gives
  // "New Comet"; a count of 2 gives "New Comet 3", even if the earlier two were asteroids. The
  // count is only read here. A parent that is not found just leaves the name without a number.
  if (TStaticPlanet* parent = TStaticPlanet::FindStaticPlanet(parentID); parent != nullptr && parent->fAddedChildCount > 0) {
    name += " ";
    name += LStr255(long(parent->fAddedChildCount + 1));
  }
  sAddPlanet(parentID, kind, name);
}

// Identifies a choice by its text, since the submenus are filled with names and a command number
// only tells the position. A missing menu or an unknown command gives an empty string. The text is
// cut at 255 bytes, the most an LStr255 holds, and the mission events are compared under the same
// cut.
LStr255 TPlanetSelection::ChosenText(const LMenu* menu, long command) {
  if (menu == nullptr) return LStr255();
  const SInt16 index = menu->IndexFromCommand(CommandT(command));
  if (index == 0) return LStr255();
  const std::string text = menu->GetItemText(index);
  return LStr255(text.substr(0, 255).c_str());
}

// Single commands are settled in the switch; the three submenu ranges below it need the body or
// its record, which are looked up only then. True means that the command belongs to this class,
// even when a missing body or handler left nothing to do. Other commands go to the base class.
bool TPlanetSelection::DoContextualPopup(TScene* scene, long command) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  TPlanetLH* handler = TPlanetLH::sSingleInstance;
  switch (command) {
    case 1007: DoShowOrbit(scene); return true;
    case 1008: DoTrackLocalPath(scene); return true;
    case 1009: DoTrackCelestialPath(scene); return true;
    case 1010: DoGoThere(scene); return true;
    case 1011: host.ObeyCommand(scene, kPlanetSettingsCommand); return true;
    case 1015: host.ObeyCommand(scene, kSunCommand); return true;
    case 1030: DoGraphElongations(scene, GetPlanet(situation)); return true;
    case 1050:
      host.ExportObjectMovie(scene, fPlanetID);
      return true;
    case 1035: {
      // The record can come from the application's tree, so a child can be added even when the
      // situation does not hold the body. The record chooses the kind of the child.
      TStaticPlanet* record = GetStaticPlanet(situation);
      if (record != nullptr) DoAddPlanet(fPlanetID, record->GetDefaultChildType());
      return true;
    }
    // Asteroids and comets go below the Sun whichever body the menu was opened on.
    case 1036: DoAddPlanet(kSunID, kAsteroidType); return true;
    case 1037: DoAddPlanet(kSunID, kCometType); return true;
    case 1038:
      if (sEditOrbit != nullptr) sEditOrbit(fPlanetID);
      return true;
    case 1039: DoDeletePlanet(scene); return true;
    case 1042:
    case 1043:
    case 1044: {
      // The styles do not follow the order of the commands: 1042 gives 1, 1043 gives 3 and 1044
      // gives 2. Choosing the style already in force returns without redrawing.
      const SInt32 style = command == 1042 ? 1 : command == 1043 ? 3 : 2;
      if (handler == nullptr || handler->fLensFlareStyle == style) return true;
      handler->fLensFlareStyle = style;
      SunAndMoonEffectsChanged();
      return true;
    }
    case 1045:
      if (handler == nullptr) return true;
      handler->fLensFlare = !handler->fLensFlare;
      SunAndMoonEffectsChanged();
      return true;
    case 1046:
      if (handler == nullptr) return true;
      handler->fEnlargeMoon = !handler->fEnlargeMoon;
      SunAndMoonEffectsChanged();
      return true;
    case 1062: DoGoogleMap(scene); return true;
    case 1063: DoSetTimeToLaunchDate(scene); return true;
    case 1064: DoMarkLocation(scene); return true;
    case 1065: DoUnMarkLocation(scene); return true;
    case 1066: {
      // A chart centred on the body: the view locks on it, then the document prints.
      if (TDocumentSceneServices::Get().GetSceneWindow(scene) == nullptr) return true;
      // The lock has to come before the print command, so that the chart is drawn centred on the
      // body. It is a separate undoable step and nothing here takes it back after printing.
      host.LockSelectionUndoable(scene, this, kChartLockKind, 0, host.GetPanToObjectPreference() ? 1 : 0, 1, 0, 0);
      // The print command goes to the document that owns this scene, found by comparing scenes,
      // and not to whichever document is in front.
      for (TCorvantisDoc* document : TCorvantisDoc::GetDocuments())
        if (document->GetScene() == scene) document->ObeyCommand(kPrintCommand, nullptr);
      return true;
    }
    case 1067:
      if (TProduct::GetProduct(true) != nullptr && TProduct::GetProduct(true)->HasLocationMarkersUI())
        DoLocationMarkersDialog(scene);
      return true;
    case 1075: DoDistanceSpheresDialog(scene); return true;
    case 1076: DoToggleShadowCones(scene); return true;
    default: break;
  }
  TDynamicPlanet* body = GetPlanet(situation);
  // The record of the situation's own body comes first; the wider lookup serves only when the
  // situation has no such body. So the record may be set while body is null, and the ranges below
  // test each one separately.
  TStaticPlanet* record = body != nullptr ? body->GetStaticPlanet() : GetStaticPlanet(situation);
  if (command >= 14200 && command <= 14299) {
    const LStr255 name = ChosenText(fSurfaceImageMenu, command);
    // The record takes the new image name before the body writes its entries, so the list is made
    // after the change. Without a body in the situation only the record changes.
    if (record != nullptr) record->SetCurrentSurfaceName(name, false);
    if (body != nullptr) {
      auto* list = new TValueList(1, 2);
      long number = 1;
      body->WritePlanetSurfaceImageToValueList(list, number, false);
      RunWithoutUndo(situation, list);
    }
    return true;
  }
  if (command >= 14300 && command <= 14399) {
    // Only bodies with a tabulated trajectory have segments to switch; for another body the
    // command counts as handled and does nothing.
    auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(body);
    if (tabulated == nullptr) return true;
    const LStr255 name = ChosenText(fOrbitSegmentMenu, command);
    auto* mission = dynamic_cast<TStaticXYZPlanet*>(record);
    // A record of another class cannot translate the name, so segment 1 is taken.
    const std::uint32_t segment =
        mission != nullptr ? mission->GetOrbitSegmentIndexFromName(ToStdString(name)) : 1;
    auto* list = new TValueList(1, 2);
    // Flips the segment: any drawn state other than 0 becomes 0, and 0 becomes 1.
    tabulated->WritePassedOrbitSegmentStateToValueList(list, segment,
                                                       tabulated->GetOrbitSegmentDrawState(segment) != 0 ? 0 : 1);
    RunWithoutUndo(situation, list);
    return true;
  }
  if (command >= 14400 && command <= 14499) {
    if (scene == nullptr) return true;
    auto* mission = dynamic_cast<TStaticXYZPlanet*>(record);
    // A start time of 0 marks a record without a mission span, whose commands in this range are
    // left to the base class.
    if (mission == nullptr || mission->fStartTime == 0.0) return TSelection::DoContextualPopup(scene, command);
    const std::string chosen = ToStdString(ChosenText(fMissionEventMenu, command));
    for (const auto& [time, name] : mission->fEvents) {
      // The menu text was cut at 255 bytes, so the event's name is cut in the same way; otherwise
      // a longer name would never match. When two events share a name, the first in the list wins.
      if (name.substr(0, 255) != chosen) continue;
      TTime when;
      // Event times are kept in dynamic centuries, so they pass through a TTime to give the Julian
      // date that the situation is set to. If no event matches, the time stays as it is.
      TFlowingTime::SetJulianDateViaValueList(situation, when.SetDynamicCenturies(time), 1);
      break;
    }
    return true;
  }
  return TSelection::DoContextualPopup(scene, command);
}

// ---------------------------------------------------------------- switches

void TPlanetSelection::ExecuteSwitchWithUndo(TScene* scene, bool orbit, bool celestialPath, bool localPath,
                                             bool cones) {
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  TDynamicPlanet* body = GetPlanet(situation);
  // Here orbit, celestialPath and localPath are the states wanted, but cones only selects which
  // group of switches is changed. The cones' new state is worked out below from the present one.
  if (body == nullptr) return;
  // The change and, for undo, the same entries as they are now: nothing of the other
  // bodies is cleared either way.
  const auto make = [&](bool orbitOn, bool celestialOn, bool localOn, bool conesOn) {
    auto* list = new TValueList(1, 2);
    list->SetBoolean(kChangeKeys, kReadBodyPartKey, true, false);
    list->SetBoolean(kChangeKeys, kClearOrbitsAndPathsKey, false, false);
    // A list carries either the shadow cones or the orbit and paths, never both, so switching one
    // group leaves the other out of the change and out of its undo.
    if (cones) {
      list->SetBoolean(kChangeKeys, kClearShadowConesKey, false, false);
      body->WritePassedShadowConesToValueList(list, conesOn);
    } else {
      body->WritePassedOrbitsAndPathsToValueList(list, orbitOn, celestialOn, localOn);
    }
    return list;
  };
  // The undo list must be built before the change runs, because it reads the body's switches as
  // they are now.
  TValueList* old = make(body->GetOrbit(), body->GetCelestialPath(false), body->GetLocalPath(false),
                         body->GetShadowCones());
  TValueList* list = make(orbit, celestialPath, localPath, !body->GetShadowCones());
  situation->ExecuteValueListWithUndo(list, kSwitchUndoStrings, kSwitchUndoItem, false, false, old);
  delete list;  // null once the situation took it
}

void TPlanetSelection::DoShowOrbit(TScene* scene) {
  TDynamicPlanet* body = GetPlanet(TSelectionSceneHost::Get().GetSituation(scene));
  if (body == nullptr) return;
  // The orbit and the two paths are written together, so the two that should not change are passed
  // with their present values; a plain false would turn them off. With the orbit off and only the
  // celestial path on, this passes true, true, false.
  ExecuteSwitchWithUndo(scene, !body->GetOrbit(), body->GetCelestialPath(false), body->GetLocalPath(false), false);
}

void TPlanetSelection::DoTrackLocalPath(TScene* scene) {
  TDynamicPlanet* body = GetPlanet(TSelectionSceneHost::Get().GetSituation(scene));
  if (body == nullptr) return;
  // The celestial path comes before the local path in the argument list. Both are plain booleans,
  // so the compiler would accept them swapped.
  ExecuteSwitchWithUndo(scene, body->GetOrbit(), body->GetCelestialPath(false), !body->GetLocalPath(false), false);
}

void TPlanetSelection::DoTrackCelestialPath(TScene* scene) {
  TDynamicPlanet* body = GetPlanet(TSelectionSceneHost::Get().GetSituation(scene));
  if (body == nullptr) return;
  ExecuteSwitchWithUndo(scene, body->GetOrbit(), !body->GetCelestialPath(false), body->GetLocalPath(false), false);
}

// The three false values are not states to set: with cones true the orbit and path arguments are
// ignored.
void TPlanetSelection::DoToggleShadowCones(TScene* scene) { ExecuteSwitchWithUndo(scene, false, false, false, true); }

// ---------------------------------------------------------------- markers

void TPlanetSelection::DoMarkLocation(TScene* scene) {
  TDynamicPlanet* body = GetPlanet(TSelectionSceneHost::Get().GetSituation(scene));
  TStaticPlanet* record = body != nullptr ? body->GetStaticPlanet() : nullptr;
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(body);
  if (record == nullptr || markers == nullptr) return;
  // The city nearest to the surface location is marked, not the point itself; when the list yields
  // no city, nothing is marked.
  if (TCityItem* city = record->GetCityList()->GetNearestCityInList(fSurfaceLocation)) markers->AddItem(city, true);
}

void TPlanetSelection::DoUnMarkLocation(TScene* scene) {
  TDynamicPlanet* body = GetPlanet(TSelectionSceneHost::Get().GetSituation(scene));
  TStaticPlanet* record = body != nullptr ? body->GetStaticPlanet() : nullptr;
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(body);
  if (record == nullptr || markers == nullptr) return;
  // Repeats the lookup used for marking instead of searching the marked cities, so it reaches a
  // marked city only while the surface location is still nearest to that one.
  if (TCityItem* city = record->GetCityList()->GetNearestCityInList(fSurfaceLocation)) markers->RemoveItem(city, true);
}

// ---------------------------------------------------------------- deleting

bool TPlanetSelection::DoDeletePlanet(TScene* scene) {
  TDynamicPlanet* body = GetPlanet(TSelectionSceneHost::Get().GetSituation(scene));
  TStaticPlanet* record = body != nullptr ? body->GetStaticPlanet() : nullptr;
  if (record == nullptr) return false;
  LStr255 message(kQuestionStrings, kDeleteMessage);
  // The star in the message stands for the body's name. The name is a Pascal string, with its
  // length in byte 0 and its text from byte 1.
  if (const UInt8 star = message.Find('*'); star != 0) {
    Str255 name{};
    record->GetTranslatedName(name);
    message.Replace(star, 1, name + 1, name[0]);
  }
  const SInt32 answer = UAskUser::AskUser(0, kQuestionStrings, message, LStr255(kQuestionStrings, kDeleteExplanation),
                                          UAskUser::kStandardButton, UAskUser::kStandardButton, UAskUser::kNoButton,
                                          nullptr);
  if (answer != UAskUser::kOKAnswer) return false;
  // The record is only marked here; this method does not remove the body itself. Any answer other
  // than OK has already returned false with the record unchanged.
  record->MarkForDeletion();
  return true;
}

// ---------------------------------------------------------------- windows

void TPlanetSelection::DoDistanceSpheresDialog(TScene* scene) {
  if (scene == nullptr) return;
  LWindow* window = LWindow::CreateLWindow(kDistanceSpheresWindow, LCommander::sTopCommander);
  if (window == nullptr) return;
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  // The window is created below the top commander and then moved below the scene's window, so that
  // commands it does not handle travel up to the document it belongs to. Without a scene window it
  // stays where it was created.
  if (LWindow* sceneWindow = TDocumentSceneServices::Get().GetSceneWindow(scene)) window->SetSuperCommander(sceneWindow);
  TitleWindow(window, *this, situation);
  if (sBindDistanceSpheresWindow != nullptr) sBindDistanceSpheresWindow(window, scene, this, GetPlanet(situation));
  // Shown last, so that the window first appears with its title filled in and its panes bound.
  window->Show();
}

void TPlanetSelection::DoLocationMarkersDialog(TScene* scene) {
  const TProduct* edition = TProduct::GetProduct(true);
  // AllowsLocationMarkers also loads the body's list of places when needed, so it has to run
  // before the window is made and bound.
  if (scene == nullptr || edition == nullptr || !AllowsLocationMarkers(scene)) return;
  LWindow* window = LWindow::CreateLWindow(edition->GetLocationMarkersDialogID(), LCommander::sTopCommander);
  if (window == nullptr) return;
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  if (LWindow* sceneWindow = TDocumentSceneServices::Get().GetSceneWindow(scene)) window->SetSuperCommander(sceneWindow);
  TitleWindow(window, *this, situation);
  if (sBindLocationMarkersWindow != nullptr) sBindLocationMarkersWindow(window, scene, this, GetPlanet(situation));
  window->Show();
}

// ---------------------------------------------------------------- the map link

void TPlanetSelection::FillMapLink(LStr255& link, double latitude, double longitude, double elevationMetres,
                                   double horizontalField, double verticalField) {
  RemoveReservedAndReplace("_lat_", Fixed(latitude * kDegreesPerRadian, 6), link);
  double lon = longitude * kDegreesPerRadian;
  // Turns an eastward longitude of 0 to 360 degrees into a signed one: 286.5 becomes -(360 -
  // 286.5) = -73.5, while exactly 180 stays positive.
  if (lon > 180.0) lon = -(360.0 - lon);
  RemoveReservedAndReplace("_long_", Fixed(lon, 6), link);
  // The observer's distance from the Earth's centre in Earth radii: 1 on the ground, where both
  // spans come out as 0, and 2 at a height of one radius.
  const double k = (elevationMetres + kEarthRadiusMetres) / kEarthRadiusMetres;
  double vfov = 0.0, hfov = 0.0;
  // One miss replaces both spans, including a vertical one already worked out. At k = 2 a vertical
  // field of 40 degrees gives 46.3, but with a horizontal field of 70 degrees, where a is about
  // 1.15, both become 5.0.
  if (!GroundSpan(k, verticalField, vfov) || !GroundSpan(k, horizontalField, hfov))
    vfov = hfov = kFallbackSpanDegrees;
  RemoveReservedAndReplace("_vfov_", Fixed(vfov, 1), link);
  RemoveReservedAndReplace("_hfov_", Fixed(hfov, 1), link);
}

void TPlanetSelection::DoGoogleMap(TScene* scene) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  LStr255 link(kLinkStrings, kMapLinkItem);
  UStandardURLArgs::Replace(link);
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // This is the height of the observer's location, not the altitude stored with the surface point,
  // because the spans describe what the present view would take in.
  const double elevation = location != nullptr ? location->GetElevation() : 0.0;
  double width = 0.0, height = 0.0;
  // Without a projector both fields stay 0, which gives spans of 0.0 and not the fallback.
  if (TProjector* projector = host.GetProjector(scene)) projector->GetFieldOfView(width, height, true);
  // In the surface location theta is the latitude and phi the longitude, both in radians.
  FillMapLink(link, fSurfaceLocation.theta, fSurfaceLocation.phi, elevation, width, height);
  if (gInternetConnection == nullptr) return;
  // Judged on the completed link, after every placeholder has been replaced. The string holds Mac
  // Roman bytes and is converted to UTF-8 for the decision; any answer but kOpen ends the command
  // without opening anything.
  if (UWebAddresses::Decide(MacRomanToUTF8(link.ConstTextPtr(), link.Length())) != UWebAddresses::Decision::kOpen)
    return;
  link.EncodeUnsafeCharacters(false);
  host.OpenURL(link);
}
