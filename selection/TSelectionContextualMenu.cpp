// What an object contributes to its contextual menu in the sky view, the two submenus it
// builds (observing lists and field-of-view indicators) and the commands it carries out.
// The items are offered by the edition's features and what the sky view has; a command
// whose panel or window is missing does nothing.

#include <algorithm>
#include <iterator>
#include <memory>

#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "location/TStationaryLocation.h"
#include "render/LCommander.h"
#include "selection/TContextMenuHost.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHost.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSpotSelection.h"

namespace {

// Texts of the contextual menu (string list 10044) and its one text of list 10007.
constexpr SInt16 kMenuStrings = 10044;
constexpr SInt16 kOnlineInfoList = 10007;
constexpr SInt16 kOnlineInfoItem = 82;
// The submenus' menu ids.
constexpr SInt16 kObservingListsMenu = 1363;
constexpr SInt16 kIndicatorMenu = 1330;
// An observing list's command is 14100 plus its position, counted from 1, so the list at position
// 3 has command 14103. DoContextualPopup subtracts the same 14100 to get the position back.
constexpr long kFirstObservingListCommand = 14101;
constexpr long kLastObservingListCommand = 14199;
// The body whose selection the rotate-about-the-Sun command locks on.
constexpr SInt32 kSunPlanetID = 1;

// The product character of the two smaller editions.
bool IsSmallEdition(const TProduct& edition) {
  const char c = edition.GetProductChar();
  return c == 'i' || c == 'k';
}

const TProduct& Edition() {
  static const TProduct kPlain;
  const TProduct* edition = TProduct::GetProduct(true);
  return edition != nullptr ? *edition : kPlain;
}

// The text of the menu list, with "*" replaced by the object's name.
LStr255 MenuText(SInt16 list, SInt16 index, const LStr255* name = nullptr) {
  LStr255 text(list, index);
  // Without a name the text is returned as it is in the list, with any "*" left in.
  if (name != nullptr) text.ReplaceAllOccurrences('*', static_cast<ConstStringPtr>(*name));
  return text;
}

// The item is allocated here and handed over through the array; nothing in this code deletes it. A
// builder is given only for items that open a submenu, which BuildHierarchicalMenu fills.
void Append(TArray<TContextualMenuItem*>& items, SInt32 command, const LStr255& title, SInt32 order, bool enabled,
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

// The observer stands in space and rotates about something other than the Sun.
bool RotatesAboutOtherThanSun(TLocation* location) {
  auto* stationary = dynamic_cast<TStationaryLocation*>(location);
  // The cast also gives null for a null location, so an observer who is not at a stationary
  // location, or no location at all, answers false.
  if (stationary == nullptr) return false;
  TCartesian centre;
  CoordinateSystemEnum system = kJ2000Coordinates;
  stationary->GetRotationCentre(centre, system);
  // A centre of exactly (0, 0, 0) stands for the Sun. Command 1020 sets that same value, so the
  // exact comparison is enough.
  return centre.x != 0.0 || centre.y != 0.0 || centre.z != 0.0;
}

// Adds the object to the situation's selections, or removes it when it is selected; an
// added object replaces the others unless Shift is held.
void ToggleSelected(TScene* scene, TSelection* selection) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  if (host.IsSelected(scene, *selection))
    host.SetSelectedViaValueList(scene, selection, true, false);
  else
    host.SetSelectedViaValueList(scene, selection, false, !host.IsShiftKeyDown());
}

void AddIndented(TContextMenuHost& menus, LMenu* menu, SInt16 textIndex, CommandT command) {
  LStr255 text(kMenuStrings, textIndex);
  UStrings::AddMenuIndentToString(text);
  menus.AppendItem(menu, text, command, true);
}

void AddHeading(TContextMenuHost& menus, LMenu* menu, SInt16 textIndex) {
  // A heading is disabled and carries cmd_Nothing, so it cannot be chosen as a command.
  menus.AppendItem(menu, LStr255(kMenuStrings, textIndex), cmd_Nothing, false);
}

}  // namespace

