/*
 * Keeps log entries attached to sky objects and offers them through menus, searches and marks on
 * the sky. Entries live in a keyed list whose key is made from an object's direction, so the same
 * key serves to count, list, find and mark. The host reaches the plugin through DoOperation,
 * through command and menu overrides, and through static callbacks that go by sOnlyInstance. The
 * contextual menu is built in two steps that share fMenuObject and fMenuScene, and a chosen entry
 * is recovered later from its command number alone.
 */
#include "observing/enclosures/TDudiPlugin.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstring>
#include <memory>

#include "document/TSituation.h"
#include "foundation/containers/LArray.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UKeyedList.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/UStandardURLArgs.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "horizon/THorizonSelection.h"
#include "location/TLocation.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogView.h"
#include "plugins/TPluginReferences.h"
#include "plugins/UPlugins.h"
#include "render/UDesktop.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "selection/TContextMenuHost.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSelectionSkyServices.h"
#include "time/TFlowingTime.h"
#include "foundation/files/UAskUser.h"
#include "internet/UNetscape.h"

namespace {

// Menu texts (10266): the object's address (4), add a log entry (5); the question of an entry
// in the same minute (7, 8; button 6).
constexpr SInt16 kEnclosureStrings = 10266, kOwnAddressItem = 4, kAddEntryItem = 5, kOpenExistingButton = 6,
                 kSameMinuteMessage = 7, kSameMinuteExplanation = 8;
// The entries item "@1" and the submenu's heading (10044, 66 and 67).
constexpr SInt16 kMenuStrings = 10044, kEntriesItem = 66, kEntriesHeading = 67;
// The log markers command's texts (10175: 23 when shown, 24 when hidden).
constexpr SInt16 kCommandStrings = 10175, kHideMarkersItem = 23, kShowMarkersItem = 24;
// Preference keys (10108): drops (21), markers (22).
constexpr SInt16 kPrefStrings = 10108, kAcceptDropsItem = 21, kShowMarkersPrefItem = 22, kMarkerColourItem = 23;
// The maker's page of the edition (10031, 4).
constexpr SInt16 kMakerPageStrings = 10031, kMakerPageItem = 4;
// The import's instructions (10030, 122).
constexpr SInt16 kImportStrings = 10030, kImportInstructionsItem = 122;
using UAskUser::kCautionAlert;
constexpr SInt32 kOwnAddressOrder = 28000, kLogOrder = 11320;
constexpr UInt16 kMarkerCheckMark = 18;

// The objects a record names, resolved while the host's call lasts.
TSelection* ObjectOf(const PSelection& record) {
  return static_cast<TSelection*>(PluginReferences().Resolve(record.selection, TPluginReferences::kSelection));
}
TScene* SceneOf(const PSelection& record) {
  return static_cast<TScene*>(PluginReferences().Resolve(record.scene, TPluginReferences::kScene));
}

// Passes a null scene on as a null situation, so callers can chain it with SceneOf or a host's
// scene without a check of their own.
TSituation* SituationOf(TScene* scene) { return scene != nullptr ? scene->GetSituation() : nullptr; }

// The entries of a key, sorted by date; deleted with the list.
class EnclosureList {
 public:
  // The array holds bare pointers and counts from 1; the destructor deletes what they point to, so
  // an enclosure taken from At must not outlive the list.
  EnclosureList() : fItems(sizeof(TEnclosure*)) {}
  ~EnclosureList() {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) delete At(i);
  }
  // A copy would hold the same pointers and delete the enclosures a second time.
  EnclosureList(const EnclosureList&) = delete;
  EnclosureList& operator=(const EnclosureList&) = delete;
  LArray& Items() { return fItems; }
  UInt32 Count() const { return fItems.GetCount(); }
  TEnclosure* At(ArrayIndexT index) const {
    TEnclosure* item = nullptr;
    fItems.FetchItemAt(index, &item);
    return item;
  }
  // The earlier date first; enclosures other than entries count as dated 0.
  void SortByDate() {
    std::vector<TEnclosure*> items;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(Count()); ++i) items.push_back(At(i));
    // The sort must be stable: the submenu and the command handler each build and sort their own
    // list, and entries of equal date have to land at the same index in both.
    std::stable_sort(items.begin(), items.end(), [](const TEnclosure* a, const TEnclosure* b) {
      const auto* ea = dynamic_cast<const TLogEnclosure*>(a);
      const auto* eb = dynamic_cast<const TLogEnclosure*>(b);
      return (ea != nullptr ? ea->fDate : 0.0) < (eb != nullptr ? eb->fDate : 0.0);
    });
    // The vector counts from 0 and the array from 1, hence the shift; the pointers change places
    // but keep their one owner.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.size()); ++i) fItems.AssignItemsAt(1, i, &items[std::size_t(i - 1)], sizeof(TEnclosure*));
  }

 private:
  LArray fItems;
};

