#pragma once
// TSkyScrollbar: a scroll bar of the sky window's scroller (implementation 'isba'). A click on
// it is bracketed by two broadcasts, 10100 before the tracking and 10101 after it, so that
// the scroller makes one undoable pan of the whole click or drag.

#include "framework/LScrollBar.h"

class TSkyScrollbar : public LScrollBar {
 public:
  static constexpr OSType kImplementationID = 'isba';

  TSkyScrollbar(const SPaneInfo& paneInfo, MessageT valueMessage);

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
};
