// The open, folder, save and media panels and the document questions, answered by scripted
// panels: start folders, what a good answer is, and what the file object keeps otherwise.

#include "foundation/files/MacFileDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/strings/LString.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using testsupport::PathOf;

using testsupport::ScopedEnv;
using testsupport::WriteFileBytes;

// Points the home and configuration variables into the scratch folder, so that the default start
// folders are ones the tests create and not those of the user running them.
class MacFileDialogTest : public files_test::ScratchFolderTest {
 protected:
  void SetUp() override {
    // The base must be set up first, as the paths for everything below come from PathTo.
    ScratchFolderTest::SetUp();
    fHome = std::make_unique<ScopedEnv>("HOME", PathTo("home"));
    fConfig = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", PathTo("config"));
    fs::create_directories(PathTo("home"));
    fs::create_directories(PathTo("docs"));
    WriteFileBytes(PathTo("docs/a.txt"), "a");
    WriteFileBytes(PathTo("docs/b.txt"), "b");
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, while the scratch folder still exists.
    fConfig.reset();
    fHome.reset();
    ScratchFolderTest::TearDown();
  }

  std::unique_ptr<ScopedEnv> fHome;
  std::unique_ptr<ScopedEnv> fConfig;
};

}  // namespace

TEST_F(MacFileDialogTest, PanelsStartInTheStartFolderWhenItExistsElseAtHome) {
  // Nothing hands this object to the dialogs: while it exists they use it, and it records each
  // request even when no answer was queued.
  ScriptedFilePanels panels;
  LFile file;
  LStr255 name;
  LFile docs(PathTo("docs"));
  LFile missing(PathTo("not-there"));
  LFile aFile(PathTo("docs/a.txt"));
  LFile none;
  MacFileDialog::GetFileToOpen(file, name, docs);
  MacFileDialog::GetFileToOpen(file, name, missing);
  MacFileDialog::ChooseFolder(file, aFile);  // a file is no start folder
  MacFileDialog::GetFileToSave(file, name, LStr255(), nullptr, none);
  // An assertion that stops the test, because the lines below index the recorded panels.
  ASSERT_EQ(panels.fPanels.size(), 4u);
  EXPECT_EQ(panels.fPanels[0].request.startFolder, PathTo("docs"));
  EXPECT_EQ(panels.fPanels[1].request.startFolder, PathTo("home"));
  EXPECT_EQ(panels.fPanels[2].request.startFolder, PathTo("home"));
  EXPECT_EQ(panels.fPanels[3].request.startFolder, PathTo("home"));
  EXPECT_EQ(panels.fPanels[0].request.kind, TFilePanelServices::kOpenFilePanel);
  EXPECT_EQ(panels.fPanels[2].request.kind, TFilePanelServices::kChooseFolderPanel);
  EXPECT_EQ(panels.fPanels[3].request.kind, TFilePanelServices::kSaveFilePanel);
}

TEST_F(MacFileDialogTest, OnlyOneChosenItemOfTheRightKindIsTaken) {
  struct Case {
    const char* what;
    TFilePanelServices::PanelAnswer answer;
    bool chosen;
    OSStatus status;
  };
  // A confirmed answer counts only if it is exactly one absolute path to an existing file. Other
  // confirmed answers give paramErr, a cancel gives userCanceledErr, and a failure of the panel
  // keeps its own status.
  const Case kCases[] = {
      {"one file", {noErr, true, {PathTo("docs/a.txt")}}, true, noErr},
      {"cancelled", {noErr, false, {}}, false, userCanceledErr},
      {"confirmed with nothing selected", {noErr, true, {}}, false, paramErr},
      {"two files", {noErr, true, {PathTo("docs/a.txt"), PathTo("docs/b.txt")}}, false, paramErr},
      {"a folder", {noErr, true, {PathTo("docs")}}, false, paramErr},
      {"a missing file", {noErr, true, {PathTo("docs/gone.txt")}}, false, paramErr},
      {"a relative path", {noErr, true, {"docs/a.txt"}}, false, paramErr},
      {"the panel failed", {ioErr, false, {}}, false, ioErr},
  };
  for (const Case& c : kCases) {
    // New panels for each case, so no queued answer can carry over to the next.
    ScriptedFilePanels panels;
    if (c.answer.status != noErr) {
      panels.QueueFailure(c.answer.status);
    } else if (c.answer.confirmed) {
      panels.QueueChoices(c.answer.chosen);
    } else {
      panels.QueueCancel();
    }
    LFile file(PathTo("before.txt"));
    LStr255 name("before");
    LFile start;
    // No case expects 1, so a call that forgot to set the status would be noticed.
    OSStatus status = 1;
    EXPECT_EQ(MacFileDialog::GetFileToOpen(file, name, start, nullptr, &status), c.chosen) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    if (c.chosen) {
      EXPECT_EQ(PathOf(file), PathTo("docs/a.txt"));
      EXPECT_TRUE(name == "a.txt");
    } else {
      // File and name change together or not at all, so a caller can ignore a refused answer and
      // go on with what it had.
      EXPECT_EQ(PathOf(file), PathTo("before.txt")) << c.what << ": the file object is unchanged";
      EXPECT_TRUE(name == "before") << c.what;
    }
  }
}