// A plain function, because the selection code holds it as a function pointer; without a plugin
// instance an object counts as having no entries.
long CountOfEntries(TSituation* situation, const TSelection* object) {
  TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance;
  return plugin != nullptr ? plugin->GetNumberOfEnclosuresForSelection(situation, object) : 0;
}

void OpenAddress(const LStr255& address) {
  if (gInternetConnection == nullptr || address.Length() == 0) return;
  TSelectionSceneHost::Get().OpenURL(address);
}

}  // namespace

// The first instance constructed, and the one the static callbacks work on; null before it exists
// and after it is destroyed.
TDudiPlugin* TDudiPlugin::sOnlyInstance = nullptr;
long (*TDudiPlugin::sKnowledgeLevel)() = nullptr;

TDudiPlugin::TDudiPlugin(TValueList* preferences, bool openDatabase) {
  // A later instance leaves the hooks with the first one.
  if (sOnlyInstance == nullptr) {
    sOnlyInstance = this;
    UStandardURLArgs::SetFiller(&TDudiPlugin::ReplaceStandardArgs);
    TSelectionSkyServices::sNumberOfLogEntries = &CountOfEntries;
  }
  if (openDatabase) ReadEnclosuresFromDisk();
  if (preferences != nullptr) {
    // The base's call is qualified and followed by ReadOwnPrefs, the same two steps as
    // ReadPrefsFromValueList; virtual dispatch would not reach a derived class from a constructor
    // anyway.
    TPlugin::ReadPrefsFromValueList(preferences);
    ReadOwnPrefs(preferences);
  }
}

TDudiPlugin::~TDudiPlugin() {
  // Writing comes before closing, while the database is still open to take the changes.
  WriteDatabase();
  CloseDatabase();
  // The instance that installed the hooks takes them out, so they do not point into a plugin that
  // is gone; the end of another instance leaves them alone.
  if (sOnlyInstance == this) {
    sOnlyInstance = nullptr;
    UStandardURLArgs::SetFiller(nullptr);
    TSelectionSkyServices::sNumberOfLogEntries = nullptr;
  }
}

// ---------------------------------------------------------------- preferences

void TDudiPlugin::ReadOwnPrefs(TValueList* preferences) {
  // The variable starts with the current setting, and a key that is missing from the list leaves
  // that setting unchanged.
  unsigned char value = fAcceptDrops;
  if (preferences->GetBoolean(kPrefStrings, kAcceptDropsItem, value)) fAcceptDrops = value != 0;
  value = fShowLogMarkers;
  if (preferences->GetBoolean(kPrefStrings, kShowMarkersPrefItem, value)) fShowLogMarkers = value != 0;
  // The colour is the host's; a list without it leaves the host's as it is.
  if (auto* host = dynamic_cast<UPlugins*>(gPlugins); host != nullptr) {
    RGBColor colour = host->GetMarkerColour();
    if (preferences->GetRGB(kPrefStrings, kMarkerColourItem, &colour)) host->SetMarkerColour(colour);
  }
}

