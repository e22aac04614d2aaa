// The program's folders from the XDG variables, the home folder and the executable's
// place. Each test points the variables at a scratch folder and restores them after.

#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Follows symbolic links, as stat does. A path that is missing or cannot be reached answers false.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Gives each test a home of its own under a scratch folder. The members depend on their order of
// declaration: the variables are cleared first, then the scratch folder is made, then HOME is
// pointed into it. They are undone in reverse, so the real HOME comes back last.
class Folders : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkdir(Home().c_str(), 0700), 0); }
  std::string Home() const { return fScratch + "/home"; }
  // Makes the folder with CreateFolderPath, itself one of the functions tested here. The check is
  // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  std::string Make(const std::string& relative) {
    const std::string path = fScratch + "/" + relative;
    EXPECT_TRUE(CreateFolderPath(path)) << path;
    return path;
  }

  // Every variable the folders follow starts cleared and is put back after the test.
  testsupport::ScopedEnv fHome{"HOME"}, fConfig{"XDG_CONFIG_HOME"}, fState{"XDG_STATE_HOME"}, fCache{"XDG_CACHE_HOME"},
      fData{"XDG_DATA_HOME"}, fDocuments{"XDG_DOCUMENTS_DIR"}, fTemp{"TMPDIR"}, fProgramData{"CORVANTIS_DATA"};
  testsupport::ScratchFolder fFolder{"folders"};
  const std::string fScratch = fFolder.String();
  // Sets HOME a second time, over the cleared value left by fHome, and so must come after
  // fScratch, which it reads.
  testsupport::ScopedEnv fScratchHome{"HOME", fScratch + "/home"};
};

}  // namespace

// Asking for a path also creates the folder. Only the .config, .local and .cache defaults are at
// work here, as the fixture has cleared the XDG variables.
TEST_F(Folders, UserFoldersDefaultUnderHomeAndAreCreatedPrivate) {
  struct Case {
    std::string (*get)();
    const char* underHome;
  };
  const Case cases[] = {
      {GetPreferencesFolderPath, "/.config/corvantis"},
      {GetStateFolderPath, "/.local/state/corvantis"},
      {GetCachesFolderPath, "/.cache/corvantis"},
      {GetUserDataFolderPath, "/.local/share/corvantis"},
  };
  for (const Case& c : cases) {
    const std::string path = c.get();
    EXPECT_EQ(path, Home() + c.underHome);
    ASSERT_TRUE(IsFolder(path)) << path;
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds. What remains must be access for
    // the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << path;
    EXPECT_EQ(c.get(), path) << "a second call finds the folder made by the first";
  }
}

TEST_F(Folders, AbsoluteXDGVariablesWinAndRelativeOnesAreIgnored) {
  // The closing slash must not be doubled: the expected path has a single one before the program's
  // name.
  setenv("XDG_CONFIG_HOME", (fScratch + "/config/").c_str(), 1);
  setenv("XDG_CACHE_HOME", (fScratch + "/cache").c_str(), 1);
  // A relative value would depend on the current folder, so the default under the home folder is
  // expected instead.
  setenv("XDG_DATA_HOME", "relative/share", 1);
  setenv("XDG_STATE_HOME", (fScratch + "/state").c_str(), 1);
  EXPECT_EQ(GetPreferencesFolderPath(), fScratch + "/config/corvantis");
  EXPECT_EQ(GetStateFolderPath(), fScratch + "/state/corvantis");
  EXPECT_EQ(GetCachesFolderPath(), fScratch + "/cache/corvantis");
  EXPECT_EQ(GetUserDataFolderPath(), Home() + "/.local/share/corvantis");
  EXPECT_TRUE(IsFolder(fScratch + "/config/corvantis"));
}

TEST_F(Folders, PreferencesAreMissingWhenTheFolderCannotBeMade) {
  // A file where the configuration folder should be.
  const std::string blocker = fScratch + "/blocked";
  FILE* f = fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
  // No folder can be made below a plain file, and the answer is an empty path, with no other place
  // tried.
  EXPECT_EQ(GetPreferencesFolderPath(), "");
}

TEST_F(Folders, DocumentsFallFromTheVariableToDocumentsToHome) {
  // The scratch home has no Documents folder yet, so the home folder itself is the last resort.
  EXPECT_EQ(GetDocumentsFolderPath(), Home());
  const std::string documents = Make("home/Documents");
  EXPECT_EQ(GetDocumentsFolderPath(), documents);
  const std::string named = Make("elsewhere/Papers");
  setenv("XDG_DOCUMENTS_DIR", named.c_str(), 1);
  EXPECT_EQ(GetDocumentsFolderPath(), named);
  setenv("XDG_DOCUMENTS_DIR", (fScratch + "/not-there").c_str(), 1);
  // The variable names a folder that does not exist, so it is passed over and the next choice,
  // Documents, is used.
  EXPECT_EQ(GetDocumentsFolderPath(), documents);
}

