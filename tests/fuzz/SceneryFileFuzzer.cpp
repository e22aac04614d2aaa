// Scenery files over any bytes: the reader must end, keep its elements sorted from far to
// near with each profile's points in ascending azimuth and every number finite, give
// pictures image files only inside the scenery folder, and whatever it read must write out
// and read back to as many elements.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/system/TProduct.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"

namespace {

// Feeds each input through two drawers: the first reads it from a scratch file and writes its
// scenery out, the second reads that copy. Check walks the elements of both, and a broken rule
// ends the process through abort, which the fuzzer records as a crash. The hooks for questions,
// the scenery folder and the edition are process-wide, so they are installed once, before the
// first drawer is built.
SInt32 Quiet(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  return UAskUser::kStandardButtonAnswer;
}

// Check builds its path prefix from this same images folder, so the two must change together.
bool Folder(bool, LFile& folder) {
  folder = LFile(fuzzsupport::ScratchFolder() + "/images");
  return true;
}

class EditingEdition : public TProduct {
 public:
  bool HasHorizonEditing() const override { return true; }
};

void Check(const T3DHorizonDrawer& drawer) {
  const auto& elements = drawer.GetElements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const double distance = elements[i]->GetStoredDistance();
    // Tested before the order, since comparisons with NaN are false and would let it through.
    if (!std::isfinite(distance)) std::abort();
    // Equal distances pass: 500, 500, 20 is accepted, 20 then 500 aborts.
    if (i > 0 && elements[i - 1]->GetStoredDistance() < distance) std::abort();
    if (const auto* profile = dynamic_cast<const THorizonProfile*>(elements[i])) {
      const auto& points = profile->GetPoints();
      for (std::size_t k = 0; k < points.size(); ++k) {
        if (!std::isfinite(points[k].azimuth) || !std::isfinite(points[k].height)) std::abort();
        if (k > 0 && points[k - 1].azimuth > points[k].azimuth) std::abort();
        (void)profile->AzimuthToElevation(points[k].azimuth + 0.5);
      }
    } else if (auto* picture = dynamic_cast<THorizonPict*>(elements[i])) {
      LFile image;
      if (picture->BuildLFileFromKey(0, image, 0, nullptr, 0) == 0) {
        std::string path;
        if (!image.GetFileSystemPath(path)) std::abort();
        const std::string folder = fuzzsupport::ScratchFolder() + "/images/";
        // The prefix ends in a slash, so a sibling such as images2/a.png fails; a further slash,
        // as in images/sub/a.png or images/../a.png, fails too.
        if (path.compare(0, folder.size(), folder) != 0 || path.find('/', folder.size()) != std::string::npos)
          std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  static const bool installed = [] {
    UAskUser::SetAskUserProc(&Quiet);
    T3DHorizonDrawer::sSceneryFolder = &Folder;
    TProduct::SetProduct(new EditingEdition);
    return true;
  }();
  (void)installed;
  const LFile file(fuzzsupport::WriteScratchFile("scenery.txt", data, size));
  T3DHorizonDrawer drawer(&file);
  Check(drawer);
  LFile written(fuzzsupport::ScratchFolder() + "/written.txt");
  drawer.WriteSceneryFile(written);
  T3DHorizonDrawer again(&written);
  Check(again);
  // Counts are compared only when the first read succeeded; a refused input is still written and
  // checked.
  if (drawer.ReadOK() && (!again.ReadOK() || again.GetElements().size() != drawer.GetElements().size()))
    std::abort();
  return 0;
}
