/*
 * Draws a theme texture with a title over it or, when the title is empty, an overlay picture. The
 * active, inactive and pressed looks all pass through DrawTexturedLook, which fits the frame,
 * fetches the texture and then calls the virtual DrawButtonTitle, so a subclass can change the
 * title step alone. MouseEnter paints the rollover look directly, and MouseLeave asks for a redraw
 * to remove it.
 */
#include "ui/buttons/TChoiceButton.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"

TChoiceButton::TChoiceButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, OSType kind,
                             bool autoRepeat, ConstStr255Param overlayName, ConstStr255Param title, bool fitToTitle,
                             bool leftEndVariant, bool rightEndVariant)
    : ZBaseButton(paneInfo, valueMessage, value, kind, autoRepeat),
      fOverlayName(overlayName),
      fTitle(title),
      fFitToTitle(fitToTitle),
      fLeftEndVariant(leftEndVariant),
      fRightEndVariant(rightEndVariant) {}

TChoiceButton::TChoiceButton(LStream* stream) : ZBaseButton(stream) {
  if (stream == nullptr) return;
  // The reads must keep this order, since each takes its bytes where the last one stopped. The one
  // buffer serves both strings, so each is assigned to its field before the next read overwrites
  // it.
  fReserved = stream->ReadBoolean();
  Str255 text;
  stream->ReadPString(text);
  fOverlayName = text;
  stream->ReadPString(text);
  fTitle = text;
  fFitToTitle = stream->ReadBoolean();
  fLeftEndVariant = stream->ReadBoolean();
  fRightEndVariant = stream->ReadBoolean();
}

TChoiceButton::~TChoiceButton() = default;

StringPtr TChoiceButton::GetDescriptor(Str255 outDescriptor) const {
  // The extra byte is the length byte in front of the characters: a title of 5 characters copies 6
  // bytes.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fTitle), std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void TChoiceButton::SetDescriptor(ConstStr255Param title) {
  if (title == nullptr) return;
  fTitle = title;
  Refresh();
}

UInt32 TChoiceButton::TextState() const {
  return IsEnabled() ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive;
}

Rect TChoiceButton::GetFittedFrame() const {
  Rect frame;
  CalcLocalFrameRect(frame);
  if (fTitle.Length() > 0 && fFitToTitle) {
    SInt16 baseline = 0;
    const Point size = gGDI.GetThemeTextDimensions(fTitle, baseline, TOstrelGDI::kThemeSmallSystemFont, TextState());
    // 26 is the 13-pixel margin that DrawButtonTitle leaves on each side, and 30 is the 17 and 13
    // of a left-end variant. A title 50 wide in a frame starting at 0 ends at 76, or at 84 with
    // both variants. The sum stays in 32 bits until it is known to be below frame.right, so the
    // cast cannot overflow.
    SInt32 end = frame.left + size.h + (fLeftEndVariant ? 30 : 26);
    if (fRightEndVariant) end += 4;
    if (end < frame.right) frame.right = SInt16(end);
  }
  return frame;
}

TUITexture* TChoiceButton::FetchThemeTexture() {
  // The pointer is kept because MouseLeave tests it without fetching again.
  fThemeTexture = TThemeManager::GetTexture(TThemeManager::kChoiceButtonTexture, fThemeTextureName);
  return fThemeTexture;
}

void TChoiceButton::DrawTexturedLook(UInt32 drawState, bool titleSelected) {
  const Rect fitted = GetFittedFrame();
  // Without a theme texture the title or picture is still drawn, with no background.
  if (TUITexture* texture = FetchThemeTexture()) {
    TOstrelGDI::DrawTexturedButton3(texture, fThemeTextureName, &fitted, 0, drawState,
                                    fValue == 1 ? TOstrelGDI::kThemeButtonOn : UInt16(0), true, fLeftEndVariant,
                                    fRightEndVariant, kEndCellWidth);
  }
  DrawButtonTitle(fitted, titleSelected);
}

void TChoiceButton::DrawActive(const Rect&) { DrawTexturedLook(TOstrelGDI::kThemeStateActive, fValue == 1); }

void TChoiceButton::DrawInactive(const Rect&) { DrawTexturedLook(TOstrelGDI::kThemeStateInactive, fValue == 1); }