// No scripted panels exist here, so each call must return false with kNoPanelErr. The status is
// put back to noErr between calls so that an old error cannot pass for a new one.
TEST_F(MacFileDialogTest, WithoutPanelsEveryPanelIsCancelledWithAnError) {
  LFile file(PathTo("before.txt"));
  LStr255 name;
  LFile start;
  OSStatus status = noErr;
  EXPECT_FALSE(MacFileDialog::GetFileToOpen(file, name, start, nullptr, &status));
  EXPECT_EQ(status, TFilePanelServices::kNoPanelErr);
  status = noErr;
  EXPECT_FALSE(MacFileDialog::ChooseFolder(file, start, nullptr, &status));
  EXPECT_EQ(status, TFilePanelServices::kNoPanelErr);
  status = noErr;
  EXPECT_FALSE(MacFileDialog::GetFileToSave(file, name, LStr255("x"), nullptr, start, nullptr, &status));
  EXPECT_EQ(status, TFilePanelServices::kNoPanelErr);
  status = noErr;
  EXPECT_FALSE(MacFileDialog::GetMediaFileToOpen(file, name, start, 0, 1, 0, &status));
  EXPECT_EQ(status, TFilePanelServices::kNoPanelErr);
  EXPECT_EQ(PathOf(file), PathTo("before.txt"));
}

TEST_F(MacFileDialogTest, FolderAndSavePanelsTakeTheirOwnKind) {
  ScriptedFilePanels panels;
  LFile start;
  LFile folder;
  // Answers are queued before the call that uses them, one for each panel shown.
  panels.QueueChoice(PathTo("docs/a.txt"));
  EXPECT_FALSE(MacFileDialog::ChooseFolder(folder, start)) << "a file is no folder";
  panels.QueueChoice(PathTo("docs"));
  EXPECT_TRUE(MacFileDialog::ChooseFolder(folder, start));
  EXPECT_EQ(PathOf(folder), PathTo("docs"));

  LFile file;
  LStr255 name;
  long type = 'TEXT';
  // A save target need not exist, but its folder must: this path in docs is accepted, while the
  // one in the missing folder at the end is refused.
  panels.QueueChoice(PathTo("docs/new name.txt"));
  EXPECT_TRUE(MacFileDialog::GetFileToSave(file, name, LStr255("proposed"), &type, start));
  EXPECT_EQ(PathOf(file), PathTo("docs/new name.txt"));
  EXPECT_TRUE(name == "new name.txt");
  EXPECT_FALSE(fs::exists(PathTo("docs/new name.txt"))) << "nothing is created";
  EXPECT_EQ(type, long('TEXT')) << "the type is left as the caller set it";
  EXPECT_EQ(panels.fPanels.back().request.defaultName, "proposed");
  panels.QueueChoice(PathTo("nowhere/x.txt"));
  EXPECT_FALSE(MacFileDialog::GetFileToSave(file, name, LStr255(), nullptr, start)) << "the folder must exist";
}

