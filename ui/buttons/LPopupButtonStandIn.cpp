/*
 * A control whose value is the 1-based number of the chosen menu item, or 0 when there is none.
 * SetMenu fits the value range to the menu, a click opens the menu and stores the choice through
 * SetValue, and DrawSelf shows the chosen item's text.
 */
#include "ui/buttons/LPopupButtonStandIn.h"

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"

LPopupButton::LPopupButton(const SPaneInfo& paneInfo, MessageT valueMessage)
    : LControl(paneInfo, valueMessage, 0, 0, 0) {}

LPopupButton::LPopupButton(LStream* stream) : LControl(stream) {}

LPopupButton::~LPopupButton() {
  if (fOwnsMenu) delete fMenu;
}

void LPopupButton::SetMenu(LMenu* menu, bool owns) {
  // Setting the same menu again must not delete it; this way only its ownership changes.
  if (fOwnsMenu && menu != fMenu) delete fMenu;
  fMenu = menu;
  fOwnsMenu = owns;
  const SInt32 count = menu != nullptr ? menu->CountItems() : 0;
  fMinValue = count > 0 ? 1 : 0;
  fMaxValue = count;
  // A value of 5 with a new menu of 3 items falls back to 1, and to 0 with an empty or null menu.
  if (fValue < fMinValue || fValue > fMaxValue) fValue = fMinValue;
}

LStr255 LPopupButton::GetCurrentItemText() const {
  if (fMenu == nullptr || fValue < 1 || fValue > fMenu->CountItems()) return LStr255();
  const std::string text = fMenu->GetItemText(SInt16(fValue));
  return LStr255(text.data(), UInt8(std::min<std::size_t>(text.size(), 255)));
}

void LPopupButton::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (fMenu == nullptr) return;
  Point where = mouseDown.wherePort;
  PortToGlobalPoint(where);
  const SInt32 answer = PopUpMenuSelect(fMenu, where.v, where.h, SInt16(fValue));
  // An answer of 0, or one from a menu with another ID, leaves the value alone.
  if (answer != 0 && UPopUpMenus::AnswerMenuID(answer) == fMenu->GetMenuID()) SetValue(UPopUpMenus::AnswerItem(answer));
}

void LPopupButton::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  UControlAppearance::DrawFace(FRect(frame), IsEnabled(), false, false);
  UControlAppearance::DrawText(FRect(frame.top + 2, frame.left + 4, frame.bottom, frame.right - 4),
                               GetCurrentItemText(), 0, IsEnabled());
}
