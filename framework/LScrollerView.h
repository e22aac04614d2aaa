#pragma once
// LScrollerView: a view that shows another view (the scrolling view, whose image may be larger
// than its frame) with a vertical scroll bar at its right and a horizontal one at its bottom.
// The bars follow the scrolling view's image and scroll position; moving a bar scrolls the
// view (pinned to its image), and the scroll wheel over the view scrolls it by three of its
// scroll units (rows of a list) a notch, sideways for the horizontal wheel or with Shift.
// The horizontal bar shows only while the image is wider than the room beside the vertical
// bar; while it is hidden the view takes its height.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class LScrollBar;

class LScrollerView : public LView, public LListener {
 public:
  static constexpr UInt32 class_ID = 'sclv';
  static constexpr SInt16 kBarThickness = 15;  // pixels
  static constexpr SInt32 kWheelUnits = 3;     // scroll units a wheel notch moves
  // Value messages of the two bars.
  enum : MessageT { msg_VerticalBar = 'vbar', msg_HorizontalBar = 'hbar' };

  LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  // From a layout: the pane and view, then the bar thickness (16-bit, pixels).
  explicit LScrollerView(LStream* stream);
  ~LScrollerView() override;

  // Puts the view inside, filling the scroller less the bars (its edges bound to the
  // scroller's), and makes the bars.
  void InstallView(LView* scrollingView);
  // Whether there is a horizontal bar (a view that never grows wider than its frame, such as a
  // side panel's list, keeps that strip for its rows). Before InstallView it says whether the
  // bar is made; after, a bar already made goes and the view and the vertical bar take its strip.
  void SetHasHorizontalBar(bool has);
  // Puts a view that its holder keeps bare inside a new scroller of the same frame, in its
  // place; a view already inside a scroller stays there. Without `horizontalBar` the scroller
  // has no horizontal bar. Answers the scroller, or null when the view has no holder.
  static LScrollerView* WrapView(LView* view, bool horizontalBar = true);
  LView* GetScrollingView() const { return fScrollingView; }
  LScrollBar* GetVerticalBar() const { return fVerticalBar; }
  LScrollBar* GetHorizontalBar() const { return fHorizontalBar; }
  // Brings the bars' ranges and values up to date with the scrolling view.
  virtual void AdjustScrollBars();
  // A bar's value moved by its thumb (the value message): scrolls the view to it.
  virtual void ThumbScroll(LScrollBar* bar, SInt32 value);
  // A click on an arrow or the track of a bar (the bar's part codes): steps the bar by a line
  // or a page; ThumbScroll follows from the value message.
  virtual void VertScroll(SInt16 part);
  virtual void HorizScroll(SInt16 part);
  SInt16 GetBarThickness() const { return fBarThickness; }

  void ListenToMessage(const TMessage* message) override;
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;
  void Draw(RgnHandle region) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;

 protected:
  // A scroller made from a layout shows the one view the layout put inside it.
  void FinishCreateSelf() override;
  // Makes one of the two bars (a subclass may make its own kind).
  virtual LScrollBar* MakeScrollBar(const SPaneInfo& info, MessageT valueMessage);

  LView* fScrollingView = nullptr;        // owned as a pane inside
  LScrollBar* fVerticalBar = nullptr;     // owned as a pane inside
  LScrollBar* fHorizontalBar = nullptr;
  SInt16 fBarThickness = kBarThickness;   // pixels
  bool fHasHorizontalBar = true;
  // Set while the bars are set from the view, so that their value messages move nothing.
  bool fAdjusting = false;

 private:
  // Shows or hides the horizontal bar as the image's width needs it, giving its height to the
  // view or taking it back.
  void FitHorizontalBar();
  bool fHorizontalShown = true;
  bool fFitting = false;  // set while the view is resized for the bar
};
