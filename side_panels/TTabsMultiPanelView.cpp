#include "side_panels/TTabsMultiPanelView.h"

#include "side_panels/TTabSlideMessage.h"

TTabsMultiPanelView::TTabsMultiPanelView() = default;

TTabsMultiPanelView::TTabsMultiPanelView(LStream* stream) : TSlipperyMultiPanelView(stream) {}

TTabsMultiPanelView::~TTabsMultiPanelView() = default;

void TTabsMultiPanelView::SwitchToPanel(UInt16 index, bool deleteOld) {
  if (fSliding) return;  // the running slide completes the switch
  TSlipperyMultiPanelView::SwitchToPanel(index, deleteOld);
}

void TTabsMultiPanelView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_TabSlideBegins: BeginSlide(message); return;
    case msg_TabSlideStep: StepSlide(); return;
    case msg_TabSlideEnds: EndSlide(); return;
    default: TSlipperyMultiPanelView::ListenToMessage(message); return;
  }
}

// Direction: a strip that shrinks (delta < 1) moves the panels to the right, one that grows
// moves them to the left.
void TTabsMultiPanelView::MoveBoth(SInt32 pixels) {
  const SInt32 signedPixels = fSlideDelta < 1 ? pixels : -pixels;
  fOutgoingPanel->MoveBy(signedPixels, 0, true);
  fIncomingPanel->MoveBy(signedPixels, 0, true);
}

void TTabsMultiPanelView::BeginSlide(const TMessage* message) {
  const auto* slide = dynamic_cast<const TTabSlideMessage*>(message);
  if (slide == nullptr) return;
  const SInt32 unit = fScrollUnit.h;
  const TMessage::ValueT target = message->GetValue();
  if (target < 0 || target > GetPanelCount() || target == fCurrentIndex || unit <= 0) return;
  fTargetIndex = SInt16(target);
  fSlideDelta = slide->GetDelta();
  fSlideWidth = SInt16(fSlideDelta + fFrameSize.width);
  fOutgoingPanel = GetCurrentPanel();
  if (fOutgoingPanel == nullptr) return;
  if (fTargetIndex <= 0) return;
  LView* incoming = CreatePanel(UInt16(fTargetIndex));
  if (incoming == nullptr) return;
  fIncomingPanel = incoming;
  incoming->ResizeFrameTo(fSlideWidth, fFrameSize.height, false);
  if (fSlideDelta < 1) {
    incoming->MoveBy(-fSlideWidth, 0, false);
    fSlideDistance = fSlideWidth;
  } else {
    incoming->MoveBy(fFrameSize.width, 0, false);
    fSlideDistance = fFrameSize.width;
  }
  // While sliding the panels keep their width: only their tops and bottoms follow the view.
  const SBooleanRect sliding{false, true, false, true};
  fOutgoingPanel->SetFrameBinding(sliding);
  fIncomingPanel->SetFrameBinding(sliding);
  incoming->Show();
  fTravelled = 0;
  fSliding = true;
}

void TTabsMultiPanelView::StepSlide() {
  if (!fSliding) return;
  const SInt32 unit = fScrollUnit.h;
  const SInt32 left = fSlideDistance - fTravelled;
  const SInt32 step = unit < left ? unit : left;
  MoveBoth(step);
  fTravelled = SInt16(fTravelled + step);
}

void TTabsMultiPanelView::EndSlide() {
  if (!fSliding) return;
  const SInt32 unit = fScrollUnit.h;
  while (unit > 0 && fTravelled + unit < fSlideDistance) {
    MoveBoth(unit);
    fTravelled = SInt16(fTravelled + unit);
    UpdateAndFlush();
  }
  if (fSlideDistance - fTravelled > 0) {
    MoveBoth(fSlideDistance - fTravelled);
    fTravelled = fSlideDistance;
    UpdateAndFlush();
  }
  const SBooleanRect bound{true, true, true, true};
  fOutgoingPanel->SetFrameBinding(bound);
  fIncomingPanel->SetFrameBinding(bound);
  fOutgoingPanel->Hide();
  fOutgoingPanel->ResizeFrameTo(fSlideWidth, fFrameSize.height, false);
  if (fSlideDelta < 1) fOutgoingPanel->MoveBy(-fSlideWidth, 0, false);
  else fOutgoingPanel->MoveBy(fSlideDistance, 0, false);
  fSliding = false;
  fCurrentIndex = UInt16(fTargetIndex);
  fOutgoingPanel = fIncomingPanel = nullptr;
}
