// The file dialog object: its default folder, instructions and type, periodicals suspended
// under its modal panels, and the save sheet's conversation with its completion object.

#include "foundation/files/TFileDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/TNavCompletionObject.h"
#include "foundation/files/UNavServices.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

using testsupport::PathOf;

using testsupport::ScopedEnv;
using testsupport::WriteFileBytes;

// Gives each test a home folder of its own and a docs folder with one text file, so that the
// panels' starting folder can be predicted.
class TFileDialogTest : public files_test::ScratchFolderTest {
 protected:
  void SetUp() override {
    // The base goes first, because PathTo needs the scratch folder it sets up.
    ScratchFolderTest::SetUp();
    fHome = std::make_unique<ScopedEnv>("HOME", PathTo("home"));
    fs::create_directories(PathTo("home"));
    fs::create_directories(PathTo("docs"));
    WriteFileBytes(PathTo("docs/a.txt"), "a");
  }
  void TearDown() override {
    // Ends the override of HOME before the base takes down the folder it points to.
    fHome.reset();
    ScratchFolderTest::TearDown();
  }

  // Held by pointer because its value needs PathTo, which is not ready when the fixture is
  // constructed, and so that TearDown can end it early.
  std::unique_ptr<ScopedEnv> fHome;
};

// A completion that records what it hears and, like the program's completions, releases
// itself when the dialog has ended. On a save it makes the chosen file through
// navigation services and finishes the save.
class RecordingCompletion : public TNavCompletionObject {
 public:
  // Both the list and the string belong to the test and have to outlive the dialog, because the
  // object writes to them until its last command. Without a path to fill, a save is recorded but
  // no file is made.
  explicit RecordingCompletion(std::vector<SInt32>& heard, std::string* savedPath = nullptr)
      : TNavCompletionObject(nullptr), fHeard(heard), fSavedPath(savedPath) {}

  Boolean ObeyCommand(SInt32 command, void*) override {
    fHeard.push_back(command);
    if (command == kNavUserActionSaveAs && fSavedPath != nullptr) {
      NavReplyRecord reply;
      LFile file;
      FSRef ref;
      // The reply and the reference filled in here are handed on to CompleteSave, so that call is
      // made only when this one succeeded.
      if (UNavServices::BeginSave(GetNavDialog(), &reply, &file, ref) == noErr) {
        file.GetFileSystemPath(*fSavedPath);
        UNavServices::CompleteSave(&reply, &ref, true);
      }
    }
    // Has to stay the last use of the object, as nothing after it may touch a member. It also
    // means the completion must be created with new and never deleted by the test.
    if (command == kDialogEnded) delete this;
    return true;
  }

 private:
  std::vector<SInt32>& fHeard;
  std::string* fSavedPath;
};

// Supplies an address to compare and nothing more: there is no window behind it, so it must not be
// dereferenced. The static variable makes each call return the same pointer.
LWindow* SomeWindow() {
  static char window;
  return reinterpret_cast<LWindow*>(&window);
}

}  // namespace

// ---- the dialog object

TEST_F(TFileDialogTest, ADefaultFolderIsRecordedOnlyWhenItExists) {
  TFileDialog dialog;
  EXPECT_FALSE(dialog.UsesDefaultDirectory());
  EXPECT_TRUE(dialog.GetDefaultDirectory().IsPathEmpty());
  EXPECT_EQ(dialog.GetDialogInstructions().Length(), 0);
  EXPECT_FALSE(dialog.HasTypeFilter());

  // Set before both folder calls, so the test can show that a refused folder leaves the type alone
  // and an accepted one clears it. Callers therefore set the folder first and the type after it.
  dialog.SetTypeToFilter('TEXT');
  LFile missing(PathTo("not-there"));
  EXPECT_FALSE(dialog.SetDefaultDirectory(missing));
  EXPECT_FALSE(dialog.UsesDefaultDirectory());
  EXPECT_TRUE(dialog.GetDefaultDirectory().IsPathEmpty()) << "a missing folder records nothing";
  EXPECT_TRUE(dialog.HasTypeFilter());

  LFile docs(PathTo("docs"));
  EXPECT_TRUE(dialog.SetDefaultDirectory(docs));
  EXPECT_TRUE(dialog.UsesDefaultDirectory());
  EXPECT_EQ(PathOf(dialog.GetDefaultDirectory()), PathTo("docs"));
  EXPECT_FALSE(dialog.HasTypeFilter()) << "a new folder clears the type";
}

