#pragma once
// The colour and drawing of the time-step control's texts: in the edit-text form the colour
// the field's highlight set, in the LCD form the edition's LCD text colours.

#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "render/LPane.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace timestep {

// justification: -1 right, 0 left; truncate: shortened at the end to fit.
inline void DrawStepText(LPane& pane, const LStr255& text, bool editForm, bool target, SInt16 justification,
                         bool truncate) {
  RGBColor colour{0, 0, 0};
  if (editForm) {
    gGDI.GetForeColor(&colour);
    if (!pane.IsActive() || !pane.IsEnabled()) colour = RGBColor{0x8888, 0x8888, 0x8888};
  } else {
    const TProduct* product = TProduct::GetProduct(false);
    const bool night = TSkyDrawingServices::Get().IsNightViewing();
    if (product == nullptr) {
      // The plain profile's LCD blue, lighter when selected.
      colour = target ? RGBColor{20046, 65535, 65535} : RGBColor{10023, 42148, 65535};
    } else if (night) {
      if (target) product->Colour_LCDUITextSelectedNightVision(colour);
      else product->Colour_LCDUITextNightVision(colour);
    } else if (target) {
      product->Colour_LCDUITextSelected(colour);
    } else {
      product->Colour_LCDUIText(colour);
    }
  }
  Rect frame;
  pane.CalcLocalFrameRect(frame);
  const UInt32 state = pane.IsActive() && pane.IsEnabled() ? TOstrelGDI::kThemeStateActive
                                                            : TOstrelGDI::kThemeStateUnavailableInactive;
  gGDI.RGBForeColor(&colour);
  gGDI.DrawThemeTextBox(text, &frame, TOstrelGDI::kThemeSystemFont, state, justification, truncate,
                        TOstrelGDI::kTruncateEnd);
}

}  // namespace timestep
