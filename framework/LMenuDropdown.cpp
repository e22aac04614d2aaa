/*
 * Lays out a menu's items as slots in one or more equal columns, then uses those slots both to
 * draw the items and to find the one under a point. The constructor measures the column width once
 * and lays out a single column; FitHeight repeats the layout under a height limit. Slots are
 * relative to the dropdown's top left corner, so hit testing subtracts the port location and
 * drawing adds the local frame's origin. The slots are a snapshot: items added to the menu later
 * get none until the next layout.
 */
#include "framework/LMenuDropdown.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/geometry/FRect.h"
#include "framework/LMenu.h"
#include "framework/UControlAppearance.h"
#include "render/TOstrelGDI.h"

namespace {

const RGBColor kBackground{0xF8F8, 0xF8F8, 0xF8F8};
const RGBColor kFrame{0x7777, 0x7777, 0x7777};
const RGBColor kHilite{0x3333, 0x6666, 0xCCCC};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

std::string KeyText(const LMenu& menu, SInt16 item) {
  const char key = menu.GetItemKey(item);
  if (key == 0) return {};
  const UInt16 mods = menu.GetItemKeyModifiers(item);
  std::string text = "Ctrl+";
  if (mods & shiftKey) text += "Shift+";
  if (mods & optionKey) text += "Alt+";
  if (mods & controlKey) text += "Super+";
  text.push_back(key);
  return text;
}

// Writes a Pascal string: the length goes in byte 0, so text beyond 255 bytes is cut off.
void ToPString(const std::string& s, Str255 out) {
  out[0] = UInt8(std::min<std::size_t>(s.size(), 255));
  std::memcpy(out + 1, s.data(), out[0]);
}

}  // namespace

// The menu is kept as a plain pointer and read again at each draw and hit test, so it must outlive
// the dropdown.
LMenuDropdown::LMenuDropdown(LMenu* menu) : fMenu(menu) {
  // Hidden until its owner shows it: showing then sets its drawer up and asks the window
  // for its drawing. A dropdown made shown would be put on screen without ever being drawn.
  fShown = false;
  SInt16 width = 120;
  Str255 text;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    if (menu->IsSeparator(i)) continue;
    ToPString(menu->GetItemText(i), text);
    // The widest item sets the width of every column, with 120 as the least. Text 60 wide with a
    // key text 30 wide needs 60 + 40 + 30 + 16 = 146, or 162 with a submenu arrow.
    SInt16 w = SInt16(UControlAppearance::TextWidth(text) + 40);
    ToPString(KeyText(*menu, i), text);
    w = SInt16(w + UControlAppearance::TextWidth(text) + 16);
    if (menu->GetSubmenuID(i) != 0) w = SInt16(w + kSubmenuArrowWidth);
    width = std::max(width, w);
  }
  fColumnWidth = width;
  LayOut(0);
}

// LayOut takes 0 as no limit, so a height of 0 or less is raised to 1, which puts each item in a
// column of its own.
void LMenuDropdown::FitHeight(SInt32 maxHeight) { LayOut(std::max<SInt32>(maxHeight, 1)); }

// Items go down a column from 2 pixels below the top; with a height limit (0: none), an item
// that would end below it starts the next column, unless it is the column's first.
void LMenuDropdown::LayOut(SInt32 maxHeight) {
  fSlots.clear();
  SInt16 y = 2, column = 0, tallest = 2;
  for (SInt16 i = 1; i <= fMenu->CountItems(); ++i) {
    const SInt16 h = fMenu->IsSeparator(i) ? kSeparatorHeight : kItemHeight;
    // With maxHeight 60 and four plain items, the third ends at 56 and fits, since 38 + 18 + 2 =
    // 58. The fourth would need 76, so it starts column 1 at y 2, and the frame becomes 58 high
    // and two columns wide. The test y > 2 lets a column's first item stay even when it is too
    // tall, so no column is left empty.
    if (maxHeight > 0 && y > 2 && y + h + 2 > maxHeight) {
      ++column;
      y = 2;
    }
    fSlots.push_back(Slot{y, SInt16(y + h), column});
    y = SInt16(y + h);
    tallest = std::max(tallest, y);
  }
  fColumns = SInt16(column + 1);
  ResizeFrameTo(SInt16(fColumnWidth * fColumns), SInt16(tallest + 2), false);
}

void LMenuDropdown::ItemBounds(SInt16 item, SInt16& top, SInt16& bottom) const {
  if (item < 1 || std::size_t(item) > fSlots.size()) {
    top = bottom = 0;
    return;
  }
  top = fSlots[item - 1].top;
  bottom = fSlots[item - 1].bottom;
}

