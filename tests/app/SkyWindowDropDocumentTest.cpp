// Files dropped on the sky window of the running program, as the desktop drops them: an
// option file applies to the window in one undoable step; a document replaces the view,
// but a window with unsaved changes asks first, and Cancel keeps it; with Shift held a file
// is only a plain drag; a file of another kind is refused with its reason. A dragged
// selection is centred, and a drop area without a scene refuses to centre.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/TDocDropper.h"
#include "app/TDropReplaceCompletion.h"
#include "app/TSkyWindow.h"
#include "document/TSituationOptions.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "framework/LDragTask.h"
#include "projection/TProjector.h"
#include "tests/support/selection/NamedSelection.h"

namespace {

// LStr255 keeps its length apart from the text, so the string is built from pointer and count, not
// up to a terminator.
std::string AsText(const LStr255& text) { return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()); }

// The hooks below are free functions that cannot reach the fixture, so what they catch is kept
// here; SetUp empties both variables before every test that gets past the start.
std::vector<std::string> gAlertTexts;
TCompletionObject* gQuestion = nullptr;

// Keeps the first text of the alert and answers at once with the standard button, so no test waits
// for a user.
SInt32 RecordAlert(SInt16, SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  gAlertTexts.push_back(AsText(message));
  return UAskUser::kStandardButtonAnswer;
}

// Unlike RecordAlert this gives no answer: it holds the completion, so a test can look at the
// window while the question is open and then answer through ObeyCommand.
void KeepQuestion(SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, TCompletionObject* completion,
                  LWindow*) {
  gQuestion = completion;
}

class SkyWindowDrop : public ApplicationTest {
 protected:
  SkyWindowDrop() : ApplicationTest("sky-window-drop") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    // Returning here does not stop the test body from running, and it leaves both pointers null;
    // that is why every test repeats this check first.
    if (!StartedUp()) return;
    ASSERT_NE(StartAndTakeTopScene(), nullptr);
    fDocument = TCorvantisDoc::GetTopDocument();
    fWindow = dynamic_cast<TSkyWindow*>(fDocument->GetWindow());
    ASSERT_NE(fWindow, nullptr);
    ASSERT_NE(fWindow->GetDropper(), nullptr);
    gAlertTexts.clear();
    gQuestion = nullptr;
    // Installed after the start, so alerts raised while starting do not count in the tests that
    // expect an exact number.
    UAskUser::SetAskUserProc(&RecordAlert);
    UAskUser::SetAskUserSheetProcs(&KeepQuestion, nullptr);
  }

  void TearDown() override {
    // The hooks go before the base class tears down, so closing the application no longer calls
    // into this test.
    UAskUser::SetAskUserProc(nullptr);
    UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
    ApplicationTest::TearDown();
  }

  // The middle of the sky, global.
  Point SkyMiddle() const {
    Rect frame{};
    fDocument->GetScene()->CalcPortFrameRect(frame);
    // Vertical comes first in a Point. The sums are formed as int and narrowed after halving, so
    // two large edges cannot overflow SInt16.
    Point middle{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
    fDocument->GetScene()->PortToGlobalPoint(middle);
    return middle;
  }

  bool Drop(const std::string& path, UInt16 modifiers = 0) {
    return TDocDropper::DropFileFromDesktop(path, SkyMiddle(), modifiers, 0);
  }

  // Writes an option file with the white sky on while the window ends with it off, so a white sky
  // after the drop can only come from the file.
  std::string WhiteSkyOptions() {
    TSituationOptions& options = fDocument->GetSituation()->GetSituationOptions();
    const std::string path = fFolders->Root().PathTo("White" + AsText(gOptionsExtension));
    options.fWhiteSky = true;
    gOptions->Situation2Scrap(fDocument->GetSituation());
    gOptions->Scrap2File(LFile(path), UOptions::kBothGroups);
    options.fWhiteSky = false;
    // The options reach the file through the scrap, which still holds the white sky; copying the
    // situation again brings it back in line with the window.
    gOptions->Situation2Scrap(fDocument->GetSituation());
    return path;
  }

  double Field() const {
    double width = 0, height = 0;
    fDocument->GetScene()->GetProjector()->GetFieldOfView(width, height, false);
    return width;
  }

  void SetField(double width) {
    double w = 0, h = 0;
    fDocument->GetScene()->GetProjector()->GetFieldOfView(w, h, false);
    // The height is scaled by the same ratio to keep the view's proportions: going from 60 by 40
    // to a width of 30 gives a height of 20.
    fDocument->GetScene()->GetProjector()->SetFieldOfView(width, h * width / w, false);
  }

  // A document of this window's view with the field given, saved aside; the window keeps its
  // own file and state.
  std::string StoredView(double field) {
    const std::string path = fFolders->Root().PathTo("Stored" + AsText(gCorvantisExtension));
    const double kept = Field();
    SetField(field);
    TCorvantisDoc* other = fDocument;
    LFile file(path);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value; the field is thus put back even when saving fails.
    EXPECT_TRUE(other->DoAESave(file, '****'));
    SetField(kept);
    return path;
  }

  TCorvantisDoc* fDocument = nullptr;
  TSkyWindow* fWindow = nullptr;
};

TEST_F(SkyWindowDrop, AnOptionFileAppliesToTheWindowAndOneUndoTakesItBack) {
  if (!StartedUp()) return;
  const std::string path = WhiteSkyOptions();
  // A reference, not a copy, so the checks after the drop and after the undo read the current
  // value.
  const TSituationOptions& options = fDocument->GetSituation()->GetSituationOptions();
  ASSERT_TRUE(Drop(path));
  EXPECT_TRUE(options.fWhiteSky);
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(options.fWhiteSky);
  // With Shift held it is only a plain drag: nothing centres, nothing changes.
  Drop(path, shiftKey);
  EXPECT_FALSE(options.fWhiteSky);
  EXPECT_TRUE(gAlertTexts.empty());
}

