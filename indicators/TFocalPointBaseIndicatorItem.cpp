/*
 * Draws and handles two cells of a row, the rotation slider and the accessory menu, and leaves the
 * other columns to TEquipmentIndicatorItem. The device is looked up through the indicator at each
 * use and not kept here, so each path has to cope with a null device or camera. Drawing and
 * dragging share SliderRect, and a drag writes the angle straight into the camera, from which
 * DrawItem later reads it back.
 */
#include "indicators/TFocalPointBaseIndicatorItem.h"

#include <algorithm>
#include <cmath>

#include "equipment/TBarlow.h"
#include "equipment/TCCD.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/UThemeDrawing.h"
#include "layers/background/TFocalPointBaseIndicator.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "equipment/dialogs/TAccessoryPopupHelper.h"
#include "ui/sliders/TNeoSlider.h"

namespace {
constexpr SInt16 kAccessoryStrings = 10280;
constexpr SInt16 kNoAccessoryItem = 30;
constexpr float kArrowWidth = 14.0f;  // pixels of the pop-up arrow at the cell's left
const RGBColor kTextColour{0, 0, 0};
const RGBColor kInactiveTextColour{0x7F7F, 0x7F7F, 0x7F7F};

// Used both by DrawItem and by the drag, so the slider keeps its place when the mouse goes down.
// The SInt16 casts drop fractions: a cell top of 40.5 gives 43.
Rect SliderRect(const FRect& cell) {
  return Rect{SInt16(cell.top + 3.0f), SInt16(cell.left), SInt16(cell.bottom), SInt16(cell.right)};
}
}  // namespace

TFocalPointBaseIndicatorItem::TFocalPointBaseIndicatorItem(TFocalPointBaseIndicator* indicator, long kind,
                                                           TScene* scene)
    : TEquipmentIndicatorItem(indicator, kind, scene), fFocalPointIndicator(indicator) {
  // The telescope's changes redraw the row too.
  if (indicator != nullptr && indicator->GetTelescope() != nullptr) indicator->GetTelescope()->AddListener(this);
}

// The cast gives null when the indicator's equipment is of another type, just as for a missing
// indicator, so callers have one result to test.
TFocalPointBase* TFocalPointBaseIndicatorItem::GetFocalPoint() const {
  return fFocalPointIndicator != nullptr ? dynamic_cast<TFocalPointBase*>(fFocalPointIndicator->GetEquipmentItem())
                                         : nullptr;
}

TCCD* TFocalPointBaseIndicatorItem::GetCamera() const { return dynamic_cast<TCCD*>(GetFocalPoint()); }

// A pointer level with the cell is measured against the cell's own width; each pixel above or
// below adds one pixel to both ends of the span. For a cell from 100 to 200, h = 200 gives 1.0 on
// the row, but 50 pixels below it the span is 50 to 250 and the same h gives (200 - 50) / 200 =
// 0.75.
double TFocalPointBaseIndicatorItem::SliderValue(const FRect& cell, Point pointer) {
  double left = cell.left, right = cell.right;
  double away = 0.0;
  if (pointer.v > cell.bottom) away = pointer.v - cell.bottom;
  if (pointer.v < cell.top) away = cell.top - pointer.v;
  left -= away;
  right += away;
  // A cell of no width answers 0 wherever the pointer is level with it. Past both tests left < h <
  // right holds, so the divisor is positive.
  if (pointer.h <= left || right <= left) return 0.0;
  if (pointer.h >= right) return 1.0;
  return (pointer.h - left) / (right - left);
}

LStr255 TFocalPointBaseIndicatorItem::GetAccessoryText() const {
  const TFocalPointBase* device = GetFocalPoint();
  if (device != nullptr && device->GetBarlow() != nullptr) return device->GetBarlow()->GetName();
  if (device != nullptr && device->GetFocalReducer() != nullptr) return device->GetFocalReducer()->GetName();
  return LStr255(kAccessoryStrings, kNoAccessoryItem);
}

// Writes the cell only on success. TrackingResult counts on that: it fills the cell with textRect
// first and ignores the answer.
bool TFocalPointBaseIndicatorItem::GetCellRect(DataBrowserPropertyID column, FRect& cell) const {
  if (fDataBrowser == nullptr) return false;
  const TColumnInfo* info = fDataBrowser->FindColumn(column);
  VRect rect;
  if (info == nullptr || !fDataBrowser->GetColumnRect(this, info, rect)) return false;
  cell = FRect(float(rect.top), float(rect.left), float(rect.bottom), float(rect.right));
  return true;
}

void TFocalPointBaseIndicatorItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) {
  switch (column) {
    case kIndicatorRotationColumn: {
      const TCCD* camera = GetCamera();
      if (camera == nullptr) return;  // eyepieces have no rotation
      const Rect rect = SliderRect(cell);
      // A full turn is the whole track, so a quarter turn draws at 0.25; the clamp keeps an angle
      // outside one turn from drawing beyond the ends.
      TNeoSlider::DrawMiniSlider(&rect, std::clamp(camera->GetRotationAngle() / k2Pi, 0.0, 1.0));
      return;
    }
    case kIndicatorWhereColumn: {
      if (GetFocalPoint() == nullptr) return;
      const SInt16 rowHeight = fDataBrowser != nullptr ? fDataBrowser->fRowHeight : 20;
      const SInt16 insetV = fDataBrowser != nullptr ? fDataBrowser->fCellMarginV : 2;
      // Without a browser the fallbacks above give a box 20 - 2 * 2 = 16 pixels high.
      const float bottom = cell.top + float(rowHeight - 2 * insetV);
      const UInt16 state = DrawingState();
      const bool active = state == UThemeDrawing::kThemeStateActive;
      // The pop-up arrow, then the accessory's name beside it.
      UThemeDrawing::DrawDisclosureTriangle(FRect(cell.top + 5.0f, cell.left, bottom, cell.left + kArrowWidth), true,
                                            active, false);
      UThemeDrawing::DrawTextBox(GetAccessoryText(), FRect(cell.top, cell.left + kArrowWidth, bottom, cell.right), 0,
                                 UThemeDrawing::kTruncateEnd, active ? kTextColour : kInactiveTextColour);
      return;
    }
    default:
      TEquipmentIndicatorItem::DrawItem(column, selected, cell);
      return;
  }
}

SInt32 TFocalPointBaseIndicatorItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                                    UInt16 modifiers) {
  switch (column) {
    case kIndicatorRotationColumn: {
      FRect cell = textRect;
      GetCellRect(column, cell);
      if (GetCamera() != nullptr) TrackRotation(cell);
      return kHandledByRow;  // an eyepiece's click does nothing
    }
    case kIndicatorWhereColumn: {
      FRect cell = textRect;
      GetCellRect(column, cell);
      PopUpAccessories(Point{SInt16(cell.top + 4.0f), SInt16(cell.left)});
      return kHandledByRow;
    }
    default:
      return TEquipmentIndicatorItem::TrackingResult(column, textRect, point, modifiers);
  }
}

void TFocalPointBaseIndicatorItem::DoRightClickItem(Point, UInt16) {
  if (fDataBrowser == nullptr) return;
  VRect row;
  if (!fDataBrowser->GetLocalItemRect(this, row)) return;  // scrolled out of view
  PopUpAccessories(Point{SInt16(row.top + 4), SInt16(row.left)});
}

void TFocalPointBaseIndicatorItem::PopUpAccessories(Point where) {
  TFocalPointBase* device = GetFocalPoint();
  if (device == nullptr) return;
  TAccessoryPopupHelper popup(device, true);
  if (fDataBrowser != nullptr) fDataBrowser->FocusDraw();
  popup.ShowAndTrack(fDataBrowser, where);
  UpdateItem(0);
}

void TFocalPointBaseIndicatorItem::TrackRotation(const FRect& cell) {
  TCCD* camera = GetCamera();
  TDataBrowser* browser = fDataBrowser;
  if (camera == nullptr || browser == nullptr) return;
  double value = camera->GetRotationAngle() / k2Pi;
  Point where{0, 0};
  UInt16 result = 0;
  // The first report is taken before the loop, so a drag that ends with it sets no angle.
  gOS.TrackMouseLocation(browser, &where, &result);
  while (result != kMouseTrackingMouseUp && result != kMouseTrackingUserCancelled) {
    // The mouse comes in port coordinates while the cell lies in the browser's image, so the point
    // is converted before the two are compared.
    const double now = SliderValue(cell, browser->PortToImagePoint(where).ToPoint());
    // A report that leaves the value as it was costs no redraw of the chart.
    if (now != value) {
      if (browser->FocusDraw()) {
        const Rect rect = SliderRect(cell);
        TNeoSlider::DrawMiniSlider(&rect, now);
      }
      // The angle goes in before the chart is drawn, so that the drawing shows the new one; a
      // value of 0.25 sets a quarter turn.
      camera->SetRotationAngle(now * k2Pi);
      if (TScene* active = TScene::GetActiveScene()) active->DrawForZoomEtc(TScene::kAnimationDrawing);
      if (LWindow* window = browser->GetWindow()) window->UpdatePort();
      // Drawing the chart may leave another port or origin current, so the browser takes the focus
      // back before the next step.
      browser->FocusDraw();
      value = now;
    }
    gOS.TrackMouseLocation(browser, &where, &result);
  }
  // Other rows may show the same camera, so the whole column is redrawn and not this row alone.
  browser->UpdateAllItems(kIndicatorRotationColumn);
  // The camera's frame turned in every chart that shows it.
  TScene::RefreshAllScenes(false);
}
