#include "info/TInfoButtonItem.h"

#include "foundation/geometry/FRect.h"
#include "selection/TInfoAtom.h"
#include "info/TInfoBrowser.h"
#include "ui/browser/UDataBrowserButtons.h"
#include "ui/browser/UDataBrowserWell.h"

namespace {
constexpr float kButtonHeight = 18.0f;
constexpr UInt16 kActiveState = 1;
constexpr UInt16 kInactiveState = 8;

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
  return FRect(top, cell.left, top + kButtonHeight, cell.right);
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
  UDataBrowserButtons::DrawButton(fCache, fPressed, active ? kActiveState : kInactiveState, ButtonRect(rect), 0);
}

SInt32 TInfoButtonItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                       UInt16 modifiers) {
  if (column != TInfoBrowser::kValueColumn || !ShowsButton())
    return TSingleLineAtomItem::TrackingResult(column, textRect, point, modifiers);
  TInfoBrowser* browser = InfoBrowser();
  // The text rectangle is the cell less its margins: the button spans the cell.
  FRect cell = textRect;
  if (browser != nullptr) {
    VRect bounds;
    if (browser->GetImageItemBounds(this, bounds)) {
      cell.top = float(bounds.top);
      cell.bottom = float(bounds.bottom);
    }
  }
  const FRect button = ButtonRect(cell);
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