// Recording a type and having a filter function are separate matters: 'MooV' is recorded like the
// others but brings no function.
TEST_F(TFileDialogTest, TheProgramsOwnTypesRecordAFilter) {
  WriteFileBytes(PathTo("docs/model.3DS"), "x");
  struct Case {
    OSType type;
    bool hasFilter;
    const char* accepted;  // a file its filter lists, under docs
  };
  const Case kCases[] = {{'xDOC', true, nullptr}, {'x3DS', true, "model.3DS"}, {'TEXT', true, "a.txt"},
                         {'MooV', false, nullptr}};
  for (const Case& c : kCases) {
    TFileDialog dialog;
    dialog.SetTypeToFilter(c.type);
    EXPECT_TRUE(dialog.HasTypeFilter());
    EXPECT_EQ(dialog.GetTypeFilter(), c.type);
    EXPECT_EQ(dialog.GetFileFilter() != nullptr, c.hasFilter);
    // Without a function there is nothing to call below.
    if (dialog.GetFileFilter() == nullptr) continue;
    EXPECT_TRUE(dialog.GetFileFilter()(LFile(PathTo("docs")))) << "folders are listed to walk into";
    if (c.accepted != nullptr) {
      EXPECT_TRUE(dialog.GetFileFilter()(LFile(PathTo(std::string("docs/") + c.accepted))));
    }
    WriteFileBytes(PathTo("docs/other.bin"), "x");
    EXPECT_FALSE(dialog.GetFileFilter()(LFile(PathTo("docs/other.bin"))));
  }
}

// With no answer queued the panels still record what they were asked, which is all that is checked
// here. Before a default folder is set they start in the home folder.
TEST_F(TFileDialogTest, PanelsStartInTheDefaultFolderWithTheInstructions) {
  ScriptedFilePanels panels;
  TFileDialog dialog;
  LFile file;
  LStr255 name;
  dialog.GetFileToOpen(file, name);
  EXPECT_EQ(panels.fPanels.back().request.startFolder, PathTo("home"));
  EXPECT_EQ(panels.fPanels.back().request.message, "");

  LFile docs(PathTo("docs"));
  dialog.SetDefaultDirectory(docs);
  dialog.SetDialogInstructions(LStr255("Pick the textures folder"));
  dialog.ChooseFolder(file);
  EXPECT_EQ(panels.fPanels.back().request.startFolder, PathTo("docs"));
  EXPECT_EQ(panels.fPanels.back().request.message, "Pick the textures folder");
  // Instructions stay with the dialog from one panel to the next until they are replaced.
  dialog.SetDialogInstructions(LStr255());
  dialog.ChooseFolder(file);
  EXPECT_EQ(panels.fPanels.back().request.message, "");
}

TEST_F(TFileDialogTest, ModalPanelsSuspendThePeriodicalsButTheMediaPanelDoesNot) {
  ScriptedFilePanels panels;
  TFileDialog dialog;
  LFile file;
  LStr255 name;
  // The count is compared with this starting value and not with 0, so the test does not depend on
  // what else may have suspended the periodicals.
  const SInt32 outside = LTimerTask::GetSuspendCount();
  dialog.GetFileToOpen(file, name);
  dialog.GetFileToSave(file, name, LStr255("x"), nullptr);
  dialog.ChooseFolder(file);
  dialog.GetMediaFileToOpen(file, 0, 1, 0, name);
  ASSERT_EQ(panels.fPanels.size(), 4u);
  EXPECT_GT(panels.fPanels[0].suspendCount, outside);
  EXPECT_GT(panels.fPanels[1].suspendCount, outside);
  EXPECT_GT(panels.fPanels[2].suspendCount, outside);
  EXPECT_EQ(panels.fPanels[3].suspendCount, outside) << "the media panel leaves them running";
  // Every suspension has to be matched by a resume once the panels are done; otherwise the
  // periodicals would stay stopped.
  EXPECT_EQ(LTimerTask::GetSuspendCount(), outside);
}

