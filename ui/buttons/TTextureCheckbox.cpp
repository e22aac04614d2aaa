/*
 * Picks one of two pictures by the value and draws it through TTextureButton::DrawCentred, which
 * loads it on first use.
 */
#include "ui/buttons/TTextureCheckbox.h"

#include "foundation/files/LStream.h"
#include "ui/buttons/TTextureButton.h"

TTextureCheckbox::TTextureCheckbox(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value,
                                   ConstStr255Param onName, ConstStr255Param offName, bool autoRepeat)
    : ZBaseButton(paneInfo, valueMessage, value, kCheckBoxKind, autoRepeat), fOnName(onName), fOffName(offName) {}

TTextureCheckbox::TTextureCheckbox(LStream* stream) : ZBaseButton(stream) {
  if (stream == nullptr) return;
  Str255 name;
  stream->ReadPString(name);
  fOnName = name;
  stream->ReadPString(name);
  fOffName = name;
}

void TTextureCheckbox::DrawActive(const Rect& frame) {
  // Any value other than 1 shows the "off" picture.
  if (fValue == 1) TTextureButton::DrawCentred(fOn, fOnName, frame);
  else TTextureButton::DrawCentred(fOff, fOffName, frame);
}

// A disabled box has no look of its own and still shows its value.
void TTextureCheckbox::DrawInactive(const Rect& frame) { DrawActive(frame); }

// The value is not consulted, so pressing a box that is already on changes nothing on screen.
void TTextureCheckbox::DrawPressed(const Rect& frame) { TTextureButton::DrawCentred(fOn, fOnName, frame); }
