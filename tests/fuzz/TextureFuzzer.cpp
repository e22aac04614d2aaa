// The image files read as textures. The input is written under each of the names that
// choose a reader (DDS, PNG, RAW, JPEG, and the graphics importers, which go by content),
// and read: the header first, then the whole image, which is post-processed and sampled
// as a texture would be. The read's options follow from the input's length, so that a
// plain image file is a seed.

#include "FuzzSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TTexture.h"

namespace {

constexpr const char* kNames[] = {"image.dds", "image.png", "image.raw", "image.jpg", "image.tif"};

void ReadAs(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzsupport::WriteScratchFile(name, data, size);
  TOpenGLTexture texture;
  LFile file(path);
  texture.SetImageFile(file);
  if (texture.fFileType == TTexture::kTextureFileNone) return;

  VPoint dimensions;
  texture.GetDimensions(dimensions);  // the header alone
  if (texture.fFileType == TTexture::kTextureFileDDS) {
    texture.EstablishImageBuffer_DDS();
    return;
  }
  if (texture.fFileType == TTexture::kTextureFileRAW) texture.SetDimensions(VPoint(SInt32(size % 7) + 1, 8));
  if ((size & 1) != 0) texture.fFlags |= TTexture::kTextureFlipRows;
  if ((size & 2) != 0) texture.fFlags |= TTexture::kTextureAlphaFromBlack;
  texture.fScaleDivisor = float(1 + (size >> 2) % 4);
  // The reader and its post-processing, without the upload to a GL context.
  if (texture.TTexture::LoadInternal(false) != 0 || !texture.IsLoaded()) return;
  for (float at : {0.0f, 0.37f, 0.99f}) {
    FPoint point(at, 1.0f - at);
    TOpenGLColour colour;
    texture.Sample(point, colour);
  }
  TTexture tile;
  texture.CreateTile(1, &tile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  // A small texture limit keeps large images cheap, as the drawer's limit does.
  TOpenGLTexture::sMaxOpenGLTextureDimension = 256;
  for (const char* name : kNames) ReadAs(name, data, size);
  return 0;
}