TEST_F(TFileDialogTest, OutcomesAndTheirStatus) {
  ScriptedFilePanels panels;
  TFileDialog dialog;
  LFile file;
  LStr255 name;
  // A value the call does not produce, so that its write of 0 shows.
  long type = 99;
  panels.QueueChoice(PathTo("docs/out.txt"));
  EXPECT_TRUE(dialog.GetFileToSave(file, name, LStr255("out.txt"), &type));
  EXPECT_EQ(type, 0) << "the type out is set to 0";
  EXPECT_EQ(dialog.GetLastError(), noErr);
  EXPECT_EQ(PathOf(file), PathTo("docs/out.txt"));

  panels.QueueCancel();
  EXPECT_FALSE(dialog.GetFileToOpen(file, name));
  EXPECT_EQ(dialog.GetLastError(), userCanceledErr);
  // A cancelled open panel leaves the file from the earlier save in place, so a caller has to look
  // at the result and not at the file.
  EXPECT_EQ(PathOf(file), PathTo("docs/out.txt"));

  panels.QueueCancel();
  EXPECT_FALSE(dialog.GetMediaFileToOpen(file, 1, 0, 0, name));
  EXPECT_TRUE(file.IsPathEmpty()) << "the media panel clears the file first";
}

// No ScriptedFilePanels object exists here, so there is no panel to show. The error differs from
// userCanceledErr, which lets a caller tell the two apart.
TEST_F(TFileDialogTest, WithoutPanelsTheDialogFailsWithAnError) {
  TFileDialog dialog;
  LFile file;
  LStr255 name;
  EXPECT_FALSE(dialog.GetFileToOpen(file, name));
  EXPECT_EQ(dialog.GetLastError(), TFilePanelServices::kNoPanelErr);
}

// ---- the save sheet

TEST_F(TFileDialogTest, ASheetHearsTheUserActionThenTheEndOnceAndReleasesItsRecord) {
  ScriptedFilePanels panels;
  std::vector<SInt32> heard;
  std::string saved;
  // Not deleted here: the object releases itself at kDialogEnded, so the pointer must not be used
  // once the sheet has been answered.
  auto* completion = new RecordingCompletion(heard, &saved);
  const SInt32 outside = LTimerTask::GetSuspendCount();
  LStr255 label("Export");
  // For a sheet, noErr means only that it is on screen; the user's answer reaches the completion
  // later.
  EXPECT_EQ(TFileDialog::ShowSaveDialog(completion, SomeWindow(), LStr255("Sky.txt"), &label, nullptr), noErr);

  // Shown and waiting: the completion holds the dialog and handles the window's sheet.
  ASSERT_EQ(panels.HeldSheets(), 1u);
  // Kept in a variable because the check at the end answers the same dialog again after it is
  // over.
  NavDialogRef dialog = panels.HeldSheet();
  EXPECT_EQ(completion->GetDialogRef(), dialog);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(TFileDialog::CountRunningSaveDialogs(), 1u);
  ASSERT_EQ(panels.fSheetHandlers.size(), 1u);
  EXPECT_EQ(panels.fSheetHandlers[0].first, SomeWindow());
  EXPECT_EQ(panels.fSheetHandlers[0].second, completion);
  EXPECT_GT(panels.fSaveDialogs[0].suspendCount, outside) << "periodicals suspended while it is shown";
  EXPECT_EQ(LTimerTask::GetSuspendCount(), outside) << "and running again once the call returns";

  const NavDialogCreationOptions& options = panels.fSaveDialogs[0].options;
  LStr255 product;
  TProduct::GetProduct(true)->GetProductName(product);
  // The client name is compared with the product's own name, so the test holds whatever the
  // product is called.
  EXPECT_EQ(options.clientName, ToStdString(product));
  EXPECT_EQ(options.saveFileName, "Sky.txt");
  EXPECT_EQ(options.actionButtonLabel, "Export");
  EXPECT_EQ(options.message, "");
  EXPECT_EQ(options.modality, kNavWindowModal);
  EXPECT_EQ(options.parentWindow, SomeWindow());

  // The answer runs the whole conversation before it returns: the completion hears the save, makes
  // the file, hears the end and deletes itself.
  EXPECT_EQ(panels.AnswerSheet(kNavUserActionSaveAs, PathTo("docs/Sky.txt")), noErr);
  EXPECT_EQ(heard, (std::vector<SInt32>{kNavUserActionSaveAs, TCompletionObject::kDialogEnded}));
  EXPECT_EQ(saved, PathTo("docs/Sky.txt"));
  EXPECT_TRUE(fs::exists(PathTo("docs/Sky.txt")));
  EXPECT_EQ(TFileDialog::CountRunningSaveDialogs(), 0u) << "the callback record is released";

  EXPECT_EQ(ScriptedFilePanels::AnswerAgain(dialog), kNavInvalidDialogErr) << "a dialog ends once";
  // The second answer must not reach the completion, which no longer exists by then.
  EXPECT_EQ(heard.size(), 2u);
}