void LMenuDropdown::ItemColumn(SInt16 item, SInt16& left, SInt16& right) const {
  if (item < 1 || std::size_t(item) > fSlots.size()) {
    left = right = 0;
    return;
  }
  left = SInt16(fSlots[item - 1].column * fColumnWidth);
  right = SInt16(left + fColumnWidth);
}

SInt16 LMenuDropdown::ItemAt(Point portPoint) const {
  if (!PointIsInFrame(portPoint.h, portPoint.v)) return 0;
  const SPoint32 at = GetPortLocation();
  // The point is made relative to the dropdown before the division picks the column. The space
  // below the last item of a shorter column matches no slot and answers 0.
  const SInt32 v = portPoint.v - at.v, column = (portPoint.h - at.h) / std::max<SInt16>(fColumnWidth, 1);
  for (SInt16 i = 1; i <= SInt16(fSlots.size()); ++i) {
    const Slot& slot = fSlots[i - 1];
    if (slot.column == column && v >= slot.top && v < slot.bottom) return fMenu->IsSeparator(i) ? SInt16(0) : i;
  }
  return 0;
}

void LMenuDropdown::SetHilitedItem(SInt16 item) {
  // Tracking sets the item again on each pass, so an unchanged one must not cause a redraw.
  if (item == fHilited) return;
  fHilited = item;
  Refresh();
}

void LMenuDropdown::DrawSelf() {
  Rect r;
  CalcLocalFrameRect(r);
  const FRect whole(r.top, r.left, r.bottom, r.right);
  gGDI.RGBForeColor(&kBackground);
  gGDI.PaintRect(whole);
  gGDI.RGBForeColor(&kFrame);
  gGDI.FrameRect(whole);
  Str255 text;
  for (SInt16 i = 1; i <= SInt16(fSlots.size()); ++i) {
    SInt16 top = 0, bottom = 0, left = 0, right = 0;
    ItemBounds(i, top, bottom);
    ItemColumn(i, left, right);
    const float y0 = whole.top + top, y1 = whole.top + bottom;
    // This rectangle spans the item's column over the full height of the dropdown; only its left
    // and right are used, while y0 and y1 give the item's rows.
    const FRect frame(whole.top, whole.left + left, whole.bottom, whole.left + right);
    if (fMenu->IsSeparator(i)) {
      gGDI.RGBForeColor(&kFrame);
      gGDI.PaintRect(FRect((y0 + y1) / 2.0f, frame.left + 4.0f, (y0 + y1) / 2.0f + 1.0f, frame.right - 4.0f));
      continue;
    }
    const bool enabled = fMenu->IsItemEnabled(i);
    // A disabled item can be recorded in fHilited, but it is drawn without the highlight.
    const bool hilited = enabled && i == fHilited;
    if (hilited) {
      gGDI.RGBForeColor(&kHilite);
      gGDI.PaintRect(FRect(y0, frame.left + 1.0f, y1, frame.right - 1.0f));
    }
    const FRect line(y0 + 1.0f, frame.left + 18.0f, y1, frame.right - 8.0f);
    ToPString(fMenu->GetItemText(i), text);
    UControlAppearance::DrawText(line, text, 0, enabled);
    ToPString(KeyText(*fMenu, i), text);
    UControlAppearance::DrawText(line, text, -1, enabled);
    if (hilited) {
      // Text again in white over the highlight.
      gGDI.RGBForeColor(&kWhite);
    }
    if (fMenu->GetSubmenuID(i) != 0) {
      // A hierarchical item: a small triangle pointing right at the item's right end, drawn
      // as rows of shrinking width.
      if (!hilited) UControlAppearance::SetTextStyle(enabled);
      const float cx = frame.right - 12.0f, cy = (y0 + y1) / 2.0f;
      // Row lengths run from 1 at row -4 to 5 at row 0 and back to 1 at row 4, which puts the tip
      // at mid-height. On a highlighted item the white set just above is still the colour in use.
      for (int row = -4; row <= 4; ++row) {
        const float length = 5.0f - float(row < 0 ? -row : row);
        gGDI.PaintRect(FRect(cy + float(row), cx, cy + float(row) + 1.0f, cx + length));
      }
    }
    // The mark's value is only tested against 0: any mark is drawn as the same two-stroke tick.
    // The pen goes back to 1 by 1 afterwards so that the thicker size does not carry over into
    // later drawing.
    if (fMenu->GetItemMark(i) != 0) {
      UControlAppearance::SetTextStyle(enabled);
      gGDI.PenSize(FPoint(2.0f, 2.0f));
      gGDI.MoveTo(FPoint(y0 + 9.0f, frame.left + 5.0f));
      gGDI.LineTo(FPoint(y0 + 13.0f, frame.left + 8.0f));
      gGDI.LineTo(FPoint(y0 + 5.0f, frame.left + 13.0f));
      gGDI.PenSize(FPoint(1.0f, 1.0f));
    }
  }
}