// Appends the items that suit the edition, the object and the scene. The number after each title
// is its place in the menu, which is why the calls need not follow the menu's order. Every command
// offered here must have a branch in DoContextualPopup, except 1049 and 1031, which open submenus
// through BuildHierarchicalMenu. A nonzero flag leaves the indicator submenu out.
void TSelection::BuildContextualPopup(TScene* scene, QDPoint, TArray<TContextualMenuItem*>& items,
                                      unsigned char flag) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  const TProduct& edition = Edition();
  const char product = edition.GetProductChar();
  const bool small = IsSmallEdition(edition);
  // An invalid time does not remove the items that depend on it but shows them disabled.
  const bool validTime = IsTimeValid(scene);
  LStr255 name;
  GetUserFormattedName(name, situation, true);

  const TSelection* locked = host.GetLockedSelection(scene);
  // The locked selection may be a different instance for the same object, so the two are compared
  // with AreEqual and not by address.
  const bool isLocked = locked != nullptr && locked->AreEqual(this);
  // When the object is already locked the item is checked and disabled, which makes it a status
  // display.
  Append(items, 1003, MenuText(kMenuStrings, 2, &name), 3000, !isLocked && validTime,
         isLocked ? kMenuCheckMark : 0);
  if (edition.AllowHourAngleDrawing()) {
    Append(items, 1016, MenuText(kMenuStrings, 89), 21000, true,
           host.IsDrawingHourAngle(scene, *this) ? kMenuCheckMark : 0);
    // The command that clears every hour angle appears only while at least one is drawn.
    if (host.IsDrawingAnyHourAngles(scene)) Append(items, 1017, MenuText(kMenuStrings, 90), 21001, true);
  }
  if (edition.AllowFOVIndicators() && flag == 0)
    Append(items, 1049, MenuText(kMenuStrings, 56), 11200, true, 0, this);
  if (!small && !edition.GetIsADriftletProduct() && RotatesAboutOtherThanSun(host.GetObserverLocation(scene)))
    Append(items, 1020, MenuText(kMenuStrings, 34), 13000, true);
  if (edition.AllowFOVChanges()) Append(items, 1005, MenuText(kMenuStrings, 5, &name), 3100, validTime);
  // HasAudio looks for the file on disk, so the cheaper IsSelectable test goes first.
  if (IsSelectable() && HasAudio(situation)) {
    LStr255 title(kMenuStrings, 80);
    // This text marks the name's place with a numbered argument and not with "*", so MenuText
    // cannot fill it in.
    title.ReplaceArg(1, name);
    Append(items, 1068, title, 4000, true);
  }
  if (!small && edition.HasImageEditor() && FindAddImageStatus(situation))
    Append(items, 1013, MenuText(kMenuStrings, 19, &name), 11100, !host.IsImageEditorOpen());
  bool layerOn = false;
  LStr255 layerName;
  // GetLayerState fills layerOn and layerName, so they may be read only after it has returned
  // true. One command serves both titles, text 38 for a layer that is on and 37 for one that is
  // off, and reverses the state when chosen.
  if (!small && IsSelectable() && host.GetLayerState(scene, fLayerID, layerOn, layerName)) {
    LStr255 title(kMenuStrings, layerOn ? 38 : 37);
    title.ReplaceArg(1, layerName);
    Append(items, 1060, title, 26000, true);
  }
  // (Offered only where the scene has an info panel to show it in: elsewhere it did nothing.)
  if (product != 'i' && IsSelectable() && !host.IsEditingHorizon() && host.HasInfoPanel(scene))
    Append(items, 1006, MenuText(kMenuStrings, 6, &name), 27000, true);
  // Nothing below is offered to product 'i' or to an edition without these features. An item meant
  // for every edition has to be appended above this return.
  if (product == 'i' || !edition.HasCobaltFeatures()) return;
  // (Not where there is no internet object to open the page with: the render machines.)
  if (IsSelectable() && host.CanOpenURL())
    Append(items, 1051, MenuText(kOnlineInfoList, kOnlineInfoItem, &name), 27000, true);
  bool charted = false, firstOfKind5 = false;
  // When the host has no graph state to report, neither charting item appears. Otherwise exactly
  // one does: stop for a charted object, start for any other.
  if (host.GetGraphState(scene, *this, charted, firstOfKind5)) {
    if (charted)
      Append(items, 1029, MenuText(kMenuStrings, 63), 10100, validTime && !firstOfKind5);
    else
      Append(items, 1028, MenuText(kMenuStrings, 39), 10100, validTime);
  }
  if (IsSelectable() && host.HasObservingListsWindow(scene))
    Append(items, 1031, MenuText(kMenuStrings, 53), 11340, true, 0, this);
  if (IsSelectable() && edition.HasEphemerisGenerator())
    Append(items, 1061, MenuText(kMenuStrings, 72), 10500, validTime);
}