// Without a parent window the dialog is application modal, so the answer is queued beforehand and
// the full conversation is over when the call returns. Both outcomes end with kDialogEnded, which
// is what releases the completion.
TEST_F(TFileDialogTest, AnApplicationModalDialogEndsBeforeShowSaveDialogReturns) {
  struct Case {
    bool confirm;
    std::vector<SInt32> heard;
  };
  const Case kCases[] = {{true, {kNavUserActionSaveAs, TCompletionObject::kDialogEnded}},
                         {false, {kNavUserActionCancel, TCompletionObject::kDialogEnded}}};
  for (const Case& c : kCases) {
    // Removes the file saved by the confirmed case, so that the last check of the cancelled case
    // speaks for that case alone.
    fs::remove(PathTo("docs/modal.txt"));
    ScriptedFilePanels panels;
    if (c.confirm) {
      panels.QueueChoice(PathTo("docs/modal.txt"));
    } else {
      panels.QueueCancel();
    }
    std::vector<SInt32> heard;
    std::string saved;
    LStr255 message("Where shall it go?");
    EXPECT_EQ(TFileDialog::ShowSaveDialog(new RecordingCompletion(heard, &saved), nullptr, LStr255("modal.txt"),
                                          nullptr, &message),
              noErr);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(TFileDialog::CountRunningSaveDialogs(), 0u);
    EXPECT_TRUE(panels.fSheetHandlers.empty()) << "no window, no sheet handler";
    ASSERT_EQ(panels.fPanels.size(), 1u);
    EXPECT_EQ(panels.fPanels[0].request.kind, TFilePanelServices::kSaveFilePanel);
    EXPECT_EQ(panels.fPanels[0].request.defaultName, "modal.txt");
    EXPECT_EQ(panels.fPanels[0].request.message, "Where shall it go?");
    EXPECT_EQ(panels.fSaveDialogs[0].options.modality, kNavApplicationModal);
    EXPECT_EQ(fs::exists(PathTo("docs/modal.txt")), c.confirm);
  }
}

TEST_F(TFileDialogTest, ADialogThatCannotBeShownEndsAsCancelled) {
  std::vector<SInt32> heard;
  // No panels installed.
  EXPECT_EQ(TFileDialog::ShowSaveDialog(new RecordingCompletion(heard), SomeWindow(), LStr255("a"), nullptr, nullptr),
            TFilePanelServices::kNoPanelErr);
  EXPECT_EQ(heard, (std::vector<SInt32>{kNavUserActionCancel, TCompletionObject::kDialogEnded}));
  EXPECT_EQ(TFileDialog::CountRunningSaveDialogs(), 0u);

  // Panels that refuse the sheet: the window's sheet handler is taken back.
  ScriptedFilePanels panels;
  panels.fSaveDialogStatus = memFullErr;
  // The list still holds the two commands from the first part.
  heard.clear();
  auto* completion = new RecordingCompletion(heard);
  EXPECT_EQ(TFileDialog::ShowSaveDialog(completion, SomeWindow(), LStr255("a"), nullptr, nullptr), memFullErr);
  EXPECT_EQ(heard, (std::vector<SInt32>{kNavUserActionCancel, TCompletionObject::kDialogEnded}));
  // Two entries: the handler set for the window before showing, and the null that takes it away
  // after the refusal. Without the second the window would keep a pointer to a deleted completion.
  ASSERT_EQ(panels.fSheetHandlers.size(), 2u);
  EXPECT_EQ(panels.fSheetHandlers[1].second, nullptr);
  EXPECT_EQ(TFileDialog::CountRunningSaveDialogs(), 0u);
}

// The panels return without any answer having been given. ShowSaveDialog still returns noErr, and
// the dialog is ended as a cancel, since the completion and the callback record would otherwise
// never be released.
TEST_F(TFileDialogTest, AModalDialogLeftUnansweredEndsAsCancelled) {
  ScriptedFilePanels panels;
  panels.fLeaveModalUnanswered = true;
  std::vector<SInt32> heard;
  EXPECT_EQ(TFileDialog::ShowSaveDialog(new RecordingCompletion(heard), nullptr, LStr255("a"), nullptr, nullptr), noErr);
  EXPECT_EQ(heard, (std::vector<SInt32>{kNavUserActionCancel, TCompletionObject::kDialogEnded}));
  EXPECT_EQ(TFileDialog::CountRunningSaveDialogs(), 0u);
}
