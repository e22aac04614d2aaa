/*
 * Turns a mouse position along the bar into a part code and a part code into a change of value,
 * and draws the same geometry that it tests against. GetTrack and GetThumbRect work the layout out
 * afresh from the frame, range and value at each call, so that hit testing, dragging and drawing
 * agree without a stored rectangle. Arrow and track clicks go through StepPart, which lets an
 * enclosing scroller view act first and otherwise falls to StepValue. A thumb drag sets the value
 * directly.
 */
#include "framework/LScrollBar.h"

#include <algorithm>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LScrollerView.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

namespace {

const RGBColor kTrack{0xEEEE, 0xEEEE, 0xEEEE};
const RGBColor kThumb{0x9999, 0x9999, 0x9999};
const RGBColor kArrow{0x6666, 0x6666, 0x6666};
const RGBColor kEdge{0xCCCC, 0xCCCC, 0xCCCC};
constexpr float kMinThumb = 12.0f;

}  // namespace

LScrollBar::LScrollBar(const SPaneInfo& paneInfo, MessageT valueMessage) : LControl(paneInfo, valueMessage, 0, 0, 0) {}

LScrollBar::LScrollBar(LStream* stream) : LControl(stream) {}

// A view of 200 with a line of 16 pages by 184, keeping one line in sight; a view size smaller
// than two lines, or still 0, pages by a single line.
SInt32 LScrollBar::GetPageStep() const { return std::max<SInt32>(fLineStep, fViewSize - fLineStep); }

void LScrollBar::GetTrack(float& start, float& end) const {
  Rect r;
  CalcLocalFrameRect(r);
  // Each arrow is a square as long as the bar is thick: a vertical bar 15 wide and 200 high,
  // starting at 0, has its track from 15 to 185.
  const float thickness = IsHorizontal() ? float(r.bottom - r.top) : float(r.right - r.left);
  start = (IsHorizontal() ? r.left : r.top) + thickness;
  end = (IsHorizontal() ? r.right : r.bottom) - thickness;
}

bool LScrollBar::GetThumbRect(FRect& rect) const {
  Rect r;
  CalcLocalFrameRect(r);
  float start, end;
  GetTrack(start, end);
  const float track = end - start;
  // An empty range would divide by zero below, and a track no longer than the smallest thumb
  // leaves it no room to move.
  if (fMaxValue <= fMinValue || track <= kMinThumb) {
    rect = FRect();
    return false;
  }
  // The whole length is the range plus one view: range 600, view 200 and track 170 give a thumb of
  // 170 * 200 / 800 = 42.5.
  const double total = double(fMaxValue - fMinValue) + std::max<SInt32>(fViewSize, 1);
  const float length = std::max(kMinThumb, float(track * std::max<SInt32>(fViewSize, 1) / total));
  // The thumb's start travels only over the track less the thumb, so the maximum value puts its
  // end exactly at the track's end. In the example above, value 300 gives 127.5 * 300 / 600 =
  // 63.75.
  const float offset = float((track - length) * double(fValue - fMinValue) / double(fMaxValue - fMinValue));
  if (IsHorizontal())
    rect = FRect(r.top + 2.0f, start + offset, r.bottom - 2.0f, start + offset + length);
  else
    rect = FRect(start + offset, r.left + 2.0f, start + offset + length, r.right - 2.0f);
  return true;
}

SInt16 LScrollBar::FindPart(Point p) const {
  Rect r;
  CalcLocalFrameRect(r);
  if (p.h < r.left || p.h >= r.right || p.v < r.top || p.v >= r.bottom) return kControlNoPart;
  float start, end;
  GetTrack(start, end);
  const float at = Along(p);
  if (at < start) return kControlUpButtonPart;
  if (at >= end) return kControlDownButtonPart;
  FRect thumb;
  // Without a thumb the track answers no part, while the arrows, tested above, still do.
  if (!GetThumbRect(thumb)) return kControlNoPart;
  const float thumbStart = IsHorizontal() ? thumb.left : thumb.top;
  const float thumbEnd = IsHorizontal() ? thumb.right : thumb.bottom;
  if (at < thumbStart) return kControlPageUpPart;
  if (at >= thumbEnd) return kControlPageDownPart;
  return kControlIndicatorPart;
}

void LScrollBar::StepPart(SInt16 part) {
  // The scroller may keep its bars in a view of its own (one that draws them).
  for (LView* view = GetSuperView(); view != nullptr; view = view->GetSuperView()) {
    auto* scroller = dynamic_cast<LScrollerView*>(view);
    if (scroller == nullptr) continue;
    if (scroller->GetVerticalBar() == this) return scroller->VertScroll(part);
    if (scroller->GetHorizontalBar() == this) return scroller->HorizScroll(part);
    // The nearest scroller does not hold this bar, so the bar steps itself rather than ask one
    // further out.
    break;
  }
  StepValue(part);
}

