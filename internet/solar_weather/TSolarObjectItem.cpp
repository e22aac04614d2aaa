#include "internet/solar_weather/TSolarObjectItem.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "document/UOptions.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "foundation/strings/LStringBytes.h"
#include "internet/TSolarWeatherList.h"
#include "internet/UNetscape.h"
#include "internet/USolarWeatherAddresses.h"
#include "internet/solar_weather/TImagePopupHelper.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "internet/solar_weather/USolarSlideCommands.h"
#include "location/TPlanetLocation.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "platform/TextUtils.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "scene/TScene.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserWell.h"

namespace fs = std::filesystem;

namespace {

enum : SInt16 {
  kDownloadingItem = 5,
  kCannotDownloadTitle = 10,
  kCannotDownloadMessage = 11,
  kQueueFullTitle = 12,
  kQueueFullMessage = 13,
  kDownloadFailedTitle = 14,
  kDownloadFailedMessage = 15,
  kPlaceQuestionTitle = 18,
  kPlaceQuestionMessage = 19,
  kSendPlaceButton = 20,
  kKeepPlaceButton = 21,
};

// The info button of a row with a description: 12 wide and 13 high near the cell's top left,
// the selection rows' info picture (string list 10174 item 5) as a textured button.
constexpr float kInfoButtonWidth = 12.0f, kInfoButtonHeight = 13.0f, kInfoButtonInset = 3.0f;
constexpr SInt16 kPictureNames = 10174, kInfoButtonItem = 5, kInfoButtonKind = 258;
// The description's line starts at x 25; its row is 27 pixels and four cell insets taller
// than the name line and the text together.
constexpr float kDescriptionLeft = 25.0f;
constexpr SInt16 kDescriptionExtra = 27;

// The image rows alive: a download's completion finds its row only while it exists.
std::set<const TSolarObjectItem*>& LiveRows() {
  static std::set<const TSolarObjectItem*> rows;
  return rows;
}

bool AskToSendPlace() {
  const SInt32 answer = UModalDialogs::AskUser(2, TSolarObjectItem::kPanelStrings,
                                               LStr255(TSolarObjectItem::kPanelStrings, kPlaceQuestionTitle),
                                               LStr255(TSolarObjectItem::kPanelStrings, kPlaceQuestionMessage),
                                               kSendPlaceButton, kKeepPlaceButton, UModalDialogs::kNoButton, nullptr);
  return answer == UModalDialogs::kAnswerOK || answer == kSendPlaceButton;
}

void ShowSheet(LWindow* window, const LStr255& title, const LStr255& message) {
  if (window != nullptr)
    UModalDialogs::AskUserSheet(TSolarObjectItem::kPanelStrings, title, message, UModalDialogs::kDefaultText,
                                UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr, window);
  else
    UModalDialogs::AskUser(1, TSolarObjectItem::kPanelStrings, title, message, UModalDialogs::kDefaultText,
                           UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
}

// Mac Roman bytes as UTF-16, every byte one unit.
std::u16string ToUnicode(const std::string& macRoman) {
  std::u16string text;
  text.reserve(macRoman.size());
  for (unsigned char c : macRoman) text.push_back(char16_t(MacRomanToUnicode(c)));
  return text;
}

LWindow* WindowOf(TDataBrowser* browser) {
  for (LView* view = browser; view != nullptr; view = view->GetSuperView())
    if (auto* window = dynamic_cast<LWindow*>(view)) return window;
  return nullptr;
}

}  // namespace

void TSolarObjectItem::PictureDisposer::operator()(Picture** picture) const { UPicture::DisposePicture(picture); }

TSolarObjectItem::TSolarObjectItem(const TSolarWeatherEntry& entry)
    : TSolarItem(entry.fID, entry.fName, false),
      fSourceLine(entry.fSource),
      fImageAddress(entry.fImageAddress),
      fInformationAddress(entry.fInformation),
      fExtension(USolarWeatherAddresses::ImageExtension(ToStdString(entry.fImageAddress))),
      fDescription(ToUnicode(entry.fDescription)) {
  LiveRows().insert(this);
}

TSolarObjectItem::~TSolarObjectItem() {
  LiveRows().erase(this);
  TImageViewerWindow::ForgetRow(this);
}

void TSolarObjectItem::GetName(LStr255& outName) const {
  if (fDownloading == 0) {
    outName = fName;
    return;
  }
  LStr255 text(kPanelStrings, kDownloadingItem);
  std::string bytes = ToStdString(text);
  const std::size_t at = bytes.find("@1");
  if (at != std::string::npos) bytes.replace(at, 2, ToStdString(fName));
  outName = LStr255(bytes.data(), UInt8(std::min<std::size_t>(bytes.size(), 255)));
}

std::string TSolarObjectItem::GetImageFileName() const {
  return USolarWeatherAddresses::ImageFileName(fRowID, fExtension);
}

LStr255 TSolarObjectItem::GetSlideName() const {
  LStr255 name(kFolderStrings, kFolderItem);
  name.Append("/");
  const std::string file = GetImageFileName();
  name.Append(file.data(), UInt8(std::min<std::size_t>(file.size(), 255)));
  return name;
}

bool TSolarObjectItem::MayUsePlace() {
  if (sPlaceAnswer == kPlaceNotAsked) {
    const bool allowed = sPlaceQuestion != nullptr ? sPlaceQuestion() : AskToSendPlace();
    sPlaceAnswer = allowed ? kPlaceAllowed : kPlaceRefused;
  }
  return sPlaceAnswer == kPlaceAllowed;
}

void TSolarObjectItem::GetImageURLForDownload(LStr255& outAddress) {
  const LStr255 longitudeKey(TSolarWeatherList::kKeyStrings, TSolarWeatherList::kLongitudePlaceholder);
  const LStr255 latitudeKey(TSolarWeatherList::kKeyStrings, TSolarWeatherList::kLatitudePlaceholder);
  const LStr255 idKey(TSolarWeatherList::kKeyStrings, TSolarWeatherList::kIDPlaceholder);
  const LStr255 defaultAddress(kAddressStrings, kDefaultAddressItem);
  const LStr255& address = fImageAddress.Length() > 0 ? fImageAddress : defaultAddress;
  double longitude = USolarWeatherAddresses::kNoPlaceLongitude;
  double latitude = USolarWeatherAddresses::kNoPlaceLatitude;
  // The user is asked only when the address would carry the place.
  if (USolarWeatherAddresses::NeedsPlace(address, longitudeKey, latitudeKey) && MayUsePlace()) {
    double east = 0.0, north = 0.0;
    bool known = false;
    if (sPlaceSource != nullptr) {
      known = sPlaceSource(east, north);
    } else if (const TPlanetLocation* home = TPlanetLocation::GetHomeLocation()) {
      east = home->GetLongitude();
      north = home->GetLatitude();
      known = true;
    }
    if (known) USolarWeatherAddresses::PlaceForAddresses(east, north, longitude, latitude);
  }
  USolarWeatherAddresses::FillImageAddress(fImageAddress, defaultAddress, fRowID, longitude, latitude, longitudeKey,
                                           latitudeKey, idKey, outAddress);
}

bool TSolarObjectItem::GetDestinationPathForFile(char* buffer, long size) {
  if (buffer == nullptr || size <= 0) return false;
  buffer[0] = 0;
  if (fImageFile.IsPathEmpty() || !fImageFile.FileOrFolderExists()) {
    // Only the folder is made now: the image file appears when a download has arrived whole
    // (the exchange makes it), so a failed first download leaves no empty image behind.
    LFile folder;
    if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kFolderStrings, kFolderItem, true, folder)) return false;
    const std::string name = GetImageFileName();
    UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kFolderStrings, kFolderItem),
                          LStr255(name.data(), UInt8(std::min<std::size_t>(name.size(), 255))), fImageFile, false);
  }
  if (fImageFile.IsPathEmpty()) return false;
  LFile temporary;
  if (!fImageFile.CreateTempFile(temporary)) return false;
  std::string path;
  if (!temporary.GetFileSystemPath(path) || long(path.size()) >= size) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

