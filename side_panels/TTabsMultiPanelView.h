#pragma once
// TTabsMultiPanelView: a multi-panel view that slides its panels in step with the tab strip's
// own width animation. On 3333 (the strip's slide begins, with its width change) the panel of
// the target tab is placed beside the current one; each 3334 moves both by a step of the
// view's horizontal scroll unit; 3335 finishes the distance and makes the target current. A
// shrinking strip brings the new panel in from the left, a growing one from the right. No
// other panel switch happens while a slide runs.

#include "side_panels/TSlipperyMultiPanelView.h"

class TTabsMultiPanelView : public TSlipperyMultiPanelView {
 public:
  TTabsMultiPanelView();
  explicit TTabsMultiPanelView(LStream* stream);
  ~TTabsMultiPanelView() override;

  void SwitchToPanel(UInt16 index, bool deleteOld = false) override;
  void ListenToMessage(const TMessage* message) override;

  bool IsSliding() const { return fSliding; }

 protected:
  void BeginSlide(const TMessage* message);
  void StepSlide();
  void EndSlide();
  void MoveBoth(SInt32 pixels);

  SInt16 fTargetIndex = 0;
  LView* fOutgoingPanel = nullptr;  // not owned
  LView* fIncomingPanel = nullptr;  // not owned
  bool fSliding = false;
  SInt16 fSlideWidth = 0;
  SInt16 fSlideDelta = 0;
  SInt16 fTravelled = 0;
  SInt16 fSlideDistance = 0;
};
