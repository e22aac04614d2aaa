#pragma once
// TFontPopup: a pop-up button listing the fonts installed on the system. All font pop-ups
// share one menu, built once when the application starts (InitFontPopup) and never deleted by
// a button. A font is chosen by name (byte for byte); the button answers the chosen font as
// the drawing layer's font number. Created from layouts under 'TFon'.

#include "foundation/strings/LString.h"
#include "framework/LPopupButton.h"

class LMenu;

class TFontPopup : public LPopupButton {
 public:
  static constexpr OSType class_ID = 'TFon';
  static constexpr SInt16 kFontMenuID = 706;

  static LMenu* sFontMenu;

  // Makes the shared menu (menu 706's fixed items, when it has any, then the installed font
  // families in Mac Roman); once.
  static void InitFontPopup();
  // Releases the shared menu (at exit).
  static void DisposeFontPopup();

  TFontPopup(const SPaneInfo& paneInfo, MessageT valueMessage);
  // The pop-up button's record; the shared menu is used without being owned.
  explicit TFontPopup(LStream* stream);

  // The last item whose text equals the name becomes current; else the last item named like
  // the application font; else the value stays.
  void SelectTheFont(const LStr255& name);
  // The font number of the current item's text.
  SInt16 GetFontValue() const;
};
