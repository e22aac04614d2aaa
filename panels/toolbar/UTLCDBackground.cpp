/*
 * Draws the toolbar displays' themed parts, fetching the textures at each draw and choosing
 * between day and night art then, so night viewing takes effect at the next draw.
 */
#include "panels/toolbar/UTLCDBackground.h"

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "render/TThemeManager.h"

namespace {

bool Night() { return TSkyDrawingServices::Get().IsNightViewing(); }

// The casts drop the fraction, and Rect is ordered top, left, bottom, right: edges of 2.7 and
// 150.9 become 2 and 150.
Rect ToRect(const FRect& r) { return Rect{SInt16(r.top), SInt16(r.left), SInt16(r.bottom), SInt16(r.right)}; }

}  // namespace

void UTLCDBackground::Draw3Pieces(const FRect& frame, bool withPopupArrow) {
  LStr255 leftName, middleName, rightName;
  TUITexture* left = TThemeManager::GetTexture(TThemeManager::kBackgroundLeftTexture, leftName);
  TUITexture* middle = TThemeManager::GetTexture(TThemeManager::kBackgroundMiddleTexture, middleName);
  // Night viewing matters here only for the end with the arrow; the plain right end has one
  // texture.
  const SInt16 rightID = !withPopupArrow ? TThemeManager::kBackgroundRightTexture
                         : Night()       ? TThemeManager::kBackgroundRightPopupTextureNVMode
                                         : TThemeManager::kBackgroundRightPopupTexture;
  TUITexture* right = TThemeManager::GetTexture(rightID, rightName);
  const Rect r = ToRect(frame);
  TOstrelGDI::Draw3Textures(left, leftName, middle, middleName, right, rightName, &r, true, 0);
}

void UTLCDBackground::GetFontColour(RGBColor& out) { TThemeManager::GetThemeFontColour(out); }

void UTLCDBackground::DrawToolIcon(SInt32 index, float left, float top) {
  LStr255 name;
  TUITexture* strip =
      TThemeManager::GetTexture(Night() ? TThemeManager::kToolsTextureNVMode : TThemeManager::kToolsTexture, name);
  // A square cell: left 10.6 and top 7 give 10 to 28 across and 7 to 25 down.
  const Rect r{SInt16(top), SInt16(left), SInt16(top + kToolCellWidth), SInt16(left + kToolCellWidth)};
  TOstrelGDI::DrawIndexedTexture(strip, name, &r, 0, SInt16(index), kToolCellWidth, true);
}
