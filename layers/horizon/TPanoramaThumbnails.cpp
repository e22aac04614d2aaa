#include <algorithm>
#include <string>

#include "layers/horizon/TPanorama.h"

namespace {

constexpr const char* kThumbnailFileNameExtension = ".png";

}  // namespace

void TPanorama::MakeThumbnailFileName(const LStr255& imageFileName, LStr255& outThumbnailName) {
  std::string name(reinterpret_cast<const char*>(imageFileName.ConstTextPtr()), imageFileName.Length());
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  name += kThumbnailFileNameExtension;
  // A Pascal string holds 255 bytes: a long name loses the end of its stem, never the
  // extension.
  if (name.size() > 255) name.erase(255 - 4, name.size() - 255);
  outThumbnailName = LStr255(name.c_str());
}
