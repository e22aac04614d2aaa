// STAND-IN for LMultiPanelView: see TMultiPanelViewStandIn.h.

#include "layers/background/TMultiPanelViewStandIn.h"

#include "foundation/system/TMessage.h"

TMultiPanelViewStandIn::TMultiPanelViewStandIn(LStream* stream) : LView(stream) {}

// The index is kept even when no panel matches: with three sub-panes and index 5, n ends at 3, all
// three are hidden and fCurrentIndex is 5.
void TMultiPanelViewStandIn::SwitchToPanel(SInt32 index) {
  fCurrentIndex = index;
  SInt32 n = 0;
  for (LPane* panel : GetSubPanes()) {
    if (++n == index)
      panel->Show();
    else
      panel->Hide();
  }
  Refresh();
}

void TMultiPanelViewStandIn::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  SwitchToPanel(SInt32(message->GetValue()));
}
