#include "document_dialogs/TGoMenu.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TGoComparator.h"
#include "document/TOptions.h"
#include "document/TOptionsAction.h"
#include "document/TSituation.h"
#include "document/TUberAction.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "platform/LException.h"
#include "render/LWindow.h"

TGoMenu* gGoMenu = nullptr;

SInt16 TGoMenu::sLastGoMenuID = 185;
SInt32 TGoMenu::sLastGoCommand = kFirstGoCommand;
SInt16 TGoMenu::sLastPermanentMenuItemIndex = -1;

namespace {

constexpr SInt16 kFirstGoMenuID = 185;
constexpr OSType kGoDocumentType = 'xDOC';
constexpr OSType kGoOptionFileType = 'xOPT';
// The stored-views folder (5001/5); a folder's description file: its base name (10203/4)
// with the extension of 5001/2; the key suffixes of an item's order (10203/2) and title
// (10203/3) in it; the translation context of the titles (10093/19).
constexpr SInt16 kGoFolderStrings = 5001;
constexpr SInt16 kStoredViewsFolderItem = 5;
constexpr SInt16 kDescriptionExtensionItem = 2;
constexpr SInt16 kGoDescriptionStrings = 10203;
constexpr SInt16 kOrderSuffixItem = 2;
constexpr SInt16 kTitleSuffixItem = 3;
constexpr SInt16 kDescriptionNameItem = 4;
constexpr SInt16 kGoTranslationContextStrings = 10093;
constexpr SInt16 kGoStoredViewContextItem = 19;
// Undo texts (list 11000): a stored view shown, stored options applied.
constexpr SInt16 kStoredViewUndoItem = 58;
constexpr SInt16 kStoredOptionsUndoItem = 49;
// Entries without an order in the description file come after those with one.
constexpr SInt32 kUndescribedOrder = 900000;
constexpr SInt32 kGoSnapshotBytes = 2000;
constexpr SInt32 kOlderStreamVersion = 33;

// One menu entry while a menu is built.
struct TGoMenuOrderingItem {
  SInt32 fOrder = 0;
  SInt32 fCommand = 0;
  LStr255 fTitle;
  UInt8 fIsFolder = false;
  LFile fFile;
  LMenu* fSubmenu = nullptr;  // folders only; owned until it is hung under its item
};

bool IsSeparatorTitle(const LStr255& title) { return title.Length() == 1 && title[1] == '-'; }

// The number at the front of the text: leading blanks and a sign allowed, anything after
// the digits ignored; no digits give 0.
long LeadingNumber(const LStr255& text) {
  std::string s(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
  const long value = std::strtol(s.c_str(), nullptr, 10);
  return value;
}

}  // namespace

TGoMenu::TGoMenu() = default;

TGoMenu::~TGoMenu() = default;

void TGoMenu::BuildGoMenu() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  LMenu* menu = bar != nullptr && MENU_Go != 0 ? bar->FetchMenu(MENU_Go) : nullptr;
  if (menu == nullptr) return;
  LFile folder;
  if (!UOptions::GetUserNamedFolder(kGoFolderStrings, kStoredViewsFolderItem, false, folder))
    return;
  RemoveDynamicGoMenuItems(menu);
  DoBuildGoMenu(menu, folder);
  bar->InvalMenuBar();
}

void TGoMenu::RemoveDynamicGoMenuItems(LMenu* menu) {
  if (menu == nullptr) return;
  if (sLastPermanentMenuItemIndex < 0) sLastPermanentMenuItemIndex = menu->CountItems();
  if (menu->CountItems() <= sLastPermanentMenuItemIndex) return;
  while (menu->CountItems() > sLastPermanentMenuItemIndex) menu->RemoveItem(menu->CountItems());
  sLastGoMenuID = kFirstGoMenuID;
  sLastGoCommand = kFirstGoCommand;
}

void TGoMenu::DeconstructName(LStr255& ioName, LStr255& outExtra, long& outOrder) {
  outOrder = 2147483647L;
  if (const UInt8 underscore = ioName.Find('_'); underscore > 0) {
    outOrder = LeadingNumber(ioName(1, UInt8(underscore - 1)));
    ioName = ioName(UInt8(underscore + 1), UInt8(ioName.Length() - underscore));
  }
  outExtra = LStr255();
  if (const UInt8 parenthesis = ioName.Find('('); parenthesis > 0) {
    outExtra = ioName(UInt8(parenthesis + 1), UInt8(ioName.Length() - parenthesis));
    ioName = ioName(1, UInt8(parenthesis - 1));
  }
}

