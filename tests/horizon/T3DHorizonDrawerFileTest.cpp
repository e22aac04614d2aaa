// Scenery files as outside input: the reader's grammar, its errors (one note alert naming
// the line, the elements read so far kept), pictures' names that may not leave the scenery
// folder, writing and reading back, and saving through a temporary file so that a failure
// leaves the old scenery whole.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TFarHorizonProfile.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"
#include "platform/LException.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// The alert and folder callbacks are plain functions without access to the fixture, so they share
// these globals with the tests.
std::vector<std::string> gAlerts;
std::string gSceneryFolder;

// Stands in for the alert dialog: it keeps the explanation text and answers with the standard
// button, so no test waits for a user. The text is copied by its length, not up to a terminating
// zero.
SInt32 RecordAlert(SInt16, SInt16, const LStr255&, const LStr255& explanation, SInt16, SInt16, SInt16, LWindow*) {
  gAlerts.emplace_back(reinterpret_cast<const char*>(explanation.ConstTextPtr()), explanation.Length());
  return UAskUser::kStandardButtonAnswer;
}

// Gives the scratch folder whatever the flag says, so both reading and writing stay inside it.
bool TestFolder(bool, LFile& folder) {
  folder = LFile(gSceneryFolder);
  return true;
}

class EditingEdition : public TProduct {
 public:
  bool HasHorizonEditing() const override { return true; }
};

// Each test gets its own scratch folder, an empty alert record and an edition that may edit
// horizons. The three global settings are cleared again in TearDown, so nothing points at this
// fixture's folder afterwards.
class SceneryFile : public testing::Test {
 protected:
  void SetUp() override {
    gAlerts.clear();
    gSceneryFolder = fFolder.String();
    T3DHorizonDrawer::sSceneryFolder = &TestFolder;
    UAskUser::SetAskUserProc(&RecordAlert);
    TProduct::SetProduct(new EditingEdition);
  }
  void TearDown() override {
    T3DHorizonDrawer::sSceneryFolder = nullptr;
    UAskUser::SetAskUserProc(nullptr);
    TProduct::SetProduct(nullptr);
  }
  // Writes the text into the scratch folder and builds a drawer on it. The constructor does the
  // reading, so ReadOK and gAlerts can be checked as soon as this returns.
  std::unique_ptr<T3DHorizonDrawer> Read(const std::string& text, const char* name = "Test.txt") {
    const LFile file(fFolder.Write(name, text));
    return std::make_unique<T3DHorizonDrawer>(&file);
  }
  // Picks out the profiles in the drawer's own order. The pointers still belong to the drawer's
  // elements and must not be used after it is gone.
  static std::vector<THorizonProfile*> Profiles(const T3DHorizonDrawer& drawer) {
    std::vector<THorizonProfile*> out;
    for (THorizonElement* e : drawer.GetElements())
      if (auto* p = dynamic_cast<THorizonProfile*>(e)) out.push_back(p);
    return out;
  }
  static std::vector<THorizonPict*> Pictures(const T3DHorizonDrawer& drawer) {
    std::vector<THorizonPict*> out;
    for (THorizonElement* e : drawer.GetElements())
      if (auto* p = dynamic_cast<THorizonPict*>(e)) out.push_back(p);
    return out;
  }
  testsupport::ScratchFolder fFolder{"scenery"};
};

// Also the expected output of the writing tests, compared byte for byte, so spacing, blank lines
// and the carriage returns at the line ends all matter. The blank lines count towards the fifteen:
// 2 for the title, 5 for the far horizon, 1 for the profile, 6 for the points and 1 for the
// picture.
const char* const kExample =
    "Corvantis scenery\r\r"
    "Far Horizon : 0, 17476, 0 : 0, 4369, 0 : \r\r\r\r\r"
    "Profile : 0, 30000, 0 : 0, 8000, 0 : 3000 : false\r"
    "Point : 10, 25\rPoint : 100, 30\rPoint : 200, 40\rPoint : 300, 20\r\r\r"
    "Picture : oak, 45, 120, 15, 0, 3\r";

