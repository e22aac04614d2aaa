// The contextual menu of a solar-system body: which items the body offers in which edition,
// their texts, marks and orders (the thousands group them), and the four submenus.

#include <algorithm>
#include <cmath>
#include <memory>

#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "selection/TContextMenuHost.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSelectionSceneHost.h"
#include "time/TTime.h"
#include "internet/UNetscape.h"

namespace {

constexpr SInt16 kMenuStrings = 10044;
constexpr SInt16 kCoordinateWords = 10013;  // 7 latitude, 8 longitude
constexpr SInt16 kSurfaceImageNames = 10165;  // 2 the default image, 3 the user's own

// Texts of list 10044.
enum : SInt16 {
  kOrbitText = 7,
  kLocalPathText = 8,
  kCelestialPathText = 9,
  kGoThereText = 12,
  kSunOffText = 21,
  kSunOnText = 22,
  kElongationText = 40,
  kAddOtherChildText = 45,
  kEditOrbitText = 46,
  kSurfaceText = 47,
  kAddCometText = 49,
  kAddAsteroidText = 50,
  kAddMoonText = 51,
  kAddSatelliteText = 52,
  kDeleteText = 55,
  kLightEffectsText = 57,
  kNoFlareText = 58,
  kFlareWhenLitText = 59,
  kFlareAlwaysText = 60,
  kSunFlareText = 61,
  kEnlargeMoonText = 62,
  kQuickTimeVRText = 68,
  kMapLinkText = 73,
  kLaunchDateText = 74,
  kTrajectoryText = 75,
  kMarkText = 76,
  kUnmarkText = 77,
  kMarkersWindowText = 78,
  kPrintChartText = 79,
  kMarkersPanelText = 81,
  kEditSurfaceText = 84,
  kOrbitSegmentsText = 85,
  kMissionEventsText = 86,
  kDistanceSpheresText = 87,
  kShadowConesText = 88,
};

// Submenus.
constexpr SInt16 kLightEffectsMenu = 1329;
constexpr SInt16 kSurfaceMenu = 1364;
constexpr SInt16 kOrbitSegmentMenu = 1366;
constexpr SInt16 kMissionEventMenu = 1367;
// Each generated submenu owns a range of 98 commands: 14200 to 14297, 14300 to 14397 and 14400 to
// 14497. The loops in BuildHierarchicalMenu stop at the last number, so a long list is cut short
// and cannot run on into the next range.
constexpr long kFirstSurfaceImageCommand = 14200;
constexpr long kLastSurfaceImageCommand = 14297;
constexpr long kFirstSegmentCommand = 14300;
constexpr long kLastSegmentCommand = 14397;
constexpr long kFirstEventCommand = 14400;
constexpr long kLastEventCommand = 14497;

// The surface point's altitude after a pick (metres).
constexpr double kPickedAltitude = 3.0;
// The situation's command of the Sun item.
constexpr SInt32 kSunCommand = 5040;
// An edition whose orbit editor ID equals this value has no editor. BuildContextualPopup then
// leaves out adding a child to a body other than the Sun, editing or deleting a user-defined body,
// and the surface submenu.
constexpr SInt16 kNoOrbitEditor = 32767;

// With no current product it returns a default-built one that lives as long as the program, so
// callers can use the reference without a null test.
const TProduct& Edition() {
  static const TProduct kPlain;
  const TProduct* edition = TProduct::GetProduct(true);
  return edition != nullptr ? *edition : kPlain;
}

// Allocates the item and leaves its raw pointer in the array; nothing here frees it. An item that
// opens a submenu must pass a builder, and its command needs a case in BuildHierarchicalMenu to
// fill that submenu.
void Append(TArray<TContextualMenuItem*>& items, SInt32 command, const LStr255& title, SInt32 order, bool enabled = true,
            UInt16 mark = 0, TMenuBuilderMixin* builder = nullptr) {
  auto* item = new TContextualMenuItem;
  item->fBuilder = builder;
  item->fTitle = title;
  item->fCommand = command;
  item->fEnabled = enabled ? 1 : 0;
  item->fMark = mark;
  item->fOrder = order;
  items.AddItem(item);
}

LStr255 Text(SInt16 index) { return LStr255(kMenuStrings, index); }

// The text with its first "*" replaced by the name.
LStr255 TextWithName(SInt16 index, const LStr255& name) {
  LStr255 text(kMenuStrings, index);
  // Positions count from 1, so 0 means that the text has no star and stays as it is. Only the
  // first star is replaced.
  if (const UInt8 star = text.Find('*'); star != 0) text.Replace(star, 1, name.ConstTextPtr(), name.Length());
  return text;
}

// The text with its argument 1 replaced by the name.
LStr255 TextWithArg(SInt16 index, const LStr255& name) {
  LStr255 text(kMenuStrings, index);
  text.ReplaceArg(1, name);
  return text;
}

UInt16 Mark(bool on) { return on ? kMenuCheckMark : 0; }

void AddCommand(LMenu* menu, const LStr255& text, CommandT command, UInt16 mark = 0) {
  // The current item count as the insert position puts the command at the end. After the insertion
  // the same count is the number of the new item, which is why the mark is set second.
  menu->InsertCommand(static_cast<ConstStringPtr>(text), command, menu->CountItems());
  if (mark != 0) menu->SetItemMark(menu->CountItems(), mark);
}

// " (Latitude <lat> Longitude <long>)" of a surface point, each angle in [-pi, pi).
LStr255 SurfaceSuffix(const TPolar& place) {
  LStr255 latitude, longitude;
  // theta is the latitude and phi the longitude. An angle past pi wraps to the negative side: a
  // longitude of 4.0 radians is written as 4.0 - 6.283, about -2.283.
  UStrings::Angle2String(modpi(place.theta), latitude, 1);
  UStrings::Angle2String(modpi(place.phi), longitude, 1);
  LStr255 suffix(" (");
  suffix += LStr255(kCoordinateWords, 7);
  suffix += " ";
  suffix += latitude;
  suffix += " ";
  suffix += LStr255(kCoordinateWords, 8);
  suffix += " ";
  suffix += longitude;
  suffix += ")";
  return suffix;
}

// The mission's static description, when the body is a mission of a trajectory file.
TStaticXYZPlanet* MissionOf(TStaticPlanet* body) { return dynamic_cast<TStaticXYZPlanet*>(body); }

}  // namespace

