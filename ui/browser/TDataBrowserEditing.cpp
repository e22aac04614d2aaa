// TDataBrowser: editing a cell's text in place.

#include <algorithm>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/LUndoer.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TInlineEditText.h"

namespace {

constexpr PaneIDT kEditorPaneID = 'TdLe';
constexpr MessageT kEditorMessage = 'TdLe';
constexpr SInt16 kEditorTextTraits = 144;
constexpr SInt16 kEditorMaxChars = 25;
constexpr UInt8 kEditorAutoScroll = 32;
constexpr SInt32 kEditorLeftGap = 21;  // pixels of the cell left of the field
constexpr SInt16 kViewsFont = 3;       // the theme's views font

}  // namespace

void TDataBrowser::EditorDeleter::operator()(TInlineEditText* editor) const { delete editor; }

void TDataBrowser::EditItemColumn(TDataBrowserItem* item, DataBrowserPropertyID columnID) {
  if (item == nullptr || !FindItemAnywhere(item) || !item->AllowsEditing()) return;
  TColumnInfo* column = FindColumn(columnID);
  if (column == nullptr || !column->fVisible) return;
  StopEditing();
  fRetiredEditor.reset();

  LStr255 text;
  SInt16 font = kViewsFont, truncation = 0, justification = column->fJustification;
  FRect textRect;
  item->GetItemDescriptor(column->fID, text, font, truncation, textRect, justification);

  // The cell, in image coordinates, narrowed to its text and grown again by the margins.
  VRect row;
  SInt32 left = 0;
  if (!GetImageItemBounds(item, row) || !GetColumnLeft(column, left)) return;
  FRect cell(float(row.top), float(left), float(row.bottom), float(left + column->GetCurrentWidth()));
  item->ColumnRect2TextRect(column->fID, item->GetNestingLevel(), cell);
  cell.left -= float(fCellMarginH);
  cell.right += float(fCellMarginH);
  cell.top -= float(fCellMarginV);
  cell.bottom += float(fCellMarginV);

  SPaneInfo info;
  info.paneID = kEditorPaneID;
  info.left = SInt32(cell.left) + kEditorLeftGap;
  info.top = SInt32(cell.top);
  info.width = SInt16(std::max(1, SInt32(cell.right) - info.left));
  info.height = SInt16(std::max(1.0f, cell.bottom - cell.top));
  info.visible = info.enabled = 1;

  fEditItem = item;
  fEditColumn = column;
  auto* editor = new TInlineEditText(info, this, text, kEditorTextTraits, kEditorMessage, kEditorMaxChars,
                                     kEditorAutoScroll, TInlineEditText::class_ID, this);
  editor->PutInside(this);
  editor->SetKeyFilter(&TInlineEditText::PrintingCharacterFilter);
  fEditor = editor;
  editor->FinishCreate();
  editor->AddAttachment(new LUndoer);
  SwitchTarget(editor);
  editor->SelectAll();
  item->UpdateItem(0);
}

void TDataBrowser::StopEditing() {
  if (fEditor == nullptr) return;
  TInlineEditText* editor = fEditor;
  TDataBrowserItem* item = fEditItem;
  TColumnInfo* column = fEditColumn;
  fEditor = nullptr;
  fEditItem = nullptr;
  fEditColumn = nullptr;
  editor->ForgetDataBrowser();
  // Always offered: the row decides whether it keeps the text.
  if (item != nullptr && column != nullptr && FindItemAnywhere(item)) {
    const std::string& typed = editor->GetText();
    const LStr255 text(typed.data(), UInt8(std::min<std::size_t>(typed.size(), 255)));
    item->SetItemDescriptor(column->fID, text);
    item->UpdateItem(0);
  }
  if (LCommander::GetTarget() == editor) SwitchTarget(this);
  editor->Hide();
  // The editor may be on the stack (its own key press, or losing the keyboard inside the
  // target switch): it goes with the next edit, or with the browser.
  fRetiredEditor.reset(editor);
  Refresh();
}
