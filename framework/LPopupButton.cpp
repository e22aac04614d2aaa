/*
 * Draws a button for the menu item its value names and turns a click into a new value. fMenu is
 * the menu in use; fOwnedMenu holds the same menu when the button must delete it, and is empty
 * when the menu belongs to someone else. ClickSelf gets an item from PopUpMenu and hands it to
 * SetValue, or broadcasts directly when it is the current one. Methods that add or remove items,
 * or replace the menu, call AdaptMaxValue and then bring fValue back into range.
 */
#include "framework/LPopupButton.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr float kArrowWidth = 16.0f;  // the arrow's part at the right end, pixels
constexpr SInt16 kTextRoom = 30;      // narrower buttons show the arrow alone
constexpr UInt16 kCheckMark = 18;     // the menu font's tick

// The caller owns the result. Id 0 never looks for a resource, which lets SetMenu use it when it
// is given no menu.
std::unique_ptr<LMenu> MakeMenu(ResIDT menuID) {
  static const unsigned char kNoTitle[1] = {0};
  if (menuID == 0) return std::make_unique<LMenu>(SInt16(0), kNoTitle);
  return std::unique_ptr<LMenu>(LMenu::FromResource(menuID));
}

}  // namespace

LPopupButton::LPopupButton(const SPaneInfo& info, MessageT valueMessage, ResIDT menuID, SInt16 controlKind,
                           ConstStr255Param title, SInt32 initialItem)
    : LControl(info, valueMessage, 0, 0, 0), fOwnedMenu(MakeMenu(menuID)), fMenuID(menuID), fControlKind(controlKind) {
  // The base was given zeros because the value and its bounds depend on the menu, which exists
  // only from here on.
  fMenu = fOwnedMenu.get();
  if (title != nullptr) fTitle = title;
  AdaptMaxValue();
  // With five items, an initialItem of 9 becomes 5 and -2 becomes 1. The empty menu is handled
  // apart because std::clamp is undefined when its upper bound, here 0, is below its lower bound
  // 1.
  fValue = CountMenuItems() == 0 ? 0 : std::clamp<SInt32>(initialItem, 1, CountMenuItems());
}

// The temporary SControlInfo outlives the base constructor, so the private constructor can still
// take the menu id and the first item from it afterwards.
LPopupButton::LPopupButton(LStream* stream) : LPopupButton(stream, SControlInfo()) {}

LPopupButton::LPopupButton(LStream* stream, SControlInfo&& info) : LControl(stream, info) {
  // The stored minimum is the menu id, not a bound: the stored value is kept to the items.
  fMenuID = ResIDT(info.minValue);
  fOwnedMenu = MakeMenu(fMenuID);
  fMenu = fOwnedMenu.get();
  // The title and the control kind are optional: each is read only while the stream has bytes left
  // for it, and otherwise keeps its default.
  if (stream != nullptr && stream->GetMarker() < stream->GetLength()) {
    Str255 title;
    stream->ReadPString(title);
    fTitle = title;
  }
  if (stream != nullptr && stream->GetMarker() + 2 <= stream->GetLength()) fControlKind = stream->ReadInt16();
  const SInt32 initial = info.value;
  AdaptMaxValue();
  fValue = CountMenuItems() == 0 ? 0 : std::clamp<SInt32>(initial, 1, CountMenuItems());
}

LPopupButton::~LPopupButton() = default;

// The old owned menu sits in previous and is deleted on return, after fMenu has moved on. If the
// menu passed in is that same one, it is moved back (owns true) or released to the caller (owns
// false); without those tests fMenu would point at a deleted menu.
void LPopupButton::SetMenu(LMenu* menu, bool owns) {
  std::unique_ptr<LMenu> previous = std::move(fOwnedMenu);  // deleted on leaving unless kept
  if (menu == nullptr) {
    fOwnedMenu = MakeMenu(0);
    menu = fOwnedMenu.get();
  } else if (owns) {
    fOwnedMenu = previous.get() == menu ? std::move(previous) : std::unique_ptr<LMenu>(menu);
  } else if (previous.get() == menu) {
    static_cast<void>(previous.release());  // its owner is now the caller
  }
  fMenu = menu;
  fMenuID = fMenu->GetMenuID();
  AdaptMaxValue();
  fValue = CountMenuItems() == 0 ? 0 : std::clamp<SInt32>(fValue, 1, CountMenuItems());
  Refresh();
}

SInt16 LPopupButton::CountMenuItems() const { return fMenu != nullptr ? fMenu->CountItems() : 0; }

StringPtr LPopupButton::GetMenuItemText(SInt16 item, Str255 outText) const {
  const std::string text = item >= 1 && item <= CountMenuItems() ? fMenu->GetItemText(item) : std::string();
  // A Pascal string has one length byte, so text beyond 255 bytes is cut.
  outText[0] = UInt8(std::min<std::size_t>(text.size(), 255));
  std::memcpy(outText + 1, text.data(), outText[0]);
  return outText;
}

void LPopupButton::SetMenuItemText(SInt16 item, ConstStr255Param text) {
  if (item < 1 || item > CountMenuItems()) return;
  fMenu->SetItemText(item, text);
  if (item == fValue) Refresh();
}

