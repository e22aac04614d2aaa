#pragma once
// TConjunctionPushButton: a zoom or pan button of the graph's options sheet that repeats its
// action while it is held: after a quarter of a second, then every 2 ticks (1/60 s); a quick
// click acts once. The action is the pane's user constant: 0 zoom in, 1 zoom out, 2 pan
// forward, 3 pan back. Pan messages carry how many repeats the press has made, so that a
// held pan moves further each time.

#include "foundation/system/TMessage.h"
#include "framework/LPushButton.h"

// A pan message with the repeat count of the press at the time it was sent.
class TConjunctionPanMessage : public TMessage {
 public:
  TConjunctionPanMessage(SInt32 message, SInt32 repeats) : TMessage(message), fRepeatCount(repeats) {}
  SInt32 GetRepeatCount() const { return fRepeatCount; }

 private:
  SInt32 fRepeatCount;
};

class TConjunctionPushButton : public LPushButton {
 public:
  static constexpr UInt32 class_ID = 'CoPu';
  // The messages: a press ended (the graph refreshes), a repeat (drawn at once), and the
  // four actions.
  static constexpr SInt32 kPressEnded = 33000, kRepeated = 33001;
  static constexpr SInt32 kZoomIn = 33002, kZoomOut = 33003, kPanForward = 33004, kPanBack = 33005;
  static constexpr SInt32 kInitialDelay = 15;  // ticks
  static constexpr SInt32 kRepeatDelay = 2;    // ticks

  explicit TConjunctionPushButton(LStream* stream);
  TConjunctionPushButton(const SPaneInfo& info, ConstStr255Param title, SInt32 action);

  bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers) override;
  void DoAction();
  SInt32 GetRepeatCount() const { return fRepeatCount; }

 protected:
  // Tracks in ticks: each tick while held over the button may repeat the action.
  void HotSpotTick(SInt16 hotSpot, Point portWhere, bool inside) override;
  // The press's actions are done while tracking; the release sends nothing more.
  void HotSpotResult(SInt16) override {}

 private:
  SInt32 fRepeatCount = 0;
  UInt32 fNextActionTick = 0;
  SInt32 fInitialDelay = kInitialDelay;
  SInt32 fAction = 0;
};
