// A file's icon comes from the desktop's icon theme by the kind of the file: the theme made
// here holds one 16 x 16 picture per kind in the freedesktop layout (icons/<theme>/<size>/
// <context>/<name>.png), and the icon folders are the XDG data folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "render/TUITextureFileServices.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(FileIcons, EachKindOfFileTakesItsIconFromTheDesktopTheme) {
  testsupport::ScratchFolder home("file-icons");
  const fs::path theme = home / "icons/hicolor/16x16";
  for (const char* icon : {"mimetypes/image-x-generic", "mimetypes/video-x-generic", "mimetypes/audio-x-generic",
                           "mimetypes/text-x-generic", "places/folder"}) {
    fs::create_directories((theme / icon).parent_path());
    std::ofstream(theme / (std::string(icon) + ".png")) << "png";
  }
  fs::create_directories(home / "Shows");
  testsupport::ScopedEnv data("XDG_DATA_HOME", home.String());
  testsupport::ScopedEnv dirs("XDG_DATA_DIRS", home.PathTo("nothing"));
  struct Case {
    std::string file;
    const char* icon;
  };
  const Case kCases[] = {
      {"Orion.JPG", "mimetypes/image-x-generic"}, {"eclipse.mov", "mimetypes/video-x-generic"},
      {"music.aiff", "mimetypes/audio-x-generic"}, {"notes.txt", "mimetypes/text-x-generic"},
      {"sky.cvdoc", "mimetypes/text-x-generic"},   {home.PathTo("Shows"), "places/folder"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(TUITextureFileServices::FindIconFile(c.file), (theme / (std::string(c.icon) + ".png")).string()) << c.file;

  // A desktop without the theme: no icon, and the row draws its own picture.
  testsupport::ScopedEnv empty("XDG_DATA_HOME", home.PathTo("nothing"));
  testsupport::ScopedEnv noHome("HOME", home.PathTo("nothing"));
  EXPECT_EQ(TUITextureFileServices::FindIconFile("eclipse.mov"), "");
}

}  // namespace
