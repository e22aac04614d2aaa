/*
 * Keeps one choice-button texture, built on first request and cached for the window scale it was
 * loaded at, and answers fixed colours for button titles.
 */
#include "ui/buttons/TThemeManagerStandIn.h"

#include <memory>

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"

namespace {

std::unique_ptr<TUITexture> sChoiceButtonTexture;
SInt32 sLoadedScale = 0;

}  // namespace

TUITexture* TThemeManager::GetTexture(SInt16 id, LStr255& fileName) {
  if (id != kChoiceButtonTexture) return nullptr;
  const LStr255 name(TUITexture::kInterfaceStrings, kChoiceButtonNameItem);
  fileName = name;
  // Loaded again when the window scale changes, so the 2x set follows it.
  if (sChoiceButtonTexture == nullptr || sLoadedScale != TUITexture::GetWindowScale()) {
    // The cache owns the texture: this destroys the previous one, so a pointer returned earlier
    // must not be used after a scale change or ReleaseTextures.
    sChoiceButtonTexture = std::make_unique<TUITexture>();
    sLoadedScale = TUITexture::GetWindowScale();
    sChoiceButtonTexture->Load(name);
  }
  return sChoiceButtonTexture->IsLoaded() ? sChoiceButtonTexture.get() : nullptr;
}

void TThemeManager::GetThemeButtonFontColour(RGBColor& colour) { colour = RGBColor{0x1111, 0x1111, 0x1111}; }

void TThemeManager::GetThemeSelectedButtonFontColour(RGBColor& colour) { colour = RGBColor{0xFFFF, 0xFFFF, 0xFFFF}; }

void TThemeManager::ReleaseTextures() {
  sChoiceButtonTexture.reset();
  sLoadedScale = 0;
}
