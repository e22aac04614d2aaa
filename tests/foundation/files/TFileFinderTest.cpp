// The file finder: type codes from name endings, and moving items into the hidden folder.
#include "foundation/files/TFileFinder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FilesTestSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"

namespace {

using namespace files_test;

// Checks how TFileFinder turns name endings into type codes and how MoveToHidden empties files and
// folders into a folder kept inside the data folder. The type tests call Init and then compare
// codes name by name. The move tests share a fixture that gives the global folder model a data
// folder in scratch space, and they find the hidden folder by listing that data folder. A move is
// judged by its returned code, by the source path and by the bytes at the destination.
TEST(TFileFinderTypes, EndingsGiveTypes) {
  TFileFinder::Init();
  struct Case {
    const char* name;
    OSType type;
  };
  // Matching ignores case and looks at the end of the name only: "Telescope PLUG-IN" matches
  // without a dot, while "a.png.bak" gives 0 although ".png" stands inside it.
  const Case kCases[] = {
      {"sky.jpeg", 0},  // only the listed endings count
      {"sky.JPG", 'JPEG'},
      {"SKY.jpg", 'JPEG'},
      {"tile.cvi", 'JPEG'},
      {"Telescope PLUG-IN", 'xPLG'},
      {"thing.plug", 'xPLG'},
      {"page.htm", 'HTML'},
      {"page.html", 'HTML'},
      {"clip.mpeg", 'MooV'},
      {"chime.mp3", '.mp3'},
      {"read me.TXT", 'TEXT'},
      {"Planets.ssd", 'xDAT'},  // solar-system data files are data files
      {"a.png.bak", 0},
      {"", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TFileFinder::GetFileTypeForFilename(LStr255(c.name)), c.type) << c.name;
  }
  // The program's own kinds, whatever their texts.
  for (const auto& [extension, type] : {std::pair{&gCorvantisExtension, OSType('xDOC')},
                                        std::pair{&gOptionsExtension, OSType('xOPT')},
                                        std::pair{&gDataFileExtension, OSType('xDAT')},
                                        std::pair{&gOldFileExtension, FourCC("????")}}) {
    // With an empty extension the name would stay "My Sky" and the comparison below would say
    // nothing about endings.
    ASSERT_GT(extension->Length(), 0);
    LStr255 name("My Sky");
    name.Append(*extension);
    // The extension's own text may hold capitals, so the lowercased name shows that these kinds
    // are matched without regard to case too.
    name.ToLowercaseFasterANSIonly();
    EXPECT_EQ(TFileFinder::GetFileTypeForFilename(name), type);
  }
}

TEST(TFileFinderTypes, OwnKindsComeFirstAndEmptyOnesNeverMatch) {
  TFileFinder::Init();
  // The extension is a global that other tests read, so it is put back at the end.
  LStr255 saved(gCorvantisExtension);
  // The name used below fits two rules, this document extension and the plug-in ending. Getting
  // 'xDOC' shows that the program's own kinds are tried before the general list.
  gCorvantisExtension.Assign(".SKYPLUG-IN");  // ends like a plug-in
  EXPECT_EQ(TFileFinder::GetFileTypeForFilename(LStr255("Orion.skyplug-in")), OSType('xDOC'));
  // Each name ends with the empty string, so without a special case for it "Orion.foo" would count
  // as a document.
  gCorvantisExtension.Assign("");
  EXPECT_EQ(TFileFinder::GetFileTypeForFilename(LStr255("Orion.foo")), 0u);
  gCorvantisExtension = saved;
}

class TFileFinderTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    auto* model = new TFolderModel;
    fs::create_directories(PathTo("data"));
    model->SetLocationFolder(TFolderModel::kDataLocation, LFile(PathTo("data")));
    TFolderModel::Set(model);
  }
  // The global model is cleared before the base class takes down the scratch folder that the model
  // points into.
  void TearDown() override {
    TFolderModel::Set(nullptr);
    ScratchFolderTest::TearDown();
  }
  // The one folder that the hidden folder holds.
  std::string HiddenFolder() const {
    // Returns the first entry found, so it is only good while the data folder holds a single one;
    // an empty data folder gives "".
    for (const auto& entry : fs::directory_iterator(fFolder / "data")) return entry.path().string();
    return "";
  }
};

