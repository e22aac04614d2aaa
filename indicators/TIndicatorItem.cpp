/*
 * Draws and ticks one indicator's row, reading name, colour, field and shown flag from the
 * indicator at each use, so the row holds no copy that could go stale. The name and colour cells
 * are painted in DrawItem, while the field is supplied as text by GetItemDescriptor. A tick
 * arrives in SetCheckboxValue, which changes the indicator and then broadcasts. The row keeps a
 * bare pointer, so the indicator must outlive its use here; with a null one the row draws nothing
 * and reads as unticked.
 */
#include "indicators/TIndicatorItem.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "framework/UThemeDrawing.h"
#include "layers/background/TIndicatorBase.h"
#include "render/LPane.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {
// The names of top-level rows in the theme's group-heading text colour; rows inside a group
// in the list text's.
const RGBColor kGroupTextColour{0x2222, 0x2222, 0x4444};
const RGBColor kRowTextColour{0x0000, 0x0000, 0x0000};
const RGBColor kInactiveTextColour{0x7F7F, 0x7F7F, 0x7F7F};
const RGBColor kFrameColour{0x0000, 0x0000, 0x0000};
}  // namespace

TIndicatorItem::TIndicatorItem(TIndicatorBase* indicator, TScene* scene)
    : TDataBrowserItem(true),
      fIndicator(indicator),
      fScene(scene),
      fCheckboxWidth(UThemeDrawing::GetThemeMetric(UThemeDrawing::kThemeMetricSmallCheckBoxWidth)) {
  // Read-only cells: a click never starts editing a name here.
  fEditable = false;
}

TIndicatorItem::~TIndicatorItem() = default;

// A row not yet in a browser counts as active; in one, the browser has to be both active and
// enabled.
UInt16 TIndicatorItem::DrawingState() const {
  const bool active = fDataBrowser == nullptr || (fDataBrowser->IsActive() && fDataBrowser->IsEnabled());
  return active ? UThemeDrawing::kThemeStateActive : UThemeDrawing::kThemeStateInactive;
}

LStr255 TIndicatorItem::GetDisplayName() const {
  LStr255 name;
  if (fIndicator != nullptr) fIndicator->GetName(name, fScene != nullptr ? fScene->GetSituation() : nullptr);
  return name;
}

OSStatus TIndicatorItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                           SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kIndicatorFieldColumn && fIndicator != nullptr) {
    fIndicator->GetFOVString(text);
    return kSupplied;
  }
  // The name cell is drawn by the row (check box and name).
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TIndicatorItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) {
  if (fIndicator == nullptr) return;
  switch (column) {
    case kIndicatorNameColumn: {
      const UInt16 state = DrawingState();
      const SInt16 rowHeight = fDataBrowser != nullptr ? fDataBrowser->fRowHeight : 20;
      const SInt16 insetV = fDataBrowser != nullptr ? fDataBrowser->fCellMarginV : 2;
      const float height = float(rowHeight - 2 * insetV);
      UDataBrowserCheckbox::DrawCheckbox(FRect(cell.top, cell.left, cell.top + height, cell.right),
                                         GetCheckboxValue(kIndicatorNameColumn), state);
      // The name starts 10 pixels right of the check box and sits one pixel lower: with a 14-pixel
      // box in a cell whose left is 0, the text begins at 24.
      const FRect text(cell.top + 1.0f, cell.left + float(fCheckboxWidth) + 10.0f, cell.top + height + 1.0f,
                       cell.right);
      // The inactive grey is tested first, so it applies to top-level and grouped rows alike; the
      // parent decides only in an active browser.
      const RGBColor& colour = state != UThemeDrawing::kThemeStateActive ? kInactiveTextColour
                               : GetParent() == nullptr               ? kGroupTextColour
                                                                      : kRowTextColour;
      UThemeDrawing::DrawTextBox(GetDisplayName(), text, 0, UThemeDrawing::kTruncateMiddle, colour);
      return;
    }
    case kIndicatorColourColumn: {
      RGBColor colour{0, 0, 0};
      fIndicator->GetIndicatorColour(colour);
      const FRect swatch(cell.top + 2.0f, cell.left + 2.0f, cell.bottom - 2.0f, cell.right - 2.0f);
      // The 2-pixel inset takes 4 from each dimension, so a cell of 20 by 16 shows a swatch of 16
      // by 12 and one 4 pixels wide or less shows none.
      if (swatch.right <= swatch.left || swatch.bottom <= swatch.top) return;
      gGDI.PenNormal();
      gGDI.RGBForeColor(&colour);
      gGDI.PaintRect(swatch);
      // The frame goes on after the fill, which would otherwise paint over it.
      gGDI.RGBForeColor(&kFrameColour);
      gGDI.FrameRect(swatch);
      return;
    }
    default:
      TDataBrowserItem::DrawItem(column, selected, cell);
      return;
  }
}

bool TIndicatorItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column == kIndicatorNameColumn) return fIndicator != nullptr && fIndicator->IsShown();
  return TDataBrowserItem::GetCheckboxValue(column);
}

void TIndicatorItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kIndicatorNameColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  if (fIndicator == nullptr) return;
  // The flag changes before the message goes out, so a listener that redraws at once reads the new
  // state.
  fIndicator->SetShown(value);
  BroadcastMessage(TMessage(value ? msg_IndicatorShown : msg_IndicatorHidden));
  // A quick click on another box after this one is a click, not a double click.
  LPane::sClickCount = 0;
}