void TSolarObjectItem::Alert(SInt16 titleItem, SInt16 messageItem, bool nameInTitle) const {
  LStr255 title(kPanelStrings, titleItem);
  if (nameInTitle) {
    std::string bytes = ToStdString(title);
    const std::size_t at = bytes.find("@1");
    if (at != std::string::npos) bytes.replace(at, 2, ToStdString(fName));
    title = LStr255(bytes.data(), UInt8(std::min<std::size_t>(bytes.size(), 255)));
  }
  const LStr255 message(kPanelStrings, messageItem);
  LWindow* window = fDataBrowser != nullptr ? WindowOf(fDataBrowser) : nullptr;
  if (sAlertProc != nullptr)
    sAlertProc(window, title, message);
  else
    ShowSheet(window, title, message);
}

bool TSolarObjectItem::AsyncDownloadImage() {
  if (fDownloading != 0) return false;  // one download of an image at a time
  UNetscape* internet = gInternetConnection;
  if (internet != nullptr) {
    if (internet->BackgroundDownLoadBusy()) {
      Alert(kQueueFullTitle, kQueueFullMessage, false);
      return false;
    }
    if (!internet->BackgroundDownloadingAppearsToBeWorking()) internet->GoOnline();
  }
  if (internet == nullptr || !internet->BackgroundDownloadingAppearsToBeWorking()) {
    Alert(kCannotDownloadTitle, kCannotDownloadMessage, false);
    return false;
  }
  LStr255 address;
  GetImageURLForDownload(address);
  char destination[1024];
  if (!GetDestinationPathForFile(destination, sizeof(destination))) {
    Alert(kCannotDownloadTitle, kCannotDownloadMessage, false);
    return false;
  }
  const std::string url = UNetscape::EncodeURL(address);
  // The flag is raised first: a download that cannot start calls back at once.
  fDownloading = 1;
  const bool queued = internet->URLAsyncDownLoadToFile(url.c_str(), destination, &FileDownloadComplete, this);
  if (!queued && LiveRows().count(this) != 0) fDownloading = 0;
  return queued;
}