void TDudiPlugin::ReadPrefsFromValueList(TValueList* preferences) {
  if (preferences == nullptr) return;
  TPlugin::ReadPrefsFromValueList(preferences);
  ReadOwnPrefs(preferences);
}

void TDudiPlugin::WritePrefsToValueList(TValueList* preferences) {
  if (preferences == nullptr) return;
  const TProduct* product = TProduct::GetProduct(false);
  // The drop setting is saved as on just when the product also allows bookmarks; with fAcceptDrops
  // at 1 and no bookmarks, 0 is written.
  const bool drops = fAcceptDrops != 0 && product != nullptr && product->AllowBookmarks();
  preferences->SetBoolean(kPrefStrings, kAcceptDropsItem, drops ? 1 : 0, 0);
  preferences->SetBoolean(kPrefStrings, kShowMarkersPrefItem, fShowLogMarkers, 0);
  if (auto* host = dynamic_cast<UPlugins*>(gPlugins); host != nullptr)
    preferences->SetRGB(kPrefStrings, kMarkerColourItem, &host->GetMarkerColour(), 0);
}

// ---------------------------------------------------------------- operations

std::int32_t TDudiPlugin::DoOperation(std::int32_t operation, void* record) {
  // Terminating needs no work here, since the destructor writes and closes the database.
  if (operation == kCVTerminateOp || operation > kCVFindFromStartOp) return 0;
  // Handled ahead of the list check below, because the host must get an answer, and a failure
  // code, even when no database could be opened.
  if (operation == kCVInitializeOp) return Initialize(static_cast<PInitialize*>(record));
  if (!fKeyedList) return 0;
  switch (operation) {
    case kCVContextChoiceOp:
      if (auto* choice = static_cast<PDoContext*>(record); choice != nullptr) {
        if (DoContextualCommand(choice->command, SceneOf(choice->object), ObjectOf(choice->object)))
          choice->handled = 1;
      }
      break;
    case kCVDragTestOp:
      if (auto* test = static_cast<PDragTest*>(record); test != nullptr) {
        // The answer travels in secondAnswer; both fields are cleared first so that nothing left
        // in the record from before can be read as a yes.
        test->acceptable = test->secondAnswer = 0;
        if (MayTakeDrop(test->drag, test->item)) test->secondAnswer = 1;
      }
      break;
    case kCVDropOp:
      ReceiveDrag(static_cast<PDragDrop*>(record));
      break;
    case kCVDrawTimeFunctionsOp:
      if (auto* registration = static_cast<PDrawTimeRegistration*>(record); registration != nullptr) {
        // The host gets two static functions: the setup tells whether marks are wanted at all, and
        // the draw function then decides for a single object.
        registration->setup = &EnclosureDrawTimeSetup;
        registration->draw = &EnclosureDrawTime;
      }
      break;
    case kCVFindOp:
      Find(static_cast<PFindAction*>(record));
      break;
    case kCVFindFromStartOp:
      // Rewinds the search cursor that Find keeps between calls; records count from 1 and key
      // positions from 0.
      fFindRecordIndex = 1;
      fFindKeyPosition = 0;
      break;
    default:
      break;
  }
  return 0;
}

std::int32_t TDudiPlugin::Initialize(PInitialize* record) {
  if (record == nullptr) return 0;
  record->wantsWindow = 0;
  record->wantsIdle = 0;
  record->layerDrawingOrder = 0;
  record->wantsSettingsItem = 1;
  record->settingsText[0] = 0;  // no settings item without its name
  // The state of the database is reported twice, in the record and as the result, and the two must
  // agree.
  record->ok = fDatabaseOpen != 0 ? 1 : 0;
  return fDatabaseOpen != 0 ? 0 : -43;
}

