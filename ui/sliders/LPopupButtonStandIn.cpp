/*
 * Keeps only the menu's resource id, not its items: the resource is read at construction for the
 * maximum, and again at a draw for the selected item's text.
 */
#include "ui/sliders/LPopupButtonStandIn.h"

#include <cstring>

#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "platform/Resources.h"

LPopupButton::LPopupButton(const SPaneInfo& info, MessageT valueMessage, SInt16, SInt16 menuID, SInt16, SInt16, SInt16,
                           ConstStr255Param title, OSType, SInt16 initialItem)
    : LControl(info, valueMessage, 0, 0, 0), fMenuID(menuID) {
  if (title != nullptr) fTitle = title;
  MenuResource menu;
  if (GetMenuResource(menuID, menu)) fMaxValue = SInt32(menu.items.size());
  // Held between 0 and the item count: with five items, 9 becomes 5 and -1 becomes 0.
  fValue = initialItem < 0 ? 0 : (initialItem > fMaxValue ? fMaxValue : initialItem);
}

StringPtr LPopupButton::GetDescriptor(Str255 outDescriptor) const {
  // The length byte in front is copied with the characters, hence the extra one.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fTitle), std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void LPopupButton::DrawSelf() {
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  UControlAppearance::DrawFace(frame, IsEnabled(), fPressed, false);
  LStr255 text = fTitle;
  MenuResource menu;
  // The title is drawn instead when no item is selected or the resource lacks it; item n sits at
  // index n - 1.
  if (fValue > 0 && GetMenuResource(fMenuID, menu) && std::size_t(fValue) <= menu.items.size())
    text = LStr255(menu.items[std::size_t(fValue) - 1].text.c_str());
  const float top = r.top + (r.bottom - r.top - UControlAppearance::kLineHeight) / 2.0f;
  UControlAppearance::DrawText(FRect(top, r.left + 6.0f, r.bottom, r.right - 4.0f), text, 0, IsEnabled());
}
