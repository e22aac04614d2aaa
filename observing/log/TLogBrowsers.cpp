/*
 * Links the rows of the log window to the entry the window shows. Selecting a row hands its record
 * to TLogView, which clones it, and deselecting it passes null, which makes the window save and
 * clear. A double-click copies the window's value list, adds the entry's date and the object, and
 * runs the result on the front document's situation. Deleting takes two steps: the browser puts up
 * a sheet, and a completion object that frees itself acts on the answer later, so it checks that
 * the row still exists before touching it.
 */
#include "observing/log/TLogBrowsers.h"

#include <memory>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "equipment/TBarlow.h"
#include "equipment/TEquipment.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TFocalReducer.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/UThemeDrawing.h"
#include "layers/TLayer.h"
#include "layers/TSkyLimitSource.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "render/LWindow.h"
#include "selection/TSelection.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

// The keys of the command list that turns a sky window to an observation.
constexpr SInt16 kGoToTimeKeys = 10090, kGoToLocalJulianDateItem = 17, kGoToFlowStateItem = 2;
// Stored as the flow state so that time stands still at the moment of the observation.
constexpr SInt16 kGoToFlowStopped = 2;
constexpr SInt16 kGoToSceneKeys = 10086, kGoToCrossFadeItem = 10;
constexpr SInt16 kGoToSelectionKeys = 10087, kGoToSelectionCountItem = 4, kGoToClearSelectionsItem = 16;
constexpr SInt16 kGoToBackgroundKeys = 10094, kGoToDaylightItem = 1;
constexpr SInt16 kGoToUndoStrings = 11000, kGoToGoToObservationItem = 77;
// A cross-fade setting at or below this leaves the fade key out of the command list.
constexpr double kGoToShortestCrossFade = 0.01;
constexpr short kGoToDateDigits = 18;

// The search starts at the pane's superview, so a window passed in is not its own answer. A null
// pane, or one outside any window, gives null.
LWindow* LogWindowOf(LPane* pane) {
  for (LView* view = pane != nullptr ? pane->GetSuperView() : nullptr; view != nullptr; view = view->GetSuperView())
    if (auto* window = dynamic_cast<LWindow*>(view)) return window;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the entries browser

TLogEnclosureBrowser::TLogEnclosureBrowser(LStream* stream) : TDataBrowser(stream) { fSelectable = true; }

LStr255 TLogEnclosureBrowser::DeleteMessage(const LStr255& objectName, const LStr255& entryName) {
  LStr255 message(kQuestionStrings, kDeleteMessageItem);
  message.ReplaceArg(1, objectName);
  message.ReplaceArg(2, entryName);
  return message;
}

// Rows count from 1. The date is compared exactly, so the caller must pass the stored value and
// not one worked out again or rounded. Rows of another type or without a record are passed over.
TLogEnclosureItem* TLogEnclosureBrowser::FindEntryRow(UInt32 key, double date) {
  DataBrowserItemArray& rows = GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    auto* entryRow = dynamic_cast<TLogEnclosureItem*>(row);
    if (entryRow != nullptr && entryRow->GetEntry() != nullptr && entryRow->GetEntry()->fReferenceKey == key &&
        entryRow->GetEntry()->fDate == date)
      return entryRow;
  }
  return nullptr;
}

// Only puts the question; the deletion itself is in TDeleteEnclosureCompletion::ObeyCommand.
// Without a document or an object the names stay empty and the question is still asked.
void TLogEnclosureBrowser::DeleteKeyHit() {
  if (!fDeleteAllowed) return;
  auto* row = dynamic_cast<TLogEnclosureItem*>(GetSelectedItem());
  if (row == nullptr || row->GetEntry() == nullptr) return;
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  LStr255 objectName, entryName;
  if (fSelection != nullptr) fSelection->GetName(objectName, situation);
  row->GetEntry()->GetName(entryName);
  LWindow* window = LogWindowOf(this);
  // The completion deletes itself once it is answered, which is why it is made with a bare new and
  // not held here.
  auto* completion = new TDeleteEnclosureCompletion(this, window, row);
  UModalDialogs::AskUserSheet(kQuestionStrings, LStr255(kQuestionStrings, kDeleteTitleItem),
                              DeleteMessage(objectName, entryName), kDeleteButtonItem, UModalDialogs::kDefaultText,
                              UModalDialogs::kNoButton, completion, window);
}

