/*
 * Adds a title to the basic button, centred on one line and drawn black, or grey when inactive.
 */
#include "ui/buttons/ZBasicTextButton.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "framework/UControlAppearance.h"
#include "render/TOstrelGDI.h"

ZBasicTextButton::ZBasicTextButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, OSType kind,
                                   bool autoRepeat, SInt16 textTraits, ConstStr255Param title)
    : ZBasicButton(paneInfo, valueMessage, value, kind, autoRepeat), fTextTraits(textTraits) {
  SetDescriptor(title);
}

ZBasicTextButton::ZBasicTextButton(LStream* stream) : ZBasicButton(stream) {
  if (stream == nullptr) return;
  // Must be read in the order of the layout data: the base's fields, the traits, the title.
  fTextTraits = stream->ReadInt16();
  Str255 title;
  stream->ReadPString(title);
  SetDescriptor(title);
}

StringPtr ZBasicTextButton::GetDescriptor(Str255 outDescriptor) const {
  // The length byte goes along with the characters: a title of 2 characters copies 3 bytes.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fTitle), std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void ZBasicTextButton::SetDescriptor(ConstStr255Param title) {
  // An unchanged title causes no redraw.
  if (title == nullptr || LStr255(title) == fTitle) return;
  fTitle = title;
  Refresh();
}

void ZBasicTextButton::DrawTitle(const Rect& frame, const RGBColor& colour) {
  // The text traits choose the font: the interface font at its size.
  UControlAppearance::SetTextStyle(true);
  gGDI.RGBForeColor(&colour);
  const SInt32 width = gGDI.StringWidth(fTitle);
  // Both halvings truncate towards zero.
  const SInt32 h = frame.left + (frame.right - frame.left) / 2 - width / 2;
  // A frame from 10 to 71 and a text 25 wide give h = 10 + 30 - 12 = 28.
  gGDI.MoveTo(h, frame.bottom - 4);
  gGDI.DrawString(fTitle);
}

void ZBasicTextButton::DrawActiveLabel(const Rect& frame) { DrawTitle(frame, kBlack); }

void ZBasicTextButton::DrawPressedLabel(const Rect& frame) { DrawTitle(frame, kBlack); }

void ZBasicTextButton::DrawInactiveLabel(const Rect& frame) {
  DrawTitle(frame, kDimmedLabel);
  // Leaves black set, so later drawing does not inherit the grey.
  gGDI.RGBForeColor(&kBlack);
}
