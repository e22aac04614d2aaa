// The slide-command reader: the slide player and its slides read commands built from the
// input, without a view. Each input is a series of commands separated by zero bytes; a
// command is lines of one key byte (an item of string list 10214, or with its high bit set a
// numbered removal key) and a value. After every command the slides must be in drawing order
// with unique names and every value within its range, and a slide file found for a name must
// lie inside the data folder.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlideFiles.h"
#include "presentation/slides/TSlidePlayer.h"

namespace {

using namespace slide_keys;

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::string& DataFolder() {
  static const std::string folder = [] {
    const std::string path = fuzzsupport::ScratchFolder() + "/data";
    std::filesystem::create_directories(path + "/Slides");
    fuzzsupport::WriteFile(path + "/a.png", reinterpret_cast<const std::uint8_t*>("x"), 1);
    fuzzsupport::WriteFile(path + "/Slides/b.png", reinterpret_cast<const std::uint8_t*>("x"), 1);
    std::error_code ignored;
    std::filesystem::create_symlink("/etc/hostname", path + "/out.png", ignored);
    UOptions::sDataFolder = LFile(path);
    return path;
  }();
  return folder;
}

void CheckSlides(TSlidePlayer const& player) {
  std::set<std::string> names;
  const TSlide* previous = nullptr;
  for (TSlide* slide : player.GetSlides()) {
    Check(names.insert(ToStdString(slide->GetName())).second);
    if (previous != nullptr) Check(previous->GetDrawDepth() >= slide->GetDrawDepth());
    previous = slide;
    TSlide::State const& target = slide->GetTargetState();
    Check(target.fSize >= 0.01 && target.fSize <= kPi);
    Check(target.fRotation >= 0.0 && target.fRotation <= k2Pi);
    Check(slide->GetDrawState() >= 0 && slide->GetDrawState() <= 16);
    Check(slide->GetTimeLeft() >= 0.1 && slide->GetTimeLeft() <= 36000.0);
    Check(slide->GetPlacement() <= TSlide::kFullViewFisheye);
    Check(slide->GetSpinAngle() >= 0.0 && slide->GetSpinAngle() < k2Pi);
    for (auto* transition : {&slide->GetCentreTransition(), &slide->GetColourTransition(), &slide->GetSizeTransition(),
                             &slide->GetRotationTransition()})
      Check(transition->fDuration >= 0.0 && transition->fDuration <= 36000.0 &&
            transition->fElapsed <= transition->fDuration);
    LFile file;
    if (TSlideFiles::FindSlideFile(slide->GetFileName(), file) == 0) {
      std::string path;
      Check(file.GetFileSystemPath(path));
      const std::string resolved = std::filesystem::canonical(path).string();
      const std::string data = std::filesystem::canonical(DataFolder()).string();
      Check(resolved.compare(0, data.size() + 1, data + "/") == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  DataFolder();
  TSlidePlayer player(nullptr);
  const LStr255 removal(kList, kKill);
  std::size_t at = 0;
  while (at < size) {
    TValueList command("");
    while (at < size && data[at] != 0) {
      const std::uint8_t key = data[at++];
      std::string value;
      while (at < size && data[at] != '\n' && data[at] != 0 && value.size() < 300) value.push_back(char(data[at++]));
      if (at < size && data[at] == '\n') ++at;
      if ((key & 0x80) != 0) {
        LStr255 numbered(removal);
        numbered.Append('_');
        numbered.Append(long(key & 0x7f));
        command.Set(numbered, value, 0);
      } else {
        command.Set(kList, SInt16(key % 34), value, 0);
      }
    }
    ++at;
    player.HandleSlideCommands(&command, nullptr);
    for (TSlide* slide : player.GetSlides()) slide->CalculateNewSlideParameters(nullptr, 0.05);
    CheckSlides(player);
  }
  return 0;
}