// ---------------------------------------------------------------- the entry rows

TLogEnclosureItem::TLogEnclosureItem(TLogView* window, TLogEnclosure* entry)
    : TDataBrowserItem(true), fLogView(window), fEntry(entry) {
  fEditable = false;
}

// Destroying the unique_ptr needs the full TLogEnclosure type, which this file includes while the
// browsers' header merely declares it.
TLogEnclosureItem::~TLogEnclosureItem() = default;

// The name column is filled from the record; other columns, and a row without a record, fall back
// to the base class.
OSStatus TLogEnclosureItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                              SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kNameColumn && fEntry != nullptr) {
    fEntry->GetName(text);
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

// The rows drive the window through this method: TLogView::RepopulateEnclosures counts on the
// deselect sent when rows are removed to save the entry on show.
void TLogEnclosureItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected: {
      if (fLogView != nullptr)
        if (auto* button = dynamic_cast<LControl*>(fLogView->FindPaneByID(TLogView::kRemoveEntryButton)))
          button->Enable();
      // A missing file asks the user, who rebuilds the database or drops the entry.
      if (fEntry == nullptr || !fEntry->ConfirmLogFileExists()) return;
      // The window takes a clone, so the row goes on owning its record.
      if (fLogView != nullptr) fLogView->SetCurrentEnclosure(fEntry.get());
      break;
    }
    case kNotifyDeselected:
      if (fLogView != nullptr) {
        if (auto* button = dynamic_cast<LControl*>(fLogView->FindPaneByID(TLogView::kRemoveEntryButton)))
          button->Disable();
        // Passing null saves the shown entry before it is cleared, unless the database already
        // counts it as deleted.
        fLogView->SetCurrentEnclosure(nullptr);
      }
      break;
    case kNotifyDoubleClicked:
      GoToObservation();
      break;
    default:
      break;
  }
  TDataBrowserItem::HandleNotification(notification);
}

// Works on a copy of the window's value list, so the entry's own list and file are untouched by
// the keys added for the jump.
bool TLogEnclosureItem::GoToObservation() {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  if (situation == nullptr || fLogView == nullptr || fEntry == nullptr) return false;
  // The entry's list carries its place; without one (its file was missing) there is nothing
  // to go to.
  TValueList* shown = fLogView->GetValueList();
  TSelection* object = fLogView->GetSelection();
  if (shown == nullptr || object == nullptr) return false;
  TValueList* list = new TValueList(shown);
  // The copy has to accept keys that the entry's file did not hold, such as the flow state and the
  // selection count.
  list->fAllowNewEntries = true;
  list->fRecording = true;
  // The date comes from the row's record and replaces any date the copied list carries under this
  // key.
  list->SetDouble(kGoToTimeKeys, kGoToLocalJulianDateItem, fEntry->fDate, 1, kGoToDateDigits, 0);
  list->SetInt16(kGoToTimeKeys, kGoToFlowStateItem, kGoToFlowStopped, 0);
  if (gXApplication != nullptr && gXApplication->fCrossFadeDuration > kGoToShortestCrossFade)
    list->SetDouble(kGoToSceneKeys, kGoToCrossFadeItem, gXApplication->fCrossFadeDuration, 1, kGoToDateDigits, 0);
  object->SetZoomState(kZoomStateZoom);
  // The object is written twice, under 0 and under 1. The second is the first and only numbered
  // selection, matching the count of 1 set between the two calls.
  object->WriteToValueList(list, 0);
  list->SetBoolean(kGoToSelectionKeys, kGoToClearSelectionsItem, 0, 0);
  list->SetInt32(kGoToSelectionKeys, kGoToSelectionCountItem, 1, 0);
  object->WriteToValueList(list, 1);
  // A faint object would drown in a bright sky: the sky's brightness goes off with it.
  if (TLayer* background = situation->GetBackgroundLayer()) {
    double magnitude = 0.0;
    // The limit is in hundredths of a magnitude, so the object's magnitude is scaled to match:
    // with a limit of 650, an object of 7.2 gives 720 and turns the daylight off, while one of 6.0
    // gives 600 and leaves it alone.
    const SInt16 limit = TSkyLimitSource::Get().GetSkyLimitingMagnitude(situation);
    auto* options = dynamic_cast<TOptions*>(background->GetOptions());
    if (options != nullptr && object->GetMagnitude(situation, magnitude) && magnitude * 100.0 > double(limit)) {
      LStr255 label;
      options->CreateLabel(kGoToBackgroundKeys, kGoToDaylightItem, label);
      list->SetBoolean(label, 0, 0);
    }
  }
  list->fRecording = false;
  // The whole list runs as one change under one undo text. It still belongs to this method
  // afterwards and is freed next.
  situation->ExecuteValueListWithUndo(list, kGoToUndoStrings, kGoToGoToObservationItem, false, true, nullptr);
  delete list;
  return true;
}

