#pragma once
// TScrollerMessage: what the program's scroll bars send, with the bar and the part tracked.
//   205 (msg_ScrollTracking)  each step while tracking; value: the new value; part: the part
//                             tracked (above 128: the thumb)
//   203 (msg_ScrollArrowDone) tracking ended on an arrow or page part; value: the bar's value
//   204 (msg_ScrollThumbDone) tracking ended on the thumb; value: the bar's value
// The associated pane is the scroll bar. Listeners tell it by its type.

#include "foundation/system/TMessage.h"

class TScrollerMessage : public TMessage {
 public:
  static constexpr SInt32 msg_ScrollArrowDone = 203;
  static constexpr SInt32 msg_ScrollThumbDone = 204;
  static constexpr SInt32 msg_ScrollTracking = 205;

  TScrollerMessage(SInt32 message, SInt32 value, LPane* scrollBar, SInt16 part)
      : TMessage(message, value, scrollBar), fScrollBar(scrollBar), fPart(part) {}

  LPane* GetScrollBar() const { return fScrollBar; }
  SInt16 GetPart() const { return fPart; }

 private:
  LPane* fScrollBar;
  SInt16 fPart;
};
