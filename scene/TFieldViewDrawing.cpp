// The field view's frame, pop-up button and focus ring, the clicks in its pop-up zone and its
// help tags.

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "scene/TFieldView.h"

namespace {

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kEditFrame{0x5555, 0x5555, 0x5555};
const RGBColor kInactiveEditFrame{0xAAAA, 0xAAAA, 0xAAAA};

// The pop-up image when the theme's images are not loaded: a small down-pointing triangle.
constexpr short kDrawnPopupWidth = 16;  // pixels

FRect ToFRect(const Rect& r) { return FRect(r.top, r.left, r.bottom, r.right); }

}  // namespace

void TFieldView::GetPopupTextureIDs(short& activeIndex, short& inactiveIndex, short& width) {
  activeIndex = inactiveIndex = kNoHelp;
  width = 0;
}

// Reports a pop-up only when GetPopupTextureIDs gives both a width and an active image, and widens
// it to at least 16 pixels: a subclass width of 12 comes back as 16. On false, width keeps
// whatever the subclass reported.
bool TFieldView::GetPopupTexture(bool, short& width) {
  short active = kNoHelp, inactive = kNoHelp;
  width = 0;
  GetPopupTextureIDs(active, inactive, width);
  if (width == 0 || active == kNoHelp) return false;
  // The images of string list 10174 are drawn by the theme textures; until those exist the
  // pop-up is drawn as a triangle of the same width.
  if (width < kDrawnPopupWidth) width = kDrawnPopupWidth;
  return true;
}

Rect TFieldView::PopupZone(short& width) {
  Rect frame;
  CalcLocalFrameRect(frame);
  width = 0;
  if (!GetPopupTexture(IsActive(), width)) {
    short active = kNoHelp, inactive = kNoHelp;
    GetPopupTextureIDs(active, inactive, width);
  }
  Rect zone = frame;
  // The 6 extra pixels are the inset on both sides of the drawn button: with a width of 16 the
  // button covers right - 19 to right - 3, the zone right - 22 to right.
  zone.left = SInt16(frame.right - width - 6);
  return zone;
}

void TFieldView::ClickSelf(const SMouseDownEvent& mouseDown) {
  short width = 0;
  const Rect zone = PopupZone(width);
  // At width 0 the zone is still 6 pixels wide, so this test is what keeps a view without a pop-up
  // from taking clicks there.
  if (width <= 0) return;
  const Point p = mouseDown.whereLocal;
  if (p.h >= zone.left && p.h < zone.right && p.v >= zone.top && p.v < zone.bottom) DoClickInPopup(mouseDown);
}

void TFieldView::DrawSelf() {
  StPaneGLOrigin origin(this);
  if (fDrawsFrame) {
    Rect frame;
    CalcLocalFrameRect(frame);
    gGDI.EraseRect(ToFRect(frame));
    Rect inner{SInt16(frame.top + kInset), SInt16(frame.left + kInset), SInt16(frame.bottom - kInset),
               SInt16(frame.right - kInset)};
    Rect textBox = inner;
    short width = 0;
    const bool active = IsActive() && IsEnabled();
    // width stays 0 without a pop-up, which leaves the text box the whole inner rectangle.
    const bool image = fHasPopup && GetPopupTexture(active, width);
    // One pixel taller than the inner box at each end, so the button's border lines up with the
    // text box's, which is framed one pixel outside.
    Rect popup{SInt16(inner.top - 1), SInt16(inner.right - width), SInt16(inner.bottom + 1), inner.right};
    if (image && width > 0) textBox.right = SInt16(inner.right - width + 1);
    gGDI.RGBForeColor(&kWhite);
    gGDI.PaintRect(ToFRect(textBox));
    auto drawFrame = [&] {
      gGDI.RGBForeColor(active ? &kEditFrame : &kInactiveEditFrame);
      gGDI.FrameRect(FRect(textBox.top - 1.0f, textBox.left - 1.0f, textBox.bottom + 1.0f, textBox.right + 1.0f));
    };
    auto drawPopup = [&] {
      if (!image) return;
      gGDI.RGBForeColor(&kWhite);
      gGDI.PaintRect(ToFRect(popup));
      gGDI.RGBForeColor(active ? &kEditFrame : &kInactiveEditFrame);
      gGDI.FrameRect(ToFRect(popup));
      const float cv = (popup.top + popup.bottom) / 2.0f, ch = (popup.left + popup.right) / 2.0f;
      UThemeDrawing::DrawDisclosureTriangle(FRect(cv - 4.0f, ch - 4.0f, cv + 4.0f, ch + 4.0f), true, active, false);
    };
    // The text box's frame reaches 2 pixels into the pop-up: with inner.right 100 and width 16,
    // the button starts at 84 and the frame ends at 86. Painting the pop-up second covers that
    // overlap; the focus ring comes last so that neither paints over it.
    drawFrame();
    drawPopup();
    if (fShowsFocus) UThemeDrawing::DrawFocusRing(ToFRect(textBox), true);
  }
  // DrawExtras starts with black, whatever colour the frame code left, and runs for frameless
  // views too.
  gGDI.RGBForeColor(&kBlack);
  DrawExtras();
}

// The pop-up's tag wins inside the button; elsewhere, or when the pop-up has none, the pane's tag
// applies. A tag counts as set only when both its list and its index differ from kNoHelp.
bool TFieldView::HelpTagAt(Point local, LStr255& text, Rect& hotRect) {
  const bool popupHelp = fPopupHelpList != kNoHelp && fPopupHelpIndex != kNoHelp;
  const bool paneHelp = fPaneHelpList != kNoHelp && fPaneHelpIndex != kNoHelp;
  if (!popupHelp && !paneHelp) return false;
  Rect frame;
  CalcLocalFrameRect(frame);
  short width = 0;
  if (!GetPopupTexture(IsActive(), width)) {
    short active = kNoHelp, inactive = kNoHelp;
    GetPopupTextureIDs(active, inactive, width);
  }
  const Rect zone{SInt16(frame.top - 1), SInt16(frame.right - width), SInt16(frame.bottom + 1), frame.right};
  const bool inZone = width > 0 && local.h >= zone.left && local.h < zone.right && local.v >= zone.top &&
                      local.v < zone.bottom;
  if (inZone && popupHelp) {
    hotRect = zone;
    text = LStr255(fPopupHelpList, fPopupHelpIndex);
    return true;
  }
  if (!paneHelp) return false;
  hotRect = frame;
  hotRect.right = SInt16(frame.right - width);
  text = LStr255(fPaneHelpList, fPaneHelpIndex);
  return true;
}

void TFieldView::DoHelpTag(Point globalMouse) {
  Point local = globalMouse;
  if (TOstrelOSHooks* hooks = gOS.GetHooks()) hooks->GlobalToPortLocal(this, local);
  PortToLocalPoint(local);
  LStr255 text;
  Rect hot;
  if (!HelpTagAt(local, text, hot)) {
    // The superview gets the untouched global point, since local has already been converted for
    // this view.
    if (LView* super = GetSuperView()) super->DoHelpTag(globalMouse);
    return;
  }
  gOS.ShowTooltip(text, hot);
}
