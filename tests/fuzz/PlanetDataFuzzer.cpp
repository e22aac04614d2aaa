// The solar-system data files: the input read as a file of body records, with the input
// itself as the data file the data-defined kinds take their series from, and each series
// loaded and turned into the machine's byte order.

#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "bodies/PlanetRecords.h"
#include "bodies/TStaticDataPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "platform/LException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string path = fuzzsupport::WriteScratchFile("Planets.ssd", data, size);
  LFile dataFile(path);
  try {
    dataFile.OpenDataFork(fsRdPerm);
  } catch (const LException&) {
    std::abort();  // the file was just written
  }
  std::vector<std::uint8_t> bytes(data, data + size);
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  std::vector<TPlanetRecordProblem> problems;
  std::vector<std::unique_ptr<TStaticPlanet>> planets;
  for (TStaticPlanet* planet : ReadPlanetRecords(&stream, &dataFile, &problems)) planets.emplace_back(planet);
  for (const auto& planet : planets) {
    if (auto* series = dynamic_cast<TStaticDataPlanet*>(planet.get())) series->GetDataHandle();
    GetPlanetClassTag(*planet);
  }
  return 0;
}
