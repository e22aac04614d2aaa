// The lens flare's definition files: the input read as a definition file and each line
// kept within range; and its first line parsed as one definition.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TFlareImage.h"
#include "layers/solar_system/TSunLensFlarer.h"

namespace {

// Each test is a negated in-range check, not a pair of out-of-range ones, because a NaN compares
// false with both bounds and so aborts too.
void CheckRanges(const TFlareImage& image) {
  if (!(image.fPosition >= -1.0 && image.fPosition <= 3.0)) std::abort();
  if (!(image.fBrightness >= 0.0 && image.fBrightness <= 1.0)) std::abort();
  if (!(image.fSize >= 0.2f && image.fSize <= 2.0f)) std::abort();
  if (!(image.fWidthFraction >= 0.0f && image.fWidthFraction <= 1.0f)) std::abort();
  for (float c : {image.fColour.red, image.fColour.green, image.fColour.blue})
    if (!(c >= 0.0f && c <= 1.0f)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string path = fuzzsupport::ScratchFolder() + "/Lens Flare.txt";
  fuzzsupport::WriteFile(path, data, size);
  LFile file(path);
  std::vector<std::unique_ptr<TFlareImage>> images;
  TSunLensFlarer::ReadList(file, images);
  // An input that yields no images passes here with nothing checked.
  for (auto const& image : images) CheckRanges(*image);

  // Stops at 255 because the length is narrowed to one byte below: a first line of 300 bytes is
  // cut to 255, where 256 would wrap to 0. Empty input, or a leading line break, gives an empty
  // definition.
  std::size_t line = 0;
  while (line < size && line < 255 && data[line] != '\n' && data[line] != '\r') ++line;
  LStr255 definition;
  definition.Assign(data, static_cast<UInt8>(line));
  // Built without ReadList, so the constructor alone must keep the values in range.
  TFlareImage image(definition);
  CheckRanges(image);
  return 0;
}
