/*
 * Keeps a scrolling view's image position and its scroll bars in step, whichever of them moves. A
 * bar's value message goes through ListenToMessage to ThumbScroll, which scrolls the image, while
 * the wheel scrolls the image directly; both then call AdjustScrollBars to set the bars from where
 * the image really stands. Two flags stop this from going round in circles: fAdjusting silences
 * the messages the bars send while they are being set, and fFitting keeps the horizontal bar from
 * being fitted again during a resize. InstallView has to run first, since it makes the bars.
 */
#include "framework/LScrollerView.h"

#include <algorithm>

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LScrollBar.h"
#include "platform/EventLoop.h"

namespace {
constexpr UInt16 kHorizontalWheel = 0;
}

LScrollerView::LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

LScrollerView::LScrollerView(LStream* stream) : LView(stream) {
  if (stream == nullptr) return;
  const SInt16 thickness = stream->ReadInt16();
  // A thickness of zero or less in the layout leaves the default of 15.
  if (thickness > 0) fBarThickness = thickness;
}

LScrollerView::~LScrollerView() = default;

void LScrollerView::InstallView(LView* scrollingView) {
  // Only the first view is taken; a later call, or a null view, changes nothing.
  if (scrollingView == nullptr || fScrollingView != nullptr) return;
  fScrollingView = scrollingView;
  // A scroller 200 by 300 with bars of 15 leaves the view 185 by 285, or 185 by 300 without a
  // horizontal bar.
  const SInt16 width = SInt16(fFrameSize.width - fBarThickness);
  const SInt16 height = SInt16(fFrameSize.height - (fHasHorizontalBar ? fBarThickness : 0));
  scrollingView->PutInside(this);
  scrollingView->PlaceInSuperImageAt(0, 0, false);
  scrollingView->ResizeFrameTo(width, height, false);
  scrollingView->SetFrameBinding(SBooleanRect{true, true, true, true});

  SPaneInfo info;
  info.visible = info.enabled = 1;
  info.paneID = msg_VerticalBar;
  info.left = width;
  info.top = 0;
  info.width = fBarThickness;
  info.height = height;
  info.bindTop = info.bindRight = info.bindBottom = 1;
  fVerticalBar = MakeScrollBar(info, msg_VerticalBar);
  // Not bound at the left, the bar keeps its thickness and follows the right edge; the horizontal
  // bar is likewise left unbound at its top. The horizontal bar needs its own call because it
  // reuses the vertical bar's info, bindings included.
  fVerticalBar->SetFrameBinding(SBooleanRect{false, true, true, true});
  fVerticalBar->PutInside(this);

  fVerticalBar->AddListener(this);
  if (fHasHorizontalBar) {
    info.paneID = msg_HorizontalBar;
    info.left = 0;
    info.top = height;
    info.width = width;
    info.height = fBarThickness;
    fHorizontalBar = MakeScrollBar(info, msg_HorizontalBar);
    fHorizontalBar->SetFrameBinding(SBooleanRect{true, false, true, true});
    fHorizontalBar->PutInside(this);
    fHorizontalBar->AddListener(this);
  }
  AdjustScrollBars();
}

void LScrollerView::SetHasHorizontalBar(bool has) {
  fHasHorizontalBar = has;
  // Turning the bar on after InstallView only records the wish, as bars are made nowhere else.
  if (has || fHorizontalBar == nullptr) return;
  delete fHorizontalBar;  // it takes itself out of this view
  fHorizontalBar = nullptr;
  // The view and the vertical bar take the whole height, whether the bar was shown or not.
  SDimension16 size;
  for (LPane* pane : {static_cast<LPane*>(fScrollingView), static_cast<LPane*>(fVerticalBar)}) {
    if (pane == nullptr) continue;
    pane->GetFrameSize(size);
    pane->ResizeFrameTo(size.width, fFrameSize.height, false);
  }
  AdjustScrollBars();
}

