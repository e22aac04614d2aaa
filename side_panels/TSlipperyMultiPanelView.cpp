#include "side_panels/TSlipperyMultiPanelView.h"

#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "side_panels/TPanelServices.h"

TSlipperyMultiPanelView::TSlipperyMultiPanelView() = default;

TSlipperyMultiPanelView::TSlipperyMultiPanelView(LStream* stream) : LMultiPanelView(stream) {}

TSlipperyMultiPanelView::~TSlipperyMultiPanelView() = default;

void TSlipperyMultiPanelView::UpdateAndFlush() {
  LWindow* window = GetWindow();
  if (window == nullptr) return;
  window->UpdatePort();
  gGDI.QDFlushPortBuffer(window->GetMacPort(), nullptr);
}

void TSlipperyMultiPanelView::SwitchToPanel(UInt16 index, bool deleteOld) {
  if (index > GetPanelCount() || index == fCurrentIndex) return;
  const SInt32 unit = fScrollUnit.h;
  LView* oldPanel = GetCurrentPanel();
  LView* newPanel = (index != 0 && oldPanel != nullptr && unit > 0) ? CreatePanel(index) : nullptr;
  if (!TPanelServices::Get().AnimateUserInterface() || unit <= 0 || oldPanel == nullptr || index == 0 ||
      newPanel == nullptr) {
    LMultiPanelView::SwitchToPanel(index, deleteOld);
    return;
  }
  const SInt32 width = fFrameSize.width;
  newPanel->MoveBy(-width, 0, false);
  newPanel->Show();
  SInt32 moved = 0;
  while (moved + unit < width) {
    oldPanel->MoveBy(unit, 0, true);
    newPanel->MoveBy(unit, 0, true);
    moved += unit;
    UpdateAndFlush();
  }
  oldPanel->MoveBy(width - moved, 0, true);
  newPanel->MoveBy(width - moved, 0, true);
  oldPanel->Hide();
  oldPanel->MoveBy(-width, 0, false);
  if (deleteOld) {
    ClearPanelEntry(fCurrentIndex);
    delete oldPanel;
  }
  fCurrentIndex = index;
}
