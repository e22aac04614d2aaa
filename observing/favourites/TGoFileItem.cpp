/*
 * Shows one favourite document as a browser row: its name, stored place, date, time, flow and
 * rate, and a reset box that can be changed in place. Drawing a data column for the first time
 * queues the row with the reader; ReadFromValueList later turns the file's values into texts by
 * way of one situation shared by the rows. Selecting the row starts a delayed opening, while a
 * double click opens at once, and both lead to a document change that can be undone. Deleting
 * moves the file to the trash before the row goes. The destructor withdraws the row from the
 * opener and the reader, which may still hold it.
 */
#include "observing/favourites/TGoFileItem.h"

#include <memory>
#include <string>

#include "document/TSituation.h"
#include "document/TSituationDocument.h"
#include "document/TUberAction.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "location/TLocation.h"
#include "observing/favourites/TCVFDataReader.h"
#include "observing/favourites/TDelayedFileOpener.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFileItemPopup.h"
#include "projection/SceneValueListKeys.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr SInt16 kFavouritesStrings = 10282;
constexpr SInt16 kOpeningItem = 2, kNotReadItem = 3;
constexpr SInt16 kTrashFailedItem = 14, kTrashRefusedItem = 15, kSettingRefusedItem = 16, kOlderFormItem = 17,
                 kWriteFailedItem = 18;
// The flow texts: string list 10021 (55 forward, 56 backward, 57 stopped, 58 unknown).
constexpr SInt16 kFlowStrings = 10021, kForwardItem = 55, kBackwardItem = 56, kStoppedItem = 57, kUnknownFlowItem = 58;
// The full-reset setting of a document: string list 10086, item 13.
constexpr SInt16 kViewKeys = scenekeys::kSceneKeys, kFullResetKey = 13;
// The question before deleting: string list 10030, items 70 to 72.
constexpr SInt16 kAlertStrings = 10030, kDeleteItem = 70, kDeleteExplanationItem = 71, kDeleteButtonItem = 72;
// The undo text of opening a favourite: string list 11000, item 58.
constexpr SInt16 kFavouriteUndoStrings = 11000, kOpenFavouriteUndoItem = 58;
// The header line documents are saved with: string list 10093, item 7.
constexpr SInt16 kHeaderStrings = 10093, kHeaderItem = 7;
constexpr SInt16 kPictureNames = 10174, kFileIconItem = 45, kCheckBoxOffItem = 15, kCheckBoxOnItem = 16;
// Told to the situation's listeners after a favourite was opened (or found gone).
constexpr SInt32 msg_FavouriteOpened = 10016;
constexpr long kSnapshotBytes = 2000;
constexpr SInt16 kWhite = -2, kListView = 22;

// These five columns get their text from the file's contents, so the handlers below use this test
// to decide between the row's own texts and the base class.
bool IsDataColumn(DataBrowserPropertyID column) {
  return column == TGoFileItem::kLocationColumn || column == TGoFileItem::kDateColumn ||
         column == TGoFileItem::kTimeColumn || column == TGoFileItem::kFlowColumn ||
         column == TGoFileItem::kRateColumn;
}

// A missing file and a file without a path both give an empty string, so a caller that compares
// paths must rule out the empty one where that matters.
std::string PathOf(const LFile* file) {
  const std::string* path = file != nullptr ? file->GetPathPtr() : nullptr;
  return path != nullptr ? *path : std::string();
}

}  // namespace

TUITexture TGoFileItem::sFileIconPicture;

// The location column shows the "not read" text until ReadFromValueList finds a location; the
// other data columns start without a text from here.
TGoFileItem::TGoFileItem(const LFile& file) : TGoItem(file), fLocationText(kFavouritesStrings, kNotReadItem) {}

TGoFileItem::~TGoFileItem() {
  // Nothing may use the row once it is gone.
  TDelayedFileOpener::ForgetRow(this);
  TCVFDataReader::ForgetRow(this);
}

