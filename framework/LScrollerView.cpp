#include "framework/LScrollerView.h"

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LScrollBar.h"
#include "platform/EventLoop.h"

namespace {
constexpr UInt16 kHorizontalWheel = 0;
}

LScrollerView::LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

LScrollerView::~LScrollerView() = default;

void LScrollerView::InstallView(LView* scrollingView) {
  if (scrollingView == nullptr || fScrollingView != nullptr) return;
  fScrollingView = scrollingView;
  const SInt16 width = SInt16(fFrameSize.width - kBarThickness), height = SInt16(fFrameSize.height - kBarThickness);
  scrollingView->PutInside(this);
  scrollingView->PlaceInSuperImageAt(0, 0, false);
  scrollingView->ResizeFrameTo(width, height, false);
  scrollingView->SetFrameBinding(SBooleanRect{true, true, true, true});

  SPaneInfo info;
  info.visible = info.enabled = 1;
  info.paneID = msg_VerticalBar;
  info.left = width;
  info.top = 0;
  info.width = kBarThickness;
  info.height = height;
  info.bindTop = info.bindRight = info.bindBottom = 1;
  fVerticalBar = new LScrollBar(info, msg_VerticalBar);
  fVerticalBar->SetFrameBinding(SBooleanRect{false, true, true, true});
  fVerticalBar->PutInside(this);

  info.paneID = msg_HorizontalBar;
  info.left = 0;
  info.top = height;
  info.width = width;
  info.height = kBarThickness;
  fHorizontalBar = new LScrollBar(info, msg_HorizontalBar);
  fHorizontalBar->SetFrameBinding(SBooleanRect{true, false, true, true});
  fHorizontalBar->PutInside(this);

  fVerticalBar->AddListener(this);
  fHorizontalBar->AddListener(this);
  AdjustScrollBars();
}

void LScrollerView::AdjustScrollBars() {
  if (fScrollingView == nullptr || fVerticalBar == nullptr || fHorizontalBar == nullptr) return;
  fAdjusting = true;
  SDimension32 image;
  fScrollingView->GetImageSize(image);
  SDimension16 frame;
  fScrollingView->GetFrameSize(frame);
  const SPoint32 at = fScrollingView->GetFrameInImage();
  const SPoint32 unit = fScrollingView->GetScrollUnit();
  fVerticalBar->SetMaxValue(std::max<SInt32>(0, image.height - frame.height));
  fVerticalBar->SetViewSize(frame.height);
  fVerticalBar->SetLineStep(unit.v);
  fVerticalBar->SetValue(at.v);
  fHorizontalBar->SetMaxValue(std::max<SInt32>(0, image.width - frame.width));
  fHorizontalBar->SetViewSize(frame.width);
  fHorizontalBar->SetLineStep(unit.h > 1 ? unit.h : 16);
  fHorizontalBar->SetValue(at.h);
  fAdjusting = false;
}

void LScrollerView::ListenToMessage(const TMessage* message) {
  if (fAdjusting || fScrollingView == nullptr || message == nullptr) return;
  const SPoint32 at = fScrollingView->GetFrameInImage();
  if (message->GetMessage() == msg_VerticalBar)
    fScrollingView->ScrollPinnedImageBy(0, SInt32(message->GetValue()) - at.v, true);
  else if (message->GetMessage() == msg_HorizontalBar)
    fScrollingView->ScrollPinnedImageBy(SInt32(message->GetValue()) - at.h, 0, true);
  else
    return;
  AdjustScrollBars();
}

bool LScrollerView::ScrollWheelMovedSelf(Point, UInt32 modifiers, UInt16 axis, SInt32 delta) {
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
  AdjustScrollBars();
  LView::Draw(region);
}

void LScrollerView::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  AdjustScrollBars();
}
