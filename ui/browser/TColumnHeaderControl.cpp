/*
 * Turns mouse positions over the column titles into hot spots, turns hot spots into sorting,
 * resizing or dragging of the browser's columns, and draws the titles. ClickSelf runs a click in a
 * fixed order: FindHotSpot, TrackHotSpot, DoneTracking and, if tracking ended well, HotSpotResult.
 * During the click TrackMouseTo measures from fClickPoint and fClickWidth, which TrackHotSpot sets
 * first, and fDragBegan tells the later steps that a column drag has taken the click over. Column
 * edges are not stored: hit testing and drawing both add up the widths of the visible columns.
 * ForgetDataBrowser can make the browser pointer null, so it is tested before use.
 */
#include "ui/browser/TColumnHeaderControl.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LTrackingSource.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "platform/WindowSystem.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TColumnDragger.h"
#include "ui/browser/TColumnPopupHelper.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

void (*TColumnHeaderControl::sShowColumnsPopup)(TDataBrowser*, Point) = &TColumnPopupHelper::ShowColumnsPopup;

namespace {
constexpr SInt32 kResizeBand = 5;     // pixels each side of a column's right edge
constexpr SInt32 kDragThreshold = 19; // pixels before a click on a body becomes a column drag
constexpr float kSortIndicatorRoom = 10.0f;
}  // namespace

TColumnHeaderControl::TColumnHeaderControl(const SPaneInfo& paneInfo, TDataBrowser* browser)
    : LControl(paneInfo, 0, 0, 0, 0), fDataBrowser(browser) {}

// Tells the browser to drop its header pointers, which would otherwise outlive the control.
// ForgetDataBrowser is the same step the other way round: after it there is nobody left to tell.
TColumnHeaderControl::~TColumnHeaderControl() {
  if (fDataBrowser != nullptr) fDataBrowser->ForgetHeader();
}

TColumnInfo* TColumnHeaderControl::ColumnOfSpot(SInt16 hotSpot) const {
  if (fDataBrowser == nullptr) return nullptr;
  // The body range must be tested first, because body spots are also above kFirstResizeSpot. Spot
  // 402 gives column 3, and so does spot 102.
  if (hotSpot >= kFirstBodySpot) return fDataBrowser->GetColumnAt(hotSpot - kFirstBodySpot + 1);
  if (hotSpot >= kFirstResizeSpot) return fDataBrowser->GetColumnAt(hotSpot - kFirstResizeSpot + 1);
  return nullptr;
}

// Walks the visible columns from the left, keeping the running left edge; n still counts hidden
// columns, so a spot maps straight back through GetColumnAt. With resizable columns 100 and 80
// pixels wide, h = 97 and h = 103 both give 100 (the band of column 1), while h = 105 gives 401
// (the body of column 2).
SInt16 TColumnHeaderControl::FindHotSpot(Point point) const {
  if (fDataBrowser == nullptr) return 0;
  Rect frame;
  CalcLocalFrameRect(frame);
  if (point.v < frame.top || point.v >= frame.bottom) return 0;
  SInt32 left = 0;
  const ArrayIndexT count = ArrayIndexT(fDataBrowser->GetColumns().GetCount());
  for (ArrayIndexT n = 1; n <= count; ++n) {
    const TColumnInfo* column = fDataBrowser->GetColumnAt(n);
    if (column == nullptr || !column->fVisible) continue;
    const SInt32 right = left + column->GetCurrentWidth();
    // The reach past the right edge lets a column claim the outer half of its band before the next
    // column is looked at.
    if (point.h >= left && point.h < right + kResizeBand) {
      const bool fixed = column->fMinWidth == column->fMaxWidth;
      if (fixed || point.h < right - kResizeBand) return SInt16(kFirstBodySpot + n - 1);
      return SInt16(kFirstResizeSpot + n - 1);
    }
    left = right;
  }
  return 0;
}

bool TColumnHeaderControl::PointInHotSpot(Point point, SInt16 hotSpot) const { return FindHotSpot(point) == hotSpot; }

void TColumnHeaderControl::ClickSelf(const SMouseDownEvent& mouseDown) {
  const SInt16 hotSpot = FindHotSpot(mouseDown.whereLocal);
  if (hotSpot == 0) return;
  const bool good = TrackHotSpot(hotSpot, mouseDown.whereLocal, SInt16(mouseDown.macEvent.modifiers));
  // The pressed look is cleared before the result is applied, so a sort redraws the header with no
  // title held down.
  DoneTracking(hotSpot, good);
  if (good) HotSpotResult(hotSpot);
}

