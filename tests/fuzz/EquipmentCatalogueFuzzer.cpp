// The equipment catalogues' reader: the input read as the catalogue of every kind, each line
// split into its fields and applied to an item, and the items' values then used as the
// dialogs and indicators use them.

#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "equipment/TCCD.h"
#include "equipment/TEquipmentCatalogue.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LDataStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  for (long kind = 0; kind <= 10; ++kind) {
    LDataStream stream(bytes.data(), SInt32(bytes.size()));
    std::vector<std::unique_ptr<TEquipment>> items;
    std::string problem;
    EquipmentCatalogue::ReadStream(kind, stream, items, "fuzz", problem);
    TTelescope telescope(LStr255("t"));
    for (const auto& item : items) {
      if (const auto* camera = dynamic_cast<const TCCD*>(item.get())) {
        double width = 0, height = 0;
        telescope.GetFieldOfViewForCCD(camera, width, height, 0);
        telescope.GetFieldOfViewForCCD(camera, width, height, 1);
      }
      if (const auto* scope = dynamic_cast<const TTelescope*>(item.get())) {
        LStr255 text;
        TTelescope::GetMagnitudeRange(scope->GetAperture(), scope->GetFocalRatio(), text);
        TTelescope::GetFocalLength(scope->GetAperture(), scope->GetFocalRatio(), text);
      }
    }
  }
  return 0;
}
