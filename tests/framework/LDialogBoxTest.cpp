// Dialog boxes run by a dialog handler: Return and Escape answer through the default and
// cancel buttons, a disabled default button answers nothing, and a control's own message
// comes back from DoDialog; the undoer and the documents' command status.

#include "framework/StDialogHandler.h"

#include <gtest/gtest.h>

#include "FrameworkTestFixture.h"
#include "framework/LCheckBox.h"
#include "framework/LDialogBox.h"
#include "framework/LDocument.h"
#include "framework/LEditText.h"
#include "framework/LPushButton.h"
#include "framework/LSingleDoc.h"
#include "framework/LUndoer.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"

namespace {

// The two numbers after the window line name the default and cancel buttons, which carry the same
// numbers as pane IDs and messages. The edit field has no message of its own, and the closing
// links line names only the check box.
constexpr const char* kAsk = R"(
object 'dlog'
  pane id='Ask ' size=300,120 at=100,100
  view
  window attributes=modal title="Question"
  int32 900 901
  begin
    object 'push'
      pane id=900 size=80,20 at=210,90
      control message=900
      text "OK"
    object 'push'
      pane id=901 size=80,20 at=120,90
      control message=901
      text "Cancel"
    object 'cbox'
      pane id='Chek' size=150,18 at=10,40
      control message='Chek'
      text "Remember"
    object 'etxt'
      pane id='Fiel' size=150,20 at=10,10
      text "x"
  end
links 'Chek'
)";

// Only the character is put into the message; the bits above it stay zero, so a key is told by its
// character and modifiers alone.
EventRecord KeyOf(UInt8 c, UInt16 modifiers = 0) {
  EventRecord e;
  e.what = keyDown;
  e.message = c;
  e.modifiers = modifiers;
  return e;
}

class Dialogs : public frameworktest::ResourcesFixture {
 protected:
  // The base fixture is set up first, then the layout is stored as 4000, the number the tests hand
  // to StDialogHandler. A handler made before this would find no such layout.
  void SetUp() override {
    ResourcesFixture::SetUp();
    WriteResource("layouts", 4000, kAsk);
  }
};

}  // namespace

TEST_F(Dialogs, ReturnAndEscapeAnswerThroughTheDefaultAndCancelButtons) {
  LCommander top(static_cast<LCommander*>(nullptr));
  StDialogHandler handler(4000, &top);
  auto* dialog = dynamic_cast<LDialogBox*>(handler.GetDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsModal());
  EXPECT_TRUE(dynamic_cast<LPushButton*>(dialog->FindPaneByID(900))->IsDefaultButton());
  // The controls were put into an OpenGL view that fills the dialog.
  EXPECT_NE(dynamic_cast<TOpenGLView*>(dialog->FindPaneByID(900)->GetSuperView()), nullptr);

  struct Case {
    UInt8 key;
    UInt16 modifiers;
    MessageT answer;
  };
  // 13 and 3 both answer OK; 27 and a full stop with the command key both answer Cancel. The plain
  // 'a' is text for the edit field, so nothing reaches a button.
  const Case cases[] = {{13, 0, msg_OK}, {3, 0, msg_OK}, {27, 0, msg_Cancel}, {'.', cmdKey, msg_Cancel}, {'a', 0, msg_Nothing}};
  // One dialog serves all five cases, so an answer must be used up by the DoDialog that returns
  // it. The last case would otherwise still see the Cancel of the case before.
  for (const Case& c : cases) {
    // The edit field is the target: the dialog's keys pass through it.
    LCommander::SwitchTarget(dynamic_cast<LEditText*>(dialog->FindPaneByID('Fiel')));
    LCommander::GetTarget()->ProcessKeyPress(KeyOf(c.key, c.modifiers));
    EXPECT_EQ(handler.DoDialog(0.0), c.answer) << int(c.key);
  }
  // The edit field is still the target from the last case, so this Return travels up to the dialog
  // as the first one did. Only the state of button 900 differs.
  dialog->FindPaneByID(900)->Disable();
  LCommander::GetTarget()->ProcessKeyPress(KeyOf(13));
  EXPECT_EQ(handler.DoDialog(0.0), msg_Nothing);
}

TEST_F(Dialogs, ADialogInFrontTakesTheKeysBeforeAnythingIsClicked) {
  // Its layout does not call it targetable: Return still answers OK, as nothing was clicked.
  LCommander top(static_cast<LCommander*>(nullptr));
  // The target is put on top beforehand, so that the check after the handler is made shows that
  // making the dialog moved it.
  LCommander::SwitchTarget(&top);
  StDialogHandler handler(4000, &top);
  ASSERT_NE(LCommander::GetTarget(), &top);
  EXPECT_TRUE(handler.GetDialog()->IsOnDuty());
  LCommander::GetTarget()->ProcessKeyPress(KeyOf(13));
  EXPECT_EQ(handler.DoDialog(0.0), msg_OK);
}

TEST_F(Dialogs, AControlLinkedToTheHandlerAnswersItsOwnMessage) {
  StDialogHandler handler(4000, nullptr);
  auto* check = dynamic_cast<LCheckBox*>(handler.GetDialog()->FindPaneByID('Chek'));
  // The simulated click both turns the box on, giving the value 1, and broadcasts its message,
  // which the handler hears through the layout's link and hands out once.
  check->SimulateHotSpotClick(1);
  EXPECT_EQ(handler.DoDialog(0.0), MessageT('Chek'));
  EXPECT_EQ(check->GetValue(), 1);
  EXPECT_EQ(handler.DoDialog(0.0), msg_Nothing);  // answered once
}