TEST_F(MacFileDialogTest, NamesAndInstructionsCrossTheBoundaryAsUTF8) {
  ScriptedFilePanels panels;
  // On disk the last letter is the two UTF-8 bytes C3 A9, while LStr255 holds it as the single Mac
  // Roman byte 8E. Instructions are converted on the way out and the chosen name on the way back.
  WriteFileBytes(PathTo("docs/caf\xC3\xA9.txt"), "x");
  panels.QueueChoice(PathTo("docs/caf\xC3\xA9.txt"));
  LFile file;
  LStr255 name;
  LFile start;
  const LStr255 instructions("Choose a caf\x8E");  // Mac Roman e acute
  ASSERT_TRUE(MacFileDialog::GetFileToOpen(file, name, start, &instructions));
  EXPECT_EQ(panels.fPanels.back().request.message, "Choose a caf\xC3\xA9");
  EXPECT_TRUE(name == "caf\x8E.txt");
}

TEST_F(MacFileDialogTest, MediaPanelsStartInTheFolderOfTheKindsAsked) {
  for (const char* folder : {"home/Videos", "home/Pictures", "home/Music"}) fs::create_directories(PathTo(folder));
  struct Case {
    bool movies, images, sounds;
    const char* start;
  };
  // Movies alone start in Videos, images alone in Pictures, and images with sounds in Music. The
  // other combinations here, sounds alone included, start at home.
  const Case kCases[] = {
      {true, false, false, "home/Videos"},   {false, true, false, "home/Pictures"},
      {false, true, true, "home/Music"},     {false, false, true, "home"},
      {true, true, false, "home"},           {true, true, true, "home"},
  };
  for (const Case& c : kCases) {
    ScriptedFilePanels panels;
    LFile file;
    LStr255 name;
    // A start folder that does not exist forces the choice by kind; an existing one would win, as
    // shown further down.
    LFile missing(PathTo("not-there"));
    MacFileDialog::GetMediaFileToOpen(file, name, missing, c.movies, c.images, c.sounds);
    ASSERT_EQ(panels.fPanels.size(), 1u);
    EXPECT_EQ(panels.fPanels[0].request.startFolder, PathTo(c.start))
        << c.movies << c.images << c.sounds;
    EXPECT_EQ(panels.fPanels[0].request.kind, TFilePanelServices::kOpenMediaPanel);
  }

  ScriptedFilePanels panels;
  LFile file;
  LStr255 name;
  LFile docs(PathTo("docs"));
  // Images with sounds would give the music folder, so getting docs shows that the caller's folder
  // comes first.
  MacFileDialog::GetMediaFileToOpen(file, name, docs, 0, 1, 1);
  EXPECT_EQ(panels.fPanels.back().request.startFolder, PathTo("docs")) << "an existing start folder wins";
  // This works because the folder is empty; the same kinds then have to fall back to home.
  fs::remove(PathTo("home/Music"));
  LFile none;
  MacFileDialog::GetMediaFileToOpen(file, name, none, 0, 1, 1);
  EXPECT_EQ(panels.fPanels.back().request.startFolder, PathTo("home")) << "a missing music folder gives home";
}