void LScrollBar::StepValue(SInt16 part) {
  switch (part) {
    case kControlUpButtonPart: SetValue(fValue - fLineStep); break;
    case kControlDownButtonPart: SetValue(fValue + fLineStep); break;
    case kControlPageUpPart: SetValue(fValue - GetPageStep()); break;
    case kControlPageDownPart: SetValue(fValue + GetPageStep()); break;
    default: break;
  }
}

void LScrollBar::ClickSelf(const SMouseDownEvent& mouseDown) {
  const SInt16 part = FindPart(mouseDown.whereLocal);
  if (part == kControlNoPart) return;
  fPressed = true;
  if (part != kControlIndicatorPart) {
    // The first step comes before the loop, so that a click released at once still counts.
    StepPart(part);
    // Held down: step again while the mouse stays over the same part.
    while (gOS.StillDown()) {
      Point where;
      UInt16 result = 0;
      gOS.TrackMouseLocation(this, &where, &result);
      if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
      PortToLocalPoint(where);
      // Straying off the part only pauses the stepping. Paging ends the same way when the thumb
      // arrives under the mouse, since the part found there is then the thumb.
      if (FindPart(where) == part) StepPart(part);
    }
  } else {
    // The thumb: the value follows the mouse's distance along the track.
    FRect thumb;
    GetThumbRect(thumb);
    float start, end;
    GetTrack(start, end);
    const float length = IsHorizontal() ? thumb.right - thumb.left : thumb.bottom - thumb.top;
    const float grab = Along(mouseDown.whereLocal);
    // Each move is reckoned from the value and point at the press, so rounding does not add up.
    // With a span of 127.5 and a range of 600, 20 pixels give 94.
    const SInt32 startValue = fValue;
    while (gOS.StillDown()) {
      Point where;
      UInt16 result = 0;
      gOS.TrackMouseLocation(this, &where, &result);
      PortToLocalPoint(where);
      const float span = end - start - length;
      if (span > 0.0f)
        SetValue(startValue + SInt32((Along(where) - grab) * float(fMaxValue - fMinValue) / span));
      // Tested after the value is set, so that the point of release counts too.
      if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
    }
  }
  fPressed = false;
  Refresh();
}

void LScrollBar::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  gGDI.RGBForeColor(&kTrack);
  gGDI.PaintRect(frame);
  gGDI.RGBForeColor(&kEdge);
  if (IsHorizontal())
    gGDI.PaintRect(FRect(frame.top, frame.left, frame.top + 1.0f, frame.right));
  else
    gGDI.PaintRect(FRect(frame.top, frame.left, frame.bottom, frame.left + 1.0f));
  // The arrows, pointing out of the bar.
  const TOpenGLColour arrow(&kArrow);
  const float t = IsHorizontal() ? frame.bottom - frame.top : frame.right - frame.left;
  const float c = IsHorizontal() ? (frame.top + frame.bottom) / 2.0f : (frame.left + frame.right) / 2.0f;
  // Each arrow has its tip a quarter of the thickness from the bar's end and its base at three
  // quarters: 3.75 and 11.25 for a bar 15 thick. Points are given vertical coordinate first, like
  // the rectangles.
  const float q = t / 4.0f;
  if (IsHorizontal()) {
    gGDI.DrawTriangle(FPoint(c, frame.left + q), FPoint(c - q, frame.left + 3 * q), FPoint(c + q, frame.left + 3 * q),
                      TOpenGLDrawer::kOpaque, arrow, false, 1.0f);
    gGDI.DrawTriangle(FPoint(c, frame.right - q), FPoint(c - q, frame.right - 3 * q),
                      FPoint(c + q, frame.right - 3 * q), TOpenGLDrawer::kOpaque, arrow, false, 1.0f);
  } else {
    gGDI.DrawTriangle(FPoint(frame.top + q, c), FPoint(frame.top + 3 * q, c - q), FPoint(frame.top + 3 * q, c + q),
                      TOpenGLDrawer::kOpaque, arrow, false, 1.0f);
    gGDI.DrawTriangle(FPoint(frame.bottom - q, c), FPoint(frame.bottom - 3 * q, c - q),
                      FPoint(frame.bottom - 3 * q, c + q), TOpenGLDrawer::kOpaque, arrow, false, 1.0f);
  }
  FRect thumb;
  if (IsEnabled() && GetThumbRect(thumb)) {
    gGDI.RGBForeColor(&kThumb);
    gGDI.PaintRect(thumb);
  }
}
