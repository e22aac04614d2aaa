/*
 * Shows a media file as a favourites row with play buttons, and with control rows below it when
 * opened. Drawing the buttons queues the row with the idle reader, which tries to make its record;
 * opening the row tries this at once. The buttons and control rows need that record with its media
 * loaded and stay away until then. Presses on the buttons drive the record, while the open state
 * is kept in the preferences under the row's name.
 */
#include "observing/favourites/TGoMediaItem.h"

#include <string>

#include "foundation/files/MacFileHelper.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoItemPopup.h"
#include "observing/favourites/TGoMediaControlItems.h"
#include "observing/favourites/TGoMediaFileDataReader.h"
#include "render/TUITexture.h"
#include "scene/TScene.h"
#include "scene/TSceneDomeServices.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserServices.h"

namespace {

// Interface pictures: string list 10174 (the buttons and the media icon).
constexpr SInt16 kPictureNames = 10174, kStopItem = 88, kPlayItem = 89, kPauseItem = 90, kStopRewindItem = 91,
                 kMediaIconItem = 47;
// The preferences key of the open state: string list 10167, item 50, then the name.
constexpr SInt16 kPreferenceKeys = 10167, kOpenKeyItem = 50;
// The question before deleting: string list 10030, items 114 to 116.
constexpr SInt16 kAlertStrings = 10030, kDeleteItem = 114, kDeleteExplanationItem = 115, kDeleteButtonItem = 116;
constexpr SInt16 kFavouritesStrings = 10282, kTrashFailedItem = 14, kTrashRefusedItem = 15;
// The render machines' command keys: a slide command (10193, 13) that refreshes the movies
// (10214, 25).
constexpr SInt16 kCommandKeys = 10193, kSlideCommandItem = 13, kSlideKeys = 10214, kRefreshMoviesItem = 25;
// Buttons away from the pointer are drawn faint.
constexpr double kFaintButtons = 0.3;

// Items 88 to 91 use slots 0 to 3, and the media icon, item 47, uses slot 4; other items give
// null. A picture is loaded on first use, and a failed load is not repeated. The textures are
// static, so callers must not delete them.
TUITexture* InterfacePicture(SInt16 item) {
  static TUITexture textures[5];
  static bool tried[5] = {};
  const int index = item == kMediaIconItem ? 4 : item - kStopItem;
  if (index < 0 || index > 4) return nullptr;
  if (!tried[index]) {
    tried[index] = true;
    textures[index].Load(LStr255(kPictureNames, item));
  }
  return textures[index].IsLoaded() ? &textures[index] : nullptr;
}

SInt16 PictureOf(TGoMediaItem::Button button) {
  switch (button) {
    case TGoMediaItem::kStopRewindButton: return kStopRewindItem;
    case TGoMediaItem::kStopButton: return kStopItem;
    case TGoMediaItem::kPauseButton: return kPauseItem;
    default: return kPlayItem;
  }
}

// The key is built from the name alone, so rows of the same name share one open state.
LStr255 OpenKey(const LStr255& name) {
  LStr255 key(kPreferenceKeys, kOpenKeyItem);
  key.Append(name);
  return key;
}

}  // namespace

int TGoMediaItem::sLoadsMade = 0;

TGoMediaItem::TGoMediaItem(const LFile& file) : TGoItem(file) {}

// The reader holds plain pointers to waiting rows; without this call it could later load a row
// that is gone.
TGoMediaItem::~TGoMediaItem() { TGoMediaFileDataReader::ForgetRow(this); }

// The file is asked once, even if it yields no icon; from then on the shared media picture stands
// in. The row owns only the file's own icon.
TUITexture* TGoMediaItem::GetIconTexture() {
  if (!fIconAsked) {
    fIconAsked = true;
    fIconTexture.reset(fFile.GetCreateFileIcon());
  }
  return fIconTexture ? fIconTexture.get() : InterfacePicture(kMediaIconItem);
}

bool TGoMediaItem::UsesColumn(DataBrowserPropertyID column) const {
  return column == kButtonsColumn || TGoItem::UsesColumn(column);
}

// ---------------------------------------------------------------- the record

void TGoMediaItem::ReadDataIfNotAlreadyRead() {
  // Drawing calls this again and again until the record exists; the reader's set holds a waiting
  // row only once.
  if (fMovie == nullptr) {
    TGoMediaFileDataReader::GetInstance()->AddItemForReading(this);
    return;
  }
  // The reader makes the record but adds no control rows, so a later draw adds them here.
  if (GetNumberOfChildren() == 0) AddControlsItems();
}

bool TGoMediaItem::LoadMediaToQuickTime() {
  // The record is made once and kept, so the counters and the description change only then. False
  // means that no record could be made or that its media isn't loaded.
  if (fMovie == nullptr) {
    fMovie = TFavouriteMovieRecord::Make(fFile);
    if (fMovie == nullptr) return false;
    ++fLoadCount;
    ++sLoadsMade;
    std::string description;
    if (fMovie->GetMovieDescriptionFromFile(description) && !description.empty()) fDescription = description;
  }
  return fMovie->LoadedMediaToQuickTime();
}