LScrollerView* LScrollerView::WrapView(LView* view, bool horizontalBar) {
  LView* holder = view != nullptr ? view->GetSuperView() : nullptr;
  if (holder == nullptr) return nullptr;
  // A scroller already there can lose its horizontal bar here but does not gain one.
  if (auto* scroller = dynamic_cast<LScrollerView*>(holder); scroller != nullptr) {
    if (!horizontalBar) scroller->SetHasHorizontalBar(false);
    return scroller;
  }
  SDimension16 size;
  view->GetFrameSize(size);
  SPoint32 at;  // in the holder's image
  view->GetFrameLocation(at);
  SPaneInfo frame{};
  frame.left = SInt16(at.h);
  frame.top = SInt16(at.v);
  frame.width = size.width;
  frame.height = size.height;
  frame.visible = frame.enabled = true;
  frame.bindLeft = frame.bindTop = frame.bindRight = frame.bindBottom = true;
  auto* scroller = new LScrollerView(frame, SViewInfo{});
  // Must come before InstallView, which reads the flag to size the view and to decide whether to
  // make the bar.
  scroller->SetHasHorizontalBar(horizontalBar);
  scroller->PutInside(holder);
  scroller->InstallView(view);
  return scroller;
}

void LScrollerView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  // The count is taken before any bar is added, so one pane means the layout's own view; with none
  // or several nothing is installed.
  if (fScrollingView != nullptr || fSubPanes.size() != 1) return;
  if (auto* view = dynamic_cast<LView*>(fSubPanes.front())) InstallView(view);
}

// Relies on AdjustScrollBars having checked that the view and both bars exist.
void LScrollerView::FitHorizontalBar() {
  if (fFitting) return;
  SDimension32 image;
  fScrollingView->GetImageSize(image);
  // The vertical bar always stands, so the room for the image does not depend on this bar.
  const bool needed = image.width > SInt32(fFrameSize.width) - fBarThickness;
  const SInt16 height = SInt16(std::max<SInt32>(0, fFrameSize.height - (needed ? fBarThickness : 0)));
  SDimension16 frame, bar;
  fScrollingView->GetFrameSize(frame);
  fVerticalBar->GetFrameSize(bar);
  // Leaving when all is in place matters because every Draw comes through here: the Refresh below
  // would otherwise ask for another drawing each time.
  if (needed == fHorizontalShown && frame.height == height && bar.height == height) return;
  fFitting = true;
  if (needed != fHorizontalShown) {
    fHorizontalShown = needed;
    if (needed) {
      fHorizontalBar->Show();
    } else {
      fHorizontalBar->Hide();
      const SPoint32 at = fScrollingView->GetFrameInImage();
      // With the bar gone the user could not bring back a part scrolled off to the left, so the
      // image returns to its left edge.
      if (at.h != 0) fScrollingView->ScrollPinnedImageBy(-at.h, 0, false);
    }
  }
  // Sizes are set outright, so that a fit made halfway through a resize cannot drift.
  if (frame.height != height) fScrollingView->ResizeFrameTo(frame.width, height, false);
  if (bar.height != height) fVerticalBar->ResizeFrameTo(fBarThickness, height, false);
  Refresh();
  fFitting = false;
}