void TSolarObjectItem::FileDownloadComplete(long status, void* data) {
  auto* row = static_cast<TSolarObjectItem*>(data);
  if (row == nullptr || LiveRows().count(row) == 0) return;  // the row went while it downloaded
  row->fDownloading = 0;
  if (status == UNetscape::kDownloadWritten) {
    if (row->SwapBackupAndOriginal() == noErr) {
      row->GetItemPictureFile();
      TImageViewerWindow::ReloadWindowsShowing(row->GetRowID(), row->GetImageFile());
    }
  } else {
    row->Alert(kDownloadFailedTitle, kDownloadFailedMessage, true);
  }
  row->RemoveEmptyTemporaryFile();
  row->RefreshAfterDownload();
}

void TSolarObjectItem::RemoveEmptyTemporaryFile() {
  // The temporary file beside the image holds the image before the last download (its
  // backup). One that holds nothing was only made for a download that failed, or came
  // from a first download's exchange with no image: it goes.
  std::string path;
  if (fImageFile.IsPathEmpty() || !fImageFile.GetFileSystemPath(path)) return;
  path += LFile::GetTempExtension();
  std::error_code error;
  if (fs::is_regular_file(fs::symlink_status(path, error)) && fs::file_size(path, error) == 0 && !error)
    fs::remove(path, error);
}

void TSolarObjectItem::RefreshAfterDownload() {
  TSolarBrowser* browser = GetSolarBrowser();
  if (browser == nullptr) return;
  browser->Refresh();
  if (TSolarWeatherPanel* panel = browser->GetParentPanel()) {
    panel->RefreshPanes();
    panel->UpdateButtons();
  }
}

OSErr TSolarObjectItem::SwapBackupAndOriginal() {
  if (fImageFile.IsPathEmpty()) return fnfErr;
  LFile temporary;
  if (!fImageFile.CreateTempFile(temporary)) return fnfErr;
  return UFileUtilities::ExchangeFiles(fImageFile, temporary) == noErr ? noErr : fnfErr;
}

bool TSolarObjectItem::GetItemPictureFile() {
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kFolderStrings, kFolderItem, false, folder)) return false;
  const std::string name = GetImageFileName();
  LFile file;
  if (UOptions::GetLFileUnderFolder(folder, LStr255(name.data(), UInt8(std::min<std::size_t>(name.size(), 255))),
                                    file) != noErr)
    return false;
  Picture** picture = nullptr;
  try {
    picture = UFileUtilities::MakePictHandleFromFile(file);
  } catch (const LException&) {
    return false;
  }
  if (picture == nullptr) return false;
  fImageFile = file;
  fPicture.reset(picture);
  UFileUtilities::GetFileModificationDate(file, fModificationDate);
  return true;
}

void TSolarObjectItem::ShowImageAsSlideInSky() {
  TSolarBrowser* browser = GetSolarBrowser();
  if (browser == nullptr) return;
  TPolar position;
  browser->TakeSlidePosition(this, position);
  const TProduct* edition = TProduct::GetProduct(false);
  const bool spherical = edition != nullptr && edition->HasSphericalScreen();
  std::unique_ptr<TValueList> command =
      USolarSlideCommands::ShowCommand(GetSlideName(), spherical, position.phi, position.theta);
  TSolarWeatherPanel* panel = browser->GetParentPanel();
  if (panel != nullptr && panel->GetScene() != nullptr) panel->GetScene()->HandleSlideCommand(command.get());
}

void TSolarObjectItem::RemoveImageSlideFromSky() {
  TSolarBrowser* browser = GetSolarBrowser();
  if (browser == nullptr) return;
  std::unique_ptr<TValueList> command = USolarSlideCommands::RemoveCommand(GetSlideName());
  TSolarWeatherPanel* panel = browser->GetParentPanel();
  if (panel != nullptr && panel->GetScene() != nullptr) panel->GetScene()->HandleSlideCommand(command.get());
  browser->FreeSlidePosition(this);
}

void TSolarObjectItem::ToggleDescription() {
  fDescriptionShown = fDescriptionShown != 0 ? 0 : 1;
  if (fDataBrowser != nullptr) {
    fDataBrowser->AdjustImageSize(false);
    fDataBrowser->Refresh();
  }
}