bool TColumnHeaderControl::TrackHotSpot(SInt16 hotSpot, Point point, SInt16) {
  fClickPoint = point;
  fDragBegan = false;
  const TColumnInfo* column = ColumnOfSpot(hotSpot);
  // Only a resize needs the starting width; it is the width on screen, disclosure indentation
  // included, as GetCurrentWidth gives it.
  if (hotSpot < kFirstBodySpot && column != nullptr) fClickWidth = column->GetCurrentWidth();
  TrackMouseTo(hotSpot, point);
  bool inside = true;
  // The mouse as the toolkit's tracking source gives it, as every other control reads it.
  LTrackingSource& mouse = LTrackingSource::Get();
  // TrackMouseTo may run a whole column drag inside this loop; fDragBegan then ends the loop,
  // since the button has already been followed to its release.
  while (mouse.StillDown() && !fDragBegan) {
    Point where;
    const UInt16 result = mouse.TrackMouse(this, &where);
    PortToLocalPoint(where);
    TrackMouseTo(hotSpot, where);
    // A resize counts as inside wherever the mouse goes, while a body click must end on the column
    // where it began.
    inside = hotSpot < kFirstBodySpot || PointInHotSpot(where, hotSpot);
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) {
      if (result == kMouseTrackingUserCancelled) inside = false;
      break;
    }
  }
  // False after a column drag, so that dropping a column does not also sort by it.
  return inside && !fDragBegan;
}

void TColumnHeaderControl::TrackMouseTo(SInt16 hotSpot, Point point) {
  TColumnInfo* column = ColumnOfSpot(hotSpot);
  if (column == nullptr || fDataBrowser == nullptr || fDragBegan) return;
  const SInt32 dx = SInt32(point.h) - fClickPoint.h;
  if (hotSpot >= kFirstBodySpot) {
    // The distance must exceed the threshold: 19 pixels either way is still a click, 20 starts the
    // drag.
    if (fDataBrowser->fColumnsReorderable && std::abs(dx) > kDragThreshold) {
      // The rest of the click is the column's drag.
      fDragBegan = true;
      SInt32 left = 0;
      fDataBrowser->GetColumnLeft(column, left);
      // The grab offset is the click's distance from the column's left edge: a click at 130 in a
      // column starting at 100 gives 30.
      TColumnDragger dragger(fDataBrowser, column, fClickPoint.h - left);
      dragger.DragTo(point.h);
      dragger.Run();
      return;
    }
    if (column->fSortable) {
      // Leaving the title releases its pressed look and returning restores it; the header is
      // redrawn only when that changes.
      const SInt16 pressed = PointInHotSpot(point, hotSpot) ? hotSpot : 0;
      if (pressed != fPressedSpot) {
        fPressedSpot = pressed;
        Refresh();
      }
    }
    return;
  }
  // Measured from the start of the click and not from the last move, so an overshoot past a limit
  // does not add up. From 100 with a minimum of 50, moving 80 left gives 50, and coming back to 40
  // left gives 60.
  const SInt32 wanted = fClickWidth + dx;
  // std::clamp needs its lower bound no greater than its upper one; the inner max keeps that true
  // even if a column's maximum is below its minimum.
  const SInt32 width = std::clamp<SInt32>(wanted, column->fMinWidth, std::max(column->fMinWidth, column->fMaxWidth));
  fCursor = width >= column->fMaxWidth ? kCursorResizeLeft : width <= column->fMinWidth ? kCursorResizeRight
                                                                                          : kCursorResizeLeftRight;
  if (width != column->GetCurrentWidth()) {
    column->SetCurrentWidth(SInt16(width));
    fDataBrowser->RefreshWithHeader();
  }
}

void TColumnHeaderControl::DoneTracking(SInt16, bool) {
  fPressedSpot = 0;
  // After a column drag this refresh is left out.
  if (!fDragBegan) Refresh();
}

void TColumnHeaderControl::HotSpotResult(SInt16 hotSpot) {
  // A resize was already applied while the mouse moved, so only body spots have a result.
  if (hotSpot < kFirstBodySpot || fDataBrowser == nullptr) return;
  const TColumnInfo* column = ColumnOfSpot(hotSpot);
  if (column == nullptr || !column->fSortable) return;
  if (fDataBrowser->GetSortColumn() == column->fID)
    fDataBrowser->SetSortDirection(!fDataBrowser->GetSortDirection());
  else
    fDataBrowser->SetSortColumn(column->fID);
  fDataBrowser->RefreshWithHeader();
}

void TColumnHeaderControl::AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) {
  Point local = portMouse;
  PortToLocalPoint(local);
  const SInt16 hotSpot = FindHotSpot(local);
  fCursor = kCursorArrow;
  if (hotSpot >= kFirstResizeSpot && hotSpot < kFirstBodySpot) {
    const TColumnInfo* column = ColumnOfSpot(hotSpot);
    if (column != nullptr && column->fMinWidth != column->fMaxWidth) {
      const SInt16 width = column->GetCurrentWidth();
      fCursor = width <= column->fMinWidth   ? kCursorResizeRight
                : width >= column->fMaxWidth ? kCursorResizeLeft
                                             : kCursorResizeLeftRight;
    }
  }
  // The platform has one sideways-resize cursor for the three.
  SetThemeCursor(fCursor == kCursorArrow ? kThemeArrowCursor : kThemeResizeLeftRightCursor);
}

