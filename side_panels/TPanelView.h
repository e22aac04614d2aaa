#pragma once
// TPanelView: a view that draws nothing itself and can walk its sub-pane tree to align the
// platform controls of its panes (the Hertzsprung-Russell diagram's options view derives
// from it).

#include "render/LView.h"

class TPanelView : public LView {
 public:
  static constexpr UInt32 class_ID = 'PaVi';

  explicit TPanelView(LStream* stream);
  ~TPanelView() override;

  void DrawSelf() override;
  // Every sub-pane of the view in order: views are walked in turn, other panes align their
  // platform control. Null entries are skipped.
  virtual void AlignSubPanes(LView* view);
};
