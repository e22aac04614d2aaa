#include "side_panels/TDividerThemeStandIn.h"

#include <array>
#include <memory>

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"

namespace {

struct Loaded {
  std::unique_ptr<TUITexture> texture;
  SInt32 scale = 0;  // the window scale it was loaded at
};

std::array<Loaded, 4> sTextures;

constexpr const char* kNames[4] = {"DividerLightHorizontal.png", "DividerLightVertical.png",
                                   "DividerDarkHorizontal.png", "DividerDarkVertical.png"};

}  // namespace

TUITexture* TDividerThemeStandIn::GetTexture(SInt16 id) {
  if (id < kLightHorizontalDivider || id > kDarkVerticalDivider) return nullptr;
  Loaded& loaded = sTextures[std::size_t(id - kLightHorizontalDivider)];
  // Loaded again when the window scale changes, so that the 2x set follows it.
  if (loaded.texture == nullptr || loaded.scale != TUITexture::GetWindowScale()) {
    loaded.texture = std::make_unique<TUITexture>();
    loaded.scale = TUITexture::GetWindowScale();
    loaded.texture->Load(LStr255(kNames[id - kLightHorizontalDivider]));
  }
  return loaded.texture->IsLoaded() ? loaded.texture.get() : nullptr;
}

void TDividerThemeStandIn::ReleaseTextures() {
  for (Loaded& loaded : sTextures) loaded = Loaded{};
}
