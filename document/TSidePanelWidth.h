#pragma once
// What a document asks of the divider of its sky window (pane 'Divi'), built above the
// document model: the side panel's width (the divider's left-view size, pixels) under its
// value-list key, string list 10108 item 51, a 16-bit integer. The divider fills it in.

#include "platform/MacTypes.h"

class TValueList;

class TSidePanelWidth {
 public:
  static constexpr SInt32 kDividerPaneID = 'Divi';

  virtual ~TSidePanelWidth() = default;
  virtual void WriteLeftViewSize(TValueList& list) const = 0;
  // Applies the stored width (animated when asked); false when the list holds none.
  virtual bool ReadLeftViewSize(const TValueList& list, bool animate) = 0;
};
