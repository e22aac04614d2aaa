// The stored planet locations: the input read as a location's stream record in each
// document version (by the stream constructor and by a refresh of a location) and as a
// value list's text; each location read is written out and read back, which must succeed. The bodies are those of the location
// tests: the Sun, the Earth, Mars, the Moon and a small rock.

#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "../location/LocationTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TPlanetLocation.h"
#include "platform/LException.h"

namespace {

constexpr long kVersions[] = {1, 2, 3, 20, 21, 33};

struct World {
  World() {
    fuzzsupport::ScratchFolder();
    fServices->fSceneryFiles = {"Default", "Alps"};
  }
  ScopedServices fServices;
  StaticTree fTree;
};

World& TheWorld() {
  static World world;
  return world;
}

void WriteAndReadBack(TPlanetLocation& location, long version) {
  LHandleStream written;
  location.WriteSelf(&written, version);
  written.SetMarker(4, streamFrom_Start);  // after the class identifier
  try {
    TPlanetLocation again(&written);
  } catch (const LException&) {
    std::abort();  // the reader refuses what the writer wrote
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  World& world = TheWorld();
  std::vector<std::uint8_t> bytes(data, data + size);
  for (const long version : kVersions) {
    world.fServices->fVersion = version;
    LDataStream stream(bytes.data(), SInt32(bytes.size()));
    try {
      TPlanetLocation location(&stream);
      WriteAndReadBack(location, version);
    } catch (const LException&) {
      // a short or damaged record is refused
    }
    stream.SetMarker(0, streamFrom_Start);
    TPlanetLocation refreshed(kEarthID);
    try {
      refreshed.RefreshFromStream(&stream);
    } catch (const LException&) {
      continue;
    }
    WriteAndReadBack(refreshed, version);
  }

  LDataStream text(bytes.data(), SInt32(bytes.size()));
  std::unique_ptr<TValueList> list;
  try {
    list = std::make_unique<TValueList>(&text, 1, nullptr, 1);
  } catch (const LException&) {
    return 0;  // not a value list
  }
  TPlanetLocation location(6);
  if (location.CanUpdateFromValueList(list.get())) location.ReadFromValueList(list.get());
  TValueList out(1, 2);
  location.WriteToValueList(&out);
  WriteAndReadBack(location, 33);
  return 0;
}