// Fills the submenu for command 1031 or 1049 and attaches it to the parent with AdoptSubmenu. The
// result is false on every path, even when a submenu was built, so it does not tell whether one
// was added.
bool TSelection::BuildHierarchicalMenu(LMenu* parent, TContextMenuHost* menuHost, TContextualMenuItem* item) {
  if (item == nullptr || menuHost == nullptr) return false;
  TScene* scene = menuHost->GetScene();
  if (item->fCommand == 1031) {
    LMenu* menu = menuHost->MakeSubmenu(kObservingListsMenu, item->fTitle);
    // The entry that creates a new list stands above the existing lists and has its own command,
    // 1071, outside their range.
    menuHost->AppendItem(menu, LStr255(kMenuStrings, 82), 1071, true);
    menuHost->AppendSeparator(menu);
    TSelectionSceneHost& host = TSelectionSceneHost::Get();
    const long count = host.CountObservingListEntries(scene);
    for (long position = 1; position <= count; ++position) {
      LStr255 name;
      // An entry that cannot be read is skipped without renumbering the rest. If position 2 fails,
      // position 3 still gets command 14103, so the command keeps pointing at the right list.
      if (!host.GetObservingListEntry(scene, position, name)) continue;
      menuHost->AppendItem(menu, name, CommandT(14100 + position), true);
    }
    menuHost->AdoptSubmenu(parent, menu, item->fTitle);
  } else if (item->fCommand == 1049) {
    LMenu* menu = menuHost->MakeSubmenu(kIndicatorMenu, item->fTitle);
    // This window's indicators first, then those of every window.
    AddHeading(*menuHost, menu, 65);
    // The same four texts appear under both headings, so only the command tells the entries apart.
    // Each command for this window is 4 higher than its counterpart for every window, as with 1058
    // here and 1054 below.
    AddIndented(*menuHost, menu, 42, 1058);
    AddIndented(*menuHost, menu, 41, 1059);
    AddIndented(*menuHost, menu, 44, 1056);
    AddIndented(*menuHost, menu, 43, 1057);
    menuHost->AppendSeparator(menu);
    AddHeading(*menuHost, menu, 64);
    AddIndented(*menuHost, menu, 42, 1054);
    AddIndented(*menuHost, menu, 41, 1055);
    AddIndented(*menuHost, menu, 44, 1052);
    AddIndented(*menuHost, menu, 43, 1053);
    menuHost->AdoptSubmenu(parent, menu, item->fTitle);
  }
  return false;
}

