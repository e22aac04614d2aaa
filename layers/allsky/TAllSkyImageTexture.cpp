/*
 * Reads a tile's grid position out of its name and chooses between its own OpenGL texture and its
 * substitute's.
 */
#include "layers/allsky/TAllSkyImageTexture.h"

#include <cstring>

namespace {

std::int32_t TwoDigits(const char* text) {
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
  return digit(text[0]) * 10 + digit(text[1]);
}

}  // namespace

TAllSkyImageTexture::TAllSkyImageTexture(const char* name) {
  if (name == nullptr) return;
  std::strncpy(fName, name, sizeof(fName) - 1);
  // Shorter names keep one tile per side at 0, 0. "C08F3T0507" gives 8, 5 and 7.
  if (std::strlen(fName) < 10) return;
  fTilesPerSide = TwoDigits(fName + 1);
  fX = TwoDigits(fName + 6);
  fY = TwoDigits(fName + 8);
}

TAllSkyImageTexture::~TAllSkyImageTexture() {
  fSubstitute = nullptr;
  fLastUsed = 0.0;
}

UInt32 TAllSkyImageTexture::GetTextureID() {
  if (fTextureID != 0 && fFadeIn.GetFadeLevel() > 0.0) return fTextureID;
  return fSubstitute != nullptr ? fSubstitute->fTextureID : 0;
}
