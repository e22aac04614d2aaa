#include "ui/fields/UFieldTextures.h"

#include <map>
#include <memory>

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"

namespace {

struct Loaded {
  std::unique_ptr<TUITexture> texture;
  SInt32 scale = 0;
  bool found = false;
};

std::map<SInt16, Loaded>& Cache() {
  static std::map<SInt16, Loaded> cache;
  return cache;
}

}  // namespace

namespace UFieldTextures {

TUITexture* Get(SInt16 item) {
  Loaded& entry = Cache()[item];
  const SInt32 scale = TUITexture::GetWindowScale();
  if (entry.scale != scale) {
    entry.texture = std::make_unique<TUITexture>();
    entry.scale = scale;
    const LStr255 name(TUITexture::kInterfaceStrings, item);
    entry.found = name.Length() > 0 && entry.texture->Load(name);
  }
  return entry.found ? entry.texture.get() : nullptr;
}

void ReleaseTextures() { Cache().clear(); }

}  // namespace UFieldTextures