// Carries out a command from the menus built above. True means that the command was recognised,
// even if a missing window, file or position left nothing to do; false is returned only for a
// command that is not handled here.
bool TSelection::DoContextualPopup(TScene* scene, long command) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TSituation* situation = host.GetSituation(scene);
  // The preference for panning to an object becomes the flag of the centre, lock and magnify
  // actions.
  const unsigned char animate = host.GetPanToObjectPreference() ? 1 : 0;
  // The sky's own switches are the situation's commands.
  if (TSpotSelection::IsSkySwitch(SInt32(command))) {
    host.ObeyCommand(scene, SInt32(command));
    return true;
  }
  switch (command) {
    case 1000:
      ToggleSelected(scene, this);
      return true;
    case 1001:
      // This command only removes the object from the selections, while 1000 switches it either
      // way.
      host.SetSelectedViaValueList(scene, this, true, false);
      return true;
    case 1002:
      DoCentre(scene, animate);
      return true;
    case 1003:
      DoCentreAndLock(scene, animate);
      return true;
    case 1004: {
      TCartesian centre;
      if (!GetCentreFloat(situation, centre)) return true;
      // The constellation selection belongs to this case and is destroyed when the case ends. None
      // may be found at the object's centre, and then nothing is toggled.
      std::unique_ptr<TSelection> constellation(host.CreateConstellationSelection(scene, centre));
      if (constellation) ToggleSelected(scene, constellation.get());
      return true;
    }
    case 1005:
      DoMagnify(scene, animate);
      return true;
    case 1006:
      host.ShowInInfoPanel(scene, this);
      return true;
    case 1010:
      DoGoThere(scene);
      return true;
    case 1013:
      DoAddImage(scene);
      return true;
    case 1016:
      // The new state is the opposite of what is drawn now, not of what the menu showed when it
      // was built.
      host.SetDrawHourAngleViaValueList(scene, this, !host.IsDrawingHourAngle(scene, *this));
      return true;
    case 1017:
      host.ClearAllHourAngles(scene);
      return true;
    case 1020: {
      auto* stationary = dynamic_cast<TStationaryLocation*>(host.GetObserverLocation(scene));
      // For any other kind of location the command ends here, before the rotation centre or the
      // lock is touched.
      if (stationary == nullptr) return true;
      // The rotation centre is moved to the origin first, and the view is then locked onto the Sun
      // through a temporary selection.
      stationary->SetRotationCentre(kJ2000Coordinates, TCartesian(0.0, 0.0, 0.0));
      std::unique_ptr<TSelection> sun(host.CreateBodySelection(scene, kSunPlanetID));
      if (sun) sun->DoCentreAndLock(scene, animate);
      return true;
    }
    case 1025:
    case 1026:
    case 1027: {
      double date = 0.0;
      // The three commands become the indexes 0, 1 and 2: 1026 - 1025 gives 1. The sky's time
      // changes only if the host finds a date for that event.
      if (host.GetRiseTransitSetDate(scene, *this, int(command - 1025), date))
        host.SetJulianDateViaValueList(scene, date);
      return true;
    }
    case 1028:
      host.StartCharting(scene, this);
      return true;
    case 1029:
      host.StopCharting(scene, this);
      return true;
    case 1051:
      ShowOnlineInfo(scene);
      return true;
    case 1052:
    case 1053:
    case 1054:
    case 1055:
    case 1056:
    case 1057:
    case 1058:
    case 1059:
      DoAddNewIndicator(scene, command);
      return true;
    case 1060: {
      bool on = false;
      LStr255 layerName;
      // The layer's state is read again at this point, so the switch reverses the current state
      // even if it changed while the menu was open.
      if (host.GetLayerState(scene, fLayerID, on, layerName)) TurnLayerOnViaValueList(situation, !on);
      return true;
    }
    case 1061:
      host.OpenEphemerisGenerator(scene, this);
      return true;
    case 1068: {
      LFile file;
      // The file is looked up again because the menu kept only the fact that one existed.
      if (GetAudioFile(file, situation)) host.PlaySound(scene, file);
      return true;
    }
    case 1071:
      // The window may have gone since the menu was built, so its presence is tested again here
      // and for the numbered lists below.
      if (host.HasObservingListsWindow(scene)) host.CreateNewObservingList(scene, this);
      return true;
    default:
      break;
  }
  // The numbered lists are a range, so they are handled after the switch: 14103 adds the object to
  // the list at position 3.
  if (command >= kFirstObservingListCommand && command <= kLastObservingListCommand) {
    if (host.HasObservingListsWindow(scene)) host.AddToObservingList(scene, command - 14100, this);
    return true;
  }
  return false;
}

void TSelection::ShowOnlineInfo(TScene* scene) {
  LStr255 link, args;
  // Both a failed lookup and an empty link end the command without opening anything.
  if (!TSelectionHost::Get().GetSkyInfoLink(*this, scene, link, args) || link.Length() == 0) return;
  TSelectionSceneHost::Get().OpenURL(link);
}

namespace {

// The sky's own switches on a bare point's menu: the command, how its item is titled (by the
// command's status; as a show/hide pair by its check mark, menu strings when checked and
// unchecked; or a fixed menu string carrying the mark) and its place in the menu.
enum class SwitchTitle { kStatus, kToggle, kMarked };
// Which texts are used depends on the title kind: kStatus uses neither, kMarked only checkedText,
// and kToggle both. Unused ones are 0.
struct SkySwitch {
  SInt32 command;
  SwitchTitle title;
  SInt16 checkedText, uncheckedText;
  SInt32 order;
};
// This table drives both the menu and IsSkySwitch. A row added here is therefore also passed to
// the host's ObeyCommand by DoContextualPopup, before that method's own cases are looked at.
constexpr SkySwitch kSkySwitches[] = {
    {5001, SwitchTitle::kStatus, 0, 0, 5000},   {5002, SwitchTitle::kStatus, 0, 0, 5100},
    {5040, SwitchTitle::kToggle, 22, 21, 6000}, {5204, SwitchTitle::kToggle, 17, 16, 6100},
    {5201, SwitchTitle::kToggle, 24, 23, 6200}, {6011, SwitchTitle::kToggle, 70, 71, 6300},
    {5015, SwitchTitle::kMarked, 25, 0, 7000},  {5016, SwitchTitle::kMarked, 26, 0, 7100},
};
// These two rows have conditions of their own and may be left out of the menu.
constexpr SInt32 kHorizonSwitch = 5001, kBackgroundSwitch = 5002;

}  // namespace