void LScrollerView::AdjustScrollBars() {
  if (fScrollingView == nullptr || fVerticalBar == nullptr) return;
  // A scroller made without a horizontal bar keeps its view's full height.
  if (fHorizontalBar != nullptr) FitHorizontalBar();
  fAdjusting = true;
  SDimension32 image;
  fScrollingView->GetImageSize(image);
  SDimension16 frame;
  fScrollingView->GetFrameSize(frame);
  const SPoint32 at = fScrollingView->GetFrameInImage();
  const SPoint32 unit = fScrollingView->GetScrollUnit();
  // The maximum is the part of the image that does not fit: 1000 high in a frame of 200 gives 800,
  // and an image that fits gives 0, which leaves the bar without a thumb.
  fVerticalBar->SetMaxValue(std::max<SInt32>(0, image.height - frame.height));
  fVerticalBar->SetViewSize(frame.height);
  fVerticalBar->SetLineStep(unit.v);
  fVerticalBar->SetValue(at.v);
  if (fHorizontalBar != nullptr) {
    fHorizontalBar->SetMaxValue(std::max<SInt32>(0, image.width - frame.width));
    fHorizontalBar->SetViewSize(frame.width);
    // A sideways unit of 0 or 1 would make the arrows crawl or stand still, so 16 pixels serve
    // instead, as for the wheel.
    fHorizontalBar->SetLineStep(unit.h > 1 ? unit.h : 16);
    fHorizontalBar->SetValue(at.h);
  }
  fAdjusting = false;
}

LScrollBar* LScrollerView::MakeScrollBar(const SPaneInfo& info, MessageT valueMessage) {
  return new LScrollBar(info, valueMessage);
}

void LScrollerView::ListenToMessage(const TMessage* message) {
  if (fAdjusting || message == nullptr) return;
  if (message->GetMessage() == msg_VerticalBar && fVerticalBar != nullptr)
    ThumbScroll(fVerticalBar, SInt32(message->GetValue()));
  else if (message->GetMessage() == msg_HorizontalBar && fHorizontalBar != nullptr)
    ThumbScroll(fHorizontalBar, SInt32(message->GetValue()));
}

void LScrollerView::ThumbScroll(LScrollBar* bar, SInt32 value) {
  if (fScrollingView == nullptr || bar == nullptr) return;
  // The bar gives a position but the view scrolls by a distance: value 300 with the image at 120
  // scrolls by 180. The adjustment afterwards sets the bar to where the pinned scroll ended.
  const SPoint32 at = fScrollingView->GetFrameInImage();
  if (bar == fVerticalBar)
    fScrollingView->ScrollPinnedImageBy(0, value - at.v, true);
  else if (bar == fHorizontalBar)
    fScrollingView->ScrollPinnedImageBy(value - at.h, 0, true);
  else
    return;
  AdjustScrollBars();
}

void LScrollerView::VertScroll(SInt16 part) {
  // Calls StepValue, since the bar's StepPart would find this scroller again and recurse without
  // end. The image moves when the value message reaches ThumbScroll.
  if (fVerticalBar != nullptr) fVerticalBar->StepValue(part);
}

void LScrollerView::HorizScroll(SInt16 part) {
  if (fHorizontalBar != nullptr) fHorizontalBar->StepValue(part);
}

bool LScrollerView::ScrollWheelMovedSelf(Point, UInt32 modifiers, UInt16 axis, SInt32 delta) {
  // False tells the caller that the wheel was not used here.
  if (fScrollingView == nullptr || delta == 0) return false;
  const SPoint32 unit = fScrollingView->GetScrollUnit();
  // A positive delta turns the wheel away from the user: the image moves down (up the list).
  if (axis == kHorizontalWheel || (modifiers & shiftKey) != 0)
    fScrollingView->ScrollPinnedImageBy(-delta * kWheelUnits * (unit.h > 1 ? unit.h : 16), 0, true);
  else
    fScrollingView->ScrollPinnedImageBy(0, -delta * kWheelUnits * unit.v, true);
  AdjustScrollBars();
  Refresh();
  return true;
}

void LScrollerView::Draw(RgnHandle region) {
  // Picks up changes to the image's size or position made since the last adjustment, before the
  // bars are drawn.
  AdjustScrollBars();
  LView::Draw(region);
}

void LScrollerView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  // The bindings move the view and the bars by the change; the bar's fit follows once they have.
  const bool fitting = fFitting;
  fFitting = true;
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  fFitting = fitting;
  AdjustScrollBars();
}
