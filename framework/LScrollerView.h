#pragma once
// LScrollerView: a view that shows another view (the scrolling view, whose image may be larger
// than its frame) with a vertical scroll bar at its right and a horizontal one at its bottom.
// The bars follow the scrolling view's image and scroll position; moving a bar scrolls the
// view (pinned to its image), and the scroll wheel over the view scrolls it by three of its
// scroll units (rows of a list) a notch, sideways for the horizontal wheel or with Shift.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class LScrollBar;

class LScrollerView : public LView, public LListener {
 public:
  static constexpr SInt16 kBarThickness = 15;  // pixels
  static constexpr SInt32 kWheelUnits = 3;     // scroll units a wheel notch moves
  // Value messages of the two bars.
  enum : MessageT { msg_VerticalBar = 'vbar', msg_HorizontalBar = 'hbar' };

  LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  ~LScrollerView() override;

  // Puts the view inside, filling the scroller less the bars (its edges bound to the
  // scroller's), and makes the bars.
  void InstallView(LView* scrollingView);
  LView* GetScrollingView() const { return fScrollingView; }
  LScrollBar* GetVerticalBar() const { return fVerticalBar; }
  LScrollBar* GetHorizontalBar() const { return fHorizontalBar; }
  // Brings the bars' ranges and values up to date with the scrolling view.
  void AdjustScrollBars();

  void ListenToMessage(const TMessage* message) override;
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;
  void Draw(RgnHandle region) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;

 private:
  LView* fScrollingView = nullptr;        // owned as a pane inside
  LScrollBar* fVerticalBar = nullptr;     // owned as a pane inside
  LScrollBar* fHorizontalBar = nullptr;
  bool fAdjusting = false;
};
