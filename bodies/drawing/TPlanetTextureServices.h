#pragma once
// What the drawing side answers to the bodies model: whether OpenGL draws on this machine,
// and the textures of surface-map tiles. Installed by the application before the bodies
// fill their image caches.

#include "bodies/TPlanetServices.h"

class TPlanetTextureServices : public TPlanetServices {
 public:
  static void Install();

  bool OpenGLAvailableOnMachine() override;
  TOpenGLTexture* NewTileTexture(const LFile& file, bool mipmaps, bool async) override;
  void DeleteTileTexture(TOpenGLTexture* texture) override;
  bool GetTileTextureSize(TOpenGLTexture* texture, SInt32& width, SInt32& height) override;
};
