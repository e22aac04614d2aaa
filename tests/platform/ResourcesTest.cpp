#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "platform/LookupMisses.h"
#include "platform/TextUtils.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string P(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// A resources folder of the test's own, removed afterwards.
class ResourcesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder.Write("strings/500.txt",
                  "first\r\n\ncaf\xc3\xa9 \\t tab\nline\\rbreak \\\\ \\x\n" + std::string(300, 'z') + "\n");
    fFolder.Write("string/501.txt", "single\nignored\n");
    fFolder.Write("TrAn/7.hex", "# comment 00\n0a 0B ff\n10");
    SetResourcesFolder(fFolder.String());
  }
  void TearDown() override { SetResourcesFolder(""); }
  testsupport::ScratchFolder fFolder{"resources"};
};

}  // namespace

TEST_F(ResourcesFolder, StringListItemsByLine) {
  Str255 out;
  GetIndString(out, 500, 1);
  EXPECT_EQ(P(out), "first");  // CR LF line end
  GetIndString(out, 500, 2);
  EXPECT_EQ(P(out), "");
  GetIndString(out, 500, 3);
  EXPECT_EQ(P(out), "caf\x8e \t tab");  // UTF-8 becomes Mac Roman; escapes
  GetIndString(out, 500, 4);
  EXPECT_EQ(P(out), "line\rbreak \\ \\x");
  GetIndString(out, 500, 5);
  EXPECT_EQ(out[0], 255);
  GetIndString(out, 500, 6);
  EXPECT_EQ(out[0], 0);
  GetIndString(out, 500, 0);
  EXPECT_EQ(out[0], 0);
  GetIndString(out, 999, 1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(CountIndStrings(500), 5);
  EXPECT_EQ(CountIndStrings(999), 0);
}

TEST_F(ResourcesFolder, SingleStringsAndBinaryResources) {
  Str255 out;
  EXPECT_TRUE(GetString(501, out));
  EXPECT_EQ(P(out), "single");
  EXPECT_FALSE(GetString(502, out));
  EXPECT_EQ(out[0], 0);

  std::vector<UInt8> data{1, 2, 3};
  EXPECT_TRUE(GetResourceData('TrAn', 7, data));
  EXPECT_EQ(data, (std::vector<UInt8>{0x0A, 0x0B, 0xFF, 0x10}));
  EXPECT_FALSE(GetResourceData('TrAn', 8, data));
  EXPECT_TRUE(data.empty());
}

TEST(Resources, FolderFromTheEnvironment) {
  ::setenv("CORVANTIS_RESOURCES", "/nonexistent/corvantis", 1);
  SetResourcesFolder("");
  EXPECT_EQ(GetResourcesFolder(), "/nonexistent/corvantis");
  ::unsetenv("CORVANTIS_RESOURCES");
  SetResourcesFolder("");
  EXPECT_TRUE(fs::is_directory(fs::path(GetResourcesFolder()) / "strings")) << GetResourcesFolder();
}

// Every text the program shows comes from these files as UTF-8 and is held in Mac Roman: a
// character Mac Roman lacks would be drawn as "?" (an arrow showed "? Saturn" on the sky).
TEST(Resources, EveryShippedTextHasAMacRomanForm) {
  const fs::path resources = fs::path(testsupport::SourceFolder()) / "resources";
  ASSERT_TRUE(fs::is_directory(resources / "strings")) << resources;
  int files = 0;
  for (const char* folder : {"strings", "layouts", "menus", "menubars"}) {
    if (!fs::is_directory(resources / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(resources / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
      ++files;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        size_t dropped = 0;
        UTF8ToMacRomanDropping(line, &dropped);
        EXPECT_EQ(dropped, 0u) << entry.path().lexically_relative(resources).string() << ":" << number << ": " << line;
      }
    }
  }
  EXPECT_GT(files, 100);
}


// A string asked for past the end of its list, or of a list there is not, is noted as a lookup
// that missed, once for each place that asks; an item that is there, even empty, is not.
TEST_F(ResourcesFolder, AStringPastItsListIsNotedOnceAsALookupThatMissed) {
  lookupmisses::Forget();
  Str255 out;
  GetIndString(out, 500, 2);  // empty, but there
  EXPECT_TRUE(lookupmisses::Misses().empty());
  for (int twice = 0; twice < 2; ++twice) GetIndString(out, 500, 9);
  GetIndString(out, 502, 1);
  const std::vector<lookupmisses::Miss> misses = lookupmisses::Misses();
  ASSERT_EQ(misses.size(), 2u);
  EXPECT_EQ(misses[0].kind, lookupmisses::Kind::kStringItem);
  EXPECT_EQ(misses[0].what, "500 item 9 (the list ends at 5)");
  EXPECT_FALSE(misses[0].callers.empty()) << "with the place that asked";
  EXPECT_EQ(misses[1].kind, lookupmisses::Kind::kStringList);
  EXPECT_EQ(misses[1].what, "502 (no such list)");
  GetIndString(out, 500, 9);  // from another place
  EXPECT_EQ(lookupmisses::Misses().size(), 3u);
  lookupmisses::Forget();
}

// Every other numbered resource that is not there is noted by its kind: a picture or icon as a
// picture, a layout, menu or menu bar as a layout, a single string with the string lists, any
// other type as a resource. What is there is not noted.
TEST_F(ResourcesFolder, EachKindOfResourceThatIsNotThereIsNotedByItsKind) {
  fFolder.Write("layouts/600.txt", "object 'wind'\n");
  fFolder.Write("menus/601.txt", "title \"File\"\n");
  fFolder.Write("menubars/602.txt", "menu 601\n");
  fFolder.Write("PICT/603.hex", "00 01\n");
  SetResourcesFolder(fFolder.String());
  lookupmisses::Forget();
  LayoutResource layout;
  MenuResource menu;
  std::vector<SInt16> menus;
  std::vector<UInt8> bytes;
  Str255 out;
  ASSERT_TRUE(GetLayoutResource(600, layout));
  ASSERT_TRUE(GetMenuResource(601, menu));
  ASSERT_TRUE(GetMenuBarResource(602, menus));
  ASSERT_TRUE(GetResourceData('PICT', 603, bytes));
  ASSERT_TRUE(GetString(501, out));
  EXPECT_TRUE(lookupmisses::Misses().empty());
  // A probe for a layout is no lookup.
  EXPECT_FALSE(HasLayoutResource(700));
  EXPECT_TRUE(lookupmisses::Misses().empty());

  struct Case {
    std::function<bool()> lookup;
    lookupmisses::Kind kind;
    const char* what;
  };
  const Case cases[] = {
      {[&] { return GetLayoutResource(700, layout); }, lookupmisses::Kind::kLayout, "700 (no such layout)"},
      {[&] { return GetMenuResource(701, menu); }, lookupmisses::Kind::kLayout, "menu 701 (no such menu)"},
      {[&] { return GetMenuBarResource(702, menus); }, lookupmisses::Kind::kLayout, "menu bar 702 (no such menu bar)"},
      {[&] { return GetResourceData('PICT', 703, bytes); }, lookupmisses::Kind::kPicture, "'PICT' 703 (no such resource)"},
      {[&] { return GetResourceData('cicn', 704, bytes); }, lookupmisses::Kind::kPicture, "'cicn' 704 (no such resource)"},
      {[&] { return GetResourceData('clut', 705, bytes); }, lookupmisses::Kind::kResource, "'clut' 705 (no such resource)"},
      {[&] { return GetString(706, out); }, lookupmisses::Kind::kStringList, "single string 706 (no such string)"},
  };
  for (const Case& c : cases) {
    lookupmisses::Forget();
    EXPECT_FALSE(c.lookup()) << c.what;
    const std::vector<lookupmisses::Miss> misses = lookupmisses::Misses();
    ASSERT_EQ(misses.size(), 1u) << c.what;
    EXPECT_EQ(misses[0].kind, c.kind) << c.what;
    EXPECT_EQ(misses[0].what, c.what);
    EXPECT_FALSE(misses[0].callers.empty()) << c.what << ": with the place that asked";
  }
  lookupmisses::Forget();
}
