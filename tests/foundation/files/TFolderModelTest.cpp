// The stand-in folder model: named folders and files under the folders it is given, and the
// alert that stands in for the interface's.
#include "foundation/files/TFolderModel.h"

#include <cstdio>

#include "FilesTestSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"

namespace {

using namespace files_test;

// Checks how the folder model finds or makes named folders and files under a location, and what an
// alert answers when no interface is installed. A location has to be given a folder first; until
// then requests under it fail. The model tests work on a local TFolderModel in scratch space, and
// the alert test reads what was printed to stderr.
class TFolderModelTest : public ScratchFolderTest {};

TEST_F(TFolderModelTest, NamedFoldersAndFilesUnderTheLocations) {
  TFolderModel model;
  LFile folder;
  // Even with creation asked for, there is no parent to create the folder in.
  EXPECT_FALSE(model.GetNamedFolder(TFolderModel::kDataLocation, LStr255("Sky"), true, folder));

  fs::create_directories(PathTo("data"));
  model.SetLocationFolder(TFolderModel::kDataLocation, LFile(PathTo("data")));
  EXPECT_FALSE(model.GetNamedFolder(TFolderModel::kDataLocation, LStr255("Sky"), false, folder));
  EXPECT_FALSE(fs::exists(PathTo("data/Sky")));
  EXPECT_TRUE(model.GetNamedFolder(TFolderModel::kDataLocation, LStr255("Sky"), true, folder));
  EXPECT_TRUE(fs::is_directory(PathTo("data/Sky")));

  LFile file;
  // The path is put together from folder, name and ending. With the first flag false nothing is
  // created, so the call gives fnfErr but still fills in the file.
  EXPECT_EQ(model.CreateLocalizedLFile(TFolderModel::kDataLocation, LStr255("Texts"), LStr255("Help"),
                                       LStr255(".txt"), file, false, true),
            fnfErr);
  std::string path;
  file.GetFileSystemPath(path);
  EXPECT_EQ(path, PathTo("data/Texts/Help.txt"));  // set even when missing
  // The same request with the flag true makes the "Texts" folder as well as the file.
  EXPECT_EQ(model.CreateLocalizedLFile(TFolderModel::kDataLocation, LStr255("Texts"), LStr255("Help"),
                                       LStr255(".txt"), file, true, true),
            noErr);
  EXPECT_TRUE(fs::is_regular_file(PathTo("data/Texts/Help.txt")));
  EXPECT_EQ(model.CreateLocalizedLFile(TFolderModel::kPreferencesLocation, LStr255(""),
                                       LStr255("Prefs"), LStr255(""), file, true, false),
            fnfErr);  // no preferences folder given
}

TEST(UAskUser, WithoutAnInterfaceTheFirstButtonAnswers) {
  ::testing::internal::CaptureStderr();
  SInt32 answer = UAskUser::AskUser(0, 0, LStr255("Disk full"), LStr255("Nothing was saved."),
                                    UAskUser::kStandardButton, UAskUser::kNoButton,
                                    UAskUser::kNoButton, nullptr);
  std::string text = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, UAskUser::kStandardButtonAnswer);
  EXPECT_NE(text.find("Disk full"), std::string::npos);
  EXPECT_NE(text.find("Nothing was saved."), std::string::npos);

  ::testing::internal::CaptureStderr();
  // The answer follows the button in first place: here that is 34, and the standard button in
  // second place is not chosen.
  EXPECT_EQ(UAskUser::AskUser(2, 10150, LStr255("Go on?"), LStr255(""), 34, UAskUser::kStandardButton,
                              UAskUser::kNoButton, nullptr),
            34);
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