namespace {
TSituation* sReadingSituation = nullptr;
}  // namespace

// Made on first use and owned here, so callers must not delete it. It still holds the values of
// the last row read, so a row copies its texts out at once instead of keeping the pointer.
TSituation* TGoFileItem::GetReadingSituation() {
  if (sReadingSituation == nullptr) sReadingSituation = new TSituation(nullptr, true);
  return sReadingSituation;
}

// Clearing the pointer lets a later GetReadingSituation make a new one; calling this twice, or
// before any row was read, does nothing.
void TGoFileItem::DisposeReadingSituation() {
  delete sReadingSituation;
  sReadingSituation = nullptr;
}

// The picture is shared and loading is tried once only: after a failure each later call returns
// null without going to the resource again.
TUITexture* TGoFileItem::GetIconTexture() {
  static bool tried = false;
  if (!tried) {
    tried = true;
    sFileIconPicture.Load(LStr255(kPictureNames, kFileIconItem));
  }
  return sFileIconPicture.IsLoaded() ? &sFileIconPicture : nullptr;
}

bool TGoFileItem::IsSelectedInActiveBrowser() const {
  return fDataBrowser != nullptr && fDataBrowser->IsActive() && fDataBrowser->ItemIsSelected(this);
}

// ---------------------------------------------------------------- columns

OSStatus TGoFileItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                        SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (!IsDataColumn(column)) return TGoItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  font = TOstrelGDI::kThemeSmallSystemFont;
  // Asked for only while the row is drawn: a row never shown is never read.
  if (!fDataRequested) {
    // Set before queueing, so that the other data columns and later redraws don't queue the row
    // again while it waits.
    fDataRequested = true;
    TCVFDataReader::GetInstance()->AddItemForReading(this);
  }
  // This colour stays in force while the text is drawn; PostGetDescriptor puts the list colour
  // back under the same condition, so the two tests must be kept alike.
  if (IsSelectedInActiveBrowser()) gGDI.SetThemeTextColor(kWhite, 32, true);
  switch (column) {
    case kLocationColumn: text = fLocationText; break;
    case kDateColumn: text = fDateText; break;
    case kTimeColumn: text = fTimeText; break;
    case kFlowColumn: text = fFlowText; break;
    // Only the rate column can get here, as IsDataColumn has already turned away the rest.
    default: text = fRateText; break;
  }
  return kSupplied;
}

void TGoFileItem::PostGetDescriptor(DataBrowserPropertyID column) {
  if (!IsDataColumn(column)) {
    TGoItem::PostGetDescriptor(column);
    return;
  }
  if (IsSelectedInActiveBrowser()) gGDI.SetThemeTextColor(kListView, 32, true);
}

bool TGoFileItem::UsesColumn(DataBrowserPropertyID column) const {
  if (IsDataColumn(column) || column == kResetColumn || column == kNameColumn) return true;
  return TGoItem::UsesColumn(column);
}

bool TGoFileItem::WantsToolTipForColumn(DataBrowserPropertyID column) const { return column == kResetColumn; }

void TGoFileItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kResetColumn) {
    TGoItem::DrawItem(column, selected, rect);
    return;
  }
  static TUITexture sOff, sOn;
  TUITexture& box = GetCheckboxValue(kResetColumn) ? sOn : sOff;
  // The two pictures are shared by the rows and loaded when first needed; if loading fails,
  // nothing is drawn and the next draw tries again.
  if (!box.IsLoaded()) box.Load(LStr255(kPictureNames, &box == &sOn ? kCheckBoxOnItem : kCheckBoxOffItem));
  if (!box.IsLoaded() || fDataBrowser == nullptr) return;
  // The box is a square fitted to the row and centred in the column. With a row height of 18 and a
  // margin of 1 the side is 18 - 2 - 2 = 14; a cell from 100 to 140 has its middle at 120, so the
  // box runs from 113 to 127.
  const float side = float(fDataBrowser->fRowHeight - 2 * fDataBrowser->fCellMarginV) - 2.0f;
  const float middle = (rect.left + rect.right) / 2.0f;
  const bool active = fDataBrowser->IsActive();
  box.Draw(FRect(rect.top + 1.0f, middle - side / 2.0f, rect.top + 1.0f + side, middle + side / 2.0f), active ? 1.0 : 0.5);
}

