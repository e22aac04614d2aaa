#pragma once
// A control that says its message at once when clicked, without following the mouse: the
// about box's "go away" area.

#include "framework/LControl.h"

class TDismisser : public LControl {
 public:
  static constexpr OSType kClassID = 'Away';

  explicit TDismisser(LStream* stream);
  ~TDismisser() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
};
