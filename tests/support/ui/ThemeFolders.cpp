/*
 * Writes interface pictures and theme files below a data folder, then has the theme manager read
 * them. The files must be in place before the reload, since that is when the disk is read.
 */
#include "tests/support/BuildFolders.h"
#include "tests/support/ui/ThemeFolders.h"

#include <filesystem>
#include <fstream>

#include "render/TThemeManager.h"

namespace testsupport {

// Name and entries are inserted without escaping, so they must already suit the format, and each
// extra entry should bring its own carriage return.
std::string ThemeFileText(const std::string& name, int identifier, const std::string& moreEntries) {
  return "<CorvantisValueList>\r<!-- name and value list -->\r\r<Entry name=\"InterfaceStyle\" value=\"" +
         std::to_string(identifier) + "\">\r<Entry name=\"ThemeName\" value=\"" + name + "\">\r" + moreEntries +
         "</CorvantisValueList>\r";
}

void CopyInterfacePictures(const std::string& dataPath) {
  namespace fs = std::filesystem;
  const fs::path interface = fs::path(dataPath) / "Interface";
  fs::create_directories(interface);
  // Only PNG files directly in the folder are copied. Overwriting lets a test prepare the same
  // folder twice.
  for (const auto& entry : fs::directory_iterator(fs::path(testsupport::SourceFolder()) / "data" / "interface")) {
    if (entry.path().extension() == ".png")
      fs::copy_file(entry.path(), interface / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

std::string WriteThemeFolder(const std::string& dataPath, const std::string& folder, const std::string& fileText) {
  namespace fs = std::filesystem;
  const fs::path target = fs::path(dataPath) / "Interface" / "Themes" / folder;
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(fs::path(testsupport::SourceFolder()) / "data" / "interface")) {
    if (entry.path().extension() == ".png")
      fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
  // Binary mode keeps the carriage returns as written, and the temporary stream closes the file at
  // the end of the statement.
  std::ofstream(target / "Theme.txt", std::ios::binary) << fileText;
  return target.string();
}

void ReloadThemes() {
  TThemeManager::Reset();
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
}

}  // namespace testsupport
