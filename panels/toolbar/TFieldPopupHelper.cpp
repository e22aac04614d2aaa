/*
 * Builds the field-of-view menu and turns a chosen command back into a width and height in
 * radians. Indicator commands carry a running number and list commands a position in the shared
 * sFieldList, so a command keeps its meaning only while indicators and list stay as they were when
 * BuildPopup ran. DoPopup resolves a command through GetMenuCommandFOV and applies it to the
 * scene; the item lookups resolve commands the same way. ReadFOVs fills and sorts the list that
 * the menu shows and WriteFOVs stores.
 */
#include "panels/toolbar/TFieldPopupHelper.h"

#include <algorithm>
#include <cmath>

#include "document/TSituation.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "foundation/strings/UStrings.h"
#include "layers/background/TBinocularsIndicator.h"
#include "layers/background/TFinderscopeIndicator.h"
#include "layers/background/TFocalPointBaseIndicator.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TUserIndicator.h"
#include "panels/toolbar/TFOVUnitDialog.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "panels/toolbar/UnitLists.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"
#include "time/TUnit.h"
#include "ui/fields/TUnitComparator.h"

namespace {

constexpr short kMenuTexts = 10022;
constexpr short kIndicatorTexts = 10173;
constexpr short kValueListNames = 10090;
constexpr short kPreferenceNames = 10108;
constexpr short kUnitDialogItem = 39;
constexpr UInt16 kMarkCharacter = 18;

// One group of indicator entries of the menu, in the order they are listed.
struct IndicatorGroup {
  LStr255 heading;
  LStr255 telescope;  // the telescope's name, for "@3"
  std::vector<TIndicatorBase*> entries;
};

template <class T>
void Collect(const std::vector<TIndicatorBase*>& from, std::vector<TIndicatorBase*>& into) {
  // Keeps the source order and also accepts classes derived from T.
  for (TIndicatorBase* indicator : from)
    if (dynamic_cast<T*>(indicator) != nullptr) into.push_back(indicator);
}

// The groups of the situation's indicator layer: each telescope's focal-point indicators,
// the finders, the binoculars, the user indicators of all charts and those of this chart.
std::vector<IndicatorGroup> IndicatorGroups(TScene* scene) {
  // BuildPopup numbers the indicators in this order and GetMenuCommandFOV counts through a freshly
  // made result to find one again. A change of order here therefore serves both, but neither may
  // reorder or filter on its own.
  std::vector<IndicatorGroup> groups;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  auto* layer = situation != nullptr ? dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)) : nullptr;
  if (layer == nullptr) return groups;
  for (const auto& telescope : TTelescope::sTelescopes) {
    IndicatorGroup group;
    group.heading = telescope->GetName();
    group.telescope = telescope->GetName();
    for (TIndicatorBase* indicator : layer->GetEquipmentIndicators()) {
      auto* focal = dynamic_cast<TFocalPointBaseIndicator*>(indicator);
      // Telescopes are matched by identity, not by name, so two with the same name keep separate
      // groups.
      if (focal != nullptr && focal->GetTelescope() == telescope.get()) group.entries.push_back(indicator);
    }
    // A telescope without indicators still gets a group; BuildPopup shows no heading for it.
    groups.push_back(group);
  }
  IndicatorGroup finders{LStr255(kIndicatorTexts, 12), LStr255(), {}};
  Collect<TFinderscopeIndicator>(layer->GetEquipmentIndicators(), finders.entries);
  groups.push_back(finders);
  IndicatorGroup binoculars{LStr255(kIndicatorTexts, 13), LStr255(), {}};
  Collect<TBinocularsIndicator>(layer->GetEquipmentIndicators(), binoculars.entries);
  groups.push_back(binoculars);
  IndicatorGroup allCharts{LStr255(kIndicatorTexts, 10), LStr255(), {}};
  // Without the shared instance the group stays empty.
  if (TTelradLH::sSingleInstance != nullptr)
    Collect<TUserIndicator>(TTelradLH::sSingleInstance->GetAllChartsIndicators(), allCharts.entries);
  groups.push_back(allCharts);
  IndicatorGroup thisChart{LStr255(kIndicatorTexts, 14), LStr255(), {}};
  Collect<TUserIndicator>(layer->GetUserIndicators(), thisChart.entries);
  groups.push_back(thisChart);
  return groups;
}

void Append(LMenu* menu, const LStr255& text, SInt32 command, bool enabled) {
  // The count before insertion is the position to insert after, which makes the new item number
  // after + 1: in a menu of 4 items it becomes item 5, and that one is disabled.
  const SInt16 after = menu->CountItems();
  menu->InsertCommand(text, command, after);
  if (!enabled) menu->DisableItem(SInt16(after + 1));
}

