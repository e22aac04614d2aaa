#pragma once
// TColourMessage: the message a colour control sends when the user picks a new colour: its
// number is the control's value message, its value 0, its pane the control; listeners tell
// it by its type and read the colour from it.

#include "foundation/system/TMessage.h"

class TColourMessage : public TMessage {
 public:
  TColourMessage(SInt32 message, LPane* pane, const RGBColor& colour)
      : TMessage(message, 0, pane), fColour(colour) {}
  ~TColourMessage() override;

  const RGBColor& GetColour() const { return fColour; }

 protected:
  RGBColor fColour;
};