TEST_F(SceneryFile, ReadsProfilesPointsPicturesAndTheFarColours) {
  // Lines end in line feeds here and in carriage returns in kExample; the reader must take both.
  // The title line, the extra spaces around the first keyword and the unknown last line must cause
  // no error.
  const auto drawer = Read(
      "header\n  Profile  : 1, 2, 3 : 4, 5, 6 : 5000 \n"
      "Point : 10, 25\nPicture : pine, 45, 120, 15, 0, 3\nPoint : 100, 30\n"
      "profile : 9, 9, 9 : 9, 9, 9 : 10 : false\nPoint : 200, 40\n"  // another case: not a keyword
      "Profile : 0, 0, 0 : 0, 0, 0 : 800 : false\nPoint : 45, 10\n"
      "Far Horizon : 7, 8, 9 : 1, 2, 3 :\nWhatever : 1, 2\n");
  ASSERT_TRUE(drawer->ReadOK());
  EXPECT_TRUE(gAlerts.empty());
  const auto profiles = Profiles(*drawer);
  ASSERT_EQ(profiles.size(), 2u);
  // Far to near: the smooth profile at 5 km (no smooth word: smooth) holds the points on
  // both sides of the picture line, and the one that followed the unknown keyword.
  EXPECT_EQ(profiles[0]->GetStoredDistance(), 5000.0);
  EXPECT_TRUE(profiles[0]->IsSmooth());
  EXPECT_EQ(profiles[0]->GetDayColour().blue, 3);
  EXPECT_EQ(profiles[0]->GetNightColour().red, 4);
  EXPECT_EQ(profiles[0]->GetPoints().size(), 4u + 3u);  // three points and the four cardinals
  EXPECT_FALSE(profiles[1]->IsSmooth());
  // The single point at azimuth 45 plus the four cardinals.
  EXPECT_EQ(profiles[1]->GetPoints().size(), 5u);
  const auto pictures = Pictures(*drawer);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->fAzimuth, 45.0);
  EXPECT_EQ(pictures[0]->GetStoredDistance(), 120.0);
  // The flags are the last number on the picture line.
  EXPECT_EQ(pictures[0]->GetFlags(), 3u);
  EXPECT_EQ(drawer->GetFarHorizon()->GetDayColour().green, 8);
  EXPECT_EQ(drawer->GetFarHorizon()->GetNightColour().blue, 3);
  // The elements run from far to near.
  EXPECT_EQ(drawer->GetElements().back(), pictures[0]);
}

TEST_F(SceneryFile, AReadErrorShowsOneAlertNamingTheLineAndKeepsWhatWasRead) {
  // An empty message means that the text must read without error or alert.
  struct Case {
    const char* text;
    std::string message;
    size_t elements;
  };
  const Case cases[] = {
      {"", "The scenery file is empty (line 1).", 0},
      {"header\n\nPoint : 1, 2\n", "A point line stands before the first profile line (line 3).", 0},
      {"Picture : a, 1, 20, 3, 0, 0\nProfile : 0,0,0 : 0,0,0 : 900\nPoint : 1, 2\n\nPicture : b, 1, 20, 3, 0, 0\n",
       "", 3},
  };
  for (const Case& c : cases) {
    // SetUp clears the record once per test, not once per case.
    gAlerts.clear();
    const auto drawer = Read(c.text);
    EXPECT_EQ(drawer->ReadOK(), c.message.empty()) << c.text;
    EXPECT_EQ(gAlerts.size(), c.message.empty() ? 0u : 1u) << c.text;
    // The size check above does not stop the test, so an empty record must not be indexed here.
    if (!c.message.empty() && !gAlerts.empty()) {
      EXPECT_EQ(gAlerts[0], c.message);
    }
    EXPECT_EQ(drawer->GetElements().size(), c.elements) << c.text;
    EXPECT_NE(drawer->GetFarHorizon(), nullptr);
  }
  // A picture read before the error stays.
  gAlerts.clear();
  const auto kept = Read("Picture : a, 1, 20, 3, 0, 0\nPoint : 5, 5\n");
  EXPECT_FALSE(kept->ReadOK());
  EXPECT_EQ(kept->GetElements().size(), 1u);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_NE(gAlerts[0].find("line 2"), std::string::npos);
}

