#pragma once
// TChoiceButton: the program's theme-textured button, of any width: the theme's choice-button
// texture (a strip of looks with end pieces and a stretched middle) behind a title or an
// overlay picture, optionally narrowed to its title, lit while the mouse is over it. Kinds,
// tracking, auto-repeat and messages are ZBaseButton's. Created from layouts under 'cTog'.

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"
#include "ui/buttons/ZBaseButton.h"

class TChoiceButton : public ZBaseButton {
 public:
  static constexpr OSType class_ID = 'cTog';
  static constexpr SInt32 kEndCellWidth = 10;  // pixels

  TChoiceButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, OSType kind, bool autoRepeat,
                ConstStr255Param overlayName, ConstStr255Param title, bool fitToTitle, bool leftEndVariant,
                bool rightEndVariant);
  // ZBaseButton's data, then the reserved flag (8 bits), the overlay picture name, the title,
  // and the fit-to-title, left-end and right-end flags (8 bits each).
  explicit TChoiceButton(LStream* stream);
  ~TChoiceButton() override;

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param title) override;
  void MouseEnter(Point portMouse, const EventRecord& event) override;
  void MouseLeave() override;

  // A new overlay picture name shows at the next drawing; the same name changes nothing.
  virtual void SetOverlayTexture(const LStr255& name);
  // The mouse-over look (only for a button that is off and enabled, with a theme texture).
  virtual void DrawHilite();
  virtual void DrawButtonTitle(const Rect& frame, bool selected);

  // The local frame, narrowed to the title's width plus its ends when fit to title is set; a
  // narrower frame is never widened.
  Rect GetFittedFrame() const;
  const LStr255& GetOverlayName() const { return fOverlayName; }

 protected:
  void DrawActive(const Rect& frame) override;
  void DrawInactive(const Rect& frame) override;
  void DrawPressed(const Rect& frame) override;

  // The theme state of text: active when enabled, else unavailable-inactive.
  UInt32 TextState() const;
  // Fetches the theme texture again (a change of theme shows at the next drawing).
  TUITexture* FetchThemeTexture();

  TUITexture* fThemeTexture = nullptr;  // the theme manager's
  LStr255 fThemeTextureName;
  bool fReserved = false;
  TUITexture fOverlay;
  LStr255 fOverlayName;
  LStr255 fTitle;
  bool fFitToTitle = false;
  bool fLeftEndVariant = false;
  bool fRightEndVariant = false;

 private:
  void DrawTexturedLook(UInt32 drawState, bool titleSelected);
};
