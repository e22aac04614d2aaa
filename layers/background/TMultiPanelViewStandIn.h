#pragma once
// STAND-IN for the multi-panel view of the side panels (LMultiPanelView), which is being
// built beside this code: a view whose sub-views are its panels, of which it shows the one
// that the value of the control it listens to names (1 the first) and hides the others.
// Only what the edit-indicator dialog's position panels need. Created from layouts as
// 'MPvS'; the real view replaces it on merge.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class TMultiPanelViewStandIn : public LView, public LListener {
 public:
  static constexpr UInt32 class_ID = 'MPvS';

  explicit TMultiPanelViewStandIn(LStream* stream);

  // The panels exist as soon as the layout is built: nothing to make.
  void CreateAllPanels() {}
  // Shows panel `index` (1-based) and hides the others; out of range shows none.
  void SwitchToPanel(SInt32 index);
  SInt32 GetCurrentIndex() const { return fCurrentIndex; }
  // A control's value message switches to the panel of its value.
  void ListenToMessage(const TMessage* message) override;

 private:
  SInt32 fCurrentIndex = 0;
};