bool TGoFileItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column == kResetColumn) return fResetFlag;
  return TGoItem::GetCheckboxValue(column);
}

void TGoFileItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kResetColumn) {
    TGoItem::SetCheckboxValue(column, value);
    return;
  }
  if (value == fResetFlag) return;
  bool olderForm = false;
  // The file is read afresh so that only this one setting changes and the rest of the stored list
  // is written back with it. Without a list nothing is written and the box stays as it was.
  std::unique_ptr<TValueList> list = TCorvantisDoc::ReadStoredValueList(fFile, &olderForm);
  if (olderForm) {
    // Rewriting it as a value list would lose the stored sky.
    ReportFailure(kSettingRefusedItem, LStr255(kFavouritesStrings, kOlderFormItem));
    return;
  }
  if (!list) return;
  list->SetBoolean(kViewKeys, kFullResetKey, value, false);
  const std::string text = ValueListText::MakeText(*list, kHeaderStrings, kHeaderItem);
  if (UFileUtilities::SafeSaveData(fFile, text.data(), long(text.size())) != noErr) {
    ReportFailure(kSettingRefusedItem, LStr255(kFavouritesStrings, kWriteFailedItem));
    return;
  }
  // Changed only after the save has succeeded, so the box never shows a setting that failed to
  // reach the file.
  fResetFlag = value;
  UpdateItem(0);
}

// ---------------------------------------------------------------- reading

void TGoFileItem::ReadFromValueList(TValueList* list) {
  TGoItem::ReadFromValueList(list);
  if (list == nullptr) return;
  // The shared situation may still carry another row's values, so it is first synchronized with
  // the browser's document, if there is one, and only then read from the list.
  TSituation* situation = GetReadingSituation();
  if (TGoFileBrowser* browser = GetGoBrowser()) {
    if (TCorvantisDoc* document = browser->GetDocument()) situation->SynchronizeWith(document->GetSituation());
  }
  // Reading a situation switches the windows' shared time off, as opening a document does;
  // merely showing a favourite must leave it as the user set it.
  const bool synchronized = TFlowingTime::sSynchronizeTime;
  situation->ReadFromValueList(list, false);
  // Switched back on only if this reading turned it off; a setting that was already off is left
  // alone.
  if (synchronized && !TFlowingTime::sSynchronizeTime) TFlowingTime::SetSync(true);

  if (TLocation* location = situation->GetLocation()) location->GetLocationName(fLocationText, true);
  if (TFlowingTime* time = situation->GetTime()) {
    OstrelDateTimeRec civil{};
    UTimeUtilities::Julian2Civil(time->GetJulianDate(), civil);
    UTimeFormatting::Civil2String(civil, fDateText, fTimeText, 1, UTimeFormatting::kLocalTimeFormat);
    // Starts as unknown, so a flow state not named below still gets a text.
    SInt16 flowItem = kUnknownFlowItem;
    switch (time->GetFlowState()) {
      case kFlowBackward: flowItem = kBackwardItem; break;
      case kFlowStopped: flowItem = kStoppedItem; break;
      case kFlowForward: flowItem = kForwardItem; break;
      default: break;
    }
    fFlowText.Assign(kFlowStrings, flowItem);
    double multiplier = 0.0, unitValue = 0.0;
    LStr255 unit;
    time->GetTimeStepInformation(multiplier, unit, unitValue);
    fRateText.Assign(multiplier, 1, 0);
    fRateText.Append(" ");
    fRateText.Append(unit);
  }
  unsigned char reset = 1;
  // A list without this key leaves the flag as it was; the starting value of 1 is then not used.
  if (list->GetBoolean(kViewKeys, kFullResetKey, reset)) fResetFlag = reset != 0;
}