void AppendSeparator(LMenu* menu) { menu->InsertSeparator(menu->CountItems()); }

LStr255 Indented(LStr255 text) {
  UStrings::AddMenuIndentToString(text);
  return text;
}

// The width in degrees with one decimal, as the print settings compare fields.
LStr255 DegreesText(double radians) {
  // Comparing these texts instead of the numbers lets nearly equal fields match: 60.01 and 60.04
  // degrees both read 60.0.
  LStr255 text;
  text.Assign(radians / kRadiansPerDegree, 1, 1);
  return text;
}

void CurrentField(TScene* scene, double& width, double& height) {
  // Both values are zeroed first, so a caller without a scene or projector gets 0 by 0 and not
  // stale numbers.
  width = height = 0.0;
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector != nullptr) projector->GetFieldOfView(width, height, true);
}

}  // namespace

std::vector<std::unique_ptr<TUnit>> TFieldPopupHelper::sFieldList;
bool TFieldPopupHelper::sShowIndicators = true;

TFieldPopupHelper::TFieldPopupHelper(SInt16 menuID, UInt8 flag, TScene* scene)
    : TPopupHelper(menuID, flag, nullptr), fScene(scene) {}

TFieldPopupHelper::~TFieldPopupHelper() = default;

bool TFieldPopupHelper::EditionHasMaxZoomOut() { return TProduct::GetProduct(true)->HasMaxZoomOut(); }

// ---------------------------------------------------------------- building

void TFieldPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  double limit = TToolbarPreferences::GetStandardFieldOfView();
  // Entries wider than the limit are listed but disabled. If the standard field were 100 degrees,
  // an entry of 120 would be disabled until maximum zoom-out is allowed. That setting, or a menu
  // without the limit switch, raises the limit to at least a full circle.
  if (TToolbarPreferences::GetAllowMaxZoomOut() || !fAddLimitFOV) limit = std::max(limit, k2Pi);

  Append(menu, LStr255(kMenuTexts, 24), kHeading, false);
  double width = 0.0, height = 0.0;
  CurrentField(fScene, width, height);
  LStr255 current;
  UStrings::Float2DD_MM_SS(width, current, true);
  Append(menu, Indented(current), kCurrentField, true);

  if (sShowIndicators) {
    // Runs on across the groups and is not reset: after a first group of 2 indicators, the second
    // group starts at kFirstIndicator + 2.
    SInt32 n = 0;
    TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    for (const IndicatorGroup& group : IndicatorGroups(fScene)) {
      bool first = true;
      for (TIndicatorBase* indicator : group.entries) {
        // The separator and heading wait for the first indicator, so an empty group leaves no
        // trace in the menu.
        if (first) {
          AppendSeparator(menu);
          Append(menu, group.heading, 0, false);
          first = false;
        }
        LStr255 text(kMenuTexts, 26);
        if (text.Find("@1", 2) != 0) {
          LStr255 name;
          indicator->GetName(name, situation);
          text.ReplaceArg(1, name);
        }
        if (text.Find("@2", 2) != 0) {
          LStr255 field;
          indicator->GetFOVString(field);
          text.ReplaceArg(2, field);
        }
        // Groups other than the telescopes have an empty name here, and \"@3\" is then left as it
        // is.
        if (group.telescope.Length() > 0 && text.Find("@3", 2) != 0) text.ReplaceArg(3, group.telescope);
        Append(menu, Indented(text), kFirstIndicator + n, true);
        ++n;
      }
    }
  }

  if (!sFieldList.empty()) {
    AppendSeparator(menu);
    Append(menu, LStr255(kMenuTexts, 25), kUserListHeading, false);
    // Listed from the end to put the largest field on top, while the command holds the place in
    // storage: sFieldList[0] gets kFirstListEntry + 1 and appears last.
    for (size_t i = sFieldList.size(); i-- > 0;) {
      const TUnit& entry = *sFieldList[i];
      Append(menu, Indented(entry.fUnitName), kFirstListEntry + SInt32(i + 1), entry.fUnitValue <= limit);
    }
  }

  // The display's own menu ends with the zoom-out limit switch, where the edition offers it,
  // and the item that opens the dialog of the user's list; the print settings' menus have
  // neither.
  if (fAddLimitFOV) {
    AppendSeparator(menu);
    if (EditionHasMaxZoomOut()) {
      Append(menu, LStr255(kMenuTexts, 31), kLimitSwitch, true);
      // The mark stands for the limit being in force, so it is set when maximum zoom-out is not
      // allowed.
      menu->SetItemMark(menu->CountItems(), TToolbarPreferences::GetAllowMaxZoomOut() ? 0 : kMarkCharacter);
    }
    Append(menu, LStr255(kMenuTexts, kUnitDialogItem), kUnitDialog, true);
  }
}

