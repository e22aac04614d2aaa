/*
 * Offers two commands on a favourites row, trash and reveal, worded by whether the row is a
 * container. BuildPopup fills the menu with the command numbers that DoPopup later carries out.
 * Deleting is handed back to the row as a notification, while revealing opens a folder as a file
 * address through the internet connection.
 */
#include "observing/favourites/TGoItemPopup.h"

#include <string>

#include "framework/LMenu.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoItem.h"
#include "platform/TextUtils.h"
#include "internet/UNetscape.h"

namespace {

// The menu's texts: string list 10282 (items 5 and 7 for a file, 6 and 8 for a folder).
constexpr SInt16 kFavouritesStrings = 10282;
constexpr SInt16 kTrashFileItem = 5, kTrashFolderItem = 6, kRevealFileItem = 7, kRevealFolderItem = 8;

// Gives false without a path or when the address exceeds 255 bytes, the most an LStr255 holds; the
// prefix takes 7, which leaves 248 for the converted path. The caller must check
// gInternetConnection first.
bool OpenFolder(const LFile& folder) {
  const std::string* path = folder.GetPathPtr();
  if (path == nullptr || path->empty()) return false;
  const std::string address = "file://" + UTF8ToMacRoman(*path);
  if (address.size() > 255) return false;
  return gInternetConnection->EncodeAndOpenURL(LStr255(address.data(), UInt8(address.size())));
}

}  // namespace

TGoItemPopup::TGoItemPopup(TGoItem* row) : TPopupHelper(kMenuID, true, nullptr), fRow(row) {}

TGoItemPopup::~TGoItemPopup() = default;

void TGoItemPopup::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fRow == nullptr) return;
  const bool folder = fRow->IsContainer();
  menu->InsertCommand(LStr255(kFavouritesStrings, folder ? kTrashFolderItem : kTrashFileItem), kDeleteCommand,
                      menu->CountItems());
  menu->InsertCommand(LStr255(kFavouritesStrings, folder ? kRevealFolderItem : kRevealFileItem), kRevealCommand,
                      menu->CountItems());
}

bool TGoItemPopup::DoPopup(SInt32 command) {
  if (fRow == nullptr) return false;
  switch (command) {
    case kDeleteCommand:
      // The row may be removed during this call, so fRow must not be used afterwards.
      fRow->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
      return true;
    case kRevealCommand: {
      if (gInternetConnection == nullptr) return true;
      // A folder row opens itself, any other row its parent's folder, and a row without such a
      // parent the favourites folder.
      if (fRow->IsContainer() && fRow->GetFile().RepresentsFolder()) {
        OpenFolder(fRow->GetFile());
        return true;
      }
      auto* parent = dynamic_cast<TGoItem*>(fRow->GetParent());
      if (parent != nullptr && parent->GetFile().RepresentsFolder()) {
        OpenFolder(parent->GetFile());
        return true;
      }
      LFile favourites;
      if (TGoFileBrowser::GetFavouritesFolder(favourites, false)) OpenFolder(favourites);
      return true;
    }
    default:
      return false;
  }
}
