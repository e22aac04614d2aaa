// The LCD digits of the sub-fields: cells of the interface's digit strips, placed from the
// right edge of the field leftwards.

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "render/TUITexture.h"
#include "ui/fields/TField.h"
#include "ui/fields/TFieldServices.h"
#include "ui/fields/UFieldTextures.h"

namespace {

// The pictures and measures of one digit size. Each picture holds its glyphs side by side in cells
// of cellWidth, with digit d at index d.
struct Strip {
  SInt16 normal, target, normalNight, targetNight;
  int advance;    // pixels from one cell's left edge to the next
  int cellWidth;  // pixels of one glyph in the picture
  // True draws the blank cell for a character that is not a digit; false draws nothing there.
  bool blankForOthers;
};

constexpr Strip kLarge{UFieldTextures::kLargeDigits, UFieldTextures::kLargeDigitsTarget,
                       UFieldTextures::kLargeDigitsNight, UFieldTextures::kLargeDigitsTargetNight, 14, 13, true};
constexpr Strip kSmall{UFieldTextures::kSmallDigits, UFieldTextures::kSmallDigitsTarget,
                       UFieldTextures::kSmallDigitsNight, UFieldTextures::kSmallDigitsTargetNight, 10, 9, false};
// Follows the digits 0 to 9 in the strip; used only for kLarge, as kSmall leaves other characters
// out.
constexpr int kBlankCell = 10;
constexpr unsigned long kStateInactiveUnavailable = 8;
constexpr double kFadedOpacity = 0.45;

void DrawCells(const Strip& strip, const LStr255& text, const Rect* rect, bool target, unsigned long drawState) {
  // With right below one advance, even the last character would start left of 0.
  if (rect == nullptr || text.Length() == 0 || rect->right < strip.advance) return;
  const bool night = TFieldServices::Get().UsesNightTextures();
  const SInt16 item = night ? (target ? strip.targetNight : strip.normalNight) : (target ? strip.target : strip.normal);
  TUITexture* texture = UFieldTextures::Get(item);
  if (texture == nullptr) return;
  const double opacity = drawState == kStateInactiveUnavailable ? kFadedOpacity : 1.0;
  // The picture's own height is used for source and destination alike, so glyphs keep their size
  // and the rectangle's bottom has no effect.
  const float height = float(texture->GetHeight());
  int left = rect->right - strip.advance;
  // Characters count from 1. With large cells and right = 60, "12" puts the 2 at 46 and the 1 at
  // 32. Leading characters that would start below 0 are dropped.
  for (SInt16 i = text.Length(); i >= 1 && left >= 0; --i, left -= strip.advance) {
    const unsigned char c = text[i];
    int cell = -1;
    if (c >= '0' && c <= '9') {
      cell = c - '0';
    } else if (strip.blankForOthers) {
      cell = kBlankCell;
    }
    // The loop header still moves left by one advance, so the skipped character keeps its place.
    if (cell < 0) continue;
    // For a small 3 this is 3 * 9 = 27, so columns 27 to 36 are copied.
    const float sourceLeft = float(cell * strip.cellWidth);
    texture->DrawScaled(FRect(rect->top, float(left), rect->top + height, float(left + strip.cellWidth)),
                        FRect(0.0f, sourceLeft, height, sourceLeft + float(strip.cellWidth)), opacity);
  }
}

}  // namespace

void TField::DrawLargeLCD(LStr255& text, const Rect* rect, bool highlighted, unsigned long drawState) {
  DrawCells(kLarge, text, rect, highlighted, drawState);
}

void TField::DrawSmallLCD(LStr255& text, const Rect* rect, bool highlighted, unsigned long drawState) {
  DrawCells(kSmall, text, rect, highlighted, drawState);
}
