#pragma once
// A spaceship dashboard's picture as the sky view draws it: an OpenGL texture of the image
// file, without mipmaps, read and uploaded the first time it is wanted.

#include "location/TDashboardTexture.h"
#include "render/TOpenGLTexture.h"

class LFile;

class TSceneDashboardTexture : public TDashboardTexture {
 public:
  explicit TSceneDashboardTexture(const LFile& file);

  bool Load() override;
  SInt16 GetHeight() override;

  TOpenGLTexture& GetTexture() { return fTexture; }

 private:
  TOpenGLTexture fTexture;
};
