/*
 * Replaces only the title step of TChoiceButton's drawing; the background and the frame fitting
 * stay with the base class.
 */
#include "ui/buttons/TChoiceTitleButton.h"

#include "foundation/geometry/FRect.h"
#include "render/TThemeManager.h"
#include "render/TOstrelGDI.h"

SInt16 TChoiceTitleButton::TitleFontForHeight(SInt32 frameHeight) {
  return frameHeight > 21 ? TOstrelGDI::kThemeSystemFont : TOstrelGDI::kThemeSmallSystemFont;
}

void TChoiceTitleButton::DrawButtonTitle(const Rect& frame, bool selected) {
  if (fTitle.Length() == 0) {
    TChoiceButton::DrawButtonTitle(frame, selected);  // the overlay picture
    return;
  }
  const SInt32 height = frame.bottom - frame.top;
  Rect box = frame;
  // The margins are far narrower than the base's 13 pixels. With both variants the left indent is
  // 6 - 4 = 2, the same as with neither.
  box.left = SInt16(box.left + (fLeftEndVariant ? 6 : 2));
  if (fRightEndVariant) box.left = SInt16(box.left - 4);
  box.right = SInt16(box.right - 2);
  // The limit is the one in TitleFontForHeight, so font and offset change together, between
  // heights 21 and 22.
  box.top = SInt16(box.top + (height > 21 ? 4 : 2));
  RGBColor colour;
  if (selected) TThemeManager::GetThemeSelectedButtonFontColour(colour);
  else TThemeManager::GetThemeButtonFontColour(colour);
  gGDI.RGBForeColor(&colour);
  gGDI.DrawThemeTextBox(fTitle, &box, UInt16(TitleFontForHeight(height)), TextState(), 1, true,
                        TOstrelGDI::kTruncateMiddle);
}
