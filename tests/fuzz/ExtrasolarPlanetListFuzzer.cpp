// The planet list: the input read as the extrasolar-planet file, every line's host resolved
// by a finder that answers a Hipparcos star for some names, and every planet's rows and
// stored forms made.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/TExtraSolarPlanetSelection.h"
#include "layers/stars/TExtraSolarPlanetsData.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "selection/TInfoAtom.h"

namespace {

// A host for every name that begins with "HIP": a star on the equator.
TSelection* FindHost(LStr255 const& name) {
  if (name.Length() < 3 || name[1] != 'H' || name[2] != 'I' || name[3] != 'P') return nullptr;
  unsigned char bytes[THTStar::kLength] = {};
  bytes[0] = 0x7f;  // x near 1
  return new THTSelection(THTStar::At(bytes), LStr255());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string path = fuzzsupport::WriteScratchFile("Extrasolar Planets.txt", data, size);
  TExtraSolarPlanetsData planets(&FindHost);
  planets.ReadFile(path);
  for (long i = 0; i < planets.GetCount(); ++i) {
    TExtraSolarPlanetSelection& planet = *planets.GetPlanet(i);
    TArray<TInfoAtom*> atoms;
    planet.MakeInfoAtoms(nullptr, &atoms);
    for (long a = 1; a <= long(atoms.GetCount()); ++a) {
      TInfoAtom* atom = nullptr;
      atoms.FetchItemAt(a, atom);
      LStr255 text;
      atom->GetDescriptorString(text, nullptr, false);
      delete atom;
    }
    LHandleStream stream;
    planet.WriteSelf(&stream);
    TValueList list(1, 2);
    planet.WriteToValueList(&list, 1);
    std::unique_ptr<TSelection> clone(planet.Clone());
  }
  return 0;
}
