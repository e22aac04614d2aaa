#pragma once
// TColourSwatchControl: a small push control that shows a colour. A click released over it
// opens the colour picker with its descriptor as the prompt; a different colour picked is
// shown and broadcast once in a TColourMessage (unless the value message is 0). The same
// colour again, or a cancelled picker, broadcasts nothing. Created from layouts as 'ncoS'.

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class TColourSwatchControl : public LControl {
 public:
  static constexpr UInt32 class_ID = 'ncoS';

  TColourSwatchControl(const SPaneInfo& paneInfo, MessageT valueMessage, const RGBColor& colour,
                       ConstStr255Param descriptor);
  // The control's data, then the colour (three 16-bit components) and the descriptor
  // (Pascal string).
  explicit TColourSwatchControl(LStream* stream);
  ~TColourSwatchControl() override;

  virtual RGBColor GetSwatchColor() const { return fColour; }
  virtual bool IsPushed() const { return fPushed; }
  // A different colour is stored, drawn at once and broadcast; the same one does nothing.
  virtual void SetSwatchColor(const RGBColor& colour);
  virtual void SetPushedState(bool pushed);

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param descriptor) override;
  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void BroadcastValueMessage() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

  // The end of a click: unpushed, and on a good click (released over the control) the picker.
  virtual void DoneTracking(SInt16 hotSpot, bool goodClick);

 protected:
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;
  void HotSpotResult(SInt16 hotSpot) override;
  void DrawNow();

  RGBColor fColour{0, 0, 0};
  bool fPushed = false;
  LStr255 fDescriptor;
};