// Passes true whatever the value, so an overlay strip shows its second cell while the button is
// pressed.
void TChoiceButton::DrawPressed(const Rect&) { DrawTexturedLook(TOstrelGDI::kThemeStatePressed, true); }

void TChoiceButton::DrawButtonTitle(const Rect& frame, bool selected) {
  if (fTitle.Length() > 0) {
    Rect box = frame;
    // In a frame 100 wide and 20 high at the origin, with no variants, the box runs from 13 to 87
    // and starts at 4; at a height of 19 it starts at 2. With both variants the left indent is 17
    // - 4 = 13 again.
    box.left = SInt16(box.left + (fLeftEndVariant ? 17 : 13));
    if (fRightEndVariant) box.left = SInt16(box.left - 4);
    box.right = SInt16(box.right - 13);
    box.top = SInt16(box.top + ((frame.bottom - frame.top) > 19 ? 4 : 2));
    gGDI.SetThemeTextColor(IsEnabled() ? TOstrelGDI::kThemeTextColorPushButtonActive
                                       : TOstrelGDI::kThemeTextColorPushButtonInactive,
                           32, true);
    gGDI.DrawThemeTextBox(fTitle, &box, TOstrelGDI::kThemeSmallSystemFont, TextState(), 1, true,
                          TOstrelGDI::kTruncateMiddle);
    return;
  }
  if (fOverlayName.Length() == 0) return;
  // A picture that fails to load is tried again at the next drawing.
  if (!fOverlay.IsLoaded() && !fOverlay.Load(fOverlayName)) return;
  const SInt32 width = fOverlay.GetWidth(), height = fOverlay.GetHeight();
  const SInt32 frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  // A picture up to 10 pixels wide is a single image, the same for both states; only a wider one
  // is split into cells.
  if (width <= 10) {
    // Halvings truncate towards zero.
    const float left = float(frame.left + frameWidth / 2 - width / 2);
    const float top = float(frame.top + frameHeight / 2 - height / 2);
    fOverlay.Draw(FRect(top, left, top + float(height), left + float(width)), 1.0);
    return;
  }
  // A strip of two cells: not selected, selected.
  const SInt16 left = SInt16(frame.left + frameWidth / 2 - width / 4);
  const SInt16 top = SInt16(frame.top + frameHeight / 2 - height / 2);
  // A strip 32 wide has cells of 16: in a frame from 0 to 40 the cell runs from 20 - 8 = 12 to 28.
  const Rect cell{top, left, SInt16(top + height), SInt16(left + width / 2)};
  TOstrelGDI::DrawIndexedTexture(&fOverlay, fOverlayName, &cell, 0, selected ? 1 : 0, SInt16(width / 2), true);
}

void TChoiceButton::MouseEnter(Point portMouse, const EventRecord& event) {
  ZBaseButton::MouseEnter(portMouse, event);
  DrawHilite();
}

void TChoiceButton::DrawHilite() {
  const Rect fitted = GetFittedFrame();
  TUITexture* texture = FetchThemeTexture();
  if (fValue != 0 || !IsEnabled() || texture == nullptr) return;
  // MouseEnter calls this outside a redraw, so the focus and the origin are set here before
  // anything is drawn.
  FocusDraw();
  StPaneGLOrigin origin(this);
  gGDI.PenNormal();
  TOstrelGDI::DrawTexturedButton3(texture, fThemeTextureName, &fitted, 0, TOstrelGDI::kThemeStateRollover, 0, true,
                                  fLeftEndVariant, fRightEndVariant, kEndCellWidth);
  DrawButtonTitle(fitted, true);
}

void TChoiceButton::MouseLeave() {
  ZBaseButton::MouseLeave();
  if (fValue != 0 || !IsEnabled() || fThemeTexture == nullptr) return;
  FocusDraw();
  gGDI.PenNormal();
  Refresh();
}

void TChoiceButton::SetOverlayTexture(const LStr255& name) {
  if (name == fOverlayName) return;
  fOverlayName = name;
  // Without this the old picture would still count as loaded, and DrawButtonTitle would not load
  // the new name.
  fOverlay.UnLoad();
  Refresh();
}
