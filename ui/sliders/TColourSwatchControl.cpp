/*
 * Turns a click on the swatch into a colour change that listeners hear about. ClickSelf tracks the
 * mouse, HotSpotAction keeps the pushed look in step with it, and DoneTracking runs the picker and
 * hands a picked colour to SetSwatchColor. That setter stores, draws and then broadcasts, so
 * listeners find the new colour already in place.
 */
#include "ui/sliders/TColourSwatchControl.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/UColourPicker.h"

namespace {

bool SameColour(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace

TColourSwatchControl::TColourSwatchControl(const SPaneInfo& paneInfo, MessageT valueMessage, const RGBColor& colour,
                                           ConstStr255Param descriptor)
    : LControl(paneInfo, valueMessage, 0, 0, 1), fColour(colour) {
  if (descriptor != nullptr) fDescriptor = descriptor;
}

TColourSwatchControl::TColourSwatchControl(LStream* stream) : LControl(stream) {
  if (stream == nullptr) return;
  stream->ReadColour(fColour);
  Str255 text;
  // Stays a valid empty string if the read stores nothing.
  text[0] = 0;
  stream->ReadPString(text);
  fDescriptor = text;
}

TColourSwatchControl::~TColourSwatchControl() = default;

StringPtr TColourSwatchControl::GetDescriptor(Str255 outDescriptor) const {
  // The extra byte is the Pascal length byte: a descriptor of 5 characters copies 6 bytes.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fDescriptor), std::size_t(fDescriptor.Length()) + 1);
  return outDescriptor;
}

void TColourSwatchControl::SetDescriptor(ConstStr255Param descriptor) {
  if (descriptor != nullptr) fDescriptor = descriptor;
}

void TColourSwatchControl::SetSwatchColor(const RGBColor& colour) {
  // Also ends the loop when a listener sets the same colour back.
  if (SameColour(colour, fColour)) return;
  fColour = colour;
  DrawNow();
  BroadcastValueMessage();
}

void TColourSwatchControl::SetPushedState(bool pushed) {
  if (pushed == fPushed) return;
  fPushed = pushed;
  DrawNow();
}

void TColourSwatchControl::BroadcastValueMessage() {
  // Reads the colour through the virtual getter, so a subclass that overrides it decides what is
  // sent.
  if (fValueMessage != 0) BroadcastMessage(TColourMessage(fValueMessage, this, GetSwatchColor()));
}

void TColourSwatchControl::ClickSelf(const SMouseDownEvent& mouseDown) {
  const bool good = TrackHotSpot(1, mouseDown.whereLocal, SInt16(mouseDown.macEvent.modifiers));
  DoneTracking(1, good);
}

void TColourSwatchControl::HotSpotAction(SInt16, bool currentlyInside, bool previouslyInside) {
  if (currentlyInside != previouslyInside) SetPushedState(currentlyInside);
}

// The picker is opened from DoneTracking, not here: a good click broadcasts only the colour.
void TColourSwatchControl::HotSpotResult(SInt16) {}

void TColourSwatchControl::DoneTracking(SInt16, bool goodClick) {
  // Comes before the picker, which would otherwise leave the control drawn as pushed while it is
  // up.
  SetPushedState(false);
  if (!goodClick) return;
  Str255 prompt;
  GetDescriptor(prompt);
  // The picker is application-modal: the other windows take nothing while it is up.
  RGBColor picked = fColour;
  if (UColourPicker::GetColor(Point{0, 0}, LStr255(prompt), fColour, picked)) SetSwatchColor(picked);
}

void TColourSwatchControl::EnableSelf() { DrawNow(); }
void TColourSwatchControl::DisableSelf() { DrawNow(); }

void TColourSwatchControl::ActivateSelf() {
  if (IsActive()) Refresh();
}

void TColourSwatchControl::DeactivateSelf() {
  if (!IsActive()) Refresh();
}

void TColourSwatchControl::DrawNow() {
  // Refresh only marks the area as needing an update; UpdatePort carries the update out now.
  Refresh();
  UpdatePort();
}