TEST_F(MacFileDialogTest, MediaPanelsTakeOnlyTheKindsAsked) {
  // The content is a single letter, so the kind can only be judged by the ending of the name.
  WriteFileBytes(PathTo("docs/sky.PNG"), "x");
  WriteFileBytes(PathTo("docs/clip.mov"), "x");
  ScriptedFilePanels panels;
  LFile file;
  LStr255 name;
  LFile start;
  OSStatus status = noErr;
  // A text file is refused even with all three kinds asked: asking for everything is still limited
  // to media.
  panels.QueueChoice(PathTo("docs/a.txt"));
  EXPECT_FALSE(MacFileDialog::GetMediaFileToOpen(file, name, start, 1, 1, 1, &status));
  EXPECT_EQ(status, paramErr);
  panels.QueueChoice(PathTo("docs/clip.mov"));
  EXPECT_FALSE(MacFileDialog::GetMediaFileToOpen(file, name, start, 0, 1, 0)) << "a movie where images are asked";
  panels.QueueChoice(PathTo("docs/sky.PNG"));
  EXPECT_TRUE(MacFileDialog::GetMediaFileToOpen(file, name, start, 0, 1, 0)) << "endings compare without case";
  EXPECT_EQ(PathOf(file), PathTo("docs/sky.PNG"));

  // Refers into the record of the latest panel, so it is checked before another panel is shown.
  const std::vector<std::string>& offered = panels.fPanels.back().request.extensions;
  EXPECT_NE(std::find(offered.begin(), offered.end(), ".png"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), ".mov"), offered.end());

  panels.QueueChoice(PathTo("docs/a.txt"));
  // With no kind set the call becomes an ordinary open panel, which is why the text file refused
  // above is accepted now.
  EXPECT_TRUE(MacFileDialog::GetMediaFileToOpen(file, name, start, 0, 0, 0)) << "no kind asked: any file";
  EXPECT_EQ(panels.fPanels.back().request.kind, TFilePanelServices::kOpenFilePanel);
}

TEST_F(MacFileDialogTest, QuestionsReturnTheStatusAndDeliverTheAnswer) {
  // Starting from None shows that Cancel was really delivered and not simply left in the variable.
  NavUserAction answer = kNavUserActionNone;
  EXPECT_EQ(MacFileDialog::AskSaveChanges(LStr255("Doc"), LStr255("App"), false, answer),
            TFilePanelServices::kNoPanelErr);
  EXPECT_EQ(answer, kNavUserActionCancel) << "without panels nothing is saved or lost unasked";
  answer = kNavUserActionNone;
  EXPECT_EQ(MacFileDialog::AskConfirmRevert(LStr255("Doc"), answer), TFilePanelServices::kNoPanelErr);
  EXPECT_EQ(answer, kNavUserActionCancel);

  // Created only now, because the questions above need to run without panels.
  ScriptedFilePanels panels;
  struct Case {
    OSStatus status;
    NavUserAction given;
    NavUserAction delivered;
  };
  // Save, don't save and cancel pass through. An action that does not fit the question becomes
  // Cancel while the status stays noErr. With an error the given action is ignored, so a failed
  // panel cannot lead to saving.
  const Case kSaveCases[] = {
      {noErr, kNavUserActionSaveChanges, kNavUserActionSaveChanges},
      {noErr, kNavUserActionDontSaveChanges, kNavUserActionDontSaveChanges},
      {noErr, kNavUserActionCancel, kNavUserActionCancel},
      {noErr, kNavUserActionOpen, kNavUserActionCancel},  // not an answer to this question
      {ioErr, kNavUserActionSaveChanges, kNavUserActionCancel},
  };
  for (const Case& c : kSaveCases) {
    panels.QueueQuestionAnswer(c.status, c.given);
    EXPECT_EQ(MacFileDialog::AskSaveChanges(LStr255("Caf\x8E"), LStr255("Corvantis"), true, answer), c.status);
    EXPECT_EQ(answer, c.delivered) << c.given;
  }
  // Checked before the revert questions below, which would become the last ones recorded.
  EXPECT_EQ(panels.fQuestions.back().documentName, "Caf\xC3\xA9");
  EXPECT_EQ(panels.fQuestions.back().applicationName, "Corvantis");
  EXPECT_TRUE(panels.fQuestions.back().quitting);

  // Here only discard and cancel are answers. Save changes, valid for the other question, is
  // delivered as Cancel, so nothing is reverted by mistake.
  const Case kRevertCases[] = {
      {noErr, kNavUserActionDiscardChanges, kNavUserActionDiscardChanges},
      {noErr, kNavUserActionCancel, kNavUserActionCancel},
      {noErr, kNavUserActionSaveChanges, kNavUserActionCancel},
  };
  for (const Case& c : kRevertCases) {
    panels.QueueQuestionAnswer(c.status, c.given);
    EXPECT_EQ(MacFileDialog::AskConfirmRevert(LStr255("Doc"), answer), c.status);
    EXPECT_EQ(answer, c.delivered) << c.given;
  }
}
