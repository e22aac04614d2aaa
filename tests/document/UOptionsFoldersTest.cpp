/*
 * Checks how UOptions finds the program's folders and turns a location, a sub-path and a name into
 * an LFile, and that paths leading out of a location are refused. The fixture points the
 * environment at a scratch tree. A test arranges that tree, calls CacheFolders, and compares the
 * returned code, the LFile and the files on disk. The found folders are static state shared by the
 * whole process, so ForgetFolders has to come before CacheFolders wherever a test plays a second
 * program start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "platform/Resources.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using testsupport::PathOf;

using testsupport::ReadFileBytes;
using testsupport::ScopedEnv;
using testsupport::WriteFileBytes;

// A scratch home with a data folder, a configuration folder and a trash; the plain edition
// profile (its preferences sub-folder is "Corvantis").
class ProgramFoldersTest : public ::testing::Test {
 protected:
  // The initializers read fRoot, which works because fScratch and fRoot are declared before the
  // four environment members and are therefore constructed first. The variables are set by the
  // time SetUp runs.
  ProgramFoldersTest()
      : fData("CORVANTIS_DATA", (fRoot / "data").string()),
        fConfig("XDG_CONFIG_HOME", (fRoot / "config").string()),
        fShare("XDG_DATA_HOME", (fRoot / "share").string()),
        fHome("HOME", (fRoot / "home").string()) {}

  // Makes data and home but neither config nor share, so a test can see the program create its
  // preferences folder and the trash itself. Folders remembered from an earlier test are dropped
  // here, as they would point into that test's scratch tree.
  void SetUp() override {
    fs::create_directories(fRoot / "data");
    fs::create_directories(fRoot / "home");
    TProduct::SetProduct(nullptr);
    UOptions::ForgetFolders();
  }
  // Runs while the environment members still exist, since members are destroyed after TearDown.
  // The resources folder is put back because the French test redirects it for the whole process.
  void TearDown() override {
    UOptions::ForgetFolders();
    SetResourcesFolder("");
  }

  fs::path Data() const { return fRoot / "data"; }
  fs::path Prefs() const { return fRoot / "config" / "corvantis"; }

  // Keep this declaration order: fRoot takes its path from fScratch, and the environment members
  // take theirs from fRoot. Destruction runs backwards, so the scratch folder goes last.
  testsupport::ScratchFolder fScratch{"program-folders"};
  const fs::path fRoot = fScratch.Path();
  ScopedEnv fData, fConfig, fShare, fHome;
};

}  // namespace

TEST_F(ProgramFoldersTest, WithoutADataFolderNothingIsCached) {
  fs::remove_all(Data());
  // SetUp made the data folder, so it was removed again above. A failed caching leaves both
  // getters giving an empty path, and CreateLFile then returns an error instead of a path relative
  // to nothing.
  EXPECT_FALSE(UOptions::CacheFolders());
  LFile folder;
  UOptions::GetDataFolder(folder);
  EXPECT_TRUE(folder.IsPathEmpty());
  UOptions::GetOstrelPrefFolder(folder);
  EXPECT_TRUE(folder.IsPathEmpty());
  EXPECT_NE(UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(), LStr255(), folder, false), noErr);
}

TEST_F(ProgramFoldersTest, FirstStartMakesThePreferencesFolderAndCopiesTheSeedOnce) {
  WriteFileBytes(Data() / "Factory" / "Field of View Indicators.txt", "seed 1");
  ASSERT_TRUE(UOptions::CacheFolders());
  LFile prefs;
  UOptions::GetOstrelPrefFolder(prefs);
  EXPECT_EQ(PathOf(prefs), Prefs().string());
  const fs::path copy = Prefs() / "Corvantis" / "Field of View Indicators.txt";
  EXPECT_EQ(ReadFileBytes(copy), "seed 1");

  // Later starts copy nothing, also when the copy has gone.
  WriteFileBytes(Data() / "Factory" / "Field of View Indicators.txt", "seed 2");
  UOptions::ForgetFolders();
  ASSERT_TRUE(UOptions::CacheFolders());
  EXPECT_EQ(ReadFileBytes(copy), "seed 1");
  // Removing the copy tells two possible rules apart. If a missing copy were the trigger, this
  // third start would bring in "seed 2"; it stays away because the preferences folder already
  // exists.
  fs::remove(copy);
  UOptions::ForgetFolders();
  ASSERT_TRUE(UOptions::CacheFolders());
  EXPECT_FALSE(fs::exists(copy));
}

TEST_F(ProgramFoldersTest, PreferencesFolderKeptWithTheDataIsUsed) {
  // A folder "corvantis" inside the data folder wins over the one under XDG_CONFIG_HOME, and the
  // latter is then not even created.
  fs::create_directories(Data() / "corvantis");
  ASSERT_TRUE(UOptions::CacheFolders());
  LFile prefs;
  UOptions::GetOstrelPrefFolder(prefs);
  EXPECT_EQ(PathOf(prefs), (Data() / "corvantis").string());
  EXPECT_FALSE(fs::exists(Prefs()));
}

TEST_F(ProgramFoldersTest, PathsUnderTheLocations) {
  ASSERT_TRUE(UOptions::CacheFolders());
  LFile file;
  // Both empty: the location folder itself.
  EXPECT_EQ(UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(), LStr255(), file, false), noErr);
  EXPECT_EQ(PathOf(file), Data().string());
  // A missing file still gives its path.
  EXPECT_EQ(UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255("Stars"), LStr255("a.txt"), file, false),
            fnfErr);
  EXPECT_EQ(PathOf(file), (Data() / "Stars" / "a.txt").string());
  EXPECT_FALSE(fs::exists(Data() / "Stars"));
  // Made when asked.
  EXPECT_EQ(UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255("Stars/Sets"), LStr255("a.txt"), file, true),
            noErr);
  EXPECT_TRUE(fs::is_regular_file(Data() / "Stars" / "Sets" / "a.txt"));
  // The custom folder before it is set, and locations that name no folder.
  for (int location : {3, 4, 5, -1}) {
    EXPECT_EQ(UOptions::CreateLFile(TFolderModel::EFileLocation(location), LStr255(), LStr255(), file, false), fnfErr)
        << location;
  }
  // The custom location now stands for data/Stars, so "Sets" resolves to data/Stars/Sets. That
  // folder exists because the creating call above made it together with a.txt.
  UOptions::SetCustomFolder(LFile((Data() / "Stars").string()));
  EXPECT_EQ(UOptions::CreateLFile(TFolderModel::kCustomLocation, LStr255("Sets"), LStr255(), file, false), noErr);

  EXPECT_TRUE(UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, LStr255("Logs"), true, file));
  EXPECT_TRUE(fs::is_directory(Prefs() / "Logs"));
  // The path exists but is a regular file, so asking for it as a folder fails.
  EXPECT_FALSE(UOptions::GetNamedFolder(TFolderModel::kDataLocation, LStr255("Stars/Sets/a.txt"), false, file));

  // Preference files live one level deeper than the preferences folder, in the edition's
  // sub-folder. As with CreateLFile, a missing file returns fnfErr and still fills in the path.
  EXPECT_EQ(UOptions::LocatePreferenceFile(LStr255("Preferences.txt"), file, false), fnfErr);
  EXPECT_EQ(PathOf(file), (Prefs() / "Corvantis" / "Preferences.txt").string());
}

TEST_F(ProgramFoldersTest, PathsLeavingTheLocationAreRefused) {
  ASSERT_TRUE(UOptions::CacheFolders());
  // A real file beside the data folder, so that "../outside.txt" names something that exists and
  // its refusal cannot be put down to a missing file.
  WriteFileBytes(fRoot / "outside.txt", "secret");
  struct Case {
    const char* path;
    const char* name;
  };
  // The rule is stricter than "must not end up outside": "a/.." with "x" would come back to
  // data/x, inside the location, and is refused all the same. "Stars/../../home" climbs from
  // data/Stars past data to the existing home folder.
  constexpr Case kCases[] = {
      {"..", ""},
      {"../config", ""},
      {"Stars/../../home", ""},
      {"/tmp", ""},
      {"", "../outside.txt"},
      {"", "/etc/passwd"},
      {"Stars", "../../outside.txt"},
      {"a/..", "x"},
      {"", ".."},
  };
  for (const Case& c : kCases) {
    LFile file;
    // Creation is switched on, so a path that slipped through would leave a trace on disk.
    EXPECT_EQ(UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(c.path), LStr255(c.name), file, true), fnfErr)
        << c.path << " | " << c.name;
    // A refused path gives no path at all, whereas a path that is merely missing is filled in
    // although the code is fnfErr in both cases. Callers can tell the two apart by IsPathEmpty.
    EXPECT_TRUE(file.IsPathEmpty()) << c.path << " | " << c.name;
    if (c.name[0] == 0) {
      EXPECT_FALSE(UOptions::GetNamedFolder(TFolderModel::kDataLocation, LStr255(c.path), true, file)) << c.path;
    }
  }
  EXPECT_FALSE(fs::exists(fRoot / "tmp"));
  EXPECT_EQ(ReadFileBytes(fRoot / "outside.txt"), "secret");

  LFile file;
  LFile data;
  UOptions::GetDataFolder(data);
  EXPECT_EQ(UOptions::GetLFileUnderFolder(data, LStr255("../outside.txt"), file), fnfErr);
  EXPECT_EQ(UOptions::LocatePreferenceFile(LStr255("../../outside.txt"), file, false), fnfErr);

  // The folder model the lower subsystems use refuses them too.
  EXPECT_FALSE(TFolderModel::Get().GetNamedFolder(TFolderModel::kDataLocation, LStr255(".."), false, file));
  // The name is put together from base and extension here, so the check has to hold for the
  // assembled name too.
  EXPECT_EQ(TFolderModel::Get().CreateLocalizedLFile(TFolderModel::kDataLocation, LStr255(), LStr255("../outside"),
                                                     LStr255(".txt"), file, false, false),
            fnfErr);
}

TEST_F(ProgramFoldersTest, FileUnderAFolder) {
  ASSERT_TRUE(UOptions::CacheFolders());
  WriteFileBytes(Data() / "Stars" / "a.txt", "a");
  LFile stars((Data() / "Stars").string()), data((Data()).string()), file;
  EXPECT_EQ(UOptions::GetLFileUnderFolder(stars, LStr255("a.txt"), file), noErr);
  EXPECT_EQ(UOptions::GetLFileUnderFolder(stars, LStr255("b.txt"), file), fnfErr);
  // An empty name is an error here, while CreateLFile answers two empty strings with the location
  // folder itself. This call finds files, so the folder "Stars" below fails as well.
  EXPECT_EQ(UOptions::GetLFileUnderFolder(stars, LStr255(), file), fnfErr);
  EXPECT_EQ(UOptions::GetLFileUnderFolder(data, LStr255("Stars"), file), fnfErr);  // a folder
}

TEST_F(ProgramFoldersTest, BaseLanguageLooksOnlyForTheBaseName) {
  ASSERT_TRUE(UOptions::CacheFolders());
  WriteFileBytes(Data() / "Texts" / "Help.txt", "base");
  WriteFileBytes(Data() / "Texts" / "Help-en.txt", "suffixed");
  LFile file;
  EXPECT_EQ(UOptions::CreateLocalizedLFile(TFolderModel::kDataLocation, LStr255("Texts"), LStr255("Help"),
                                           LStr255(".txt"), file, false, false),
            noErr);
  EXPECT_EQ(ReadFileBytes(PathOf(file)), "base");
  // The last argument is the one difference from the call above: with false Help.txt is found
  // although Help-en.txt lies beside it, with true the suffixed file is taken.
  EXPECT_EQ(UOptions::CreateLocalizedLFile(TFolderModel::kDataLocation, LStr255("Texts"), LStr255("Help"),
                                           LStr255(".txt"), file, false, true),
            noErr);
  EXPECT_EQ(ReadFileBytes(PathOf(file)), "suffixed");
}

TEST_F(ProgramFoldersTest, AnotherLanguageTriesItsVariantsInOrder) {
  // The shipped lists, with French as the current language kept in the folder "French".
  const fs::path resources = fRoot / "resources";
  // The lists are copied because one of them is overwritten next, and the source tree must stay as
  // it is.
  fs::copy(fs::path(testsupport::SourceFolder()) / "resources", resources, fs::copy_options::recursive);
  WriteFileBytes(resources / "strings" / "5022.txt", "fr\nFrench\n");
  SetResourcesFolder(resources.string());
  ASSERT_TRUE(UOptions::CacheFolders());

  // The files below are added from the least to the most preferred, and each new one must win over
  // those already there. Read backwards, the search order is Texts/French/Help-fr.txt,
  // Texts/Help-fr.txt, Texts-French/Help.txt, Texts/Help.txt.
  auto found = [] {
    LFile file;
    if (UOptions::CreateLocalizedLFile(TFolderModel::kDataLocation, LStr255("Texts"), LStr255("Help"), LStr255(".txt"),
                                       file, false, false) != noErr) {
      return std::string("none");
    }
    return ReadFileBytes(PathOf(file));
  };
  WriteFileBytes(Data() / "Texts" / "Help.txt", "base");
  EXPECT_EQ(found(), "base");
  WriteFileBytes(Data() / "Texts-French" / "Help.txt", "dashed folder");
  EXPECT_EQ(found(), "dashed folder");
  WriteFileBytes(Data() / "Texts" / "Help-fr.txt", "variant beside");
  EXPECT_EQ(found(), "variant beside");
  WriteFileBytes(Data() / "Texts" / "French" / "Help-fr.txt", "variant in its folder");
  EXPECT_EQ(found(), "variant in its folder");
}

TEST_F(ProgramFoldersTest, DeletingFolderTrees) {
  ASSERT_TRUE(UOptions::CacheFolders());
  // Deleting a folder that does not exist counts as success.
  EXPECT_TRUE(UOptions::DeleteFolderTree(TFolderModel::kPreferencesLocation, LStr255("Missing"), false));

  WriteFileBytes(Prefs() / "Cache" / "deep" / "a.txt", "a");
  EXPECT_TRUE(UOptions::DeleteFolderTree(TFolderModel::kPreferencesLocation, LStr255("Cache"), false));
  EXPECT_FALSE(fs::exists(Prefs() / "Cache"));

  WriteFileBytes(Prefs() / "Old" / "b.txt", "b");
  // The last argument chooses the way: false removed "Cache" outright above, true moves "Old" into
  // the trash under XDG_DATA_HOME with its contents.
  EXPECT_TRUE(UOptions::DeleteFolderTree(TFolderModel::kPreferencesLocation, LStr255("Old"), true));
  EXPECT_FALSE(fs::exists(Prefs() / "Old"));
  EXPECT_EQ(ReadFileBytes(fRoot / "share" / "Trash" / "files" / "Old" / "b.txt"), "b");

  // Refused: the location itself, paths that leave it, and the custom location.
  WriteFileBytes(fRoot / "keep" / "c.txt", "c");
  EXPECT_FALSE(UOptions::DeleteFolderTree(TFolderModel::kPreferencesLocation, LStr255(), false));
  EXPECT_FALSE(UOptions::DeleteFolderTree(TFolderModel::kDataLocation, LStr255("../keep"), false));
  EXPECT_FALSE(UOptions::DeleteFolderTree(TFolderModel::kDataLocation, LStr255("/tmp"), true));
  UOptions::SetCustomFolder(LFile((fRoot / "keep").string()));
  // "." names the custom folder itself, here keep, so c.txt must survive this call and the
  // "../keep" one above.
  EXPECT_FALSE(UOptions::DeleteFolderTree(TFolderModel::kCustomLocation, LStr255("."), false));
  EXPECT_TRUE(fs::is_directory(Prefs()));
  EXPECT_EQ(ReadFileBytes(fRoot / "keep" / "c.txt"), "c");

  // A name holding shell characters is only a name.
  WriteFileBytes(Prefs() / "a'; touch pwned; '" / "d.txt", "d");
  EXPECT_TRUE(UOptions::DeleteFolderTree(TFolderModel::kPreferencesLocation, LStr255("a'; touch pwned; '"), true));
  // If the name were pasted between single quotes into a shell command, its first quote would
  // close the string and touch would make "pwned" in the working directory.
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(ProgramFoldersTest, UpdatersFolderLiesBesideTheApplicationFolder) {
  ASSERT_TRUE(UOptions::CacheFolders());
  LFile application, updaters;
  UOptions::GetApplicationFolder(application);
  ASSERT_TRUE(UOptions::GetStandaloneUpdatersFolder(updaters, false));
  EXPECT_EQ(fs::path(PathOf(updaters)).parent_path(), fs::path(PathOf(application)).parent_path());
  EXPECT_EQ(fs::path(PathOf(updaters)).filename(), "Updaters");
}

TEST_F(ProgramFoldersTest, WithoutATrashTheFolderGoesToTheHiddenFolder) {
  ASSERT_TRUE(UOptions::CacheFolders());
  // With a regular file at share, no Trash folder can be made below it, so the move to the trash
  // has to fail and the fallback is taken.
  WriteFileBytes(fRoot / "share", "a file where the trash's parent should be");
  WriteFileBytes(Data() / "Old" / "b.txt", "b");
  EXPECT_TRUE(UOptions::DeleteFolderTree(TFolderModel::kDataLocation, LStr255("Old"), true));
  EXPECT_FALSE(fs::exists(Data() / "Old"));
  // The file lies directly in .hidden, without the level "Old", and .hidden is in the same
  // location the folder came from.
  EXPECT_EQ(ReadFileBytes(Data() / ".hidden" / "b.txt"), "b");  // its contents are kept
}
