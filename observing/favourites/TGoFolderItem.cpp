/*
 * Runs a favourites sub-folder as an outline row whose contents are listed only when needed. Most
 * of the work hangs on notifications: insertion restores the stored open state, opening fills the
 * row if it has no children, and removal saves the order of the children. Deleting goes through
 * the user's consent and the trash before the row itself is removed, which in turn brings the
 * removal notification.
 */
#include "observing/favourites/TGoFolderItem.h"

#include <string>

#include "foundation/files/MacFileHelper.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/favourites/TDelayedFileOpener.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoItemPopup.h"
#include "render/TUITexture.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserServices.h"

namespace {

// The preferences key of a folder's open state: string list 10167, item 50, then the name.
constexpr SInt16 kPreferenceKeys = 10167, kFolderOpenKeyItem = 50;
constexpr SInt16 kPictureNames = 10174, kFolderIconItem = 46;
// The question before deleting: string list 10030, items 73 to 75.
constexpr SInt16 kAlertStrings = 10030, kDeleteFolderItem = 73, kDeleteFolderExplanationItem = 74,
                 kDeleteFolderButtonItem = 75;
constexpr SInt16 kFavouritesStrings = 10282, kTrashFailedItem = 14, kTrashRefusedItem = 15;

// The key is built from the display name alone, not the path. Two folders shown as "Planets" in
// different places therefore share one open state, and a renamed folder starts under a new key.
LStr255 OpenKey(const LStr255& name) {
  LStr255 key(kPreferenceKeys, kFolderOpenKeyItem);
  key.Append(name);
  return key;
}

}  // namespace

TUITexture TGoFolderItem::sFolderIconPicture;

TGoFolderItem::TGoFolderItem(const LFile& folder) : TGoItem(folder) {}

TGoFolderItem::~TGoFolderItem() = default;

TUITexture* TGoFolderItem::GetIconTexture() {
  // The picture is shared by all folder rows and loading is tried once. If that fails, later calls
  // return null without going to the resources again.
  static bool tried = false;
  if (!tried) {
    tried = true;
    sFolderIconPicture.Load(LStr255(kPictureNames, kFolderIconItem));
  }
  return sFolderIconPicture.IsLoaded() ? &sFolderIconPicture : nullptr;
}

void TGoFolderItem::AddChildren(const LFile& folder) {
  // Without a favourites browser there is nothing to fill, and the row stays empty.
  if (auto* browser = GetGoBrowser()) browser->FillLevel(this, folder);
}

void TGoFolderItem::RememberOpen(bool open) const {
  if (TValueList* preferences = TDataBrowserServices::Get().GetPreferences())
    preferences->SetBoolean(OpenKey(fName), open, false);
}

void TGoFolderItem::DoRightClickItem(Point localPoint, UInt16) {
  if (fDataBrowser == nullptr) return;
  TGoItemPopup popup(this);
  popup.ShowAndTrack(fDataBrowser, localPoint);
}

void TGoFolderItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyDoubleClicked:
      SetContainerOpen(!IsExpanded());
      return;
    case kNotifyInserted: {
      TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
      unsigned char open = false;
      // With no stored value the row is left in the state it was inserted in.
      if (preferences != nullptr && preferences->GetBoolean(OpenKey(fName), open)) SetContainerOpen(open != 0);
      return;
    }
    case kNotifyOpened:
      RememberOpen(true);
      // Children already listed are kept, so closing and reopening does not add them twice. A
      // folder that gave no rows is read again at the next opening.
      if (GetNumberOfChildren() == 0) AddChildren(fFile);
      return;
    case kNotifyClosed:
      RememberOpen(false);
      return;
    case kNotifySelected:
      TDelayedFileOpener::Cancel();
      return;
    case kNotifyDeleteKey:
      DeleteFolder();
      return;
    case kNotifyRemoved:
      // The folder keeps the order its rows were left in.
      if (GetNumberOfChildren() > 0) {
        // This has to come before the base call, while the child rows still exist to be written. A
        // failure to write is swallowed because losing the order must not stop the removal.
        try {
          TGoFileBrowser::WriteGoOrderFile(fFile, GetChildren());
        } catch (...) {
        }
      }
      TGoItem::HandleNotification(notification);
      return;
    default:
      // The removal goes on to the base, which removes the child rows and frees the row.
      TGoItem::HandleNotification(notification);
      return;
  }
}

void TGoFolderItem::DeleteFolder() {
  LStr255 message(kAlertStrings, kDeleteFolderItem), explanation(kAlertStrings, kDeleteFolderExplanationItem);
  message.ReplaceArg(1, fName);
  explanation.ReplaceArg(1, fName);
  // Any answer other than OK leaves both the folder and the row alone.
  if (Ask(kAlertStrings, message, explanation, kDeleteFolderButtonItem, UModalDialogs::kDefaultText,
          UModalDialogs::kNoButton) != UModalDialogs::kAnswerOK)
    return;
  // The desktop's trash, from where the user can take it back; the row goes only after.
  const std::string* path = fFile.GetPathPtr();
  // A folder without a path is reported in the same way as one the trash refuses.
  if (path == nullptr || !MoveItemsAtPathToTrash(*path)) {
    ReportFailure(kTrashFailedItem, LStr255(kFavouritesStrings, kTrashRefusedItem));
    return;
  }
  // This stays the last statement, because removal ends with the row being freed and no member may
  // be used afterwards.
  if (fDataBrowser != nullptr) fDataBrowser->RemoveItem(this);
}