TEST_F(SceneryFile, NonNumbersAndHugeNumbersReadAsZero) {
  // The profile's distance and the picture's are both inf, and 1e999, 1e400 and 1e500 are beyond
  // the range of a double.
  const auto drawer = Read("Profile : x, y, z : 1e999, -, nan : inf : true\nPoint : nan, 1e400\nPoint : 40, abc\n"
                           "Picture : p, nan, inf, -inf, 1e500, zz\n");
  ASSERT_TRUE(drawer->ReadOK());
  for (THorizonElement* element : drawer->GetElements()) EXPECT_EQ(element->GetStoredDistance(), 0.0);
  for (const TProfilePoint& p : Profiles(*drawer)[0]->GetPoints()) {
    EXPECT_TRUE(std::isfinite(p.azimuth));
    EXPECT_TRUE(std::isfinite(p.height));
  }
}

TEST_F(SceneryFile, PictureNamesStayInsideTheSceneryFolder) {
  struct Case {
    const char* name;
    OSErr error;
  };
  // Slash, backslash and colon are each refused, as are two dots in a row even inside a harmless
  // name such as x..y.png. A space is allowed. No oak.png is written, so success here does not
  // depend on the file existing.
  const Case cases[] = {{"oak.png", 0},        {"../oak.png", -43}, {"a/b.png", -43}, {"a\\b.png", -43},
                        {"a:b.png", -43},      {"..", -43},         {"", -43},        {"x..y.png", -43},
                        {"Rock Face.png", 0}};
  for (const Case& c : cases) {
    LFile file;
    EXPECT_EQ(T3DHorizonDrawer::MakeLFile(LStr255(c.name), file), c.error) << c.name;
    std::string path;
    if (c.error == 0) {
      ASSERT_TRUE(file.GetFileSystemPath(path));
      EXPECT_EQ(fs::path(path).parent_path(), fFolder.Path()) << c.name;
    }
  }
  // A picture whose name leaves the folder is never given a file to load.
  THorizonPict outside(LStr255("../../secret.png"), 0, 10, 1, 0, 0);
  // The name is judged on construction, before anything tries to load the picture.
  EXPECT_EQ(outside.GetFileError(), -43);
  LFile asked;
  EXPECT_NE(outside.BuildLFileFromKey(0, asked, 0, nullptr, 0), 0);
  EXPECT_TRUE(asked.IsPathEmpty());
}

TEST_F(SceneryFile, WritingGivesTheFifteenLinesOfTheExampleAndReadsBack) {
  auto drawer = Read(kExample, "Example.txt");
  ASSERT_TRUE(drawer->ReadOK());
  const std::string target = fFolder.PathTo("Written.txt");
  LFile out(target);
  drawer->WriteSceneryFile(out);
  // Compares the whole file, so a change in the writer's spacing or line ends fails here.
  EXPECT_EQ(fFolder.Read("Written.txt"), kExample);
  // Reals are written as whole numbers: 12.6 reads back as 13.
  auto rounded = Read("Picture : elm, 12.6, 30.4, 7.5, 0, 1\n");
  LFile second(fFolder.PathTo("Rounded.txt"));
  rounded->WriteSceneryFile(second);
  const auto again = Read(fFolder.Read("Rounded.txt"), "Again.txt");
  ASSERT_EQ(Pictures(*again).size(), 1u);
  // 12.6 going up to 13 and 30.4 down to 30 show rounding to the nearest whole number, not cutting
  // off.
  EXPECT_EQ(Pictures(*again)[0]->fAzimuth, 13.0);
  EXPECT_EQ(Pictures(*again)[0]->GetStoredDistance(), 30.0);
}