TEST_F(TFileFinderTest, MovesFilesWithoutLosingOnesOfTheSameName) {
  WriteFileBytes(PathTo("a/notes.txt"), "first");
  LFile first(PathTo("a/notes.txt"));
  EXPECT_EQ(TFileFinder::MoveToHidden(first), noErr);
  EXPECT_FALSE(fs::exists(PathTo("a/notes.txt")));
  // The hidden folder's name is not known to the test, so it can be looked up only after a first
  // move has made the folder.
  std::string hidden = HiddenFolder();
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(ReadFileBytes(hidden + "/notes.txt"), "first");

  WriteFileBytes(PathTo("b/notes.txt"), "second");
  LFile second(PathTo("b/notes.txt"));
  EXPECT_EQ(TFileFinder::MoveToHidden(second), noErr);
  EXPECT_FALSE(fs::exists(PathTo("b/notes.txt")));
  EXPECT_EQ(ReadFileBytes(hidden + "/notes.txt"), "first");
  // The number goes before the ending, so the renamed file keeps its type.
  EXPECT_EQ(ReadFileBytes(hidden + "/notes 2.txt"), "second");
}

TEST_F(TFileFinderTest, MovesTheContentsOfFolders) {
  WriteFileBytes(PathTo("set/one"), "1");
  WriteFileBytes(PathTo("set/deeper/two"), "2");
  LFile folder(PathTo("set"));
  EXPECT_EQ(TFileFinder::MoveToHidden(folder), noErr);
  EXPECT_FALSE(fs::exists(PathTo("set")));
  std::string hidden = HiddenFolder();
  // The folder's own level is dropped: "set/one" arrives as "one", while the subfolder "deeper"
  // keeps its place.
  EXPECT_EQ(ReadFileBytes(hidden + "/one"), "1");
  EXPECT_EQ(ReadFileBytes(hidden + "/deeper/two"), "2");

  // A clash inside: the folder is kept, nothing is lost.
  WriteFileBytes(PathTo("set2/one"), "other 1");
  LFile clashing(PathTo("set2"));
  // "set2/one" would land on the "one" moved above. Unlike a single file, an item inside a folder
  // gets no number, and the call reports fnfErr.
  EXPECT_EQ(TFileFinder::MoveToHidden(clashing), fnfErr);
  EXPECT_EQ(ReadFileBytes(PathTo("set2/one")), "other 1");
  EXPECT_EQ(ReadFileBytes(hidden + "/one"), "1");
}

TEST_F(TFileFinderTest, WithoutAHiddenFolderNothingMovesAndTheMoveFails) {
  // However the hidden folder can't be had, the items stay and the answer says so: callers
  // fall back on it when the trash refuses an item, and must not take it for gone.
  enum class Setup { kNoDataFolder, kDataFolderIsAFile, kReadOnlyDataFolder };
  for (Setup setup : {Setup::kNoDataFolder, Setup::kDataFolderIsAFile, Setup::kReadOnlyDataFolder}) {
    SCOPED_TRACE(int(setup));
    auto* model = new TFolderModel;
    switch (setup) {
      case Setup::kNoDataFolder:
        break;  // knows no folders
      case Setup::kDataFolderIsAFile:
        WriteFileBytes(PathTo("plain"), "not a folder");
        model->SetLocationFolder(TFolderModel::kDataLocation, LFile(PathTo("plain")));
        break;
      case Setup::kReadOnlyDataFolder:
        fs::permissions(PathTo("data"), fs::perms::owner_read | fs::perms::owner_exec);
        // Root writes into read-only folders anyway: refuse it what the rights would.
        if (::geteuid() == 0) {
          SetFileFaultHook([](EFileStep step, const char* path) {
            return step == EFileStep::kCreate && path != nullptr && std::strstr(path, "/data/") ? EACCES : 0;
          });
        }
        break;
    }
    // Takes the place of the model from SetUp, which knew a usable data folder.
    TFolderModel::Set(model);
    WriteFileBytes(PathTo("stay.txt"), "s");
    WriteFileBytes(PathTo("kept/inner"), "i");
    LFile file(PathTo("stay.txt"));
    LFile folder(PathTo("kept"));
    EXPECT_EQ(TFileFinder::MoveToHidden(file), fnfErr);
    EXPECT_EQ(TFileFinder::MoveToHidden(folder), fnfErr);
    EXPECT_EQ(ReadFileBytes(PathTo("stay.txt")), "s");
    EXPECT_EQ(ReadFileBytes(PathTo("kept/inner")), "i");
    EXPECT_TRUE(HiddenFolder().empty());
    SetFileFaultHook(nullptr);
    fs::permissions(PathTo("data"), fs::perms::owner_all);
  }
}

}  // namespace