// ---------------------------------------------------------------- choosing

bool TFieldPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  // The view already has this field, so the command counts as handled without posting an undo
  // action.
  if (command == kCurrentField) return true;
  if (command == kUnitDialog) {
    TFOVUnitDialog::Open();
    return true;
  }
  if (command == kLimitSwitch) {
    // The preference still has its old value while the scene obeys this command; it is flipped
    // afterwards.
    if (fScene != nullptr) fScene->ObeyCommand(6102, nullptr);
    TToolbarPreferences::SetAllowMaxZoomOut(!TToolbarPreferences::GetAllowMaxZoomOut());
    return true;
  }
  double width = 0.0, height = 0.0;
  // A command that names no field is reported as not handled, and the scene is left alone.
  if (fScene == nullptr || !GetMenuCommandFOV(command, width, height)) return false;
  double oldWidth = 0.0, oldHeight = 0.0;
  // The present field has to be taken before the change, as it is what undo returns to.
  CurrentField(fScene, oldWidth, oldHeight);
  constexpr SInt16 kUndoTexts = 11000, kZoomUndo = 6;
  fScene->SetFieldOfViewViaValueList(width, height, oldWidth, oldHeight, kUndoTexts, kZoomUndo);
  return true;
}

bool TFieldPopupHelper::GetMenuCommandFOV(SInt32 command, double& width, double& height) {
  if (command >= kFirstIndicator && command <= kLastIndicator) {
    // k counts down across the groups. With groups of 2 and 3 entries and k = 3, the first group
    // brings it to 1 and the second entry of the second group is met at 0.
    SInt32 k = command - kFirstIndicator;
    for (const IndicatorGroup& group : IndicatorGroups(fScene))
      for (TIndicatorBase* indicator : group.entries)
        if (k-- == 0) {
          indicator->GetFOV(width, height);
          return true;
        }
    // Fewer indicators exist now than the command's number calls for, for instance because some
    // went away after the menu was built.
    return false;
  }
  if (command >= kFirstListEntry && command <= kLastListEntry) {
    const SInt32 position = command - kFirstListEntry;
    // Positions start at 1, so kFirstListEntry itself names no entry. The upper test catches a
    // list that has become shorter since the menu was built.
    if (position < 1 || size_t(position) > sFieldList.size()) return false;
    width = sFieldList[size_t(position - 1)]->fUnitValue;
    // A list entry stores one angle, taken as the width. On a spherical screen, or without a scene
    // to give proportions, the height equals it.
    if (TProduct::GetProduct(true)->HasSphericalScreen() || fScene == nullptr) {
      height = width;
    } else {
      SDimension16 size{};
      fScene->GetSceneSize(size);
      // The height follows the scene's proportions: 60 degrees across a scene of 1200 by 800 gives
      // 60 * 800 / 1200 = 40. A scene of no width falls back to the width, which avoids dividing
      // by zero.
      height = size.width > 0 ? width * double(size.height) / double(size.width) : width;
    }
    return true;
  }
  // The heading answers like the current field. Without a scene this still returns true, with 0 by
  // 0.
  if (command == kHeading || command == kCurrentField) {
    CurrentField(fScene, width, height);
    return true;
  }
  return false;
}

bool TFieldPopupHelper::GetSelectionFOV(SInt16 item, double& width, double& height) {
  LMenu* menu = GetMenu();
  // Items are numbered from 1; a number outside the menu gives false and leaves width and height
  // untouched.
  if (menu == nullptr || item < 1 || item > menu->CountItems()) return false;
  return GetMenuCommandFOV(menu->CommandFromIndex(item), width, height);
}

SInt16 TFieldPopupHelper::GetMenuItemForFOV(double fieldOfView) {
  LMenu* menu = GetMenu();
  if (menu == nullptr) return -1;
  const LStr255 target = DegreesText(fieldOfView);
  // Searching from the bottom prefers an entry of the user's list to an indicator of the same
  // width, and either to the current-field item near the top, which would match whenever the view
  // has the wanted field. The result is -1 when nothing matches.
  for (SInt16 item = menu->CountItems(); item >= 1; --item) {
    double width = 0.0, height = 0.0;
    if (!GetMenuCommandFOV(menu->CommandFromIndex(item), width, height)) continue;
    if (DegreesText(width).CompareTo(target) == 0) return item;
  }
  return -1;
}