void TGoMediaItem::AddControlsItems() {
  // Both drawing and opening lead here, so the child count prevents a second set of rows.
  if (GetNumberOfChildren() != 0 || fMovie == nullptr || !fMovie->LoadedMediaToQuickTime() || fDataBrowser == nullptr)
    return;
  const TProduct* edition = TProduct::GetProduct(false);
  const bool dome = edition != nullptr && edition->HasSphericalScreen();
  if (fMovie->IsAudioOnly() || fMovie->IsVideo()) fDataBrowser->InsertItem(new TGoMediaDurationItem, this);
  if (fMovie->HasSound()) fDataBrowser->InsertItem(new TGoMediaVolumeItem, this);
  // A video with sound on a dome product ends up with seven rows; an audio file with sound gets
  // only duration and volume.
  if (fMovie->IsStillImage() || fMovie->IsVideo()) {
    fDataBrowser->InsertItem(new TGoMediaProjectionModeItem, this);
    fDataBrowser->InsertItem(new TGoMediaOpacityItem, this);
    if (dome) {
      fDataBrowser->InsertItem(new TGoMediaAltitudeItem, this);
      fDataBrowser->InsertItem(new TGoMediaAzimuthItem, this);
      fDataBrowser->InsertItem(new TGoMediaWidthItem, this);
    }
  }
}

// ---------------------------------------------------------------- the button bar

int TGoMediaItem::GetButtons(Button buttons[3]) const {
  // Timed media gets three buttons, a still image only stop and play. A still never gets the pause
  // button, even while it counts as playing. Until the media is loaded there are none.
  if (fMovie == nullptr || !fMovie->LoadedMediaToQuickTime()) return 0;
  int count = 0;
  const bool timed = fMovie->IsAudioOnly() || fMovie->IsVideo();
  if (timed) buttons[count++] = kStopRewindButton;
  buttons[count++] = kStopButton;
  buttons[count++] = fMovie->IsMoviePlaying() && timed ? kPauseButton : kPlayButton;
  return count;
}

FRect TGoMediaItem::ButtonBar(const FRect& cell) const {
  FRect bar = cell;
  // In these cases the bar's height comes from the browser's row height and not from the cell: a
  // height of 20 with margins of 2 gives 16.
  if (fDataBrowser != nullptr && ((fShowDescription && !fDescription.empty()) || IsExpanded()))
    bar.bottom = bar.top + float(fDataBrowser->fRowHeight - 2 * fDataBrowser->fCellMarginV);
  bar.left += 1.0f;
  bar.right -= 1.0f;
  return bar;
}

// Repeats the layout in DrawItem, so the two must change together. With the bar's left edge at 10
// and a height of 16, the squares start at 11, 28 and 45; a press in a gap between them gives
// kNoButton.
TGoMediaItem::Button TGoMediaItem::ButtonAt(const FRect& cell, Point point) const {
  Button buttons[3];
  const int count = GetButtons(buttons);
  const FRect bar = ButtonBar(cell);
  if (point.v < bar.top || point.v >= bar.bottom) return kNoButton;
  const float side = bar.bottom - bar.top;
  float left = bar.left + 1.0f;
  for (int i = 0; i < count; ++i) {
    if (point.h >= left && point.h < left + side) return buttons[i];
    left += side + 1.0f;
  }
  return kNoButton;
}

void TGoMediaItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  // A shown description and open controls exclude each other, so the row is closed here, on the
  // pass for the entire row.
  if (column == kEntireRow && fShowDescription && !fDescription.empty() && IsExpanded()) SetContainerOpen(false);
  if (column != kButtonsColumn) {
    TGoItem::DrawItem(column, selected, rect);
    return;
  }
  // This is what starts the loading; until the record is ready, GetButtons gives 0 and the loop
  // below draws nothing.
  ReadDataIfNotAlreadyRead();
  Button buttons[3];
  const int count = GetButtons(buttons);
  const FRect bar = ButtonBar(rect);
  const float side = bar.bottom - bar.top;
  float left = bar.left + 1.0f;
  const double opacity = IsMouseOver() ? 1.0 : kFaintButtons;
  for (int i = 0; i < count; ++i) {
    if (TUITexture* picture = InterfacePicture(PictureOf(buttons[i])))
      picture->Draw(FRect(bar.top, left, bar.top + side, left + side), opacity);
    left += side + 1.0f;
  }
}