TEST_F(SkyWindowDrop, ADocumentReplacesTheViewButUnsavedChangesAreAskedAboutFirst) {
  if (!StartedUp()) return;
  const double wide = Field();
  const std::string path = StoredView(wide / 2);
  // The modified flag decides whether the drop asks, so the test sets it explicitly for both
  // cases.
  fDocument->GetSituation()->SetModified(false);
  // A window without changes reads it at once.
  ASSERT_TRUE(Drop(path));
  // The limit lies midway between both views: with a width of 60 the file holds 30, and anything
  // below 45 counts as the stored one.
  EXPECT_LT(Field(), wide * 0.75) << "the stored, narrower view";
  EXPECT_EQ(gQuestion, nullptr);

  // With changes the window asks; Cancel keeps them.
  SetField(wide);
  fDocument->GetSituation()->SetModified(true);
  ASSERT_TRUE(fDocument->IsModified());
  // True means the drop was accepted, not that the file was read: the field is still wide while
  // the question is open.
  ASSERT_TRUE(Drop(path));
  ASSERT_NE(gQuestion, nullptr) << "unsaved changes are not thrown away without asking";
  EXPECT_NEAR(Field(), wide, 1e-6);
  gQuestion->ObeyCommand(UAskUser::kCancelAnswer, nullptr);
  EXPECT_NEAR(Field(), wide, 1e-6);
  EXPECT_TRUE(fDocument->IsModified());
  // Cancel must also end the pending replacement, not just leave the view alone.
  EXPECT_EQ(TDropReplaceCompletion::FindForDocument(fDocument), nullptr);

  // Don't Save reads the file.
  gQuestion = nullptr;
  ASSERT_TRUE(Drop(path));
  ASSERT_NE(gQuestion, nullptr);
  gQuestion->ObeyCommand(UAskUser::kOtherAnswer, nullptr);
  EXPECT_LT(Field(), wide * 0.75) << "the stored, narrower view";
}

TEST_F(SkyWindowDrop, AFileOfAnotherKindIsRefusedWithItsReason) {
  if (!StartedUp()) return;
  const std::string path = fFolders->Root().PathTo("Photo.png");
  fFolders->Write(path, "not a picture");
  const double field = Field();
  EXPECT_FALSE(Drop(path));
  // Fatal, because the next line indexes the first text.
  ASSERT_EQ(gAlertTexts.size(), 1u);
  EXPECT_NE(gAlertTexts[0].find("Photo"), std::string::npos) << gAlertTexts[0];
  EXPECT_NEAR(Field(), field, 1e-9);
}

TEST_F(SkyWindowDrop, ADocumentThatCannotBeReadLeavesTheWindowAsItWas) {
  if (!StartedUp()) return;
  const std::string path = fFolders->Root().PathTo("Broken" + AsText(gCorvantisExtension));
  fFolders->Write(path, "garbage");
  // Without unsaved changes the drop goes straight to reading the file, so the failure is met at
  // once and no question comes between.
  fDocument->GetSituation()->SetModified(false);
  const double field = Field();
  Drop(path);
  EXPECT_NEAR(Field(), field, 1e-9);
  EXPECT_EQ(gAlertTexts.size(), 1u) << "the document says why it could not read the file";
}

TEST_F(SkyWindowDrop, ADraggedSelectionIsCentredOnlyWhereThereIsAScene) {
  if (!StartedUp()) return;
  TDocDropper* dropper = fWindow->GetDropper();
  EXPECT_TRUE(dropper->AllowsCentre(nullptr));
  // Built on the same window and situation but given no scene, which is the difference the two
  // AllowsCentre checks turn on.
  TSkyDropper sceneless(fWindow, fDocument->GetSituation(), RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, true);
  EXPECT_FALSE(sceneless.AllowsCentre(nullptr));
  Rect frame{};
  fWindow->CalcLocalFrameRect(frame);
  const Rect highlight = sceneless.HighlightFrame();
  // The highlight stops 15 short of the right and bottom edges: a frame reaching 800 and 600 gives
  // 785 and 585.
  EXPECT_EQ(highlight.right, frame.right - 15);
  EXPECT_EQ(highlight.bottom, frame.bottom - 15);
}

}  // namespace

namespace {

TEST_F(SkyWindowDrop, ADraggedSelectionDroppedOnTheSkyIsLockedInTheView) {
  if (!StartedUp()) return;
  testsupport::NamedSelection::Register();
  testsupport::NamedSelection vega("Vega");
  // The flavour carries the pointer itself, not the selection's contents, so both locals are
  // declared before the drag and outlive it.
  TSelection* reference = &vega;
  EventRecord press;
  press.what = mouseDown;
  press.where = SkyMiddle();
  LDragTask drag(press);
  drag.AddFlavor(1, kCentreFlavour, &reference, sizeof reference);
  // The drag has to be over the sky before the dropper is asked whether it accepts it.
  drag.MoveTo(SkyMiddle());
  ASSERT_TRUE(fWindow->GetDropper()->GetCanAcceptCurrentDrag());
  ASSERT_TRUE(drag.Drop(SkyMiddle()));
  const TSelection* locked = fDocument->GetScene()->GetLockedSelection();
  ASSERT_NE(locked, nullptr);
  // Compared by content and not by address, so the scene is free to hold a selection object of its
  // own.
  EXPECT_TRUE(vega.AreEqual(locked));
}

}  // namespace
