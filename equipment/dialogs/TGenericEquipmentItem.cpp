#include "equipment/dialogs/TGenericEquipmentItem.h"

#include <algorithm>

#include "equipment/TEquipment.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TGenericEquipmentDialog.h"
#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {
UInt64 sNextIdentity = 1;
const RGBColor kBlack{0, 0, 0};
// The notes' cell shows their first bytes only; the item keeps them whole.
constexpr std::size_t kNoteCellBytes = 255;

// The bytes of the notes the cell shows: at most 255, and never the first bytes of a UTF-8
// character cut off there (notes read from a file written elsewhere may be UTF-8).
std::size_t NoteCellLength(const std::string& notes) {
  if (notes.size() <= kNoteCellBytes) return notes.size();
  std::size_t length = kNoteCellBytes;
  const auto byte = [&notes](std::size_t i) { return static_cast<unsigned char>(notes[i]); };
  if ((byte(length) & 0xC0) != 0x80) return length;  // the cut falls between characters
  // Back over the continuation bytes to the character's first byte.
  std::size_t start = length;
  while (start > 0 && length - start < 3 && (byte(start - 1) & 0xC0) == 0x80) --start;
  if (start == 0) return length;
  const unsigned char lead = byte(start - 1);
  const std::size_t size = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  // A lead byte whose character runs past the cut: the character goes whole.
  if (size != 0 && (start - 1) + size > length) return start - 1;
  return length;
}
}  // namespace

TGenericEquipmentItem::TGenericEquipmentItem(TGenericEquipmentDialog* owner, TEquipment* item, bool showsCheckbox)
    : TDataBrowserItem(true), fOwner(owner), fEquipment(item), fShowsCheckbox(showsCheckbox), fIdentity(sNextIdentity++) {
  fEditable = false;
}

TGenericEquipmentItem::~TGenericEquipmentItem() { fOwner = nullptr; }

OSStatus TGenericEquipmentItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                  SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kNoteColumn && fEquipment != nullptr) {
    const std::string& notes = fEquipment->GetNotes();
    text.Assign(notes.data(), UInt8(NoteCellLength(notes)));
    return kSupplied;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

UInt16 TGenericEquipmentItem::DrawingState() const {
  return fDataBrowser == nullptr || fDataBrowser->IsActive() ? UThemeDrawing::kThemeStateActive
                                                             : UThemeDrawing::kThemeStateInactive;
}

float TGenericEquipmentItem::DrawingHeight() const {
  const SInt16 rowHeight = fDataBrowser != nullptr ? fDataBrowser->fRowHeight : 20;
  const SInt16 insetV = fDataBrowser != nullptr ? fDataBrowser->fCellMarginV : 2;
  return float(rowHeight - 2 * insetV);
}

void TGenericEquipmentItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) {
  if (fEquipment == nullptr) return;
  if (column == kNameColumn) {
    // Within the cell's text rectangle: right of the disclosure triangle and the indent of
    // a nested row, as the browser places the texts it draws itself.
    FRect box = cell;
    ColumnRect2TextRect(column, GetNestingLevel(), box);
    const float height = DrawingHeight();
    const UInt16 state = DrawingState();
    float left = box.left;
    if (fShowsCheckbox) {
      UDataBrowserCheckbox::DrawCheckbox(FRect(cell.top, box.left, cell.top + height, box.right), fEquipment->IsChecked(),
                                         state);
      left += float(UThemeDrawing::GetThemeMetric(UThemeDrawing::kThemeMetricSmallCheckBoxWidth)) + 10.0f;
    }
    RGBColor colour;
    UThemeDrawing::GetListTextColour(selected, state == UThemeDrawing::kThemeStateActive, colour);
    UThemeDrawing::DrawTextBox(fEquipment->GetName(), FRect(box.top, left, box.bottom, box.right), 0,
                               UThemeDrawing::kTruncateMiddle, colour);
    return;
  }
  if (column == kColourColumn) {
    RGBColor colour;
    fEquipment->GetIndicatorColour(colour);
    const FRect swatch(cell.top + 2.0f, cell.left + 2.0f, cell.bottom - 2.0f, cell.right - 2.0f);
    gGDI.PenNormal();
    gGDI.RGBForeColor(&colour);
    gGDI.PaintRect(swatch);
    gGDI.RGBForeColor(&kBlack);
    gGDI.FrameRect(swatch);
    return;
  }
  TDataBrowserItem::DrawItem(column, selected, cell);
}

void TGenericEquipmentItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
    case kNotifyDeselected: {
      TGenericEquipmentDialog* owner = fOwner;
      TDataBrowserItem::HandleNotification(notification);
      if (owner != nullptr) owner->UpdateButtons();
      return;
    }
    case kNotifyDoubleClicked:
      // Only the equipment dialog edits; the catalogue sheet's rows open nothing.
      if (auto* dialog = dynamic_cast<TEquipmentDialog*>(fOwner); dialog != nullptr && fEquipment != nullptr)
        TEditGenericEquipmentDialog::EditItem(fEquipment, false, 0, dialog);
      TDataBrowserItem::HandleNotification(notification);
      return;
    default:
      TDataBrowserItem::HandleNotification(notification);
      return;
  }
}

bool TGenericEquipmentItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column == kNameColumn && fShowsCheckbox) return fEquipment != nullptr && fEquipment->IsChecked();
  return false;
}

void TGenericEquipmentItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column == kNameColumn && fShowsCheckbox && fEquipment != nullptr) fEquipment->SetChecked(value);
}

bool TGenericEquipmentItem::IsRepeatableCheckbox(DataBrowserPropertyID column) const {
  return fShowsCheckbox && TDataBrowserItem::IsRepeatableCheckbox(column);
}