bool TDudiPlugin::MayTakeDrop(CVRef dragReference, CVRef item) const {
  const TProduct* product = TProduct::GetProduct(false);
  // Cheap conditions come first: the drag is resolved just when the database is open, drops are
  // switched on and the product allows bookmarks.
  if (fDatabaseOpen == 0 || fAcceptDrops == 0 || product == nullptr || !product->AllowBookmarks()) return false;
  auto* drag = static_cast<LDragTask*>(PluginReferences().Resolve(dragReference, TPluginReferences::kDrag));
  return TEnclosure::IsItemAcceptable(drag, item);
}

void TDudiPlugin::ReceiveDrag(PDragDrop* record) {
  if (record == nullptr || !MayTakeDrop(record->drag, record->item)) return;
  // What a dropped link, text or file adds to the object is not settled: nothing is stored.
}

// Each call continues where the last one stopped, using fFindKeyPosition and fFindRecordIndex, and
// returns at the first match. When the keys run out it returns with the record's found field
// untouched, so the caller has to clear that field beforehand.
void TDudiPlugin::Find(PFindAction* record) {
  if (record == nullptr || !fKeyedList) return;
  LStr255 text;
  // The search text is a Pascal string: byte 0 is the length and the characters start at byte 1.
  text.Assign(record->searchText + 1, record->searchText[0]);
  for (;;) {
    unsigned char found = 0;
    const UInt32 key = fKeyedList->GetKey(fFindKeyPosition, found);
    if (found == 0) return;
    const SInt32 count = fKeyedList->GetNumberOfItemsAtKey(key, 1);
    while (fFindRecordIndex <= count) {
      // The index moves on before the record is looked at, so the two continue statements below
      // cannot loop on the same record.
      const SInt32 number = fFindRecordIndex++;
      long size = 0;
      bool readOnly = false, deleted = false, exists = false;
      std::unique_ptr<unsigned char[]> bytes = FetchRecord(key, number, size, readOnly, deleted, exists);
      // Deleted records still take up a number at their key, so they are stepped over rather than
      // ending the search.
      if (deleted || !bytes) continue;
      std::unique_ptr<TEnclosure> enclosure(TEnclosure::BuildEnclosure(bytes.get(), size, key, number, readOnly));
      if (!enclosure || !enclosure->Find(text)) continue;
      // Copies the length byte along with the characters: a name of 5 characters takes 6 bytes.
      std::memcpy(record->foundName, static_cast<ConstStringPtr>(enclosure->fReferenceName),
                  std::size_t(enclosure->fReferenceName.Length()) + 1);
      record->found = 1;
      record->reserved513 = 0;
      // The record receives the name; the direction goes out through this global, which the next
      // match overwrites.
      gDudiFoundCartesian = DirectionOfKey(key, enclosure->fFlags);
      // The next find starts at the first record of the next key.
      ++fFindKeyPosition;
      fFindRecordIndex = 1;
      return;
    }
    fFindRecordIndex = 1;
    ++fFindKeyPosition;
  }
}

TCartesian TDudiPlugin::DirectionOfKey(UInt32 key, UInt16 flags) {
  // The key packs the high 16 bits of x and y, each scaled so that 2147483647 stands for 1;
  // z is what makes a unit vector, on the side that bit 0 of the flags names.
  constexpr double kUnit = 2147483647.0;
  // The cast to 16 bits restores the sign before the half is moved back up. Key 0x40000000 gives x
  // = 1073741824 / 2147483647, about 0.5, and y = 0, so z is about 0.866, positive when bit 0 is
  // set; a high half of 0xC000 gives x of about -0.5.
  const double x = double(std::int32_t(std::uint32_t(std::int16_t(key >> 16)) << 16)) / kUnit;
  const double y = double(std::int32_t(std::uint32_t(std::int16_t(key & 0xFFFF)) << 16)) / kUnit;
  // Dropping the low bits can leave x and y a little outside the unit circle: a half of 0x8000
  // gives just beyond -1. The absolute value keeps the root real in that case.
  const double z = std::sqrt(std::fabs(1.0 - x * x - y * y));
  return TCartesian(x, y, (flags & 1) != 0 ? z : -z);
}

