#pragma once
// An image of the solar-weather tree: its address (with placeholders for the row ID and
// the observer's place), source line, information page and optional description, and its
// local copy in the data folder's solar-weather folder, named "<row ID>.<extension>".
//
// A download goes through the internet object's background queue into the temporary file
// beside the image file, which is exchanged with the image file only when the download was
// written: the new image becomes the image file and the previous one stays behind as the
// temporary file. Any other outcome leaves the image file as it was. The completion may
// come after the row is gone (the browser closed meanwhile): it then touches nothing.
//
// Before an address that carries the observer's place is first sent, the user is asked
// once whether the place may be sent; the answer is kept with the preferences. Without
// leave, the place of no home location stands in.

#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "internet/solar_weather/TSolarItem.h"
#include "time/OstrelDateTimeRec.h"

struct FRect;
struct Picture;
struct TSolarWeatherEntry;

class TSolarObjectItem : public TSolarItem {
 public:
  // Texts of the panel and its alerts.
  static constexpr SInt16 kPanelStrings = 10192;
  // The solar-weather folder of the data folder (string list 5001 item 22).
  static constexpr SInt16 kFolderStrings = 5001, kFolderItem = 22;
  // The default image address (string list 10067 item 12).
  static constexpr SInt16 kAddressStrings = 10067, kDefaultAddressItem = 12;
  // The place question: 0 not asked yet, 1 the place may be sent, 2 it may not.
  enum : SInt32 { kPlaceNotAsked = 0, kPlaceAllowed = 1, kPlaceRefused = 2 };

  explicit TSolarObjectItem(const TSolarWeatherEntry& entry);
  ~TSolarObjectItem() override;

  bool HasTextDescription() const { return !fDescription.empty(); }
  void GetName(LStr255& outName) const override;

  // The address the image downloads from, its placeholders filled.
  void GetImageURLForDownload(LStr255& outAddress);
  // The temporary file beside the image file (UTF-8 path) into the caller's buffer; false
  // when it does not fit or no path can be formed.
  bool GetDestinationPathForFile(char* buffer, long size);
  // Queues the image's download; false (the user told why) when it cannot be queued.
  bool AsyncDownloadImage();
  static void FileDownloadComplete(long status, void* data);
  // Exchanges the image file with its temporary file: 0, or -43.
  OSErr SwapBackupAndOriginal();
  // Reads the image file as a picture; false when there is none or it is no picture.
  bool GetItemPictureFile();

  // The image as a slide in the sky of the panel's scene, and taking it away again.
  void ShowImageAsSlideInSky();
  void RemoveImageSlideFromSky();
  // "<solar-weather folder>/<image file name>": the slide's name.
  LStr255 GetSlideName() const;

  Picture** GetPicture() const { return fPicture.get(); }
  bool HasPicture() const { return fPicture != nullptr; }
  const LFile& GetImageFile() const { return fImageFile; }
  bool IsDownloading() const { return fDownloading != 0; }
  const LStr255& GetSourceLine() const { return fSourceLine; }
  const LStr255& GetImageAddress() const { return fImageAddress; }
  const LStr255& GetInformationAddress() const { return fInformationAddress; }
  const std::string& GetExtension() const { return fExtension; }
  const OstrelDateTimeRec& GetModificationDate() const { return fModificationDate; }
  // The description as UTF-16, whole (the list's text may be of any length).
  const std::u16string& GetDescription() const { return fDescription; }
  bool IsDescriptionShown() const { return fDescriptionShown != 0; }
  void ToggleDescription();

  // The image file's name, "<row ID>.<extension>".
  std::string GetImageFileName() const;

  bool UsesColumn(DataBrowserPropertyID column) const override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;
  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void HandleNotification(SInt32 notification) override;
  SInt16 GetLineHeight(const FRect& frame) override;

  // ---- hooks of the application and of tests
  // Asks whether the observer's place may be sent to image servers; true for yes.
  using PlaceQuestion = bool (*)();
  static void SetPlaceQuestion(PlaceQuestion question) { sPlaceQuestion = question; }
  static SInt32 GetPlaceAnswer() { return sPlaceAnswer; }
  static void SetPlaceAnswer(SInt32 answer) { sPlaceAnswer = answer; }
  // Shows an alert of the panel (title and message) on the browser's window.
  using AlertProc = void (*)(LWindow* window, const LStr255& title, const LStr255& message);
  static void SetAlertProc(AlertProc alert) { sAlertProc = alert; }
  // The place sent when no home location exists, or for tests (radians, as a home location
  // gives it: east longitude, latitude).
  using PlaceSource = bool (*)(double& longitude, double& latitude);
  static void SetPlaceSource(PlaceSource source) { sPlaceSource = source; }

 private:
  struct PictureDisposer {
    void operator()(Picture** picture) const;
  };
  void Alert(SInt16 titleItem, SInt16 messageItem, bool nameInTitle) const;
  bool MayUsePlace();
  void RefreshAfterDownload();
  // Removes the image's temporary file when it holds nothing.
  void RemoveEmptyTemporaryFile();
  // The name line of the row at top: from x 25 to the info column less the cell inset.
  FRect NameLine(float top) const;
  const UInt16* DescriptionUnits() const { return reinterpret_cast<const UInt16*>(fDescription.data()); }

  UInt8 fDescriptionShown = 0;
  UInt16 fDescriptionHeight = 0;
  SInt16 fDescriptionWidth = -1;
  LFile fImageFile;
  std::unique_ptr<Picture*, PictureDisposer> fPicture;
  UInt8 fDownloading = 0;
  LStr255 fSourceLine;
  LStr255 fImageAddress;
  LStr255 fInformationAddress;
  std::string fExtension;
  OstrelDateTimeRec fModificationDate{};
  std::u16string fDescription;  // from the list's Mac Roman text

  static inline PlaceQuestion sPlaceQuestion = nullptr;
  static inline SInt32 sPlaceAnswer = kPlaceNotAsked;
  static inline AlertProc sAlertProc = nullptr;
  static inline PlaceSource sPlaceSource = nullptr;
};
