/*
 * Narrows a check box to a button that a click can only turn on. HotSpotResult sets the value to 1
 * whatever the state was, and SetValue tells listeners when the button goes from off to on.
 */
#include "framework/LStdRadioButton.h"

#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "framework/LRadioGroupView.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "render/TOstrelGDI.h"

LStdRadioButton::LStdRadioButton(const SPaneInfo& info, MessageT valueMessage, SInt32 value, ConstStr255Param title)
    : LCheckBox(info, valueMessage, value, title) {}

LStdRadioButton::LStdRadioButton(LStream* stream) : LCheckBox(stream) {}

void LStdRadioButton::SetValue(SInt32 value) {
  const SInt32 before = fValue;
  LCheckBox::SetValue(value);
  // Compares the value the base class really stored with the earlier one, so clicking a button
  // already on sends no second click message.
  if (fValue == 1 && before != 1) BroadcastMessage(TMessage(msg_ControlClicked, fValue, this));
}

void LStdRadioButton::HotSpotResult(SInt16) { SetValue(1); }

void LStdRadioButton::DrawSelf() {
  // Drawn where the views around it put it, as the check box is.
  StPaneGLOrigin origin(this, false);
  Rect r;
  CalcLocalFrameRect(r);
  const float box = 12.0f;
  // Centres the face in the height: a frame 20 high leaves 4 pixels above the 12-pixel face.
  const float top = r.top + (r.bottom - r.top - box) / 2.0f;
  const FRect face(top, r.left + 1.0f, top + box, r.left + 1.0f + box);
  UControlAppearance::DrawRoundFace(face, IsEnabled(), fPressed, fValue != 0);
  const float textTop = r.top + (r.bottom - r.top - UControlAppearance::kLineHeight) / 2.0f;
  const RGBColor colour = UControlAppearance::FaceTextColour(this);
  UControlAppearance::DrawText(FRect(textTop, face.right + 4.0f, r.bottom, r.right), fTitle, 0, IsEnabled(), 0, false,
                               &colour);
}
