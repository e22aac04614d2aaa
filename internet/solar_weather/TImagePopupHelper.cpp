/*
 * Offers and carries out the commands for one image row. PopUpFor creates a helper, tracks the
 * menu and deletes the helper again; BuildPopup picks the commands that suit the row, and DoPopup
 * passes the chosen one to the row, its panel, the viewer window or the web connection. Row and
 * pane are held as bare pointers, so both must stay alive while the menu is up.
 */
#include "internet/solar_weather/TImagePopupHelper.h"

#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "internet/UNetscape.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "side_panels/TQTImageView.h"

namespace {

LStr255 MenuText(SInt16 item) {
  LStr255 text(TImagePopupHelper::kMenuStrings, item);
  UStrings::AddMenuIndentToString(text);
  return text;
}

}  // namespace

TImagePopupHelper::TImagePopupHelper(TSolarObjectItem* row, LPane* pane)
    : TPopupHelper(kMenuID, false, nullptr), fItem(row), fPane(pane) {}

void TImagePopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fItem == nullptr) return;
  const bool picture = fItem->HasPicture();
  // The pane's type decides this: over an image view of this class the command to open the picture
  // large is left out.
  const bool inViewer = dynamic_cast<TQTImageView*>(fPane) != nullptr;
  // The present item count as position puts each command at the end, so the order of these calls
  // is the order in the menu.
  if (picture) menu->InsertCommand(MenuText(1), kSaveCopy, menu->CountItems());
  if (picture && !inViewer) menu->InsertCommand(MenuText(2), kOpenLarge, menu->CountItems());
  menu->InsertCommand(MenuText(3), kDownloadAgain, menu->CountItems());
  if (fItem->GetInformationAddress().Length() > 0) menu->InsertCommand(MenuText(4), kInformationPage, menu->CountItems());
  const TProduct* edition = TProduct::GetProduct(false);
  TSolarWeatherPanel* panel = fItem->GetPanel();
  // The panel may be null, so it is tested before it is asked. Both slide commands appear
  // together, whether or not a slide is showing.
  if (edition != nullptr && edition->GetIsADriftmarkProduct() && picture && panel != nullptr &&
      panel->CanShowImagesAsSlides()) {
    menu->InsertSeparator(menu->CountItems());
    menu->InsertCommand(MenuText(5), kShowSlide, menu->CountItems());
    menu->InsertCommand(MenuText(6), kRemoveSlide, menu->CountItems());
  }
}

bool TImagePopupHelper::DoPopup(SInt32 command) {
  // The base class gets the command first, and its answer is not used; this method answers true
  // even for a command it does not know.
  TPopupHelper::DoPopup(command);
  if (fItem == nullptr) return true;
  switch (command) {
    case kSaveCopy:
      SaveCopy();
      break;
    case kOpenLarge:
      TImageViewerWindow::ShowImageWindow(fItem);
      break;
    case kDownloadAgain:
      fItem->AsyncDownloadImage();
      // The panel is refreshed as soon as the download call returns, whatever that call has
      // achieved by then.
      if (TSolarWeatherPanel* panel = fItem->GetPanel()) panel->RefreshPanes();
      break;
    case kInformationPage:
      if (gInternetConnection != nullptr) gInternetConnection->EncodeAndOpenURL(fItem->GetInformationAddress());
      break;
    case kShowSlide:
      fItem->ShowImageAsSlideInSky();
      if (TSolarWeatherPanel* panel = fItem->GetPanel()) panel->UpdateButtons();
      break;
    case kRemoveSlide:
      fItem->RemoveImageSlideFromSky();
      if (TSolarWeatherPanel* panel = fItem->GetPanel()) panel->UpdateButtons();
      break;
    default:
      break;
  }
  return true;
}

void TImagePopupHelper::SaveCopy() {
  LFile image = fItem->GetImageFile();
  if (image.IsPathEmpty()) return;
  // The proposed name: the file's, its row ID replaced by the row's name.
  std::string name = ToStdString(image.GetFileName());
  const std::string id = std::to_string(fItem->GetRowID());
  LStr255 display;
  fItem->GetItemNameForDisplay(display);
  // With row ID 12 and the display name "Sun", "12.jpg" becomes "Sun.jpg". Only the first match is
  // replaced, and a file name without the ID is proposed unchanged.
  if (const std::size_t at = name.find(id); at != std::string::npos) name.replace(at, id.size(), ToStdString(display));
  TFileDialog dialog;
  LFile chosen;
  LStr255 chosenName;
  // The length of an LStr255 is passed as one byte, so a longer name is cut to 255 bytes. When the
  // dialog answers false, nothing is copied.
  if (!dialog.GetFileToSave(chosen, chosenName, LStr255(name.data(), UInt8(name.size() > 255 ? 255 : name.size())),
                            nullptr))
    return;
  UFileUtilities::DuplicateFile(image, chosen);
}

void TImagePopupHelper::PopUpFor(TSolarObjectItem* row, LPane* pane, Point where) {
  if (row == nullptr || pane == nullptr) return;
  auto* helper = new TImagePopupHelper(row, pane);
  // The helper is deleted right after this call, so the choice has to be dealt with before
  // ShowAndTrack returns.
  helper->ShowAndTrack(pane, where);
  delete helper;
}