// Adds up the visible widths until it meets the column. A null column never matches, so the loop
// runs to the end and leaves the total width in left, where the empty area begins. A hidden or
// unknown column leaves a rectangle of no width and gives false.
bool TColumnHeaderControl::GetColumnHeaderRect(const TColumnInfo* column, VRect& rect) const {
  Rect frame;
  CalcLocalFrameRect(frame);
  rect = VRect(frame.top, 0, frame.bottom, 0);
  if (fDataBrowser == nullptr) return false;
  SInt32 left = 0;
  const ArrayIndexT count = ArrayIndexT(fDataBrowser->GetColumns().GetCount());
  for (ArrayIndexT n = 1; n <= count; ++n) {
    const TColumnInfo* other = fDataBrowser->GetColumnAt(n);
    if (other == nullptr || !other->fVisible) continue;
    if (other == column) {
      rect.left = left;
      rect.right = left + other->GetCurrentWidth();
      return left >= frame.left && left < frame.right;
    }
    left += other->GetCurrentWidth();
  }
  if (column != nullptr) return false;
  rect.left = left;
  rect.right = std::max<SInt32>(left, frame.right);
  return rect.right > rect.left;
}

void TColumnHeaderControl::DrawColumnHeader(const TColumnInfo* column, bool pressed, bool isSortColumn, bool direction,
                                            const FRect& rect) {
  const UInt16 state = IsActive() ? UThemeDrawing::kThemeStateActive : UThemeDrawing::kThemeStateInactive;
  UThemeDrawing::DrawListHeaderButton(rect, state, pressed, isSortColumn, isSortColumn && direction);
  if (column == nullptr || fDataBrowser == nullptr) return;
  FRect title(rect.top + fDataBrowser->fCellMarginV, rect.left + fDataBrowser->fCellMarginH,
              rect.bottom - fDataBrowser->fCellMarginV, rect.right - fDataBrowser->fCellMarginH);
  // Keeps the title clear of the sort arrow. The shortened width also goes to TitleToShow, so the
  // title is cut, or dropped, for the room it really has.
  if (isSortColumn) title.right -= kSortIndicatorRoom;
  const RGBColor black{0, 0, 0};
  UThemeDrawing::DrawTextBox(TitleToShow(column->fTitle, SInt32(title.right - title.left)), title,
                             column->fJustification, UThemeDrawing::kTruncateEnd, black);
}

LStr255 TColumnHeaderControl::TitleToShow(const LStr255& title, SInt32 width) {
  // As the text box cuts it (2 pixels free at either edge). A title cut to a letter or two and
  // the ellipsis says nothing but "..": such a narrow column (a check box, a button) shows no
  // title; its name is in the column pop-up of the header.
  LStr255 shown(title);
  UThemeDrawing::TruncateToWidth(shown, width - 4, UThemeDrawing::kTruncateEnd);
  // The length alone does not show a cut: an ellipsis in place of a single letter leaves it
  // unchanged, so the bytes are compared as well.
  const bool cut = shown.Length() != title.Length() ||
                   LString::CompareBytes(shown.ConstTextPtr(), title.ConstTextPtr(), shown.Length(), title.Length()) != 0;
  if (cut && shown.Length() <= kShortestCutTitle) return LStr255();
  return shown;
}

void TColumnHeaderControl::DrawSelf() {
  if (fDataBrowser == nullptr) return;
  StPaneGLOrigin origin(this);
  const ArrayIndexT count = ArrayIndexT(fDataBrowser->GetColumns().GetCount());
  for (ArrayIndexT n = 1; n <= count; ++n) {
    const TColumnInfo* column = fDataBrowser->GetColumnAt(n);
    VRect r;
    // The dragged column is skipped but still counts in GetColumnHeaderRect, so its place stays
    // open as a gap and its neighbours do not shift.
    if (column == nullptr || !column->fVisible || column == fDataBrowser->fDraggedColumn) continue;
    GetColumnHeaderRect(column, r);
    const bool isSort = fDataBrowser->GetSortColumn() == column->fID;
    const bool pressed = fPressedSpot == kFirstBodySpot + n - 1;
    DrawColumnHeader(column, pressed, isSort, fDataBrowser->GetSortDirection(),
                     FRect(float(r.top), float(r.left), float(r.bottom), float(r.right)));
  }
  VRect rest;
  if (GetColumnHeaderRect(nullptr, rest))
    DrawColumnHeader(nullptr, false, false, false, FRect(float(rest.top), float(rest.left), float(rest.bottom), float(rest.right)));
}

void TColumnHeaderControl::RightClickSelf(const SMouseDownEvent& mouseDown) {
  // A null hook switches the header's menu off.
  if (fDataBrowser == nullptr || sShowColumnsPopup == nullptr) return;
  Point global = mouseDown.wherePort;
  PortToGlobalPoint(global);
  sShowColumnsPopup(fDataBrowser, global);
}
