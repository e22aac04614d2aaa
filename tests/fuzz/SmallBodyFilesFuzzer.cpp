// The supplemental catalogues and the space missions' definition files: the input, after
// its first byte, read as an asteroid, comet or satellite catalogue (the byte chooses) into
// a small tree of the Sun and the Earth, or as a mission's file of positions or main file,
// whose body is then asked for positions across its span.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/LException.h"

namespace {

std::unique_ptr<TStaticPlanet> SunAndEarth() {
  auto sun = std::make_unique<TStaticPlanet>(kSunID, 0);
  sun->fPlanetType = kSunType;
  sun->fMass = 1.0;
  sun->fRadius = 0.00465;
  auto* earth = new TStaticPlanet(kEarthID, kSunID);
  earth->fPlanetType = kPlanetType;
  earth->fMass = 3.0e-6;
  earth->fRadius = 4.26e-5;
  earth->SetParent(sun.get());
  return sun;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > fuzzsupport::kMaximumInput) return 0;
  const int kind = data[0] % 5;
  ++data;
  --size;
  if (kind <= 2) {
    const std::string path = fuzzsupport::WriteScratchFile("catalogue.txt", data, size);
    auto stream = std::make_unique<LFileStream>(LFile(path));
    try {
      stream->OpenDataFork(fsRdPerm);
    } catch (const LException&) {
      std::abort();  // the file was just written
    }
    std::unique_ptr<TStaticPlanet> sun = SunAndEarth();
    TPlanetDI data;
    data.SetCatalogueLimits({40, 40, 40});
    LFileStream* field = stream.release();
    try {
      if (kind == 0) data.ReadInSupplementalAsteroidsFile(sun.get(), field);
      if (kind == 1) data.ReadInSupplementalCometsFile(sun.get(), field);
      if (kind == 2) data.ReadInSupplementalSatellitesFile(sun->GetChildren().empty() ? nullptr :
                                                           static_cast<TStaticPlanet*>(sun->GetChildren()[0]), field);
    } catch (const LException&) {
      // A failure to get memory is the readers' one error for their caller.
    }
    delete field;
    return 0;
  }
  const bool multiFile = kind == 4;
  const std::string path = fuzzsupport::WriteScratchFile(multiFile ? "Mission.txt" : "Mission.xyz", data, size);
  // A main file's trajectory files are looked for beside it: the same input, once more.
  fuzzsupport::WriteScratchFile("leg.pos", data, size);
  TStaticXYZPlanet mission(path.c_str(), LStr255("Mission"), multiFile);
  std::uint32_t first = 0, last = 0;
  for (std::uint32_t k = 0; k <= mission.GetNumberOfOrbitSegments() + 1; ++k) mission.GetOrbitPointIndexExtents(k, first, last);
  RGBColor colour{};
  std::string name;
  double when = 0.0;
  for (double t : {mission.fStartTime - 1.0, mission.fStartTime, 0.5 * (mission.fStartTime + mission.fEndTime),
                   mission.fEndTime, mission.fEndTime + 1.0}) {
    mission.IsTimeValid(t);
    if (mission.GetOrbitColorOverrideCount() > 0) mission.GetOrbitColorOverride(t, colour);
    mission.GetNextEventAtTime(t, name, when);
    mission.GetPreviousEventAtTime(t, name, when);
  }
  return 0;
}