bool TPlanetSelection::IsTimeValid(TScene* scene) const {
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  // A missing body and a body of another kind both give null here, and both count as valid. Only a
  // tabulated body with a mission record, in a situation that has a time, can make the answer
  // false, so a lack of data does not disable the menu items that depend on it.
  auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(GetPlanet(situation));
  if (tabulated == nullptr) return true;
  TStaticXYZPlanet* mission = MissionOf(tabulated->GetStaticPlanet());
  if (mission == nullptr || situation == nullptr || situation->GetTime() == nullptr) return true;
  // The mission is asked in dynamic decimal centuries, not in the Julian date, so the two must not
  // be swapped.
  return mission->IsTimeValid(situation->GetTime()->GetDynamicDecimalCenturies());
}

void TPlanetSelection::BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                                            unsigned char fromList) {
  TSelection::BuildContextualPopup(scene, where, items, fromList);
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  TDynamicPlanet* body = GetPlanet(situation);
  // The situation may hold no body although a record can still be found, so body and record are
  // tested separately below. Code that needs one must not infer it from the other.
  TStaticPlanet* record = body != nullptr ? body->GetStaticPlanet() : GetStaticPlanet(situation);
  auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(body);
  const bool timeValid = IsTimeValid(scene);
  const TProduct& edition = Edition();
  const bool orbitEditor = edition.GetOrbitEditorID() != kNoOrbitEditor;

  // This condition covers more than the go-there item: the map link, launch date or mission
  // events, location markers and distance spheres also depend on it.
  if (edition.AllowViewingFromPlanets()) {
    LStr255 goThere = Text(kGoThereText);
    LStr255 mapLink = Text(kMapLinkText);
    LStr255 name;
    GetUserFormattedName(name, situation, true);
    if (const UInt8 star = goThere.Find('*'); star != 0) goThere.Replace(star, 1, name.ConstTextPtr(), name.Length());
    TPolar picked;
    bool surfacePick = false;
    // A choice from a list has no point on the disc, so the pick is tried only when fromList is 0.
    // The point is built with the vertical coordinate first.
    if (fromList == 0 && MakeSurfaceLatLong(scene, FPoint{float(where.v), float(where.h)}, picked)) {
      surfacePick = true;
      // Building the menu already changes the selection: the picked place is stored now, before
      // the user chooses anything. Only the two angles of the pick are kept. This must come before
      // the suffix and the city search, which both read fSurfaceLocation.
      SetSurfaceLocation(TPolar(picked.phi, picked.theta, 0.0), kPickedAltitude);
      // The go-to-surface point counts as the observer's own place only for the Moon seen
      // from the Earth.
      TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
      fSurfaceLocationSet = fPlanetID == kMoonID && location != nullptr && location->GetPlanetID() == kEarthID;
      fGoToSurface = true;
      const LStr255 suffix = SurfaceSuffix(fSurfaceLocation);
      goThere += suffix;
      mapLink += suffix;
      Append(items, 1010, goThere, 3200, timeValid);
      // The link needs a picked surface point as well as the Earth and a connection, so it does
      // not appear when the menu comes from a list.
      if (fPlanetID == kEarthID && (gInternetConnection != nullptr)) Append(items, 1062, mapLink, 5000);
    } else if (body == nullptr || !body->IsHomePlanet()) {
      // Without a surface point the item means the body as a whole. It is left out when the body
      // is the home planet, but still offered when the situation has no body object.
      Append(items, 1010, goThere, 3200, timeValid);
    }
    if (tabulated != nullptr) {
      TStaticXYZPlanet* mission = MissionOf(record);
      // One of two items takes order 5100: a plain launch date command, or the events submenu when
      // the mission has at least one event. The submenu case repeats this test before it builds
      // anything.
      if (mission == nullptr || mission->fEvents.empty())
        Append(items, 1063, Text(kLaunchDateText), 5100);
      else
        Append(items, 1074, Text(kMissionEventsText), 5100, true, 0, this);
    }
    if (AllowsLocationMarkers(scene) && edition.HasLocationMarkersUI()) {
      const PlanetType type = record != nullptr ? record->GetPlanetType() : kNoPlanetType;
      // The nearest city is searched from fSurfaceLocation, which belongs to this click only if
      // surfacePick is true. Without that test a place left from an earlier click could be offered
      // for marking.
      if (body != nullptr && record != nullptr && surfacePick && (type == kPlanetType || type == kMoonType)) {
        TCityItem* city = record->GetCityList()->GetNearestCityInList(fSurfaceLocation);
        if (city != nullptr) {
          TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(body);
          // A body without a markers delegate has nothing marked yet, so the city is offered with
          // the mark command, 1064, and not with 1065.
          const bool marked = markers != nullptr && markers->Contains(city);
          // An LStr255 holds at most 255 characters, so a longer city name is cut first.
          const LStr255 cityName(city->fName.substr(0, 255).c_str());
          if (marked)
            Append(items, 1065, TextWithArg(kUnmarkText, cityName), 5200);
          else
            Append(items, 1064, TextWithArg(kMarkText, cityName), 5200);
        }
      }
      // This item needs no picked point, so it also appears when the menu comes from a list or no
      // city was found.
      Append(items, 1067, Text(edition.HasCobaltFeatures() ? kMarkersWindowText : kMarkersPanelText), 5200);
    }
    if (edition.HasDistanceSpheresUI()) Append(items, 1075, Text(kDistanceSpheresText), 5300);
  }

  const char product = edition.GetProductChar();
  // Product 'k' skips everything down to the print item. Product 'i' gets only the first part,
  // which is the Sun item or the orbit item.
  if (product != 'k') {
    if (fPlanetID == kSunID) {
      bool enabled = true, usesMark = false;
      UInt16 mark = 0;
      LStr255 ignored;
      // The call fills four outputs, but only the mark is used. It picks the text and is shown on
      // the item, which itself is added enabled whatever the call reports.
      host.FindCommandStatus(scene, kSunCommand, enabled, usesMark, mark, ignored);
      Append(items, 1015, Text(mark == kMenuCheckMark ? kSunOnText : kSunOffText), 20000, true, mark);
    } else if (edition.AllowPlanetOrbits()) {
      const UInt16 orbitMark = Mark(body != nullptr && body->GetOrbit());
      // With two or more segments the single toggle gives way to a submenu, where command 1007
      // returns as its first entry. A trajectory of one segment keeps the plain toggle.
      if (tabulated != nullptr && tabulated->GetNumberOfOrbitSegments() >= 2)
        Append(items, 1073, Text(kOrbitSegmentsText), 20000, true, 0, this);
      else
        Append(items, 1007, Text(tabulated != nullptr ? kTrajectoryText : kOrbitText), 20000, true, orbitMark);
    }
    if (product != 'i') {
      if (edition.AllowPlanetPaths()) {
        Append(items, 1008, Text(kLocalPathText), 20100, true, Mark(body != nullptr && body->GetLocalPath(false)));
        Append(items, 1009, Text(kCelestialPathText), 20200, true,
               Mark(body != nullptr && body->GetCelestialPath(false)));
      }
      bool charted = false, firstOfKind5 = false;
      // The two flags are there only because the call needs somewhere to write; the returned value
      // alone decides whether the item is added.
      if (body != nullptr && body->HasMoons() && host.GetGraphState(scene, *this, charted, firstOfKind5))
        Append(items, 1030, Text(kElongationText), 10200);
      if (edition.AllowCreateQuickTimeVRs()) Append(items, 1050, Text(kQuickTimeVRText), 22055, timeValid);
      if (fPlanetID == kSunID) Append(items, 1041, Text(kLightEffectsText), 22060, true, 0, this);
      if (fPlanetID == kMoonID) {
        const TPlanetLH* handler = TPlanetLH::sSingleInstance;
        Append(items, 1046, Text(kEnlargeMoonText), 22070, true, Mark(handler != nullptr && handler->fEnlargeMoon));
      }
      if (!edition.GetIsADriftletProduct()) {
        // The Sun offers both comet and asteroid without asking for an orbit editor. Another body
        // needs the editor and a default child type, and gets a single add command, 1035, whose
        // text names the kind of child.
        if (fPlanetID == kSunID) {
          Append(items, 1037, Text(kAddCometText), 22030);
          Append(items, 1036, Text(kAddAsteroidText), 22030);
        } else if (orbitEditor && record != nullptr && record->GetDefaultChildType() != kNoPlanetType) {
          SInt16 text = kAddOtherChildText;
          // A child type without a case keeps the general text chosen above, so a new type still
          // gets a usable item.
          switch (record->GetDefaultChildType()) {
            case kMoonType: text = kAddMoonText; break;
            case kSatelliteType: text = kAddSatelliteText; break;
            case kCometType: text = kAddCometText; break;
            default: break;
          }
          LStr255 name;
          GetUserFormattedName(name, situation, true);
          Append(items, 1035, TextWithName(text, name), 22030);
        }
        // Only records defined by the user can be edited or deleted.
        if (orbitEditor && record != nullptr && record->fIsUserDefined) {
          Append(items, 1038, Text(kEditOrbitText), 22040);
          LStr255 deleteText = Text(kDeleteText);
          if (body != nullptr) {
            Str255 translated{};
            record->GetTranslatedName(translated);
            deleteText = TextWithName(kDeleteText, LStr255(translated));
          }
          Append(items, 1039, deleteText, 22050);
        }
      }
      if (orbitEditor) Append(items, 1072, Text(kSurfaceText), 22041, true, 0, this);
      if (body != nullptr && fPlanetID != kSunID)
        Append(items, 1076, Text(kShadowConesText), 20300, true, Mark(body->GetShadowCones()));
    }
  }
  LStr255 name;
  // The print item lies outside all edition tests, so it is added for every body. It is appended
  // last, but its order of 6000 puts it in a group that no other item added here uses.
  GetUserFormattedName(name, situation, true);
  Append(items, 1066, TextWithName(kPrintChartText, name), 6000);
}

