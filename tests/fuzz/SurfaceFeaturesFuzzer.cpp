// The surface-feature shapefiles: the input split into a shape file, its index and its
// attribute table (the first two bytes give the lengths of the first two parts, in 64-byte
// units), written as one feature type of the Moon in a data folder of the process's own,
// indexed and loaded as a body description does, and every feature looked up by name.

#include <algorithm>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "foundation/strings/LString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > fuzzsupport::kMaximumInput) return 0;
  static const std::string folder = [] {
    const std::string data = fuzzsupport::ScratchFolder() + "/data";
    std::filesystem::create_directories(data + "/Surface Features/Moon/Crater");
    setenv("CORVANTIS_DATA", data.c_str(), 1);
    return data + "/Surface Features/Moon/Crater/Crater";
  }();
  const std::size_t rest = size - 2;
  const std::size_t shp = std::min(rest, std::size_t(data[0]) * 64);
  const std::size_t shx = std::min(rest - shp, std::size_t(data[1]) * 64);
  const std::uint8_t* bytes = data + 2;
  fuzzsupport::WriteFile(folder + ".shp", bytes, shp);
  fuzzsupport::WriteFile(folder + ".shx", bytes + shp, shx);
  fuzzsupport::WriteFile(folder + ".dbf", bytes + shp + shx, rest - shp - shx);

  TSurfaceFeatureOutlines moon;
  moon.Init(LStr255("Moon"), 1737.4 * kAUPerKilometre);
  for (const LStr255& type : moon.GetEntityNames()) {
    moon.LoadNamedEntity(type);
    if (TSurfaceFeatureEntity* entity = moon.GetEntity(type))
      for (const TSurfaceFeatureItem& item : entity->fItems) moon.GetItem(type, item.fName);
  }
  return 0;
}
