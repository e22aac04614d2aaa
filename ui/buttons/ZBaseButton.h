#pragma once
// ZBaseButton: the base of the program's drawn buttons. It tracks a click in ticks of 1/60 s,
// repeats its value message while an auto-repeat button is held (first after 60 ticks, then
// every 8), acts as a push button, a check box ('chec') or a radio button ('radi'), and draws
// one of three looks (active, inactive, pressed), each split into a body and a label that
// subclasses supply. Its value is 0 (off) or 1 (on). In its window's tab group a check box or
// radio button takes the keyboard and acts on Space.

#include "framework/LControl.h"
#include "ui/buttons/TButtonKeyboardAccess.h"

class ZBaseButton : public LControl, public TButtonKeyboardAccess {
 public:
  static constexpr OSType kRadioKind = 'radi';
  static constexpr OSType kCheckBoxKind = 'chec';
  static constexpr OSType kPushKind = 'push';
  static constexpr UInt8 kRepeatDelayTicks = 60;
  static constexpr UInt32 kRepeatIntervalTicks = 8;

  ZBaseButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, OSType kind, bool autoRepeat);
  // LControl's data, then the kind (32 bits) and the auto-repeat flag (8 bits).
  explicit ZBaseButton(LStream* stream);
  ~ZBaseButton() override;

  // Clamped to 0..1; redraws at once on a change, and a radio button turned on broadcasts 203.
  void SetValue(SInt32 value) override;
  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers) override;
  void SimulateHotSpotClick(SInt16 hotSpot) override;

  // Keyboard access: Space on a focused check box or radio button acts as a click; false (the
  // key not taken) for push buttons and disabled buttons.
  bool HandleSpaceKey() override;

  OSType GetKind() const { return fKind; }
  bool GetAutoRepeat() const { return fAutoRepeat; }
  UInt32 GetNextRepeatTick() const { return fNextRepeatTick; }

 protected:
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;
  void HotSpotResult(SInt16 hotSpot) override;
  // Held: the class library's tracking tells the button again with both flags equal.
  void HotSpotTick(SInt16 hotSpot, Point portWhere, bool inside) override;
  virtual void DoneTracking(SInt16 hotSpot, bool goodTrack);

  // The looks; frame is the local frame. All do nothing here.
  virtual void DrawActive(const Rect& frame);
  virtual void DrawActiveLabel(const Rect& frame);
  virtual void DrawInactive(const Rect& frame);
  virtual void DrawInactiveLabel(const Rect& frame);
  virtual void DrawPressed(const Rect& frame);
  virtual void DrawPressedLabel(const Rect& frame);

  bool TakesSpaceKey() const override;

  bool IsRadio() const { return fKind == kRadioKind; }
  bool IsCheckBox() const { return fKind == kCheckBoxKind; }
  bool IsPushButton() const { return !IsRadio() && !IsCheckBox(); }

  bool fAutoRepeat = false;
  UInt8 fRepeatDelay = kRepeatDelayTicks;
  UInt32 fNextRepeatTick = 0;
  OSType fKind = kPushKind;

 private:
  void DrawLook(bool pressed);
};