SInt16 TFieldPopupHelper::GetMenuItemForEquipment(const LStr255& text) {
  LMenu* menu = GetMenu();
  if (menu == nullptr) return -1;
  const std::string wanted = ToStdString(text);
  // The whole item text is compared, so the wanted text must include the indent that BuildPopup
  // adds. Of equal texts the topmost item is returned.
  for (SInt16 item = 1; item <= menu->CountItems(); ++item)
    if (menu->GetItemText(item) == wanted) return item;
  return -1;
}

void TFieldPopupHelper::InstallAsPrintFieldMenu() {
  TPrintFieldMenu::Install([](TScene* scene) -> std::unique_ptr<TPrintFieldMenu> {
    constexpr SInt16 kFieldMenu = 131;
    auto helper = std::make_unique<TFieldPopupHelper>(kFieldMenu, 1, scene);
    // Has to precede BuildPopup, which reads the flag to leave out the closing items and to lift
    // the limit on wide fields.
    helper->SetAddLimitFOV(false);
    helper->BuildPopup(helper->GetMenu());
    return helper;
  });
}

// ---------------------------------------------------------------- the user's list

void TFieldPopupHelper::AddFieldOfView(double radians) {
  // Appends without sorting or looking for duplicates; ReadFOVs sorts after its calls, and another
  // caller would have to keep the order itself.
  auto entry = std::make_unique<TUnit>();
  entry->fUnitValue = radians;
  UStrings::Angle2String(radians, entry->fUnitName, true);
  sFieldList.push_back(std::move(entry));
}

void TFieldPopupHelper::ReadFOVs(TValueList* list) {
  // A null list skips the reading but not the rest: an empty field list still gets its defaults
  // and is sorted.
  if (list != nullptr) {
    unsigned char show = sShowIndicators;
    // A list without this key leaves the flag as it was.
    if (list->GetBoolean(kPreferenceNames, 10, show)) sShowIndicators = show != 0;
    // A list that holds a count replaces the fields (the preferences window applies every
    // preference at each change); the count is bounded by what the list holds.
    SInt32 count = 0;
    // Without a stored count the present fields stay, since the clearing happens inside this
    // branch.
    if (GetStoredCount(*list, kValueListNames, 10, count)) {
      sFieldList.clear();
      const LStr255 prefix(kValueListNames, 9);
      // WriteFOVs gives the largest field number 1, so reading from the highest number down brings
      // the smallest in first.
      for (SInt32 k = count; k >= 1; --k) {
        auto entry = std::make_unique<TUnit>();
        // Each entry once: files that earlier versions doubled hold it many times over.
        if (entry->ReadFromValueList(list, prefix, LStr255(long(k))) && !Holds(sFieldList, *entry))
          sFieldList.push_back(std::move(entry));
      }
    }
  }
  // Also reached when the stored count was 0 or no entry could be read, so a list saved empty
  // comes back as the defaults.
  if (sFieldList.empty()) {
    // The two widest defaults are offered only in editions that can zoom out that far; the others
    // are added regardless.
    if (EditionHasMaxZoomOut()) {
      AddFieldOfView(180.0 * kRadiansPerDegree);
      AddFieldOfView(120.0 * kRadiansPerDegree);
    }
    for (double degrees : {90.0, 60.0, 30.0, 15.0, 10.0, 7.0, 5.0, 3.0, 1.0, 0.5, 0.25})
      AddFieldOfView(degrees * kRadiansPerDegree);
  }
  // The menu and the dialog walk the list backwards to show the largest first, and WriteFOVs
  // numbers by position, so all three depend on this order. Entries that compare equal keep their
  // relative order.
  std::stable_sort(sFieldList.begin(), sFieldList.end(), [](const auto& a, const auto& b) {
    return TUnitComparator::CompareUnits(*a, *b) < 0;
  });
}

void TFieldPopupHelper::WriteFOVs(TValueList* list) {
  if (list == nullptr) return;
  list->SetBoolean(kPreferenceNames, 10, sShowIndicators, false);
  // ReadFOVs replaces its fields only when it finds this count, so it is written even for an empty
  // list.
  list->SetInt32(kValueListNames, 10, SInt32(sFieldList.size()), false);
  const LStr255 prefix(kValueListNames, 9);
  // The smallest field is the last entry, the largest the first.
  const SInt32 count = SInt32(sFieldList.size());
  // With three entries, index 0 is written as number 3 and index 2 as number 1, the reverse of the
  // order in memory.
  for (SInt32 i = 0; i < count; ++i) sFieldList[size_t(i)]->WriteToValueList(list, prefix, LStr255(long(count - i)));
}