// ---------------------------------------------------------------- marking the sky

std::int32_t TDudiPlugin::EnclosureDrawTimeSetup(PDrawSetup*) {
  if (sOnlyInstance == nullptr || gPlugins == nullptr) return 0;
  // The setting alone is enough; with markers switched off, holding the marker key still shows
  // them.
  if (sOnlyInstance->fShowLogMarkers != 0) return 1;
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  return host != nullptr && host->IsMarkerKeyDown() ? 1 : 0;
}

void TDudiPlugin::EnclosureDrawTime(PDrawTimeObject* object) {
  if (object == nullptr || sOnlyInstance == nullptr || !sOnlyInstance->fKeyedList) return;
  // The object's ID serves directly as the list key, so the test is a lookup and reads no entry.
  // An object without a record keeps whatever mark it came with.
  if (sOnlyInstance->fKeyedList->RecordExists(UInt32(object->objectID))) object->mark = 1;
}

// ---------------------------------------------------------------- commands

void TDudiPlugin::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                    StringPtr name) {
  // While a modal window is on top the outputs are left as the caller set them.
  if (UDesktop::FetchTopModal() != nullptr) return;
  switch (command) {
    case kRebuildCommand:
    case kNoEffectCommand:
      enabled = true;
      break;
    case kImportLogCommand:
      enabled = fKeyedList != nullptr;
      break;
    case kLogMarkersCommand: {
      enabled = true;
      usesMark = false;
      mark = fShowLogMarkers != 0 ? kMarkerCheckMark : 0;
      if (name != nullptr) {
        // The text names what choosing the command would do next, so shown markers give the hiding
        // text.
        LStr255 text(kCommandStrings, fShowLogMarkers != 0 ? kHideMarkersItem : kShowMarkersItem);
        text.StripWin32SpecialCharacters();
        // The caller's buffer takes a Pascal string, up to 256 bytes with its length byte.
        std::memcpy(name, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
      }
      break;
    }
    case kMakerPageCommand:
      enabled = (gInternetConnection != nullptr);
      break;
    default:
      break;
  }
}

// A result of true ends the handling of the command; false lets it travel on to other handlers.
bool TDudiPlugin::ObeyCommand(CommandT command, void*) {
  switch (command) {
    case kRebuildCommand:
      RebuildEnclosureDatabase();
      return true;
    case kLogMarkersCommand:
      fShowLogMarkers = fShowLogMarkers != 0 ? 0 : 1;
      // The marks are set while objects are drawn, so the open scenes have to be redrawn for the
      // new setting to show.
      TScene::RefreshAllScenes(false);
      return false;  // the command goes on to the next handler
    case kNoEffectCommand:
      return true;
    case kImportLogCommand: {
      TFileDialog dialog;
      dialog.SetDialogInstructions(LStr255(kImportStrings, kImportInstructionsItem));
      LFile folder;
      // Cancelling the dialog imports nothing, but the command still counts as handled.
      if (dialog.ChooseFolder(folder)) ImportLogEntriesFromFolder(folder);
      return true;
    }
    case kMakerPageCommand: {
      LStr255 address(kMakerPageStrings, kMakerPageItem);
      // The address from the resources contains standard arguments, which are filled in before it
      // is opened.
      ReplaceStandardArgs(address);
      OpenAddress(address);
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------- the contextual menu

void TDudiPlugin::BuildContextualPopupEx(TScene* scene, const QDPoint&, TArray<TContextualMenuItem*>& items,
                                         unsigned char, TSelection* object, TContextMenuHost*) {
  // Stored ahead of the early returns, so that BuildHierarchicalMenu does not work with the object
  // of an earlier menu.
  fMenuObject = object;
  fMenuScene = scene;
  if (scene == nullptr || object == nullptr || fDatabaseOpen == 0 || !fKeyedList) return;
  if (dynamic_cast<THorizonSelection*>(object) != nullptr || !object->IsSelectable()) return;
  auto add = [&](const LStr255& title, CommandT command, SInt32 order, TMenuBuilderMixin* builder) {
    // The items are handed over as bare pointers and are not deleted here.
    auto* item = new TContextualMenuItem;
    item->fTitle = title;
    item->fCommand = command;
    item->fEnabled = 1;
    item->fOrder = order;
    item->fBuilder = builder;
    items.AddItem(item);
  };
  LStr255 address;
  if (object->GetCustomURL(address)) add(LStr255(kEnclosureStrings, kOwnAddressItem), kOwnAddressCommand, kOwnAddressOrder, nullptr);
  const long count = GetNumberOfEnclosuresForSelection(scene->GetSituation(), object);
  // An object without entries gets a direct command to add one. Otherwise the item shows the
  // count, so 3 entries put "3" in place of the argument, and passing this as builder makes
  // BuildHierarchicalMenu supply the submenu.
  if (count == 0) {
    add(LStr255(kEnclosureStrings, kAddEntryItem), kAddLogEntryCommand, kLogOrder, nullptr);
  } else {
    LStr255 title(kMenuStrings, kEntriesItem);
    title.ReplaceArg(1, LStr255(count));
    add(title, kEntriesCommand, kLogOrder, this);
  }
}

bool TDudiPlugin::BuildHierarchicalMenu(LMenu* parent, TContextMenuHost* host, TContextualMenuItem* item) {
  if (item == nullptr || item->fCommand != kEntriesCommand || host == nullptr) return false;
  auto* menu = new LMenu(kEntriesMenuID, static_cast<ConstStringPtr>(item->fTitle));
  menu->InsertCommand(static_cast<ConstStringPtr>(LStr255(kEnclosureStrings, kAddEntryItem)), kAddLogEntryCommand,
                      menu->CountItems());
  // The host's scene goes first; the one remembered from BuildContextualPopupEx stands in when the
  // host has none.
  TScene* scene = host->GetScene() != nullptr ? host->GetScene() : fMenuScene;
  if (fMenuObject != nullptr) {
    EnclosureList list;
    // Reads the entries into a list that owns them; they are freed at the end of this block, and
    // the menu keeps just names and command numbers.
    BuildList(fMenuObject->GetKey(SituationOf(scene)), list.Items());
    list.SortByDate();
    if (list.Count() > 0) {
      menu->InsertSeparator(menu->CountItems());
      menu->InsertCommand(static_cast<ConstStringPtr>(LStr255(kMenuStrings, kEntriesHeading)), 0, menu->CountItems());
      // The heading is the item just inserted, so the count is its index; with command 0 and
      // disabled it cannot be chosen.
      menu->DisableItem(menu->CountItems());
      for (ArrayIndexT i = 1; i <= ArrayIndexT(list.Count()); ++i) {
        LStr255 name;
        list.At(i)->GetName(name);
        UStrings::AddMenuIndentToString(name);
        // The number carries the position in the sorted list: the third entry gets
        // kFirstEntryCommand + 3. DoContextualCommand subtracts it again, so both sides must build
        // and sort alike.
        menu->InsertCommand(static_cast<ConstStringPtr>(name), kFirstEntryCommand + CommandT(i), menu->CountItems());
      }
    }
  }
  host->AdoptSubmenu(parent, menu, item->fTitle);
  return false;
}

bool TDudiPlugin::DoContextualCommand(CommandT command, TScene* scene, TSelection* object) {
  switch (command) {
    case kWebPageCommand: {
      if (object == nullptr) return true;
      // The link is made from the host's record form of a selection, so the object is converted
      // first.
      PSelection record{};
      UPlugins::Selection2PSelection(object, &record, scene);
      LStr255 link;
      GetGlimmerfeedLink(record, link);
      OpenAddress(link);
      return true;
    }
    case kAddLogEntryCommand:
      AddLogEntry(scene, object);
      return true;
    case kOwnAddressCommand:
      return HandleOpenCustomDBURLCommand(command, object);
    default:
      break;
  }
  // Past this point the command has to be an entry's number; anything else is refused so that
  // another handler can take it.
  if (command < kFirstEntryCommand || command > kLastEntryCommand || object == nullptr) return false;
  EnclosureList list;
  // The menu's list is gone by now, so it is rebuilt from the object's key and sorted the same way
  // to find the entry again.
  BuildList(object->GetKey(SituationOf(scene)), list.Items());
  list.SortByDate();
  const ArrayIndexT index = ArrayIndexT(command - kFirstEntryCommand);
  // Entries start at 1, so kFirstEntryCommand itself gives 0 and is refused, as is a position
  // beyond the present list.
  if (index < 1 || index > ArrayIndexT(list.Count())) return false;
  auto* entry = dynamic_cast<TLogEnclosure*>(list.At(index));
  if (entry == nullptr) return false;
  // The list deletes the entry when this method returns, so nothing opened here may hold on to it.
  entry->OpenEnclosure(object);
  return true;
}

bool TDudiPlugin::HandleOpenCustomDBURLCommand(CommandT command, TSelection* object) {
  if (command != kOwnAddressCommand) return false;
  LStr255 address;
  if (object != nullptr && object->GetCustomURL(address)) OpenAddress(address);
  // The command belongs to this plugin, so it counts as handled even when the object has no
  // address.
  return true;
}

// ---------------------------------------------------------------- log entries

void TDudiPlugin::AddLogEntry(TScene* scene, TSelection* object) {
  TSituation* situation = SituationOf(scene);
  if (object == nullptr || situation == nullptr || !fKeyedList) return;
  const UInt32 key = object->GetKey(situation);
  LStr255 name;
  object->GetEnglishName(name, situation);
  double date = situation->GetTime() != nullptr ? situation->GetTime()->GetJulianDate() : 0.0;
  // The date becomes local before the entry and the file are made from it, because both must carry
  // the same value; a situation without a time starts from 0.
  if (TLocation* location = situation->GetLocation(); location != nullptr) location->AdjustTimeToLocal(date);
  TLogEnclosure entry(name, key, object->GetLayerID(), date);
  LFile file;
  // The file follows from the date and the key, so a second entry for the same object in the same
  // minute arrives at the same file.
  TLogEnclosure::StaticGetFile(file, 1, date, key);
  if (file.IsPathEmpty()) return;
  // For a new file the record goes into the database first, then the file is written, and then the
  // entry is opened, so that there is something on disk to open.
  if (!file.FileOrFolderExists()) {
    AddEnclosureToDatabase(&entry);
    // If no value list comes back, the file is not written, but the entry is opened all the same.
    std::unique_ptr<TValueList> list(TLogView::CreateNewLogValueList(&entry, scene, object));
    if (list) TLogView::WriteEntryFile(*list, file);
    entry.OpenEnclosure(object);
    return;
  }
  const SInt32 answer = UAskUser::AskUser(
      kCautionAlert, kEnclosureStrings, LStr255(kEnclosureStrings, kSameMinuteMessage),
      LStr255(kEnclosureStrings, kSameMinuteExplanation), kOpenExistingButton, UAskUser::kStandardButton,
      UAskUser::kNoButton, nullptr);
  // The existing entry is reached through the new one, which has the same date and key; no second
  // record is added, and another answer leaves everything as it was.
  if (answer == kOpenExistingButton) entry.OpenEnclosure(object);
}

// A scene without a situation or a location answers no, and so does a place on another body or one
// at an elevation of exactly 1000, since the limit itself is excluded.
bool TDudiPlugin::RemoteTelescopeAvailable(TScene* scene) {
  TSituation* situation = SituationOf(scene);
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // The request page opens in the browser: without the internet object (a render machine)
  // there is no way to it.
  return gInternetConnection != nullptr && location != nullptr && location->IsEarth() &&
         location->GetElevation() < 1000.0;
}
