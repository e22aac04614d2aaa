// TOptionObjectItem: clicks on the settings button, the brightness slider and the
// information button.

#include <algorithm>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LTrackingSource.h"
#include "render/LWindow.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TOptionObjectItem.h"

namespace {

constexpr long kPartialChangeVersion = 2;

// Left and top edges count as inside, right and bottom do not, so a point on the border of two
// adjoining cells belongs to just one of them.
bool Inside(const FRect& r, VPoint p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

}  // namespace

SInt32 TOptionObjectItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                         UInt16 modifiers) {
  // The cases that return kHandledByRow have done all the work for the click, for the button and
  // the slider including the wait for the mouse to go up. Those that break leave the click to the
  // base class.
  switch (column) {
    case kNameColumn:
      if (!fMouseOver) break;  // the check box is the browser's
      TrackSettingsButton(textRect);
      (void)point;
      return kHandledByRow;
    case kBrightnessColumn:
      if (!fHasBrightnessSlider || fOptions == nullptr) break;
      TrackBrightness(textRect);
      return kHandledByRow;
    case kInfoColumn:
      if (!HasTextDescription()) break;
      fInfoExpanded = !fInfoExpanded;
      if (fInfoExpanded && fDescriptionLength == 0) HasTextDescription();
      if (fDataBrowser != nullptr) {
        // GetLineHeight depends on fInfoExpanded, so the browser has to work out its image size
        // again after the toggle, before it redraws.
        fDataBrowser->AdjustImageSize(true);
        fDataBrowser->Refresh();
      }
      return kHandledByRow;
    default:
      break;
  }
  return TOptionItem::TrackingResult(column, textRect, point, modifiers);
}

void TOptionObjectItem::TrackSettingsButton(const FRect& cell) {
  if (fDataBrowser == nullptr) return;
  const bool enabled = BrowserIsActive() && ParentIsOn();
  // With the description open the cell covers the well too; only the first line belongs to the
  // button.
  const FRect rect = fInfoExpanded ? FirstLine(cell) : cell;
  LStr255 title;
  MakeSettingsTitle(title);
  const UInt16 state = enabled ? 1 : 0;
  LTrackingSource& mouse = LTrackingSource::Get();
  const auto redraw = [&](bool pressed) {
    if (fDataBrowser->FocusDraw()) DrawSettingsButton(title, pressed, state, rect);
    // The loop below keeps control until the mouse goes up, so the window is brought up to date
    // here for the pressed look to show at once.
    if (LWindow* window = fDataBrowser->GetWindow()) window->UpdatePort();
  };
  bool inside = Inside(rect, fDataBrowser->PortToImagePoint(mouse.MouseInPort(fDataBrowser)));
  if (inside) redraw(true);
  while (mouse.StillDown()) {
    const bool now = Inside(rect, fDataBrowser->PortToImagePoint(mouse.MouseInPort(fDataBrowser)));
    // Redraws only when the mouse crosses the edge, not on every tick.
    if (now != inside) {
      inside = now;
      redraw(inside);
    }
    mouse.WaitNextTick();
  }
  // Where the button went up.
  inside = Inside(rect, fDataBrowser->PortToImagePoint(mouse.MouseInPort(fDataBrowser)));
  // Updated before the settings open, so the row is not left with the pressed button. Letting go
  // outside the rect cancels the click.
  UpdateItem(0);
  if (inside) ShowSettings();
}

void TOptionObjectItem::TrackBrightness(const FRect& cell) {
  if (fDataBrowser == nullptr || fOptions == nullptr) return;
  // What the drag changes live, as it was, so that undo puts it back.
  delete fDragStart;
  // These values must be read before the switch and brightness are changed below; read later, undo
  // would restore the dragged state. SetBrightness hands the list on at the end.
  fDragStart = new TValueList(static_cast<unsigned char>(1), kPartialChangeVersion);
  LStr255 key;
  fDragStart->SetBoolean(fOptions->CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  fDragStart->SetBoolean(fOptions->CreateLabel(kOptionKeyStrings, kLayerOnKey, key), fOptions->GetLayerOn(),
                         kSwitchMark);
  // The set's own brightness, not GetBrightness(), which would mix a passing fade level into what
  // undo restores.
  fDragStart->SetDouble(fOptions->CreateLabel(kOptionKeyStrings, kBrightnessKey, key), fOptions->GetBrightness(), 1,
                        18, kSwitchMark);
  // A layer being dragged brighter is shown at once.
  fOptions->GetLayerOnSetting().SetBooleanImmediate(true);

  LTrackingSource& mouse = LTrackingSource::Get();
  // Outside the range 0 to 1, so the first call of follow is sure to draw.
  double drawn = -1.0;
  const auto follow = [&](VPoint at) {
    double left = cell.left, right = cell.right;
    // The farther the mouse is above or below the row, the wider the track: finer steps.
    double away = 0.0;
    if (at.v > cell.bottom) away = at.v - cell.bottom;
    if (at.v < cell.top) away = cell.top - at.v;
    // Both ends move by the same amount, so the middle remains 0.5. On a cell from 100 to 200, h =
    // 160 gives 0.6 on the row, but 50 below it the track runs from 50 to 250 and the same h gives
    // 0.55.
    left -= away;
    right += away;
    double value = 0.0;
    // The two end tests also keep the division sound: if left and right are equal, one of them
    // applies and it is not reached.
    if (at.h <= left)
      value = 0.0;
    else if (at.h >= right)
      value = 1.0;
    else
      value = (at.h - left) / (right - left);
    fOptions->SetBrightness(value);
    // A mouse at rest calls this on every tick; stopping here spares redrawing the slider and the
    // scenes for an unchanged value.
    if (value == drawn) return;
    drawn = value;
    if (fDataBrowser->FocusDraw()) DrawBrightnessSlider(cell, GetBrightness());
    if (fSituation != nullptr) fSituation->RefreshScenes(false);
    if (LWindow* window = fDataBrowser->GetWindow()) window->UpdatePort();
  };
  // Run once before the loop, so a short click without any dragging also sets the brightness.
  follow(fDataBrowser->PortToImagePoint(mouse.MouseInPort(fDataBrowser)));
  while (mouse.StillDown()) {
    follow(fDataBrowser->PortToImagePoint(mouse.MouseInPort(fDataBrowser)));
    mouse.WaitNextTick();
  }
  // The last value, wherever the button went up, becomes one undoable change.
  SetBrightness(fOptions->GetBrightness());
  UpdateItem(0);
}
