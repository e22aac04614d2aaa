#pragma once
// TSlipperyMultiPanelView: a multi-panel view that switches panels with a slide: the new panel
// enters from the left while the old one leaves to the right, one horizontal scroll unit a
// step, each step drawn at once (the step is the view's horizontal scroll unit). Without the animation preference, with a scroll unit of
// 0, without a current panel, to index 0, or when the new panel cannot be made, it switches
// plainly.

#include "framework/LMultiPanelView.h"

class TSlipperyMultiPanelView : public LMultiPanelView {
 public:
  TSlipperyMultiPanelView();
  explicit TSlipperyMultiPanelView(LStream* stream);
  ~TSlipperyMultiPanelView() override;

  void SwitchToPanel(UInt16 index, bool deleteOld = false) override;

 protected:
  // One step reaches the screen: the window draws what is pending and flushes.
  void UpdateAndFlush();
};
