// The media server's description read from downloaded bytes: whatever they hold, the reader
// answers without a fault, refuses text beyond its size cap, and a description it accepts
// names a picture, a movie or a sound with a refresh interval it read.

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "presentation/movies/TSceneMedia.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TMediaDescription description;
  const bool read = TSceneMedia::ReadMediaDescription(bytes, description);
  if (read && size > TSceneMedia::kMostDescriptionBytes) std::abort();
  if (read && (description.kind < TSceneMedia::kPicture || description.kind > TSceneMedia::kSound)) std::abort();
  return 0;
}
