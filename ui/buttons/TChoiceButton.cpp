#include "ui/buttons/TChoiceButton.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "ui/buttons/UButtonDrawingStandIn.h"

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
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fTitle), std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void TChoiceButton::SetDescriptor(ConstStr255Param title) {
  if (title == nullptr) return;
  fTitle = title;
  Refresh();
}

UInt32 TChoiceButton::TextState() const {
  return IsEnabled() ? UButtonDrawing::kThemeStateActive : UButtonDrawing::kThemeStateUnavailableInactive;
}

Rect TChoiceButton::GetFittedFrame() const {
  Rect frame;
  CalcLocalFrameRect(frame);
  if (fTitle.Length() > 0 && fFitToTitle) {
    const Point size = UButtonDrawing::GetThemeTextDimensions(fTitle, UButtonDrawing::kThemeSmallSystemFont, TextState());
    SInt32 end = frame.left + size.h + (fLeftEndVariant ? 30 : 26);
    if (fRightEndVariant) end += 4;
    if (end < frame.right) frame.right = SInt16(end);
  }
  return frame;
}

TUITexture* TChoiceButton::FetchThemeTexture() {
  fThemeTexture = TThemeManager::GetTexture(TThemeManager::kChoiceButtonTexture, fThemeTextureName);
  return fThemeTexture;
}

void TChoiceButton::DrawTexturedLook(UInt32 drawState, bool titleSelected) {
  const Rect fitted = GetFittedFrame();
  if (TUITexture* texture = FetchThemeTexture()) {
    UButtonDrawing::DrawTexturedButton3(*texture, fThemeTextureName, FRect(fitted), drawState, fValue == 1, true,
                                        fLeftEndVariant, fRightEndVariant, kEndCellWidth);
  }
  DrawButtonTitle(fitted, titleSelected);
}

void TChoiceButton::DrawActive(const Rect&) { DrawTexturedLook(UButtonDrawing::kThemeStateActive, fValue == 1); }

void TChoiceButton::DrawInactive(const Rect&) { DrawTexturedLook(UButtonDrawing::kThemeStateInactive, fValue == 1); }

void TChoiceButton::DrawPressed(const Rect&) { DrawTexturedLook(UButtonDrawing::kThemeStatePressed, true); }

void TChoiceButton::DrawButtonTitle(const Rect& frame, bool selected) {
  if (fTitle.Length() > 0) {
    FRect box(frame);
    box.left += fLeftEndVariant ? 17.0f : 13.0f;
    if (fRightEndVariant) box.left -= 4.0f;
    box.right -= 13.0f;
    box.top += (frame.bottom - frame.top) > 19 ? 4.0f : 2.0f;
    UButtonDrawing::DrawThemeTextBox(fTitle, box, UButtonDrawing::kThemeSmallSystemFont, TextState(), 1, true,
                                     UButtonDrawing::kTruncateMiddle, nullptr);
    return;
  }
  if (fOverlayName.Length() == 0) return;
  if (!fOverlay.IsLoaded() && !fOverlay.Load(fOverlayName)) return;
  const SInt32 width = fOverlay.GetWidth(), height = fOverlay.GetHeight();
  const SInt32 frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  if (width <= 10) {
    // Halvings truncate towards zero.
    UButtonDrawing::DrawTextureAt(fOverlay, frame.left + frameWidth / 2 - width / 2,
                                  frame.top + frameHeight / 2 - height / 2);
    return;
  }
  // A strip of two cells: not selected, selected.
  const float left = float(frame.left + frameWidth / 2 - width / 4);
  const float top = float(frame.top + frameHeight / 2 - height / 2);
  UButtonDrawing::DrawIndexedTexture(fOverlay, FRect(top, left, top + float(height), left + float(width / 2)),
                                     selected ? 1 : 0, width / 2);
}

void TChoiceButton::MouseEnter(Point portMouse, const EventRecord& event) {
  ZBaseButton::MouseEnter(portMouse, event);
  DrawHilite();
}

void TChoiceButton::DrawHilite() {
  const Rect fitted = GetFittedFrame();
  TUITexture* texture = FetchThemeTexture();
  if (fValue != 0 || !IsEnabled() || texture == nullptr) return;
  FocusDraw();
  StPaneGLOrigin origin(this);
  gGDI.PenNormal();
  UButtonDrawing::DrawTexturedButton3(*texture, fThemeTextureName, FRect(fitted), UButtonDrawing::kThemeStateRollover,
                                      false, true, fLeftEndVariant, fRightEndVariant, kEndCellWidth);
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
  fOverlay.UnLoad();
  Refresh();
}
