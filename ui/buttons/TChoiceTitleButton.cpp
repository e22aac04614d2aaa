#include "ui/buttons/TChoiceTitleButton.h"

#include "foundation/geometry/FRect.h"
#include "render/TThemeManager.h"
#include "ui/buttons/UButtonDrawingStandIn.h"

SInt16 TChoiceTitleButton::TitleFontForHeight(SInt32 frameHeight) {
  return frameHeight > 21 ? UButtonDrawing::kThemeSystemFont : UButtonDrawing::kThemeSmallSystemFont;
}

void TChoiceTitleButton::DrawButtonTitle(const Rect& frame, bool selected) {
  if (fTitle.Length() == 0) {
    TChoiceButton::DrawButtonTitle(frame, selected);  // the overlay picture
    return;
  }
  const SInt32 height = frame.bottom - frame.top;
  FRect box(frame);
  box.left += fLeftEndVariant ? 6.0f : 2.0f;
  if (fRightEndVariant) box.left -= 4.0f;
  box.right -= 2.0f;
  box.top += height > 21 ? 4.0f : 2.0f;
  RGBColor colour;
  if (selected) TThemeManager::GetThemeSelectedButtonFontColour(colour);
  else TThemeManager::GetThemeButtonFontColour(colour);
  UButtonDrawing::DrawThemeTextBox(fTitle, box, TitleFontForHeight(height), TextState(), 1, true,
                                   UButtonDrawing::kTruncateMiddle, &colour);
}