TEST_F(Folders, MediaFoldersComeFromUserDirsElseTheUsualNamesUnderHome) {
  // Points the lookup at a scratch user-dirs.dirs, so that the one of the user running the tests
  // has no effect.
  setenv("XDG_CONFIG_HOME", (fScratch + "/config").c_str(), 1);
  struct Case {
    std::string (*get)();
    const char* expected;  // under the scratch folder
  };
  const Case kDefaults[] = {{&GetMoviesFolderPath, "home/Videos"},
                            {&GetPicturesFolderPath, "home/Pictures"},
                            {&GetMusicFolderPath, "home/Music"}};
  for (const Case& c : kDefaults) {
    EXPECT_EQ(c.get(), fScratch + "/" + c.expected);
    EXPECT_FALSE(IsFolder(c.get())) << "looked up, never created";
  }

  Make("config");
  // The stream is a temporary, closed at the end of this statement, so the whole text is in the
  // file before the lookups read it. The entries try three forms: $HOME to expand, a closing slash
  // to drop, and a relative path to ignore, which leaves Pictures at its default.
  std::ofstream(fScratch + "/config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\n"
      << "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n"
      << "XDG_VIDEOS_DIR=\"" << fScratch << "/films/\"\n"
      << "XDG_PICTURES_DIR=\"relative/ignored\"\n";
  const Case kNamed[] = {{&GetMoviesFolderPath, "films"},
                         {&GetPicturesFolderPath, "home/Pictures"},
                         {&GetMusicFolderPath, "home/Tunes"}};
  for (const Case& c : kNamed) EXPECT_EQ(c.get(), fScratch + "/" + c.expected);
}

// An existing folder is used without its closing slash. One that is gone gives /tmp, as does a
// variable that is not set.
TEST_F(Folders, TemporaryFolderComesFromTMPDIRWhenItExists) {
  EXPECT_EQ(GetTemporaryFolderPath(), "/tmp");
  const std::string temp = Make("temp");
  setenv("TMPDIR", (temp + "/").c_str(), 1);
  EXPECT_EQ(GetTemporaryFolderPath(), temp);
  setenv("TMPDIR", (fScratch + "/gone").c_str(), 1);
  EXPECT_EQ(GetTemporaryFolderPath(), "/tmp");
}

TEST_F(Folders, DataFolderBesideTheExecutableThenOneLevelUp) {
  const std::string bin = Make("install/bin");
  std::string tried;
  // Neither place exists yet: the result is empty, and the list names both of them, one to a line.
  EXPECT_EQ(LocateDataFolder(bin, &tried), "");
  EXPECT_NE(tried.find(bin + "/data\n"), std::string::npos) << tried;
  EXPECT_NE(tried.find(fScratch + "/install/data\n"), std::string::npos) << tried;

  const std::string up = Make("install/data");
  EXPECT_EQ(LocateDataFolder(bin), up);
  const std::string beside = Make("install/bin/data");
  // Both folders exist now, and the one beside the executable wins.
  EXPECT_EQ(LocateDataFolder(bin), beside);
}

TEST_F(Folders, DataFolderNamedInTheEnvironmentIsTheOnlyOneLookedAt) {
  const std::string bin = Make("install/bin");
  // Present for the whole test, so a fallback to it would show up in the checks below.
  Make("install/bin/data");
  const std::string named = Make("shared/corvantis-data");
  setenv("CORVANTIS_DATA", named.c_str(), 1);
  EXPECT_EQ(LocateDataFolder(bin), named);

  // A wrong name is reported, not replaced by the folder beside the program.
  setenv("CORVANTIS_DATA", (fScratch + "/typo").c_str(), 1);
  std::string tried;
  EXPECT_EQ(LocateDataFolder(bin, &tried), "");
  EXPECT_NE(tried.find(fScratch + "/typo"), std::string::npos);
  EXPECT_EQ(GetDataFolderPath(), "");
  const std::string message = DescribeMissingDataFolder();
  EXPECT_NE(message.find("data folder"), std::string::npos) << message;
  EXPECT_NE(message.find(fScratch + "/typo"), std::string::npos) << message;
  EXPECT_NE(message.find("CORVANTIS_DATA"), std::string::npos) << message;

  setenv("CORVANTIS_DATA", named.c_str(), 1);
  // An empty message means that the data folder was found.
  EXPECT_EQ(DescribeMissingDataFolder(), "");
}

TEST_F(Folders, ExecutableIsThisTestProgram) {
  const std::string exe = GetExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.front(), '/');
  EXPECT_EQ(access(exe.c_str(), X_OK), 0);
  // The part taken from the last slash on includes that slash, so the application folder must come
  // without one at its end.
  EXPECT_EQ(GetApplicationFolderPath() + exe.substr(exe.rfind('/')), exe);
  EXPECT_TRUE(IsFolder(GetApplicationFolderPath()));
}

// A HOME that is relative is treated like one that is missing: the answer must still be an
// absolute path.
TEST_F(Folders, HomeFallsBackToThePasswordDatabase) {
  unsetenv("HOME");
  EXPECT_FALSE(GetHomeFolderPath().empty());
  setenv("HOME", "relative/home", 1);
  EXPECT_EQ(GetHomeFolderPath().front(), '/');
}

TEST_F(Folders, CreateFolderPathMakesEveryMissingParent) {
  const std::string deep = fScratch + "/a/b/c";
  EXPECT_TRUE(CreateFolderPath(deep));
  EXPECT_TRUE(IsFolder(deep));
  // A folder that is already there counts as success, so callers need not look first. An empty
  // path is a failure.
  EXPECT_TRUE(CreateFolderPath(deep));
  EXPECT_FALSE(CreateFolderPath(""));
}
