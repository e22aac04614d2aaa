#pragma once
// The message of TTools on every change of the tool in effect: code 4495, value 0, no pane,
// and the tool.

#include "foundation/system/TMessage.h"

class TToolMessage : public TMessage {
 public:
  static constexpr SInt32 kToolChanged = 4495;

  explicit TToolMessage(UInt8 tool) : TMessage(kToolChanged), fTool(tool) {}
  UInt8 GetTool() const { return fTool; }

 private:
  UInt8 fTool;
};