void TGoMenu::DoBuildGoMenu(LMenu* menu, const LFile& folder) {
  if (menu == nullptr) return;
  UOptions::SetCustomFolder(folder);
  std::unique_ptr<TValueList> description;
  LFile descriptionFile;
  if (UOptions::CreateLocalizedLFile(TFolderModel::kCustomLocation, LStr255(), LStr255(kGoDescriptionStrings, kDescriptionNameItem),
                                     LStr255(kGoFolderStrings, kDescriptionExtensionItem), descriptionFile, false,
                                     false) == noErr) {
    // A description that cannot be read orders nothing: the folder is listed without it.
    try {
      description.reset(TValueList::File2ValueList(descriptionFile, true));
    } catch (const LException&) {
      description.reset();
    }
  }
  const LStr255 orderSuffix(kGoDescriptionStrings, kOrderSuffixItem);
  const LStr255 titleSuffix(kGoDescriptionStrings, kTitleSuffixItem);
  const LStr255 context(kGoTranslationContextStrings, kGoStoredViewContextItem);

  std::vector<LFile> children;
  folder.GetChildren(children);
  // The listing in name order, as the file manager shows it: the file system's own order
  // differs from one machine to the next.
  std::sort(children.begin(), children.end(), [](const LFile& a, const LFile& b) {
    std::string one, two;
    a.GetFileName(one);
    b.GetFileName(two);
    return one < two;
  });
  std::vector<TGoMenuOrderingItem> entries;
  for (const LFile& child : children) {
    if (child.IsHidden()) continue;
    LStr255 title;
    if (!child.GetPrettyFileName(title)) continue;
    LStr255 extra;
    long ignoredOrder = 0;
    DeconstructName(title, extra, ignoredOrder);
    // "Orion (winter)" is titled "Orion", without the blank before the parenthesis.
    title.StripTrailingSpaces();
    if (title.Length() == 0 || IsSeparatorTitle(title)) continue;

    TGoMenuOrderingItem entry;
    entry.fOrder = kUndescribedOrder;
    if (description) {
      const LStr255 fileName = child.GetFileName(false);
      LStr255 key(fileName);
      key.Append(orderSuffix);
      SInt32 order = 0;
      if (description->GetInt32(key, order)) entry.fOrder = order;
      key = fileName;
      key.Append(titleSuffix);
      LStr255 describedTitle;
      if (description->Get(key, describedTitle)) title = describedTitle;
    }
    if (gUniversalTranslator != nullptr) {
      LStr255 translated;
      if (gUniversalTranslator->TranslateName(context, title, translated)) title = translated;
    }
    entry.fTitle = title;
    entry.fFile = child;

    if (child.RepresentsFolder()) {
      entry.fIsFolder = true;
      entry.fSubmenu = new LMenu(sLastGoMenuID++, title);
      DoBuildGoMenu(entry.fSubmenu, child);
      entries.push_back(std::move(entry));
      continue;
    }
    const OSType type = child.GetFileType();
    if (type != kGoDocumentType && type != kGoOptionFileType) continue;
    // Commands past the Go range would be taken for other commands.
    if (sLastGoCommand > kLastGoCommand) continue;
    auto record = std::make_unique<TTranslationItem>();
    record->fCommand = sLastGoCommand++;
    record->fFile = child;
    record->fFileType = type;
    record->fTitle = title;
    entry.fCommand = record->fCommand;
    fRecords.push_back(std::move(record));
    entries.push_back(std::move(entry));
  }

  const TGoComparator& comparator = TGoComparator::sGoComparator;
  std::stable_sort(entries.begin(), entries.end(), [&](const TGoMenuOrderingItem& a, const TGoMenuOrderingItem& b) {
    return comparator.Compare(&a.fOrder, &b.fOrder, sizeof(SInt32), sizeof(SInt32)) < 0;
  });

  for (TGoMenuOrderingItem& entry : entries) {
    if (IsSeparatorTitle(entry.fTitle)) {
      menu->InsertSeparator(menu->CountItems());
      delete entry.fSubmenu;
      continue;
    }
    if (!entry.fIsFolder) {
      menu->InsertCommand(entry.fTitle, entry.fCommand, menu->CountItems());
      continue;
    }
    menu->InsertCommand(entry.fTitle, sLastGoCommand++, menu->CountItems());
    menu->SetItemSubmenu(menu->CountItems(), entry.fSubmenu);
  }
}

bool TGoMenu::HandleMenuItem(long command, TCorvantisDoc* document) {
  // Every build gives out its command numbers from the first one again while the records of
  // earlier builds stay: the newest record with the number is the item the menu shows now.
  // The oldest would be whatever file had that place before a rebuild (a file added to the
  // folder shifts every number after it), under its old title.
  auto found = std::find_if(fRecords.rbegin(), fRecords.rend(), [&](const auto& record) {
    return record->fCommand == command && (record->fFileType == kGoDocumentType || record->fFileType == kGoOptionFileType);
  });
  if (found == fRecords.rend() || document == nullptr) return false;
  const TTranslationItem& record = **found;
  TSituation* situation = document->GetSituation();
  if (situation == nullptr) return false;

  if (record.fFileType == kGoDocumentType) {
    auto snapshot = std::make_unique<TFastHandleStream>(kGoSnapshotBytes);
    document->WriteToOlderStream(*snapshot, kOlderStreamVersion);
    snapshot->SetMarker(0, streamFrom_Start);
    // A view that cannot be read has been reported; the window keeps what it showed.
    if (!document->BecomeFile(record.fFile, false, true, true)) return true;
    if (LWindow* window = document->GetWindow()) window->SetDescriptor(record.fTitle);
    situation->PostAction(new TUberAction(snapshot.release(), document, kRedoStrings, kStoredViewUndoItem, true));
    return true;
  }

  if (gOptions == nullptr) return true;
  gOptions->Situation2Scrap(situation);
  auto snapshot = std::make_unique<TFastHandleStream>(kGoSnapshotBytes);
  gOptions->Scrap2Stream(*snapshot, kOptionsUndoStreamVersion);
  snapshot->SetMarker(0, streamFrom_Start);
  // An unreadable file has been reported by the option manager: nothing changes.
  if (!gOptions->File2Scrap(record.fFile, true)) {
    gOptions->Situation2Scrap(situation);
    return true;
  }
  gOptions->DefaultFile2Scrap(UOptions::kAppearanceGroup);
  gOptions->Scrap2Situation(situation, 1);
  situation->PostAction(new TOptionsAction(snapshot.release(), situation, kRedoStrings, kStoredOptionsUndoItem, true));
  return true;
}
