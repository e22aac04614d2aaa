#pragma once
// A view that keeps its first subview centred across its width as it is resized (the
// solar-weather panel's image pane); the subview's vertical place stays.

#include "render/LView.h"

class TCentreView : public LView {
 public:
  static constexpr OSType class_ID = 'Cent';

  explicit TCentreView(LStream* stream);

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  // Places the first subview at the middle of this view's width.
  void CentreFirstSubview(Boolean refresh);
};
