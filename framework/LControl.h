#pragma once
// LControl: a pane with a value between a minimum and a maximum that tells its listeners when
// it is used: it broadcasts its value message (a TMessage whose value is the control's value
// and whose pane is the control). A click tracks the mouse until the button is released
// (TrackHotSpot) and acts only when it is released over the control (HotSpotResult).

#include "foundation/system/LBroadcaster.h"
#include "render/LAttachment.h"
#include "render/LPane.h"

struct SControlInfo;

// Messages of the standard buttons of dialogs.
constexpr MessageT msg_OK = 900;
constexpr MessageT msg_Cancel = 901;

class LControl : public LPane, public LBroadcaster {
 public:
  LControl(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, SInt32 minValue, SInt32 maxValue);
  // Reads an SPaneInfo and an SControlInfo.
  explicit LControl(LStream* stream);
  ~LControl() override;

  SInt32 GetValue() const override { return fValue; }
  // Clamped to the range; broadcasts the value message when the value changes.
  void SetValue(SInt32 value) override;
  SInt32 GetMinValue() const { return fMinValue; }
  SInt32 GetMaxValue() const { return fMaxValue; }
  void SetMinValue(SInt32 value);
  void SetMaxValue(SInt32 value);
  MessageT GetValueMessage() const { return fValueMessage; }
  void SetValueMessage(MessageT message) { fValueMessage = message; }
  virtual void BroadcastValueMessage();

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  // Follows the mouse while the button is down, pressing the control while the mouse is over
  // it; true when it was released over it (a click that was over at once counts).
  virtual bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers);
  // As if the user clicked the hot spot: pressed, then released over it.
  virtual void SimulateHotSpotClick(SInt16 hotSpot);
  bool IsPressed() const { return fPressed; }

  // ---- Tracking in ticks of 1/60 s (the clock and mouse of LTrackingSource)
  // Follows the mouse one tick at a time while the button is held: HotSpotAction when the
  // mouse goes into or out of the hot spot, HotSpotTick at every tick the button stays held.
  // True when it was released over the hot spot. The click starts over it.
  bool TrackHotSpotByTicks(SInt16 hotSpot);
  // The tick count of the tracking clock.
  static UInt32 TrackingTicks();
 protected:
  // At every tick while held; portWhere is the mouse in port coordinates. Default: nothing.
  virtual void HotSpotTick(SInt16 hotSpot, Point portWhere, bool inside);
  // Whether the port point lies over the hot spot. Default: the frame.
  virtual bool PointInHotSpot(SInt16 hotSpot, Point portWhere) const;
 public:

 protected:
  // The control is pressed (or let go) while the mouse is over (or off) the hot spot.
  virtual void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside);
  // The click ended over the hot spot: the default broadcasts the value message.
  virtual void HotSpotResult(SInt16 hotSpot);

  // As the stream constructor, also handing back the control info as stored, for a control
  // whose fields mean other things than a range (a pop-up's minimum is its menu id).
  LControl(LStream* stream, SControlInfo& outInfo);

  MessageT fValueMessage = msg_Nothing;
  SInt32 fValue = 0;
  SInt32 fMinValue = 0;
  SInt32 fMaxValue = 0;
  bool fPressed = false;

 private:
  void ReadControlInfo(LStream* stream, SControlInfo& info);
};