void TPlanetSelection::HangOwnedSubmenu(LMenu*& owned, LMenu* made, LMenu* parent, TContextMenuHost* host,
                                        const LStr255& title) {
  // The owned pointer is a reference to a member, so one menu of each kind is kept, from the
  // latest popup. The menu passed in must be newly made: passing the one already owned would
  // delete it before it is copied.
  delete owned;
  owned = made;
  // The parent takes its own copy with it when the popup ends; this one stays for reading
  // the chosen item's text.
  host->AdoptSubmenu(parent, new LMenu(*made), title);
}

// Fills the submenu of an item that was appended with this selection as its builder, choosing by
// the item's command. Body and record are looked up again from the host's scene. The four cases
// return false themselves; other commands get the base class's answer.
bool TPlanetSelection::BuildHierarchicalMenu(LMenu* parent, TContextMenuHost* host, TContextualMenuItem* item) {
  if (item == nullptr || host == nullptr) return false;
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(host->GetScene());
  TDynamicPlanet* body = GetPlanet(situation);
  const ConstStringPtr title = static_cast<ConstStringPtr>(item->fTitle);
  switch (item->fCommand) {
    case 1041: {
      const TPlanetLH* handler = TPlanetLH::sSingleInstance;
      // Without a handler style 2 is assumed, so the entry for a permanent flare is the one
      // marked.
      const SInt32 style = handler != nullptr ? handler->fLensFlareStyle : 2;
      auto* menu = new LMenu(kLightEffectsMenu, title);
      // The styles do not follow the order of the commands: 1042 stands for style 1, 1043 for
      // style 3 and 1044 for style 2.
      AddCommand(menu, Text(kNoFlareText), 1042, Mark(style == 1));
      AddCommand(menu, Text(kFlareWhenLitText), 1043, Mark(style == 3));
      AddCommand(menu, Text(kFlareAlwaysText), 1044, Mark(style == 2));
      menu->InsertSeparator(menu->CountItems());
      AddCommand(menu, Text(kSunFlareText), 1045, Mark(handler != nullptr && handler->fLensFlare));
      // The last item is the Sun flare just added. It is greyed when style 1, no flare, is in
      // force, so this line must directly follow that insertion.
      if (style == 1) menu->DisableItem(menu->CountItems());
      // Each entry here has a fixed command of its own, so the menu goes straight to the host and
      // no copy is kept for reading its text.
      host->AdoptSubmenu(parent, menu, item->fTitle);
      return false;
    }
    case 1072: {
      auto* menu = new LMenu(kSurfaceMenu, title);
      AddCommand(menu, Text(kEditSurfaceText), 1038);
      menu->InsertSeparator(menu->CountItems());
      TStaticPlanet* record = body != nullptr ? body->GetStaticPlanet() : GetStaticPlanet(situation);
      const LStr255 current = record != nullptr ? record->fCurrentSurfaceName : LStr255();
      long command = kFirstSurfaceImageCommand;
      // Without a record or a surface folder the list has just the default image, at command
      // 14200.
      if (record == nullptr || !record->fHasSurfaceFolder) {
        const LStr255 defaultName(kSurfaceImageNames, 2);
        AddCommand(menu, defaultName, CommandT(command++), Mark(current == defaultName));
      } else {
        // The body's own maps in the program's surface images, by their display names;
        // names beginning with "_" are companion maps, not surfaces.
        const LStr255 english = record->GetEnglishName();
        for (const auto& image : TStaticPlanet::sPlanetImageCache.GetImages()) {
          if (command > kLastSurfaceImageCommand) break;
          const LStr255& shown = image->GetSubName();
          // Character 1 is the first letter of the string, so the length is tested before it is
          // read. A skipped image uses up no command: a surface, a companion map and a second
          // surface give 14200 and 14201.
          if (image->GetName() != english || shown.Length() == 0 || shown[1] == '_') continue;
          AddCommand(menu, shown, CommandT(command++), Mark(current == shown));
        }
      }
      // The user's own image takes the next free number, 14203 after three maps, and is left out
      // if the maps have filled the range.
      if (record != nullptr && record->GetUserImage() != nullptr && command <= kLastSurfaceImageCommand) {
        const LStr255 userName(kSurfaceImageNames, 3);
        AddCommand(menu, userName, CommandT(command), Mark(current == userName));
      }
      HangOwnedSubmenu(fSurfaceImageMenu, menu, parent, host, item->fTitle);
      return false;
    }
    case 1073: {
      auto* menu = new LMenu(kOrbitSegmentMenu, title);
      AddCommand(menu, Text(kTrajectoryText), 1007, Mark(body != nullptr && body->GetOrbit()));
      menu->InsertSeparator(menu->CountItems());
      if (auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(body)) {
        const std::uint32_t count = tabulated->GetNumberOfOrbitSegments();
        // Segments count from 1, so segment 1 becomes command 14300 and segment 98 becomes 14397.
        // Segment 99 would be 14398, and the loop ends there.
        for (std::uint32_t n = 1; n <= count && kFirstSegmentCommand - 1 + long(n) <= kLastSegmentCommand; ++n) {
          LStr255 segment;
          tabulated->GetOrbitSegmentName(n, segment);
          AddCommand(menu, segment, CommandT(kFirstSegmentCommand - 1 + long(n)),
                     Mark(tabulated->GetOrbitSegmentDrawState(n) != 0));
        }
      }
      HangOwnedSubmenu(fOrbitSegmentMenu, menu, parent, host, item->fTitle);
      return false;
    }
    case 1074: {
      auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(body);
      TStaticXYZPlanet* mission = tabulated != nullptr ? MissionOf(tabulated->GetStaticPlanet()) : nullptr;
      // Leaving before the menu is allocated means that nothing has to be freed and no empty
      // submenu is hung.
      if (mission == nullptr || mission->fEvents.empty()) return false;
      auto* menu = new LMenu(kMissionEventMenu, title);
      long command = kFirstEventCommand;
      // The command gives only the event's place in fEvents: the third event is 14402. The time is
      // not shown in the menu.
      for (const auto& [time, eventName] : mission->fEvents) {
        if (command > kLastEventCommand) break;
        AddCommand(menu, LStr255(eventName.substr(0, 255).c_str()), CommandT(command++));
      }
      HangOwnedSubmenu(fMissionEventMenu, menu, parent, host, item->fTitle);
      return false;
    }
    default:
      return TSelection::BuildHierarchicalMenu(parent, host, item);
  }
}