bool TSolarObjectItem::UsesColumn(DataBrowserPropertyID column) const {
  if (column == kInfoColumn) return HasTextDescription();
  return TSolarItem::UsesColumn(column);
}

void TSolarObjectItem::DoRightClickItem(Point localPoint, UInt16) {
  if (fDataBrowser == nullptr) return;
  fDataBrowser->SelectItem(this);
  TImagePopupHelper::PopUpFor(this, fDataBrowser, localPoint);
}

void TSolarObjectItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  const bool active = fDataBrowser == nullptr || (fDataBrowser->IsActive() && fDataBrowser->IsEnabled());
  if (column == kInfoColumn) {
    if (!HasTextDescription()) return;
    // The info button of the selection rows, pressed while the description shows.
    static TUITexture sInfoPicture;
    const Rect button{SInt16(rect.top + kInfoButtonInset), SInt16(rect.left + kInfoButtonInset),
                      SInt16(rect.top + kInfoButtonInset + kInfoButtonHeight),
                      SInt16(rect.left + kInfoButtonInset + kInfoButtonWidth)};
    TOstrelGDI::DrawTexturedButton(&sInfoPicture, LStr255(kPictureNames, kInfoButtonItem), &button, kInfoButtonKind,
                                   active ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive,
                                   fDescriptionShown != 0 ? TOstrelGDI::kThemeButtonOn : 0, SInt16(kInfoButtonWidth));
    return;
  }
  if (column != kEntireRow || fDescriptionShown == 0 || !HasTextDescription() || fDataBrowser == nullptr) return;
  // The description in a well under the name line, as wide as the room left of the info
  // column allows.
  FRect text, well;
  SInt16 height = 0;
  UDataBrowserWell::MeasureWellDimensions(DescriptionUnits(), UInt32(fDescription.size()), NameLine(rect.top), text,
                                          well, height);
  UDataBrowserWell::DrawWellAndText(DescriptionUnits(), UInt32(fDescription.size()), text, well,
                                    active ? UThemeDrawing::kThemeStateActive : UThemeDrawing::kThemeStateInactive);
}

FRect TSolarObjectItem::NameLine(float top) const {
  SInt32 right = 0;
  if (fDataBrowser != nullptr) {
    SDimension16 size;
    fDataBrowser->GetFrameSize(size);
    right = size.width - fDataBrowser->fCellMarginH;
    if (const TColumnInfo* info = fDataBrowser->FindColumn(kInfoColumn); info != nullptr && info->fVisible)
      right -= info->GetCurrentWidth();
  }
  const float rowHeight = fDataBrowser != nullptr ? float(fDataBrowser->fRowHeight) : 18.0f;
  return FRect(top, kDescriptionLeft, top + rowHeight, std::max(kDescriptionLeft + 1.0f, float(right)));
}

SInt32 TSolarObjectItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                        UInt16 modifiers) {
  if (column == kInfoColumn && HasTextDescription()) {
    ToggleDescription();
    return kHandledByRow;
  }
  return TSolarItem::TrackingResult(column, textRect, point, modifiers);
}

SInt16 TSolarObjectItem::GetLineHeight(const FRect&) {
  const SInt16 normal = fDataBrowser != nullptr ? fDataBrowser->fRowHeight : SInt16(18);
  if (fDescriptionShown == 0 || !HasTextDescription()) return normal;
  // Measured again only when the room for the text changes.
  const FRect line = NameLine(0.0f);
  const SInt16 width = SInt16(line.right - line.left);
  if (width != fDescriptionWidth) {
    FRect text, well;
    SInt16 height = 0;
    UDataBrowserWell::MeasureWellDimensions(DescriptionUnits(), UInt32(fDescription.size()), line, text, well,
                                            height);
    fDescriptionHeight = UInt16(std::max<float>(0.0f, text.bottom - text.top));
    fDescriptionWidth = width;
  }
  const SInt16 insets = fDataBrowser != nullptr ? SInt16(4 * fDataBrowser->fCellMarginV) : SInt16(0);
  return SInt16(normal + fDescriptionHeight + kDescriptionExtra + insets);
}

void TSolarObjectItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
      if (!HasPicture()) GetItemPictureFile();
      if (TSolarWeatherPanel* panel = GetPanel()) {
        panel->UpdateButtons();
        panel->RefreshPanes();
      }
      TDataBrowserItem::HandleNotification(notification);
      return;
    case kNotifyDoubleClicked:
      AsyncDownloadImage();
      if (TSolarWeatherPanel* panel = GetPanel()) panel->RefreshPanes();
      TDataBrowserItem::HandleNotification(notification);
      return;
    default:
      TSolarItem::HandleNotification(notification);
      return;
  }
}
