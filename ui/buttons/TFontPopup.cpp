#include "ui/buttons/TFontPopup.h"

#include "foundation/strings/LStringBytes.h"
#include "platform/LException.h"
#include "framework/LMenu.h"
#include "platform/FontFamilies.h"
#include "platform/Fonts.h"
#include "platform/TextUtils.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"

LMenu* TFontPopup::sFontMenu = nullptr;

void TFontPopup::InitFontPopup() {
  if (sFontMenu != nullptr) return;
  try {
    sFontMenu = LMenu::FromResource(kFontMenuID);
  } catch (const LException&) {
    sFontMenu = nullptr;  // no fixed items: an empty menu of our own
  }
  if (sFontMenu == nullptr) sFontMenu = new LMenu(kFontMenuID, LStr255("Font"));
  for (const std::string& family : InstalledFontFamilies()) {
    const std::string macRoman = UTF8ToMacRoman(family);
    // A name that does not fit a menu item is left out rather than cut into another name.
    if (macRoman.empty() || macRoman.size() > 255) continue;
    const LStr255 text(macRoman.data(), UInt8(macRoman.size()));
    sFontMenu->InsertCommand(text, 0, sFontMenu->CountItems());
  }
}

void TFontPopup::DisposeFontPopup() {
  delete sFontMenu;
  sFontMenu = nullptr;
}

TFontPopup::TFontPopup(const SPaneInfo& paneInfo, MessageT valueMessage) : LPopupButton(paneInfo, valueMessage, 0) {
  if (sFontMenu != nullptr) SetMenu(sFontMenu, false);
}

TFontPopup::TFontPopup(LStream* stream) : LPopupButton(stream) {
  if (sFontMenu != nullptr) SetMenu(sFontMenu, false);
}

namespace {

// The last item of the menu whose text is the name, byte for byte; 0 when none is.
SInt16 LastItemNamed(const LMenu* menu, const LStr255& name) {
  if (menu == nullptr) return 0;
  const std::string wanted = ToStdString(name);
  for (SInt16 item = menu->CountItems(); item >= 1; --item)
    if (menu->GetItemText(item) == wanted) return item;
  return 0;
}

}  // namespace

void TFontPopup::SelectTheFont(const LStr255& name) {
  SInt16 item = LastItemNamed(GetMenu(), name);
  // A font that is not installed ("Verdana", the application's "Geneva") is drawn with an
  // installed family: show that one rather than whatever item the menu begins with.
  if (item == 0) {
    const std::string drawn = UTF8ToMacRoman(DrawnFamilyName(ToStdString(name)));
    if (!drawn.empty()) item = LastItemNamed(GetMenu(), LStr255(drawn.data(), UInt8(drawn.size())));
  }
  if (item == 0) item = LastItemNamed(GetMenu(), TFontFace::sApplicationFontName);
  if (item != 0) SetValue(item);
}

SInt16 TFontPopup::GetFontValue() const {
  SInt16 number = 0;
  Str255 text;
  GetMenuItemText(SInt16(GetValue()), text);
  gGDI.GetFNum(text, &number);
  return number;
}
