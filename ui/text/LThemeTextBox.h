#pragma once
// LThemeTextBox: static text drawn in a theme font, wrapped to the pane's frame, in the
// theme's label colour, and dimmed when it should look inactive: when it dims while inactive
// and its window is in the background, or dims while disabled and is disabled. Made from
// layouts as 'ttxb'.

#include <string>

#include "render/LPane.h"

class LThemeTextBox : public LPane {
 public:
  static constexpr OSType class_ID = 'ttxb';
  // Drawing states of theme text.
  enum : UInt16 { kThemeStateInactive = 0, kThemeStateActive = 1 };

  LThemeTextBox(const SPaneInfo& info, ConstStr255Param text, UInt16 themeFontID, bool dimWhenInactive = true,
                bool dimWhenDisabled = true);
  // SPaneInfo, then the text (Pascal string, Mac Roman), the text traits id (16 bits), the
  // theme font id (16 bits), a byte for dim when inactive and one for dim when disabled
  // (non-zero is true).
  explicit LThemeTextBox(LStream* stream);
  ~LThemeTextBox() override;

  // The text, at most 255 characters of it, in Mac Roman.
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param text) override;
  // The whole text (Mac Roman, any length).
  const std::string& GetText() const { return fText; }
  void SetText(const std::string& macRoman);

  UInt16 GetThemeFontID() const { return fThemeFontID; }
  SInt16 GetTextTraitsID() const { return fTextTraitsID; }
  SInt16 GetJustification() const { return fJustification; }
  // Active unless dimmed (see above).
  UInt16 GetDrawState() const;

  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;

 private:
  std::string fText;  // the pane's own text, Mac Roman
  UInt16 fThemeFontID = 0;
  SInt16 fTextTraitsID = 0;
  bool fDimWhenInactive = true;
  bool fDimWhenDisabled = true;
  // Left (0), centred (1) or right (-1); from the text traits when their id is neither 0
  // nor 32767, and this program keeps no text traits resources, so always left.
  SInt16 fJustification = 0;
};