TEST_F(Dialogs, TheHandlerTakesItsDialogAlongAndTheTargetGoesBackUp) {
  LCommander top(static_cast<LCommander*>(nullptr));
  LCommander::SwitchTarget(&top);
  // Windows are counted relative to this number, not from zero, so windows that already exist do
  // not matter.
  const std::size_t windows = LWindow::GetWindowList().size();
  {
    StDialogHandler handler(4000, &top);
    EXPECT_EQ(LWindow::GetWindowList().size(), windows + 1);
  }
  EXPECT_EQ(LWindow::GetWindowList().size(), windows);
  EXPECT_TRUE(top.IsOnDuty());
}

namespace {

// Counts instead of flipping a flag, so an action done or undone twice would show as 2 or -1. The
// int belongs to the test, and is touched only by RedoSelf and UndoSelf. The base class takes the
// redo text before the undo text.
class Toggle : public LAction {
 public:
  explicit Toggle(int* state) : LAction(LStr255("Redo Toggle"), LStr255("Undo Toggle")), fState(state) {}
  void RedoSelf() override { ++*fState; }
  void UndoSelf() override { --*fState; }
  int* fState;
};

// The name comes back as a Pascal string: its length is in byte 0 and the characters follow
// without a terminator. It starts with length 0, so a command that is given no name yields an
// empty string. The enabled state goes out through the reference.
std::string StatusName(LCommander& c, CommandT command, bool& enabled) {
  Boolean e = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  c.ProcessCommandStatus(command, e, usesMark, mark, name);
  enabled = e;
  return std::string(reinterpret_cast<char*>(name + 1), name[0]);
}

}  // namespace

TEST(Undoer, UndoAndRedoTheLastActionWithItsTexts) {
  LCommander host(static_cast<LCommander*>(nullptr));
  // The host has no undo code of its own here; the attachment answers cmd_Undo for it, both its
  // status and the command itself.
  host.AddAttachment(new LUndoer);
  bool enabled = true;
  StatusName(host, cmd_Undo, enabled);
  EXPECT_FALSE(enabled);  // nothing to undo

  int state = 0;
  host.PostAction(new Toggle(&state));
  EXPECT_EQ(state, 1);  // posted and done
  EXPECT_EQ(StatusName(host, cmd_Undo, enabled), "Undo Toggle");
  EXPECT_TRUE(enabled);
  // The same command undoes and then redoes: state goes from 1 to 0 here and back to 1 at the next
  // cmd_Undo, and the text changes with it.
  EXPECT_TRUE(host.ProcessCommand(cmd_Undo));
  EXPECT_EQ(state, 0);
  EXPECT_EQ(StatusName(host, cmd_Undo, enabled), "Redo Toggle");
  host.ProcessCommand(cmd_Undo);
  EXPECT_EQ(state, 1);

  int other = 0;
  // Posting does the new action at once, so other becomes 1 and the undo brings it to 0. That
  // state stays 1 shows that the first action is no longer reached.
  host.PostAction(new Toggle(&other));  // replaces the first
  host.ProcessCommand(cmd_Undo);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(state, 1);
}

TEST(Documents, StatusFollowsModificationAndFile) {
  LCommander top(static_cast<LCommander*>(nullptr));
  auto* document = new LSingleDoc(&top);
  struct Case {
    bool modified, specified, save, revert;
  };
  // Save is off only for an unmodified document that has a file; a new one can be saved even when
  // unmodified. Revert needs both a change and a file to go back to.
  const Case cases[] = {{false, false, true, false}, {true, false, true, false}, {false, true, false, false},
                        {true, true, true, true}};
  for (const Case& c : cases) {
    document->SetModified(c.modified);
    document->SetSpecified(c.specified);
    bool save = false, revert = false, close = false;
    StatusName(*document, cmd_Save, save);
    StatusName(*document, cmd_Revert, revert);
    StatusName(*document, cmd_Close, close);
    EXPECT_EQ(save, c.save);
    EXPECT_EQ(revert, c.revert);
    EXPECT_TRUE(close);
  }
  EXPECT_EQ(LDocument::GetDocumentList().size(), 1u);
  // The test does not delete the document itself: closing it is what empties the list. The pointer
  // is not used after this.
  document->ProcessCommand(cmd_Close);
  EXPECT_TRUE(LDocument::GetDocumentList().empty());
}

TEST_F(Dialogs, ClosingADocumentsWindowClosesTheDocument) {
  WriteResource("layouts", 4001, "object 'wind'\n pane size=100,100\n view\n window\n");
  LCommander top(static_cast<LCommander*>(nullptr));
  auto* document = new LSingleDoc(&top);
  // The document is the window's commander, and SetWindow then tells the document which window is
  // its own. The test makes both ties before it closes anything.
  LWindow* window = LWindow::CreateLWindow(4001, document);
  document->SetWindow(window);
  const std::size_t windows = LWindow::GetWindowList().size();
  // The command is given to the window, not the document. Afterwards only the two lists are looked
  // at, as both pointers may be stale by then.
  window->ProcessCommand(cmd_Close);
  EXPECT_TRUE(LDocument::GetDocumentList().empty());
  EXPECT_EQ(LWindow::GetWindowList().size(), windows - 1);
}
