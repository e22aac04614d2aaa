#pragma once
// TLCDDisplay: the toolbar's small display drawn like a liquid-crystal panel: a background of
// three pieces (left end, stretched middle, right end, the right end with a popup arrow when
// the display offers a menu) and one line of text. The location, gaze-direction and
// field-of-view displays are LCD displays with texts and menus of their own.
//
// Stream form: the pane, then one Boolean byte (has popup).

#include "foundation/strings/LString.h"
#include "render/LPane.h"

class TLCDDisplay : public LPane {
 public:
  static constexpr SInt32 kClassID = 'lCdD';
  // The text box's insets from the frame (pixels): left, right without and with a popup.
  static constexpr SInt16 kTextLeftInset = 8;
  static constexpr SInt16 kTextRightInset = 4;
  static constexpr SInt16 kTextRightInsetWithPopup = 19;

  explicit TLCDDisplay(LStream* stream);
  TLCDDisplay(const SPaneInfo& info, bool hasPopup);
  ~TLCDDisplay() override;

  // Copies the text into a 256-byte Pascal string.
  StringPtr GetDescriptor(Str255 out) const override;
  // Stores a text that differs byte for byte from the shown one and refreshes the pane; an
  // equal text changes nothing.
  void SetDescriptor(ConstStr255Param text) override;
  void DrawSelf() override;

  const LStr255& GetText() const { return fDescriptor; }
  bool HasPopup() const { return fHasPopup; }
  // The box the text is drawn in (local coordinates) for a frame.
  Rect TextBox(const Rect& frame) const;

  // How often the display was drawn, and how often with the text of its previous drawing
  // (for the toolbar's figures: a display should only redraw when its text changed).
  UInt32 GetDrawCount() const { return fDrawCount; }
  UInt32 GetUnchangedDrawCount() const { return fUnchangedDrawCount; }

  static void RegisterClass();

 protected:
  // Draws the three background pieces and the text in the frame.
  void DrawLCD(const Rect& frame);

  LStr255 fDescriptor;
  bool fHasPopup = false;

 private:
  LStr255 fLastDrawnText;
  UInt32 fDrawCount = 0;
  UInt32 fUnchangedDrawCount = 0;
};
