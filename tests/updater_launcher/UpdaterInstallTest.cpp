// The updater: it finds the bundle it runs from and the program folder beside its updaters
// folder, refuses a folder the user may not change, and replaces the program folder by a copy
// staged beside it, swapped by rename, leaving the old folder whole on a failure. The updater
// program itself, started with no arguments, runs its window and returns its status.

#include "updater_launcher/UpdaterInstall.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Lays out an installed program folder, app, beside an Updaters folder whose bundle holds the
// updater, its version and the payload. Old and new trees differ both in the content of corvantis
// and in the names of their resource files, so a test can tell a replaced folder from a merged
// one.
class UpdaterInstall : public ::testing::Test {
 public:
  void SetUp() override {
    fFolder.Write("app/corvantis", "old program");
    fFolder.Write("app/resources/old.txt", "old");
    fFolder.Write("Updaters/U.app/corvantis-updater", "updater");
    fFolder.Write("Updaters/U.app/version.txt", "9.9\n");
    fFolder.Write("Updaters/U.app/payload/app/corvantis", "new program");
    fFolder.Write("Updaters/U.app/payload/app/resources/new.txt", "new");
    // Gives the payload's program the execute bit that the install test looks for in the installed
    // copy.
    fs::permissions(fFolder / "Updaters/U.app/payload/app/corvantis", fs::perms::owner_all);
  }
  std::string Updater() const { return fFolder.PathTo("Updaters/U.app/corvantis-updater"); }
  // Names directly inside the scratch folder, sorted because directory iteration has no set order.
  // Byte order puts capitals first, hence "Updaters" before "app" in the expected lists.
  std::vector<std::string> Top() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fFolder.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  testsupport::ScratchFolder fFolder{"updater"};
};

TEST_F(UpdaterInstall, FindsItsVersionAndTheProgramFolderBesideItsUpdatersFolder) {
  updater_install::Bundle bundle;
  std::string why;
  ASSERT_TRUE(updater_install::LocateBundle(Updater(), bundle, why)) << why;
  EXPECT_EQ(bundle.version, "9.9");
  // Both sides are compared in canonical form, so a symbolic link in the path of the scratch
  // folder makes no difference.
  EXPECT_EQ(fs::path(bundle.target), fs::canonical(fFolder / "app"));
  EXPECT_EQ(fs::path(updater_install::ProgramPath(bundle)), fs::canonical(fFolder / "app") / "corvantis");
}

TEST_F(UpdaterInstall, AnIncompleteBundleIsRefused) {
  struct Case {
    const char* what;
    // A plain function pointer suffices, as the lambdas capture nothing and get the folder as an
    // argument.
    void (*spoil)(const testsupport::ScratchFolder&);
  };
  const Case cases[] = {
      {"a version that is no version", [](const testsupport::ScratchFolder& f) { f.Write("Updaters/U.app/version.txt", "9.9;rm -rf ~\n"); }},
      {"two program folders", [](const testsupport::ScratchFolder& f) { f.MakeFolder("Updaters/U.app/payload/bin"); }},
      {"no installed program", [](const testsupport::ScratchFolder& f) { fs::remove(f / "app/corvantis"); }},
  };
  for (const Case& c : cases) {
    // Repairs what the previous case spoiled by writing the files again: the version after the
    // first case, for example. It can't take away an added folder, so payload/bin is removed at
    // the end of the loop; otherwise the third case would be refused for two program folders, not
    // for its missing program.
    SetUp();
    c.spoil(fFolder);
    updater_install::Bundle bundle;
    // Declared inside the loop, so a text found in it comes from this case's refusal.
    std::string why;
    EXPECT_FALSE(updater_install::LocateBundle(Updater(), bundle, why)) << c.what;
    EXPECT_FALSE(why.empty());
    fs::remove_all(fFolder / "Updaters/U.app/payload/bin");
  }
}

TEST_F(UpdaterInstall, InstallReplacesTheProgramFolderAndLeavesNothingBeside) {
  updater_install::Bundle bundle;
  std::string why;
  ASSERT_TRUE(updater_install::LocateBundle(Updater(), bundle, why));
  ASSERT_TRUE(updater_install::Install(bundle, why)) << why;
  EXPECT_EQ(fFolder.Read("app/corvantis"), "new program");
  EXPECT_EQ(fFolder.Read("app/resources/new.txt"), "new");
  // old.txt exists only in the old tree, so its absence shows that the folder was replaced, not
  // written over.
  EXPECT_FALSE(fs::exists(fFolder / "app/resources/old.txt"));
  EXPECT_EQ(fs::status(fFolder / "app/corvantis").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  // A staging copy or a set-aside old folder left behind would appear here as a third name.
  EXPECT_EQ(Top(), (std::vector<std::string>{"Updaters", "app"}));
}

TEST_F(UpdaterInstall, APayloadWithALinkLeavesTheOldProgramWhole) {
  fs::create_symlink("/etc/passwd", fFolder / "Updaters/U.app/payload/app/resources/link");
  updater_install::Bundle bundle;
  std::string why;
  // The bundle is still located with the link in its payload; it is Install that refuses it.
  ASSERT_TRUE(updater_install::LocateBundle(Updater(), bundle, why));
  EXPECT_FALSE(updater_install::Install(bundle, why));
  EXPECT_EQ(fFolder.Read("app/corvantis"), "old program");
  EXPECT_EQ(Top(), (std::vector<std::string>{"Updaters", "app"}));
}

TEST_F(UpdaterInstall, AFolderTheUserCannotChangeIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may change any folder";
  // Write permission is taken from the folder that holds app, not from app itself, because
  // creating and renaming entries beside app needs it there.
  fs::permissions(fFolder.Path(), fs::perms::owner_write, fs::perm_options::remove);
  updater_install::Bundle bundle;
  std::string why;
  ASSERT_TRUE(updater_install::LocateBundle(Updater(), bundle, why));
  EXPECT_FALSE(updater_install::CanReplace(bundle, why));
  EXPECT_NE(why.find("package manager"), std::string::npos);
  EXPECT_FALSE(updater_install::Install(bundle, why));
  // Given back so that the scratch folder's contents can be deleted afterwards.
  fs::permissions(fFolder.Path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(fFolder.Read("app/corvantis"), "old program");
}

#ifdef CORVANTIS_UPDATER_PROGRAM
// Started with no arguments, the updater enters its application and, declined, ends with 0
// without touching the program.
TEST_F(UpdaterInstall, TheUpdaterProgramStartedWithNoArgumentsRunsAndReturnsItsStatus) {
  // Puts the real program in place of the placeholder file from SetUp, so that it runs from inside
  // the bundle.
  fs::copy_file(CORVANTIS_UPDATER_PROGRAM, Updater(), fs::copy_options::overwrite_existing);
  const std::string program = Updater();
  // The environment is changed in the child only, leaving the test process as it was. execl
  // returns only on failure; the child then ends with 127, which fails the status check below, and
  // _exit keeps it from running the test program's own exit handlers.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("CORVANTIS_ALERT_ANSWERS", "cancel", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child ended by a signal has no exit status to compare, so a normal exit is required first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fFolder.Read("app/corvantis"), "old program");
}
#endif

}  // namespace
