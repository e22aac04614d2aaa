#pragma once
// The texture of one all-sky tile (names: layers/allsky/TAllSkyImageTextureManager.h). While
// its own image is missing or has not begun to fade in, it draws with its substitute, the
// nearest coarser tile the texture manager holds.

#include <cstdint>

#include "bodies/TFadingBoolean.h"
#include "render/TOpenGLTexture.h"

class TAllSkyImageTexture : public TOpenGLTexture {
 public:
  // A tile name such as "C08F3T0507" (null: the null texture, which never loads).
  explicit TAllSkyImageTexture(const char* name);
  ~TAllSkyImageTexture() override;

  // The OpenGL texture to draw with: its own once loaded and fading in, else its
  // substitute's own (not followed further); 0 without either.
  UInt32 GetTextureID();
  // Marks the texture for removal at the next sweep of the texture manager.
  virtual void DumpTexture() { fDumped = 1; }
  virtual void PurgeTexture() {}

  const char* GetName() const { return fName; }
  char GetFaceCharacter() const { return fName[4]; }
  std::int32_t GetTilesPerSide() const { return fTilesPerSide; }
  std::int32_t GetX() const { return fX; }
  std::int32_t GetY() const { return fY; }
  // Whether the texture's own image is on the GPU.
  bool HasOwnImage() const { return fTextureID != 0; }
  // The divisor JPEG images decode at (1 full size; below 1 also full size).
  void SetLoadReduction(float divisor) { fScaleDivisor = divisor; }
  float GetLoadReduction() const { return fScaleDivisor; }
  void SetCollectable(bool collectable) {
    fFlags = collectable ? (fFlags | kTextureCollectable) : (fFlags & ~UInt32(kTextureCollectable));
  }
  bool IsCollectable() const { return (fFlags & kTextureCollectable) != 0; }
  void SetWrapMode(SInt32 mode) { fWrapMode = mode; }

  char fName[16] = {};
  TAllSkyImageTexture* fSubstitute = nullptr;  // not owned
  std::int32_t fTilesPerSide = 1;
  std::int32_t fSubstituteTilesPerSide = 1;
  std::int32_t fX = 0;
  std::int32_t fY = 0;
  // Off at 0 until the tile's batch has loaded; then fades in through the situation.
  TFadingBoolean fFadeIn;
  std::uint8_t fDumped = 0;
};