// ---------------------------------------------------------------- the delete question

TDeleteEnclosureCompletion::TDeleteEnclosureCompletion(TLogEnclosureBrowser* browser, LWindow* window,
                                                       TLogEnclosureItem* row)
    : TAlertCompletion(nullptr), fBrowser(browser), fWindow(window), fRow(row) {}

// Cancel and OK both release the window's sheet handler and delete this object; any other command
// goes to the base class and leaves it alive.
bool TDeleteEnclosureCompletion::ObeyCommand(CommandT command, void* ioParam) {
  if (command == UModalDialogs::kAnswerCancel) {
    if (fWindow != nullptr) fWindow->SetSheetHandler(nullptr);
    delete this;
    return true;
  }
  if (command != UModalDialogs::kAnswerOK) return TAlertCompletion::ObeyCommand(command, ioParam);
  if (fWindow != nullptr) fWindow->SetSheetHandler(nullptr);
  // The members are copied to locals because nothing of this object may be read after the delete
  // below.
  TLogEnclosureBrowser* browser = fBrowser;
  TLogEnclosureItem* row = fRow;
  auto* window = dynamic_cast<TLogView*>(fWindow);
  delete this;
  // The row may have gone while the question was up (the list was refilled).
  if (browser == nullptr || row == nullptr || browser->FindItem(row, true) != row) return true;
  // The window holds a clone, so the entry is recognised by key and date and not by its address.
  // Discarding drops the edits; a plain SetCurrentEnclosure would save them to the file of an
  // entry about to be deleted.
  if (window != nullptr && window->GetCurrentEnclosure() != nullptr && row->GetEntry() != nullptr &&
      window->GetCurrentEnclosure()->fReferenceKey == row->GetEntry()->fReferenceKey &&
      window->GetCurrentEnclosure()->fDate == row->GetEntry()->fDate)
    window->DiscardCurrentEnclosure();
  // The record belongs to the row, so the database has to be done with it before the row gets its
  // delete notification.
  if (TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance; plugin != nullptr && row->GetEntry() != nullptr)
    plugin->RemoveEnclosureFromDatabase(row->GetEntry());
  // If some other entry is on show, it is saved and cleared here in the usual way.
  if (window != nullptr) window->SetCurrentEnclosure(nullptr);
  row->HandleNotification(TDataBrowserItem::kNotifyDeleteKey);
  if (browser->GetSelectedItem() == nullptr) browser->SelectLastItem();
  return true;
}

// ---------------------------------------------------------------- the attachments browser

TLogAttachmentsBrowser::TLogAttachmentsBrowser(LStream* stream) : TDataBrowser(stream) { fSelectable = true; }

// Calls LView directly and so passes over the resizing that TDataBrowser would do.
void TLogAttachmentsBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  // The picture column keeps its width.
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
}

void TLogAttachmentsBrowser::ShowSelf() {
  AdjustImageSize(false);
  TDataBrowser::ShowSelf();
}

// ---------------------------------------------------------------- the background

void TLogBackgroundView::DrawSelf() {
  // Without a local frame nothing is painted. The colour channels are 16 bits wide, so 0xECEC is
  // the light grey of level 236 out of 255.
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  const RGBColor background{0xECEC, 0xECEC, 0xECEC};
  gGDI.PenNormal();
  gGDI.RGBForeColor(&background);
  gGDI.PaintRect(FRect(frame.top, frame.left, frame.bottom, frame.right));
}
