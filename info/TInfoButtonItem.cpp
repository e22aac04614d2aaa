#include "info/TInfoButtonItem.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "selection/TInfoAtom.h"
#include "framework/UControlAppearance.h"
#include "info/TInfoBrowser.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/UDataBrowserButtons.h"
#include "ui/browser/UDataBrowserWell.h"

namespace {
constexpr float kButtonHeight = 18.0f;
constexpr UInt16 kActiveState = 1;
constexpr UInt16 kInactiveState = 8;
// The least room each side of a caption inside its button (pixels), as the button drawing
// allows before it cuts the caption short.
constexpr float kNarrowestCaptionInset = 3.0f;
// The room kept free between a row's title and a button that reaches into the title's column
// (pixels): the title's own gap to its cell's edge.
constexpr float kGapAfterTitle = 5.0f;
// The title's text box keeps 2 pixels free at its left edge.
constexpr float kTitleBoxEdge = 2.0f;

bool Inside(const FRect& rect, Point p) {
  return p.h >= rect.left && p.h < rect.right && p.v >= rect.top && p.v < rect.bottom;
}
}  // namespace

TInfoButtonItem::TInfoButtonItem(TInfoAtom* atom, TScene* scene, TSelection* selection)
    : TSingleLineAtomItem(atom), fScene(scene), fSelection(selection) {}

FRect TInfoButtonItem::ButtonRect(const FRect& cell) const {
  TInfoBrowser* browser = InfoBrowser();
  const float inset = browser != nullptr ? float(browser->GetCellInset()) : 0.0f;
  const float top = cell.top + 1.0f - inset;
  FRect button(top, cell.left, top + kButtonHeight, cell.right);
  // A caption wider than the value cell (a rise time on a date far from the computer's, a whole
  // date and time) takes what it lacks from the room the row's title leaves free in its column,
  // so that the time shows whole at the panel's narrowest width.
  const float missing = float(UControlAppearance::TextWidth(fCache)) + 2.0f * kNarrowestCaptionInset -
                        (cell.right - cell.left);
  if (missing > 0.0f && browser != nullptr) {
    if (TColumnInfo* titles = browser->FindColumn(TInfoBrowser::kTitleColumn)) {
      SInt32 left = 0;
      browser->GetColumnLeft(titles, left);
      FRect titleCell(cell.top, float(left), cell.bottom, float(left + titles->GetCurrentWidth()));
      browser->ColumnRect2TextRect(const_cast<TInfoButtonItem*>(this), titles, GetNestingLevel(), titleCell);
      const float titleEnd =
          titleCell.left + kTitleBoxEdge + float(UControlAppearance::TextWidth(GetTitleText())) + kGapAfterTitle;
      const float spare = cell.left - titleEnd;
      if (spare > 0.0f) button.left -= std::min(missing, spare);
    }
  }
  return button;
}

void TInfoButtonItem::RefreshCaption() {
  if (fPresetCaption.Length() > 0) {
    fCache = fPresetCaption;
    return;
  }
  if (fAtom == nullptr) return;
  TInfoBrowser* browser = InfoBrowser();
  fCache = LStr255();
  fAtom->GetDescriptorString(fCache, browser != nullptr ? browser->GetScene() : nullptr, false);
  fCacheGeneration = browser != nullptr ? browser->GetValueGeneration() : 0;
}

OSStatus TInfoButtonItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                            SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == TInfoBrowser::kValueColumn && ShowsButton()) {
    // The row draws the cell itself.
    if (!IsCacheCurrent()) RefreshCaption();
    return kNotSupported;
  }
  const OSStatus status = TSingleLineAtomItem::GetItemDescriptor(column, text, font, truncation, textRect,
                                                                 justification);
  textRect.top += 1.0f;
  textRect.bottom += 1.0f;
  return status;
}

bool TInfoButtonItem::HasChangedSinceLastDraw(DataBrowserPropertyID) const { return false; }

void TInfoButtonItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != TInfoBrowser::kValueColumn || !ShowsButton()) return;
  TInfoBrowser* browser = InfoBrowser();
  const bool active = browser == nullptr || (browser->IsActive() && browser->IsEnabled());
  const FRect button = ButtonRect(rect);
  // A redraw of the value column alone paints only its own cells: a button that reached further
  // into the title's column before has the whole row drawn again.
  if (fDrawnLeft < button.left) UpdateItem(0);
  fDrawnLeft = button.left;
  UDataBrowserButtons::DrawButton(fCache, fPressed, active ? kActiveState : kInactiveState, button, 0);
}

SInt32 TInfoButtonItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                       UInt16 modifiers) {
  const bool inTitle = column == TInfoBrowser::kTitleColumn;
  if ((column != TInfoBrowser::kValueColumn && !inTitle) || !ShowsButton())
    return TSingleLineAtomItem::TrackingResult(column, textRect, point, modifiers);
  TInfoBrowser* browser = InfoBrowser();
  // The button as drawn: from the value cell, which it spans, and into the title's column when
  // its caption is too wide for the cell.
  FRect cell = textRect;
  if (browser != nullptr) {
    VRect bounds;
    if (browser->GetImageItemBounds(this, bounds)) {
      cell.top = float(bounds.top);
      cell.bottom = float(bounds.bottom);
    }
    if (TColumnInfo* values = browser->FindColumn(TInfoBrowser::kValueColumn)) {
      SInt32 left = 0;
      browser->GetColumnLeft(values, left);
      cell.left = float(left);
      cell.right = float(left + values->GetCurrentWidth());
    }
  }
  const FRect button = ButtonRect(cell);
  if (inTitle && !Inside(button, point)) return TSingleLineAtomItem::TrackingResult(column, textRect, point, modifiers);
  RefreshCaption();
  if (!Inside(button, point)) return kHandledByRow;
  const bool releasedInside = UDataBrowserButtons::TrackPress(
      browser, [&button](Point p) { return Inside(button, p); },
      [this](bool pressed) {
        fPressed = pressed;
        UpdateItem(0);
      });
  if (releasedInside) ButtonWasPressed();
  return kHandledByRow;
}