TEST_F(SceneryFile, ReadingTwiceGivesTheSameElements) {
  auto drawer = Read(kExample);
  const auto before = drawer->GetElements().size();
  // A second read must replace the elements, not add to them: the example holds one profile and
  // one picture, and appending would give four.
  ASSERT_TRUE(drawer->ReadSceneryFile());
  EXPECT_EQ(drawer->GetElements().size(), before);
  // A missing file is no error: the far horizon alone, and the elements stay.
  fs::remove(fFolder / "Test.txt");
  EXPECT_TRUE(drawer->ReadSceneryFile());
  EXPECT_EQ(drawer->GetElements().size(), before);
}

// An element whose record cannot be written: the write fails half-way.
class BrokenElement : public THorizonElement {
 public:
  // At distance 50 it is nearer than the example's profile at 3000 and picture at 120, so in
  // far-to-near order its turn comes after theirs.
  BrokenElement() : THorizonElement(50.0) {}
  void WriteToStream(LStream*) const override { throw LException(-36); }
  void SetDistance(double) override {}
};

TEST_F(SceneryFile, SavingReplacesTheFileWholeOrNotAtAllAndLeavesNoTemporaryFile) {
  auto drawer = Read(kExample, "Saved.txt");
  // Set by hand so that the check after SaveSelf can see the flag being cleared.
  drawer->SetEdited(true);
  // Over an existing file.
  fFolder.Write("Saved.txt", "old contents\r");
  // Saves to the file the drawer was read from, which has just been given other contents.
  drawer->SaveSelf();
  EXPECT_FALSE(drawer->IsEdited());
  EXPECT_EQ(fFolder.Read("Saved.txt"), kExample);
  // To a file that does not exist yet.
  LFile fresh(fFolder.PathTo("Fresh.txt"));
  drawer->WriteSceneryFile(fresh);
  EXPECT_EQ(fFolder.Read("Fresh.txt"), kExample);
  // A failure half-way leaves the old file as it was.
  drawer->AddElement(new BrokenElement);
  fFolder.Write("Saved.txt", "old contents\r");
  LFile saved(fFolder.PathTo("Saved.txt"));
  // The failure must reach the caller as an exception, not be swallowed by the clean-up.
  EXPECT_THROW(drawer->WriteSceneryFile(saved), LException);
  EXPECT_EQ(fFolder.Read("Saved.txt"), "old contents\r");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fFolder.Path())) names.push_back(entry.path().filename().string());
  // Looks at the folder after two good saves and one failed one, so a leftover from any of them is
  // caught.
  for (const std::string& name : names) EXPECT_EQ(name.find(LFile::GetTempExtension()), std::string::npos) << name;
}

TEST_F(SceneryFile, AnEditionWithoutHorizonEditingWritesNothing) {
  // Replaces the editing edition from SetUp with the plain product. The scenery is still read; the
  // write returns without an exception and creates no file.
  TProduct::SetProduct(new TProduct);
  auto drawer = Read(kExample);
  LFile out(fFolder.PathTo("Never.txt"));
  drawer->WriteSceneryFile(out);
  EXPECT_FALSE(fs::exists(fFolder / "Never.txt"));
}

TEST_F(SceneryFile, AskSaveSelfOnAnUneditedSceneryAsksNothing) {
  auto drawer = Read(kExample);
  // The drawer has only been read, so it does not count as edited. A question put through the
  // alert procedure would show up in gAlerts.
  drawer->AskSaveSelf();
  EXPECT_TRUE(gAlerts.empty());
}

}  // namespace