// ---------------------------------------------------------------- opening

void TGoFileItem::OpenFileWithUndo() {
  TCorvantisDoc* document = GetBrowserDocument();
  if (document == nullptr || document->GetSituation() == nullptr) return;
  TSituation* situation = document->GetSituation();
  if (fFile.FileOrFolderExists() && !fFile.RepresentsFolder()) {
    // The name doubles as a progress text while the file opens, so the real one is kept aside,
    // used for the window's title and put back whether or not the file was accepted.
    const LStr255 kept = fName;
    fName.Assign(kFavouritesStrings, kOpeningItem);
    fName.ReplaceArg(1, kept);
    UpdateItem(0);
    // Taken before BecomeFile replaces the document's contents, and rewound so that undo reads it
    // from the start.
    auto snapshot = std::make_unique<TFastHandleStream>(kSnapshotBytes);
    document->WriteToOlderStream(*snapshot, kDocumentSnapshotVersion);
    snapshot->SetMarker(0, streamFrom_Start);
    // Read as any document file is: checked, never carrying out remote commands; a refused
    // file has been reported and the window keeps what it showed.
    if (document->BecomeFile(fFile, false, true, fResetFlag)) {
      if (LWindow* window = document->GetWindow()) window->SetDescriptor(kept);
      // The action takes over the snapshot here; when the file is refused, the unique_ptr frees it
      // instead.
      situation->PostAction(new TUberAction(snapshot.release(), document, kFavouriteUndoStrings, kOpenFavouriteUndoItem, true));
    }
    fName = kept;
    UpdateItem(0);
  } else if (PathOf(document->GetFile()) == PathOf(&fFile)) {
    // The document's own file has gone: saving asks where.
    document->SetSpecified(false);
  }
  // Reached after a successful opening, a refusal and a missing file alike, so the row and the
  // listeners are brought up to date in each case.
  ReadInValuesFromCVF(fFile);
  situation->BroadcastMessage(TMessage(msg_FavouriteOpened));
}

// ---------------------------------------------------------------- notifications

void TGoFileItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
      new TDelayedFileOpener(this);
      return;
    case kNotifyDoubleClicked:
      // The click that selected the row may have left a delayed opening pending; without
      // cancelling it the favourite could be opened twice.
      TDelayedFileOpener::Cancel();
      OpenFileWithUndo();
      return;
    case kNotifyDeleteKey: {
      LStr255 message(kAlertStrings, kDeleteItem), explanation(kAlertStrings, kDeleteExplanationItem);
      message.ReplaceArg(1, fName);
      explanation.ReplaceArg(1, fName);
      if (Ask(kAlertStrings, message, explanation, kDeleteButtonItem, UModalDialogs::kDefaultText,
              UModalDialogs::kNoButton) != UModalDialogs::kAnswerOK)
        return;
      // Into the desktop's trash, from where the user can take it back.
      const std::string path = PathOf(&fFile);
      // The row goes only once its file has been moved; on failure the user is told and both stay.
      if (path.empty() || !MoveItemsAtPathToTrash(path)) {
        ReportFailure(kTrashFailedItem, LStr255(kFavouritesStrings, kTrashRefusedItem));
        return;
      }
      // The path was saved before the move and is known not to be empty, so a document without a
      // file cannot match by accident.
      if (TCorvantisDoc* document = GetBrowserDocument(); document != nullptr && PathOf(document->GetFile()) == path)
        document->SetSpecified(false);
      // Passed on last, because the steps above still need the row's file, name and document.
      TDataBrowserItem::HandleNotification(notification);
      return;
    }
    default:
      TDataBrowserItem::HandleNotification(notification);
      return;
  }
}

void TGoFileItem::DoRightClickItem(Point localPoint, UInt16) {
  if (fDataBrowser == nullptr) return;
  TGoFileItemPopup popup(this);
  popup.ShowAndTrack(fDataBrowser, localPoint);
}
