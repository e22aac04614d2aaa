#include "side_panels/TPanelView.h"

TPanelView::TPanelView(LStream* stream) : LView(stream) {}

TPanelView::~TPanelView() = default;

void TPanelView::DrawSelf() {}

void TPanelView::AlignSubPanes(LView* view) {
  if (view == nullptr) return;
  for (LPane* pane : std::vector<LPane*>(view->GetSubPanes())) {
    if (pane == nullptr) continue;
    // Our controls are drawn by the program itself: there is no platform control to line
    // up with its pane, so only the tree is walked.
    if (auto* sub = dynamic_cast<LView*>(pane); sub != nullptr) AlignSubPanes(sub);
  }
}
