#pragma once
// What the demo programs share: quitting after a while, a clock from the program's start, a
// resources folder that gives the demo's own window layout beside the program's resources,
// and the source tree's interface pictures when no data folder is given.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/system/LPeriodical.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"

namespace demo_support {

// Ends the event loop the first time it is called: start it repeating after the seconds the
// demo should run.
class QuitLater : public LPeriodical {
 public:
  void SpendTime(const EventRecord&) override { QuitApplicationEventLoop(); }
};

// Seconds since the first call.
inline double Seconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A folder of the temporary directory named `name` that links every resource of the program
// and its layouts, with `layout` as the layout of window `window`; it becomes the resources
// folder.
inline void UseLayoutBesideProgramResources(const char* name, int window, const char* layout) {
  namespace fs = std::filesystem;
  const fs::path original = GetResourcesFolder();
  const fs::path folder = fs::temp_directory_path() / name;
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder / "layouts");
  for (const auto& entry : fs::directory_iterator(original)) {
    if (entry.path().filename() == "layouts") continue;
    fs::create_directory_symlink(fs::absolute(entry.path()), folder / entry.path().filename(), ec);
  }
  for (const auto& entry : fs::directory_iterator(original / "layouts"))
    fs::create_symlink(fs::absolute(entry.path()), folder / "layouts" / entry.path().filename(), ec);
  std::ofstream(folder / "layouts" / (std::to_string(window) + ".txt")) << layout;
  SetResourcesFolder(folder.string());
}

// A folder of the temporary directory named `name` with `layout` as the layout of window
// `window` beside a copy of the source tree's string lists; it becomes the resources folder.
inline void UseLayoutBesideStringLists(const char* name, int window, const char* layout) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / name;
  fs::create_directories(folder / "layouts");
  std::error_code error;
  fs::copy(fs::path(CORVANTIS_SOURCE_DIR) / "resources" / "strings", folder / "strings",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  std::ofstream(folder / "layouts" / (std::to_string(window) + ".txt")) << layout;
  SetResourcesFolder(folder.string());
}

// Unless CORVANTIS_DATA names a data folder: one at `folder` holding the source tree's
// interface pictures (buttons, icons, LCD backgrounds), also as the one theme ("Default")
// that the displays and choice buttons are dressed from; it becomes CORVANTIS_DATA.
inline void ProvideSourcePictures(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (std::getenv("CORVANTIS_DATA") != nullptr) return;
  const fs::path theme = folder / "Interface" / "Themes" / "Default";
  fs::create_directories(theme);
  for (const auto& entry : fs::directory_iterator(fs::path(CORVANTIS_SOURCE_DIR) / "data" / "interface")) {
    if (entry.path().extension() != ".png") continue;
    fs::copy_file(entry.path(), folder / "Interface" / entry.path().filename(), fs::copy_options::overwrite_existing);
    fs::copy_file(entry.path(), theme / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
  std::ofstream(theme / "Theme.txt", std::ios::binary)
      << "<CorvantisValueList>\r<Entry name=\"InterfaceStyle\" value=\"1\">\r"
         "<Entry name=\"ThemeName\" value=\"Default\">\r</CorvantisValueList>\r";
  setenv("CORVANTIS_DATA", folder.string().c_str(), 1);
}

}  // namespace demo_support
