/*
 * Decodes a fetched picture file into RGBA pixels through a graphics importer. Import gets the
 * importer, checks the size it reports with SizeAcceptable, draws into a temporary ARGB buffer and
 * reorders that into the caller's picture. Once obtained, the importer is closed on each way out,
 * and the picture is touched only after the drawing has succeeded.
 */
#include "observing/enclosures/USurveyPicture.h"

#include <cstdio>
#include <memory>
#include <new>

#include "platform/GraphicsImporter.h"
#include "platform/ImageJPEG.h"
#include "platform/ImagePNG.h"

namespace survey_picture {

namespace {

// Whether the file's body can hold the picture its header claims, and the picture is one
// the program takes: checked before any buffer of the picture's size is made.
bool SizeAcceptable(const std::string& path, SInt32 width, SInt32 height) {
  if (width < 1 || height < 1) return false;
  // Each side is bounded before the product counts: 16384 x 2048 is exactly kMostPixels and
  // passes, while 16384 x 2049 is refused.
  if (width > kMostSide || height > kMostSide || long(width) * long(height) > kMostPixels) return false;
  unsigned char first = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    if (std::fread(&first, 1, 1, file) != 1) first = 0;
    std::fclose(file);
  }
  // 0x89 is the first byte of the PNG signature. Anything else, including a file that could not be
  // opened or is empty, goes to the JPEG check.
  return first == 0x89 ? PNGFileCanHoldImage(path, UInt64(width), UInt64(height))
                       : JPEGFileCanHoldImage(path, UInt64(width), UInt64(height));
}

}  // namespace

bool Import(const std::string& path, RGBAImage& picture, std::string& failure) {
  const std::string reference = NewDataReferenceForFile(path);
  if (reference.empty()) return false;
  ComponentInstance importer = nullptr;
  if (GetGraphicsImporterForDataRef(reference, &importer) != noErr || importer == nullptr) {
    if (failure.empty()) failure = "the answer is no PNG or JPEG picture";
    return false;
  }
  SInt32 width = 0, height = 0;
  GraphicsImportGetNaturalBounds(importer, &width, &height);
  if (!SizeAcceptable(path, width, height)) {
    failure = "the picture's header claims " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, more than the answer holds or the program takes";
    CloseComponent(importer);
    return true;
  }
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
  std::unique_ptr<UInt8[]> argb(new (std::nothrow) UInt8[bytes]);
  // A failed allocation becomes a status, so that it shares the closing of the importer and the
  // failure text with a failed drawing.
  OSStatus status = argb == nullptr ? OSStatus(memFullErr) : OSStatus(noErr);
  if (status == noErr) status = GraphicsImportDrawARGB(importer, argb.get(), width, height, width * 4, bytes);
  CloseComponent(importer);
  if (status != noErr) {
    failure = "the picture cannot be decoded (error " + std::to_string(long(status)) + ")";
    return true;
  }
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(bytes);
  // Alpha moves from the front to the back: the bytes 255, 10, 20, 30 become 10, 20, 30, 255.
  for (std::size_t i = 0; i < bytes; i += 4) {
    picture.pixels[i] = argb[i + 1];
    picture.pixels[i + 1] = argb[i + 2];
    picture.pixels[i + 2] = argb[i + 3];
    picture.pixels[i + 3] = argb[i];
  }
  return true;
}

}  // namespace survey_picture