bool TSpotSelection::IsSkySwitch(SInt32 command) {
  return std::any_of(std::begin(kSkySwitches), std::end(kSkySwitches),
                     [command](const SkySwitch& sky) { return sky.command == command; });
}

// Repeats the edition rules of BuildContextualPopup for a single command, so the two must be
// changed together. The test for a background layer needs a scene and is made only when the menu
// is built.
bool TSpotSelection::ContextualMenuOffers(SInt32 command) {
  const TProduct& edition = Edition();
  if (IsSmallEdition(edition) || !IsSkySwitch(command)) return false;
  return command != kHorizonSwitch || edition.HasHorizonToggling();
}

// Replaces the object's menu with one for a bare point: its position, then the sky switches, then
// indicators and images where the edition has them.
void TSpotSelection::BuildContextualPopup(TScene* scene, QDPoint, TArray<TContextualMenuItem*>& items,
                                          unsigned char) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  const TProduct& edition = Edition();
  const bool small = IsSmallEdition(edition);

  // The position in the equatorial system of date.
  TPolar ofDate;
  LStr255 ra, dec;
  // If the point has no position in this system, ra and dec stay empty. The title is then filled
  // with empty texts, and the image item below cannot take its name from them.
  if (GetCentrePolar(host.GetSituation(scene), kJNowCoordinates, ofDate)) {
    UStrings::RA2String(ofDate.phi, ra, 1);
    UStrings::Dec2String(ofDate.theta, dec, 1);
  }
  LStr255 title(kMenuStrings, 83);
  title.ReplaceArg(1, ra);
  title.ReplaceArg(2, dec);
  Append(items, 1003, title, 3000, true);
  // The smaller editions get only the position item, which matches the answer ContextualMenuOffers
  // gives for them.
  if (small) return;

  for (const SkySwitch& sky : kSkySwitches) {
    if (sky.command == kHorizonSwitch && !edition.HasHorizonToggling()) continue;
    if (sky.command == kBackgroundSwitch && !host.HasBackgroundLayer(scene)) continue;
    bool enabled = true, usesMark = false;
    UInt16 mark = 0;
    LStr255 name;
    // The status is asked for every row, but each title kind uses a different part of it: kStatus
    // the name, the other two the mark.
    host.FindCommandStatus(scene, sky.command, enabled, usesMark, mark, name);
    switch (sky.title) {
      case SwitchTitle::kStatus: Append(items, sky.command, name, sky.order, true); break;
      case SwitchTitle::kToggle:
        Append(items, sky.command,
               LStr255(kMenuStrings, mark == kMenuCheckMark ? sky.checkedText : sky.uncheckedText), sky.order, true);
        break;
      case SwitchTitle::kMarked:
        Append(items, sky.command, LStr255(kMenuStrings, sky.checkedText), sky.order, true, mark);
        break;
    }
  }
  if (edition.AllowFOVIndicators()) Append(items, 1049, LStr255(kMenuStrings, 56), 11200, true, 0, this);
  if (edition.HasImageEditor() && FindAddImageStatus(host.GetSituation(scene))) {
    // The image goes around this point of the sky: the item names it as it names an object.
    LStr255 name;
    GetUserFormattedName(name, host.GetSituation(scene), true);
    // A bare point has no name of its own: its position names it.
    if (name.Length() == 0 && ra.Length() != 0) {
      // The fallback name is the right ascension and declination already made for the title,
      // joined by a comma.
      name = ra;
      name += ", ";
      name += dec;
    }
    Append(items, 1013, MenuText(kMenuStrings, 19, &name), 11100, !host.IsImageEditorOpen());
  }
}
