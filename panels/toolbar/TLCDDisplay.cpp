/*
 * Keeps one line of text for a toolbar pane and paints it over a panel. SetDescriptor asks for a
 * redraw when the bytes differ; the drawing then goes from DrawSelf to DrawLCD, which paints the
 * background first and the text in the box from TextBox. DrawLCD also compares each text with the
 * one drawn before, to feed the draw counters.
 */
#include "panels/toolbar/TLCDDisplay.h"

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/UTLCDBackground.h"
#include "render/TOstrelGDI.h"

TLCDDisplay::TLCDDisplay(LStream* stream) : LPane(stream) {
  // The base constructor has already read the pane's own bytes, so this Boolean must be read next.
  if (stream != nullptr) fHasPopup = stream->ReadBoolean();
}

TLCDDisplay::TLCDDisplay(const SPaneInfo& info, bool hasPopup) : LPane(info), fHasPopup(hasPopup) {}

TLCDDisplay::~TLCDDisplay() = default;

void TLCDDisplay::RegisterClass() { URegistrar::RegisterClass<TLCDDisplay>(kClassID); }

StringPtr TLCDDisplay::GetDescriptor(Str255 out) const {
  if (out == nullptr) return out;
  const UInt8 length = fDescriptor.Length();
  out[0] = length;
  for (UInt8 i = 1; i <= length; ++i) out[i] = fDescriptor[i];
  return out;
}

void TLCDDisplay::SetDescriptor(ConstStr255Param text) {
  if (text == nullptr) return;
  // The first byte of the Pascal string is its length, so its characters start at text + 1.
  if (LString::CompareBytes(fDescriptor.ConstTextPtr(), text + 1, fDescriptor.Length(), text[0]) == 0) return;
  fDescriptor.Assign(text);
  Refresh();
}

Rect TLCDDisplay::TextBox(const Rect& frame) const {
  Rect box = frame;
  box.top = SInt16(box.top + TProduct::GetProduct(true)->GetLCDTextTop());
  box.left = SInt16(box.left + kTextLeftInset);
  // In a frame from 0 to 100 the text runs from 8 to 96, or to 81 with a popup, which keeps it
  // clear of the arrow.
  box.right = SInt16(box.right - (fHasPopup ? kTextRightInsetWithPopup : kTextRightInset));
  return box;
}

void TLCDDisplay::DrawSelf() {
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  DrawLCD(frame);
}

void TLCDDisplay::DrawLCD(const Rect& frame) {
  ++fDrawCount;
  // The first drawing has no predecessor; without the count test an empty first text would match
  // the empty fLastDrawnText.
  if (fDrawCount > 1 && fLastDrawnText.CompareTo(fDescriptor) == 0) ++fUnchangedDrawCount;
  fLastDrawnText = fDescriptor;
  StPaneGLOrigin origin(this);
  UTLCDBackground::Draw3Pieces(FRect(frame), fHasPopup);
  RGBColor colour;
  UTLCDBackground::GetFontColour(colour);
  const UInt32 state =
      IsActive() && IsEnabled() ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive;
  const Rect box = TextBox(frame);
  // A box without width draws nothing: the frame is narrower than its insets.
  if (box.right <= box.left) return;
  // One line, cut at the end.
  gGDI.RGBForeColor(&colour);
  gGDI.DrawThemeTextBox(fDescriptor, &box, TOstrelGDI::kThemeSystemFont, state, 0, true, TOstrelGDI::kTruncateEnd);
}