void LPopupButton::AppendMenu(ConstStr255Param text) {
  fMenu->InsertCommand(text, cmd_Nothing, CountMenuItems());
  AdaptMaxValue();
  // Written directly rather than through SetValue, so filling an empty menu sends no broadcast.
  if (fValue == 0) fValue = 1;
  Refresh();
}

void LPopupButton::DeleteMenuItem(SInt16 item) {
  if (item < 1 || item > CountMenuItems()) return;
  fMenu->RemoveItem(item);
  AdaptMaxValue();
  // The value is a position, not a particular item. With five items and value 5, deleting one
  // lowers it to 4; with value 3, deleting item 1 leaves 3, which now names the former fourth
  // item. Deleting the last remaining item gives 0.
  if (fValue > fMaxValue) fValue = fMaxValue;
  else if (fValue == 0 && fMaxValue > 0) fValue = 1;
  Refresh();
}

void LPopupButton::DeleteAllMenuItems() {
  while (CountMenuItems() > 0) fMenu->RemoveItem(CountMenuItems());
  AdaptMaxValue();
  fValue = 0;
  Refresh();
}

void LPopupButton::AdaptMaxValue() {
  fMinValue = CountMenuItems() > 0 ? 1 : 0;
  fMaxValue = CountMenuItems();
}

void LPopupButton::SetValue(SInt32 value) {
  // With no item to choose, the call is ignored and nothing is broadcast.
  if (CountMenuItems() == 0) return;
  LControl::SetValue(std::clamp<SInt32>(value, 1, CountMenuItems()));
  Refresh();
}

StringPtr LPopupButton::GetDescriptor(Str255 outDescriptor) const {
  // The added byte is the length byte that stands before the characters.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fTitle), std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void LPopupButton::SetDescriptor(ConstStr255Param title) {
  if (title == nullptr) return;
  fTitle = title;
  Refresh();
}

SInt16 LPopupButton::PopUpMenu() {
  Rect r;
  CalcLocalFrameRect(r);
  // The menu is placed in global coordinates, so the frame's top left corner goes from local to
  // port to global, in that order.
  Point where{r.top, r.left};
  LocalToPortPoint(where);
  PortToGlobalPoint(where);
  const SInt32 answer = PopUpMenuSelect(fMenu, where.v, where.h, SInt16(fValue));
  // An answer that names another menu counts as no choice, whatever its item number.
  if (UPopUpMenus::AnswerMenuID(answer) != fMenu->GetMenuID()) return 0;
  return UPopUpMenus::AnswerItem(answer);
}

void LPopupButton::ClickSelf(const SMouseDownEvent&) {
  if (CountMenuItems() == 0) return;
  // Stays set while PopUpMenu runs, so a redraw during that time shows the button pressed.
  fPressed = true;
  Refresh();
  // The open menu ticks the item the button shows, as a pop-up button's menu does. The tick is
  // lent for the click only: a shared menu serves other buttons with other values, and an item
  // that carries a mark of its own keeps it.
  const SInt16 shown = SInt16(fValue);
  const bool tick = shown >= 1 && shown <= CountMenuItems() && fMenu->GetItemMark(shown) == 0;
  if (tick) fMenu->SetItemMark(shown, kCheckMark);
  const SInt16 item = PopUpMenu();
  if (tick) fMenu->SetItemMark(shown, 0);
  fPressed = false;
  Refresh();
  // PopUpMenu gives 0 when nothing was chosen; the value then stays and listeners hear nothing.
  if (item < 1 || item > CountMenuItems()) return;
  if (item == fValue) BroadcastValueMessage();  // chosen again: listeners still hear it
  else SetValue(item);
}

void LPopupButton::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  UControlAppearance::DrawFace(frame, IsEnabled(), fPressed, false);
  // The down arrow, centred in its part at the right end.
  UControlAppearance::SetTextStyle(IsEnabled());
  // On a button from 0 to 100 the centre is 92. One only 12 wide uses half its own width instead,
  // giving 6, so the arrow stays in the middle.
  const float cx = frame.right - std::min(kArrowWidth, frame.right - frame.left) / 2.0f;
  const float cy = (frame.top + frame.bottom) / 2.0f;
  // Four rows one pixel high, 8, 6, 4 and 2 pixels wide, form a triangle pointing down.
  for (int row = 0; row < 4; ++row) {
    gGDI.PaintRect(FRect(cy - 2.0f + float(row), cx - 4.0f + float(row), cy - 1.0f + float(row), cx + 4.0f - float(row)));
  }
  if (r.right - r.left < kTextRoom || fValue < 1) return;
  Str255 text;
  GetMenuItemText(SInt16(fValue), text);
  const float textTop = frame.top + (frame.bottom - frame.top - UControlAppearance::kLineHeight) / 2.0f;
  // The text's box ends where the arrow's part begins, so the two do not share space.
  UControlAppearance::DrawText(FRect(textTop, frame.left + 2.0f, frame.bottom, frame.right - kArrowWidth), text, 0,
                               IsEnabled());
}
