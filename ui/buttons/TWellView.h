#pragma once
// TWellView: a view drawn as the theme's well, a sunken frame around its contents: active
// while the view is active and enabled, inactive otherwise. Created from layouts under 'Well'.

#include "render/LView.h"

class TWellView : public LView {
 public:
  static constexpr OSType class_ID = 'Well';

  TWellView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit TWellView(LStream* stream);

  void DrawSelf() override;
  // Whether the next drawing shows the active well.
  bool DrawsActiveWell() const { return IsActive() && IsEnabled(); }
};
