#pragma once
// TColumnHeaderControl: the column titles above a data browser. A click on a sortable
// column's body sorts by it (or reverses the order of the sort column); a drag in the
// 10-pixel band around a column's right edge resizes it; a right click shows the columns'
// contextual menu (hide and show). The control scrolls sideways with the browser inside its
// header view.
//
// Hot spots: 100 + (n - 1) is the resize band of column n, 400 + (n - 1) its body, n counted
// from 1 along the browser's column list, hidden columns included.

#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class TColumnInfo;
class TDataBrowser;
struct FRect;

class TColumnHeaderControl : public LControl {
 public:
  static constexpr PaneIDT kPaneID = 'ColH';
  enum : SInt16 { kFirstResizeSpot = 100, kFirstBodySpot = 400 };
  // Theme cursors of the resize band: at the minimum width, at the maximum, in between.
  enum : SInt16 { kCursorArrow = 0, kCursorResizeLeft = 15, kCursorResizeRight = 16, kCursorResizeLeftRight = 17 };

  TColumnHeaderControl(const SPaneInfo& paneInfo, TDataBrowser* browser);
  ~TColumnHeaderControl() override;  // clears the browser's header pointers

  TDataBrowser* GetDataBrowser() const { return fDataBrowser; }
  void ForgetDataBrowser() { fDataBrowser = nullptr; }

  // point: local coordinates (the header view's image, which matches the browser's
  // horizontally). 0 for no hit.
  SInt16 FindHotSpot(Point point) const;
  bool PointInHotSpot(Point point, SInt16 hotSpot) const;
  bool TrackHotSpot(SInt16 hotSpot, Point point, SInt16 modifiers) override;
  // The mouse moved to point (local) during the click that began with TrackHotSpot.
  void TrackMouseTo(SInt16 hotSpot, Point point);
  void HotSpotResult(SInt16 hotSpot) override;
  void DoneTracking(SInt16 hotSpot, bool good);
  // The column's header rectangle; for null the area right of the last column. True when
  // its left edge lies inside the frame (for null: when the area is not empty).
  bool GetColumnHeaderRect(const TColumnInfo* column, VRect& rect) const;
  void DrawColumnHeader(const TColumnInfo* column, bool pressed, bool isSortColumn, bool direction, const FRect& rect);
  // The title as a header of that width (pixels) shows it: whole, cut with an ellipsis, or
  // nothing when the cut would leave no more than a letter and the ellipsis.
  static LStr255 TitleToShow(const LStr255& title, SInt32 width);
  static constexpr UInt8 kShortestCutTitle = 2;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void RightClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  // The theme cursor AdjustMouseSelf chose last (kCursor...).
  SInt16 GetCursor() const { return fCursor; }

  // The contextual menu of the header: shows the columns' menu at the global point and
  // applies the command chosen: TColumnPopupHelper's by default; null shows nothing.
  static void (*sShowColumnsPopup)(TDataBrowser* browser, Point globalPoint);

 private:
  TColumnInfo* ColumnOfSpot(SInt16 hotSpot) const;

  TDataBrowser* fDataBrowser;
  Point fClickPoint{};
  SInt16 fClickWidth = 0;
  bool fDragBegan = false;
  SInt16 fPressedSpot = 0;
  SInt16 fCursor = kCursorArrow;
};