SInt32 TGoMediaItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                    UInt16 modifiers) {
  if (column != kButtonsColumn) return TGoItem::TrackingResult(column, textRect, point, modifiers);
  TGoFileBrowser* browser = GetGoBrowser();
  // A press before the record exists is used up without effect.
  if (fMovie == nullptr || browser == nullptr) return kHandledByRow;
  TScene* scene = browser->GetScene();
  const TProduct* edition = TProduct::GetProduct(false);
  const bool flat = edition == nullptr || !edition->HasSphericalScreen();
  switch (ButtonAt(textRect, point)) {
    case kPlayButton:
    case kPauseButton:
      // The same test as in GetButtons, so a press does what the drawn picture shows. Both cases
      // share it because the record's state at this moment decides, not the button found.
      if (fMovie->IsMoviePlaying() && (fMovie->IsAudioOnly() || fMovie->IsVideo()))
        fMovie->PauseMovie(scene, true);
      else
        fMovie->PlayMovie(scene, true, flat);
      break;
    case kStopButton:
      fMovie->KillMovie(scene, true);
      break;
    case kStopRewindButton:
      fMovie->StopRewindMovie(scene, true);
      break;
    default:
      return kHandledByRow;
  }
  // The play state may have changed, and with it the choice between the play and pause pictures.
  UpdateItem(0);
  return kHandledByRow;
}

// ---------------------------------------------------------------- notifications

void TGoMediaItem::RememberOpen(bool open) const {
  if (TValueList* preferences = TDataBrowserServices::Get().GetPreferences())
    preferences->SetBoolean(OpenKey(fName), open, false);
}

void TGoMediaItem::RestoreOpen() {
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  unsigned char open = false;
  // Only a stored entry changes the row; without one it keeps the state it has.
  if (preferences != nullptr && preferences->GetBoolean(OpenKey(fName), open)) SetContainerOpen(open != 0);
}

void TGoMediaItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyDoubleClicked:
    case kNotifySelected:
      return;
    case kNotifyInserted:
      RestoreOpen();
      return;
    case kNotifyOpened:
      RememberOpen(true);
      // Opening doesn't wait for the reader: the load happens here at once, and control rows
      // follow only if it worked. The open state is saved before that, so it is remembered even
      // when the load fails.
      if (GetNumberOfChildren() == 0 && LoadMediaToQuickTime()) AddControlsItems();
      return;
    case kNotifyClosed:
      RememberOpen(false);
      return;
    case kNotifyDeleteKey:
      DeleteFile();
      return;
    default:
      // The removal goes on: the control rows go and the row is freed (its record with it).
      TGoItem::HandleNotification(notification);
      return;
  }
}

void TGoMediaItem::DoRightClickItem(Point localPoint, UInt16) {
  if (fDataBrowser == nullptr) return;
  TGoItemPopup popup(this);
  // The popup's delete command returns to this row as kNotifyDeleteKey, so the menu and the key
  // both end in DeleteFile.
  popup.ShowAndTrack(fDataBrowser, localPoint);
}

// Asks first, then moves the file, and only then drops the record and the row, so a declined
// question or a failed move leaves the favourite in place.
void TGoMediaItem::DeleteFile() {
  LStr255 message(kAlertStrings, kDeleteItem), explanation(kAlertStrings, kDeleteExplanationItem);
  message.ReplaceArg(1, fName);
  explanation.ReplaceArg(1, fName);
  if (Ask(kAlertStrings, message, explanation, kDeleteButtonItem, UModalDialogs::kDefaultText,
          UModalDialogs::kNoButton) != UModalDialogs::kAnswerOK)
    return;
  // The record keeps playing until the file has really gone.
  const std::string* path = fFile.GetPathPtr();
  // A file without a path is reported just like a move that failed.
  if (path == nullptr || !MoveItemsAtPathToTrash(*path)) {
    ReportFailure(kTrashFailedItem, LStr255(kFavouritesStrings, kTrashRefusedItem));
    return;
  }
  // The record leaves the movie cache as it goes.
  fMovie.reset();
  // Comes last, because the removal can free this row and no member may be used after it.
  if (fDataBrowser != nullptr) fDataBrowser->RemoveItem(this);
}

bool TGoMediaItem::MoveItem(TDataBrowserItem* target, SInt16 location) {
  // The base class moves first; if it refuses, the record and the render machines hear nothing of
  // it.
  if (!TGoItem::MoveItem(target, location)) return false;
  // The record has a file of its own, which must follow the row's after a move.
  if (fMovie != nullptr) fMovie->SetFile(fFile);
  if (TGoFileBrowser* browser = GetGoBrowser()) TellRenderMachinesMediaChanged(browser->GetScene());
  return true;
}

// Sends only with a scene, a dome product and an apparent server connection; otherwise the move
// goes unannounced.
void TGoMediaItem::TellRenderMachinesMediaChanged(TScene* scene) {
  const TProduct* edition = TProduct::GetProduct(true);
  if (scene == nullptr || edition == nullptr || !edition->GetIsADomeProduct() || !scene->AppearsToHaveConnectedToServer())
    return;
  // A slide command that only refreshes the render machines' movies.
  TValueList commands(1, 2);
  commands.SetBoolean(kCommandKeys, kSlideCommandItem, true, 1);
  commands.SetBoolean(kSlideKeys, kRefreshMoviesItem, true, 1);
  TSceneDomeServices::Get().SendCommands(scene, &commands);
}
