/*
 * Carries the bodies model's tile requests over to TOpenGLTexture and its OpenGL query to
 * TOpenGLDrawer, through one static instance that Install registers. A texture from NewTileTexture
 * belongs to the caller, who gives it back through DeleteTileTexture.
 */
#include "bodies/drawing/TPlanetTextureServices.h"

#include "foundation/files/LFile.h"
#include "foundation/geometry/VPoint.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"

void TPlanetTextureServices::Install() {
  static TPlanetTextureServices sServices;
  TPlanetServices::Install(&sServices);
}

bool TPlanetTextureServices::OpenGLAvailableOnMachine() { return TOpenGLDrawer::OpenGLAvailableOnMachine(); }

TOpenGLTexture* TPlanetTextureServices::NewTileTexture(const LFile& file, bool mipmaps, bool async) {
  auto* texture = new TOpenGLTexture;
  texture->SetLoadMipmaps(mipmaps);
  LFile tile(file);
  // A tile that does not read as an image is left out like a missing one.
  if (!texture->Load(tile, async)) {
    delete texture;
    return nullptr;
  }
  return texture;
}

void TPlanetTextureServices::DeleteTileTexture(TOpenGLTexture* texture) { delete texture; }

bool TPlanetTextureServices::GetTileTextureSize(TOpenGLTexture* texture, SInt32& width, SInt32& height) {
  VPoint size;
  // On a null texture or one without dimensions, width and height keep the caller's values, so the
  // result has to be tested first.
  if (texture == nullptr || !texture->GetDimensions(size)) return false;
  width = size.h;
  height = size.v;
  return true;
}
