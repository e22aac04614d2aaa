#pragma once
// The message a selection browser sends when a row's broadcast check box changes (44006):
// a plain message that also carries the row.

#include "foundation/system/TMessage.h"

class TSelectionItem;

class TSelectionItemMessage : public TMessage {
 public:
  TSelectionItemMessage(SInt32 message, TSelectionItem* item) : TMessage(message, 0), fItem(item) {}
  TSelectionItem* fItem;  // not owned
};
