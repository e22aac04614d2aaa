// The start-up clears what saves of an earlier run left when it was killed halfway: the
// program's temporary files in its preferences and user-data folders that nobody is writing
// any more. Another running copy's fresh temporary file, files of other names, links and the
// data folder are left alone.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ApplicationTest.h"
#include "foundation/files/LFile.h"
#include "tests/support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

class StaleTemporaryFiles : public ApplicationTest {
 protected:
  StaleTemporaryFiles() : ApplicationTest("stale-temporary-files") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fUserData = std::make_unique<testsupport::ScopedEnv>("XDG_DATA_HOME", fFolders->Root().PathTo("share"));
  }
  void TearDown() override {
    fUserData.reset();
    ApplicationTest::TearDown();
  }

  // Writes the file, last changed the given number of minutes ago.
  std::string Put(const std::string& path, int minutesAgo) {
    fFolders->Write(path, "part of a save");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    return path;
  }
  std::string Preferences(const std::string& name) { return fFolders->PreferencesPath(name); }
  std::string UserData(const std::string& name) { return fFolders->Root().PathTo("share/corvantis/" + name); }

  std::unique_ptr<testsupport::ScopedEnv> fUserData;
};

// A process number that no process holds: a child that has ended and been reaped.
long EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return long(child);
}

TEST_F(StaleTemporaryFiles, TheStartRemovesOnlyTheProgramsOwnTemporaryFilesThatNobodyWrites) {
  if (!StartedUp()) return;
  const std::string extension = LFile::GetTempExtension();
  const int old = 60, fresh = 0;
  struct Case {
    std::string path;
    int minutesAgo;
    bool removed;
  };
  const std::string outside = Put(fFolders->Root().PathTo("elsewhere/Kept.txt" + extension), old);
  const Case cases[] = {
      {Preferences("Preferences.txt" + extension), old, true},
      {Preferences("Launch.txt" + extension), old, true},
      {Preferences("Equipment/Binoculars.txt" + extension), old, true},
      {Preferences("Dome Network Secret" + extension + "-a1B2c3"), old, true},
      {Preferences("Enclosures-" + std::to_string(EndedProcess()) + ".temp"), fresh, true},
      {Preferences("Enclosures-" + std::to_string(long(getppid())) + ".temp"), fresh, false},
      {Preferences("Enclosures-" + std::to_string(long(getppid())) + ".temp.old"), old, false},
      {UserData("Observing Lists/Tonight.txt" + extension), old, true},
      // Another running copy may be writing these right now.
      {Preferences("Columns.txt" + extension), fresh, false},
      {UserData("Observing Lists/Later.txt" + extension), fresh, false},
      // Not of the program's naming.
      {Preferences("Notes" + extension + ".txt"), old, false},
      {Preferences(extension), old, false},
      {Preferences("Launch.txt" + extension + "-toolong"), old, false},
      {Preferences("Enclosures-12a.temp"), old, false},
      // The data folder is the installation's.
      {fFolders->DataPath("Stars.cvdata" + extension), old, false},
  };
  for (const Case& c : cases) Put(c.path, c.minutesAgo);
  const std::string link = Preferences("Link.txt" + extension);
  fs::create_symlink(outside, link);

  fApp->Initialize();
  for (const Case& c : cases) EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
