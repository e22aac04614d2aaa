/*
 * Finds, empties and refills the browser that the equipment windows share. FindBrowser has to run
 * first, since the other methods do nothing while fDataBrowser is null. A change of contents then
 * runs from EmptyBrowser through AddColumns and the adding of rows to ResumeBrowser.
 */
#include "equipment/dialogs/TGenericEquipmentDialog.h"

#include "foundation/strings/LString.h"
#include "framework/LUndoer.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {
enum : SInt16 { kColumnTitles = 10185, kColumnTexts = 10206, kColourTitles = 10155, kColourTexts = 10205, kColourItem = 52 };
}  // namespace

TGenericEquipmentDialog::TGenericEquipmentDialog(LStream* stream) : LDialogBox(stream) { AddAttachment(new LUndoer); }

TGenericEquipmentDialog::~TGenericEquipmentDialog() {
  // The rows go while the dialog they tell of selection changes still exists.
  if (fDataBrowser != nullptr) fDataBrowser->RemoveAllRows();
}

void TGenericEquipmentDialog::FindBrowser() {
  fDataBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPane));
  if (fDataBrowser == nullptr) return;
  fDataBrowser->fStriped = false;
  // The frame is optional: without the pane the browser still works, only unframed.
  if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFramePane)))
    frame->AddAttachment(new TDataBrowserFrameAttachment(frame, fDataBrowser));
}

void TGenericEquipmentDialog::EmptyBrowser() {
  if (fDataBrowser == nullptr) return;
  // Deferred before anything is removed, so the removals fall under it too. Each call needs a
  // later ResumeBrowser, as nothing else in this class lifts it.
  fDataBrowser->SetDeferAdjustment(true);
  fDataBrowser->RemoveAllRows();
  fDataBrowser->RemoveAllColumns();
  fDataBrowser->SetDataBrowserScrollPosition(0, 0);
}

void TGenericEquipmentDialog::ResumeBrowser() {
  if (fDataBrowser != nullptr) fDataBrowser->SetDeferAdjustment(false);
}

void TGenericEquipmentDialog::AddColumns(const Column* columns, std::size_t count) {
  if (fDataBrowser == nullptr) return;
  for (std::size_t i = 0; i < count; ++i) {
    const Column& c = columns[i];
    // The colour column ignores its table title number; for others one number serves both lists,
    // so title 7 takes item 7 of each.
    const bool colour = c.id == 'InCo';
    const LStr255 title = colour ? LStr255(kColourTitles, kColourItem) : LStr255(kColumnTitles, c.title);
    const LStr255 text = colour ? LStr255(kColourTexts, kColourItem) : LStr255(kColumnTexts, c.title);
    fDataBrowser->AddColumn(new TColumnInfo(c.id, title, text, c.minimum, c.maximum, c.width, c.sortable, 0, false, true, true),
                            true);
  }
}
