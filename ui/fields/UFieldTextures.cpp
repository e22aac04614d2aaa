/*
 * Passes a picture identifier to the theme manager's lookup, with a default-constructed name
 * beside it.
 */
#include "ui/fields/UFieldTextures.h"

#include "foundation/strings/LString.h"
#include "render/TThemeManager.h"

namespace UFieldTextures {

TUITexture* Get(SInt16 id) {
  LStr255 name;
  return TThemeManager::GetTexture(id, name);
}

}  // namespace UFieldTextures
