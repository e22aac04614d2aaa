// The document's commands and messages, and the question asked in an alert sheet before a
// document with unsaved changes closes or the program quits: answered by button or by the
// keys S, D and Escape through a scripted sheet that presses buttons as the toolkit's does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/document/DocumentTestFixture.h"
#include "document_dialogs/TConfirmCloseCompletion.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TDocumentSceneServices.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "platform/EventLoop.h"
#include "projection/TFlatProjector.h"
#include "projection/TLocalizer.h"
#include "selection/TSpotSelection.h"
#include "render/LWindow.h"

namespace {

// A document whose saving is scripted: a save succeeds (and clears the modified mark)
// unless told to fail; Save As only counts.
class ScriptedDocument : public TCorvantisDoc {
 public:
  // The log and the flag belong to the test and outlive the document. The flag lets a test learn
  // of the deletion without touching the dead object.
  ScriptedDocument(TSituation* situation, std::vector<std::string>* log, bool* deleted)
      : TCorvantisDoc(situation), fLog(log), fDeleted(deleted) {}
  ~ScriptedDocument() override {
    if (fDeleted != nullptr) *fDeleted = true;
  }
  void WriteToOlderStream(LStream&, SInt32) override {}
  void ReadFromOlderStream(LStream&, SInt32) override {}
  // DoSave returns nothing, so a caller can recognise a failed save only by the modified mark that
  // is still set.
  void DoSave() override {
    fLog->push_back("save");
    if (!fSaveFails) SetModified(false);
  }
  void AskSaveAs() override { fLog->push_back("save as"); }
  void AskSaveAsThenClose() override { fLog->push_back("save as, then close"); }
  void DoRevert() override { fLog->push_back("revert"); }
  bool fSaveFails = false;
  std::vector<std::string>* fLog;
  bool* fDeleted;
};

// The sheet as the toolkit shows it, scripted: what was asked is recorded, and a pressed
// button answers the completion as the sheet's button would.
struct AskedSheet {
  SInt16 list, button1, button2, button3;
  std::string message, explanation;
  // Borrowed, and valid only until the question is answered, because the completion is deleted
  // with its answer.
  TCompletionObject* completion;
  LWindow* window;
};
// Global because the two sheet hooks are plain functions. The address of this vector also serves
// as the handle of the scripted sheet.
std::vector<AskedSheet> gSheets;
std::vector<SInt32> gPressed;

// Records the question and returns at once without an answer, as a sheet does: the caller goes on
// while the question is open. The reference set at the end gives the completion a sheet on which
// its key handling can press buttons.
void RecordSheet(SInt16 list, const LStr255& message, const LStr255& explanation, SInt16 b1, SInt16 b2, SInt16 b3,
                 TCompletionObject* completion, LWindow* window) {
  gSheets.push_back({list, b1, b2, b3, Text(message), Text(explanation), completion, window});
  completion->SetDialogRef(&gSheets);  // a sheet to press buttons on
}
// Stands in for the toolkit's button press. The answer is noted before it is passed on, since
// ObeyCommand may delete the completion and with it the document.
void PressButton(void* sheet, SInt32 answer) {
  ASSERT_EQ(sheet, &gSheets);
  gPressed.push_back(answer);
  gSheets.back().completion->ObeyCommand(answer, nullptr);
}

// The scene services of one scene: its projector, and what is sent to the render machines.
class DomeServices : public TDocumentSceneServices {
 public:
  TScene* GetSceneOfSituation(TSituation*) override { return fScene; }
  TProjector* GetProjectorOfScene(TScene*) override { return fProjector; }
  void SpaceBarPressed(TScene*) override { fCalls.push_back("space"); }
  void EscapeKeyPressed(TScene*) override { fCalls.push_back("escape"); }
  void RefreshSceneFrame(TScene*) override { fCalls.push_back("resize"); }
  // Keeps its own copy, as the sender's list need not live beyond the call. The copies are freed
  // in the destructor, so a test must read them while the services object exists.
  void SendOptionsViaTCP(TScene*, const TValueList* list, bool) override { fSent.push_back(new TValueList(const_cast<TValueList*>(list))); }
  void SendFullFileViaTCP(TScene*) override { fCalls.push_back("full file"); }
  ~DomeServices() override {
    for (TValueList* list : fSent) delete list;
  }
  TScene* fScene = nullptr;
  TProjector* fProjector = nullptr;
  std::vector<std::string> fCalls;
  std::vector<TValueList*> fSent;
};

class DocumentCommandsTest : public DocumentTest {
 protected:
  // Every test starts with the question switched on, no cross-fade, and a document that has a
  // window but neither a file nor changes.
  void SetUp() override {
    DocumentTest::SetUp();
    gSheets.clear();
    gPressed.clear();
    UAskUser::SetAskUserSheetProcs(&RecordSheet, &PressButton);
    gXApplication->fAskToSaveChanges = 1;
    gXApplication->fCrossFadeDuration = 0.0;
    fSituation = std::make_unique<TSituation>();
    // A document's changes are its own and its situation's: the situation starts unchanged,
    // as a new document's does.
    fSituation->SetModified(false);
    fDocument = new ScriptedDocument(fSituation.get(), &fLog, &fDeleted);
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    // Makes the document the next commander above the window, so commands the window does not
    // handle climb to it.
    fWindow->SetSuperCommander(fDocument);
    fWindow->SetDescriptor(LStr255("Orion"));
    fDocument->SetWindow(fWindow);
  }
  // Takes things down in order of dependence: the open question first, as it refers to the
  // document, then the document, and the situation last, as the document works on it. If the
  // document has already deleted itself, the first two steps are skipped.
  void TearDown() override {
    // A question still up goes with its scripted sheet, as with the toolkit's.
    if (!fDeleted) delete Question();
    if (!fDeleted) delete fDocument;
    while (TConfirmCloseCompletion* forgotten = TConfirmCloseCompletion::FindForDocument(nullptr)) delete forgotten;
    fSituation.reset();
    UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
    gXApplication->fAskToSaveChanges = 1;
    gXApplication->fCrossFadeDuration = 0.0;
    // Tests install the address of a local services object, which is gone by now. Clearing it
    // keeps the base class and later tests from calling through a dead pointer.
    TDocumentSceneServices::Set(nullptr);
    DocumentTest::TearDown();
  }
  // A document with a file and unsaved changes.
  void MakeModifiedWithFile() {
    fDocument->SetFile(new LFile(), false, true);
    fDocument->SetModified(true);
  }
  static EventRecord Key(char c) {
    EventRecord key{};
    key.what = keyDown;
    // The step through UInt8 stops sign extension: where char is signed, 0xE9 would otherwise
    // become 0xFFFFFFE9 and not 0x000000E9.
    key.message = UInt32(UInt8(c));
    return key;
  }
  // Looks the question up anew on each call and gives null when none is open. Do not hold on to
  // the result across an answer.
  TConfirmCloseCompletion* Question() { return TConfirmCloseCompletion::FindForDocument(fDocument); }

  std::unique_ptr<TSituation> fSituation;
  ScriptedDocument* fDocument = nullptr;
  LWindow* fWindow = nullptr;
  std::vector<std::string> fLog;
  bool fDeleted = false;
};

TEST_F(DocumentCommandsTest, ClosingWithUnsavedChangesAsksInASheetOnTheWindow) {
  MakeModifiedWithFile();
  // Returns with the document still open; whether it closes is decided later, by the answer.
  fDocument->AttemptClose(true);
  ASSERT_EQ(gSheets.size(), 1u);
  const AskedSheet& sheet = gSheets[0];
  EXPECT_EQ(sheet.window, fWindow);
  EXPECT_EQ(sheet.list, 10032);
  EXPECT_NE(sheet.message.find("Orion"), std::string::npos) << "the question names the window: " << sheet.message;
  EXPECT_EQ(sheet.button1, 4);
  EXPECT_EQ(sheet.button2, UAskUser::kStandardButton);
  EXPECT_EQ(sheet.button3, 5);
  EXPECT_FALSE(fDeleted) << "nothing closes before the answer";
  EXPECT_TRUE(fDocument->IsAskingToSave());

  // Closing again while the question is up keeps the question and the changes.
  fDocument->AttemptClose(true);
  EXPECT_EQ(gSheets.size(), 1u);
  EXPECT_FALSE(fDeleted);
}

TEST_F(DocumentCommandsTest, TheSheetAnswersItsKeys) {
  struct Case {
    char key;
    SInt32 pressed;
    std::vector<std::string> log;
    bool closed;
  };
  // Save answers 'ok  ', logs a save and closes; Don't-save answers 'othr' and closes with an
  // empty log; 27 is Escape, answers 'not!' and leaves everything as it was. Letters count in
  // either case.
  const Case kCases[] = {
      {'S', 'ok  ', {"save"}, true},  {'s', 'ok  ', {"save"}, true}, {'D', 'othr', {}, true},
      {'d', 'othr', {}, true},        {27, 'not!', {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    gSheets.clear();
    gPressed.clear();
    fLog.clear();
    MakeModifiedWithFile();
    fDocument->AttemptClose(true);
    ASSERT_NE(Question(), nullptr);
    // Tried first, because an ignored key must also leave the question standing for the real key
    // that follows.
    EXPECT_FALSE(Question()->HandleKeyPress(Key('x'))) << "other keys are not the sheet's";
    // The whole path runs inside this call: the key is matched to a button, PressButton answers
    // the completion, and the completion saves or closes and is deleted. Nothing obtained from
    // Question() before is valid afterwards.
    EXPECT_TRUE(Question()->HandleKeyPress(Key(c.key)));
    EXPECT_EQ(gPressed, std::vector<SInt32>{c.pressed});
    EXPECT_EQ(fLog, c.log);
    EXPECT_EQ(fDeleted, c.closed);
    EXPECT_EQ(Question(), nullptr) << "the completion is gone with its answer";
    if (fDeleted) {
      // Open the next document for the next case.
      fDeleted = false;
      // The new document shares the old one's situation, which the fixture owns and which
      // therefore survives a close.
      fDocument = new ScriptedDocument(fSituation.get(), &fLog, &fDeleted);
      fWindow = new LWindow(static_cast<GLContext*>(nullptr));
      fWindow->SetSuperCommander(fDocument);
      fDocument->SetWindow(fWindow);
    } else {
      EXPECT_TRUE(fDocument->IsModified());
      // The window must drop its sheet handler, or later keys would go to a deleted completion.
      EXPECT_EQ(fWindow->GetSheetHandler(), nullptr);
    }
  }
}

TEST_F(DocumentCommandsTest, SavingAnUntitledDocumentAsksForItsFileToCloseOnceItIsWritten) {
  fDocument->SetModified(true);
  fDocument->AttemptClose(true);
  ASSERT_NE(Question(), nullptr);
  // Without a file the save answer cannot call DoSave. It opens Save As in the form that closes
  // after writing, and until then the document has to stay.
  EXPECT_TRUE(Question()->ObeyCommand('ok  ', nullptr));
  EXPECT_EQ(fLog, std::vector<std::string>{"save as, then close"});
  EXPECT_FALSE(fDeleted) << "open while the save dialog is up";
}

TEST_F(DocumentCommandsTest, ASaveThatFailsKeepsTheDocumentAndItsChanges) {
  MakeModifiedWithFile();
  fDocument->fSaveFails = true;
  fDocument->AttemptClose(true);
  ASSERT_NE(Question(), nullptr);
  Question()->ObeyCommand('ok  ', nullptr);
  EXPECT_EQ(fLog, std::vector<std::string>{"save"});
  EXPECT_FALSE(fDeleted);
  // The mark is still set after the save, and this is what keeps the close from going ahead.
  EXPECT_TRUE(fDocument->IsModified());
}

TEST_F(DocumentCommandsTest, WithoutChangesOrWithoutThePreferenceItClosesAtOnce) {
  // Closes without a question because SetUp cleared the situation's modified mark as well; a
  // document counts changes in either as its own.
  fDocument->AttemptClose(true);
  EXPECT_TRUE(fDeleted);
  EXPECT_TRUE(gSheets.empty());

  fDeleted = false;
  fDocument = new ScriptedDocument(fSituation.get(), &fLog, &fDeleted);
  fDocument->SetModified(true);
  // With the preference off, even a modified document closes without a question and without a
  // save.
  gXApplication->fAskToSaveChanges = 0;
  fDocument->AttemptClose(true);
  EXPECT_TRUE(fDeleted);
  EXPECT_TRUE(gSheets.empty());
  EXPECT_TRUE(fLog.empty()) << "closed unsaved, as the user chose";
}

TEST_F(DocumentCommandsTest, QuittingAsksAndWaitsOrSavesAsTheOptionSays) {
  MakeModifiedWithFile();
  // False tells the caller that the quit cannot go on yet. The answer comes later through the
  // sheet, and asking again meanwhile adds no second sheet.
  EXPECT_FALSE(fDocument->AttemptQuitSelf(kAEAsk));
  ASSERT_EQ(gSheets.size(), 1u);
  EXPECT_EQ(gSheets[0].message, Text(LStr255(10032, 12)));
  // When quitting, the window's name is in the explanation and the message is a fixed text; when
  // closing, the name is in the message itself.
  EXPECT_NE(gSheets[0].explanation.find("Orion"), std::string::npos);
  EXPECT_FALSE(fDocument->AttemptQuitSelf(kAEAsk)) << "the question stands";
  EXPECT_EQ(gSheets.size(), 1u);
  Question()->ObeyCommand('not!', nullptr);
  EXPECT_FALSE(fDeleted);

  // 'yes ' saves; a save that fails stops the quit.
  fDocument->fSaveFails = true;
  EXPECT_FALSE(fDocument->AttemptQuitSelf(kAEYes));
  EXPECT_FALSE(fDeleted);
  fDocument->fSaveFails = false;
  // kAEYes saves without asking and lets the quit go on only once the modified mark is gone. The
  // log holds two saves, the failed one and this one.
  EXPECT_TRUE(fDocument->AttemptQuitSelf(kAEYes));
  EXPECT_TRUE(fDeleted);
  EXPECT_EQ(fLog, (std::vector<std::string>{"save", "save"}));
}

TEST_F(DocumentCommandsTest, SaveIsEnabledUnchangedAndRevertOnlyWithChangesAndAFile) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  fDocument->FindCommandStatus(cmd_Save, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  fDocument->SetFile(new LFile(), false, true);
  fDocument->FindCommandStatus(cmd_Save, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled) << "a specified document without changes may be saved";
  // Revert needs both a file and changes. Here the file is set but nothing has changed, so it
  // stays disabled until the mark is set below.
  fDocument->FindCommandStatus(cmd_Revert, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
  fDocument->SetModified(true);
  fDocument->FindCommandStatus(cmd_Revert, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);

  EXPECT_TRUE(fDocument->ObeyCommand(cmd_Save, nullptr));
  EXPECT_EQ(fLog, std::vector<std::string>{"save"});
}

TEST_F(DocumentCommandsTest, WhiteSkyIsAnUndoableChangeAndPhotoNegativeIsDirect) {
  DomeServices services;
  TDocumentSceneServices::Set(&services);
  int scene = 0;
  // The address of a local int serves as a non-null scene to pass around. The services never look
  // inside it.
  services.fScene = reinterpret_cast<TScene*>(&scene);
  TSituationOptions& options = fSituation->GetSituationOptions();
  Boolean enabled = false, usesMark = false;
  // 99 is no valid outcome, so finding noMark shows that the call really wrote the mark.
  UInt16 mark = 99;
  fDocument->FindCommandStatus(4010, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, noMark);

  ASSERT_TRUE(fDocument->ObeyCommand(4010, nullptr));
  EXPECT_TRUE(options.fWhiteSky);
  fDocument->FindCommandStatus(4010, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(mark, checkMark);
  // The command went to the document, but the step is kept in the situation's history and is
  // undone there.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(options.fWhiteSky);

  const SInt32 steps = fSituation->GetUndoer()->GetCount();
  ASSERT_TRUE(fDocument->ObeyCommand(4011, nullptr));
  EXPECT_TRUE(options.fPhotoNegative);
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), steps) << "no undo step";
  // One entry in all: the photo negative refreshed the scene frame directly, while the white sky
  // and its undo left no call in this list.
  EXPECT_EQ(services.fCalls, std::vector<std::string>{"resize"});
  fDocument->FindCommandStatus(4011, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(mark, checkMark);
}

TEST_F(DocumentCommandsTest, UndoAndRedoFromTheWindowReachTheSituationsHistory) {
  DomeServices services;
  TDocumentSceneServices::Set(&services);
  int scene = 0;
  services.fScene = reinterpret_cast<TScene*>(&scene);
  TSituationOptions& options = fSituation->GetSituationOptions();
  // Starts true, so the false expected below has to be written by the chain and cannot be a
  // leftover.
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  fWindow->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled) << "nothing to undo yet";

  ASSERT_TRUE(fDocument->ObeyCommand(4010, nullptr));
  ASSERT_TRUE(options.fWhiteSky);
  // Ctrl+Z as the sky window's commander chain carries it up from its target.
  fWindow->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  // The command goes up from the window to its super commander, the document, and on to the
  // situation that holds the history.
  ASSERT_TRUE(fWindow->ProcessCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(options.fWhiteSky);
  fWindow->ProcessCommandStatus(cmd_Redo, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  ASSERT_TRUE(fWindow->ProcessCommand(cmd_Redo, nullptr));
  EXPECT_TRUE(options.fWhiteSky);
}

TEST_F(DocumentCommandsTest, TheFieldGoesToTheRenderMachinesWithACrossFadeOrAnimated) {
  DomeServices services;
  TDocumentSceneServices::Set(&services);
  int scene = 0;
  services.fScene = reinterpret_cast<TScene*>(&scene);
  TFlatProjector projector(FPoint(300.0f, 400.0f), 0.0, 0.0, fSituation->GetLocalizer());
  projector.Init(0.5, 0.375);
  services.fProjector = &projector;

  // Three messages fill fSent in order: the first is 'syFi' with a fade of 2 s, the second 'ayFi'
  // with the same setting, the third 'syFi' with 0.005 s.
  gXApplication->fCrossFadeDuration = 2.0;
  TMessage field('syFi');
  fDocument->ListenToMessage(&field);
  TMessage animated('ayFi');
  fDocument->ListenToMessage(&animated);
  gXApplication->fCrossFadeDuration = 0.005;
  fDocument->ListenToMessage(&field);
  ASSERT_EQ(services.fSent.size(), 3u);

  double width = 0.0, fade = 0.0;
  unsigned char animate = 0;
  ASSERT_TRUE(services.fSent[0]->GetDouble(10086, 4, width));
  // The projector works in radians and the list carries degrees: 0.5 times 180/pi is about 28.648.
  EXPECT_NEAR(width, 0.5 * 57.29577951308232, 1e-6);
  EXPECT_TRUE(services.fSent[0]->GetDouble(10086, 10, fade));
  EXPECT_EQ(fade, 2.0);
  // A false result means that the entry is missing. A plain field change does not send the animate
  // entry at all.
  EXPECT_FALSE(services.fSent[0]->GetBoolean(10086, 12, animate));

  EXPECT_FALSE(services.fSent[1]->GetDouble(10086, 10, fade)) << "'ayFi' never carries the cross-fade";
  ASSERT_TRUE(services.fSent[1]->GetBoolean(10086, 12, animate));
  EXPECT_TRUE(animate);

  EXPECT_FALSE(services.fSent[2]->GetDouble(10086, 10, fade)) << "a fade of 0.01 s or less is not sent";

  // 'Exec' finishes the animations and, where changes are not sent live, sends the file.
  TMessage execute('Exec');
  // Order matters here: the animations are finished first, so that the file sent afterwards holds
  // the final state.
  fDocument->ListenToMessage(&execute);
  EXPECT_EQ(services.fCalls, (std::vector<std::string>{"space", "full file"}));
}

TEST_F(DocumentCommandsTest, TheGazeGoesAsAnglesOrAsAnAnimatedLockOnASpot) {
  DomeServices services;
  TDocumentSceneServices::Set(&services);
  int scene = 0;
  services.fScene = reinterpret_cast<TScene*>(&scene);
  TFlatProjector projector(FPoint(300.0f, 400.0f), 0.25, 1.5, fSituation->GetLocalizer());
  projector.Init(-1.0, -1.0);
  services.fProjector = &projector;

  TMessage gaze('syGa');
  fDocument->ListenToMessage(&gaze);
  TMessage spot('ayGa');
  fDocument->ListenToMessage(&spot);
  ASSERT_EQ(services.fSent.size(), 2u);
  double theta = 0.0, phi = 0.0;
  ASSERT_TRUE(services.fSent[0]->GetDouble(10086, 2, theta));
  ASSERT_TRUE(services.fSent[0]->GetDouble(10086, 3, phi));
  // As with the field, angles leave in degrees while the projector gives radians, so the raw
  // values are converted before comparing.
  EXPECT_NEAR(theta, projector.GetGazeThetaRaw() * 57.29577951308232, 1e-9);
  EXPECT_NEAR(phi, projector.GetGazePhiRaw() * 57.29577951308232, 1e-9);

  // The spot reads back as the gaze direction, locked with animation.
  std::unique_ptr<TSelection> read(TSpotSelection::Read(*services.fSent[1], 0));
  // Borrowed from read, which keeps ownership. The cast also checks the kind of selection and
  // gives null for another one.
  auto* lock = dynamic_cast<TSpotSelection*>(read.get());
  ASSERT_NE(lock, nullptr);
  TCartesian expected;
  // Both directions must be in the same coordinate system to be comparable, so the localizer is
  // asked for the one belonging to the current orientation.
  projector.GetGazeVector(fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation(), expected);
  const TCartesian direction(lock->GetDirection());
  EXPECT_NEAR(direction.x, expected.x, 1e-9);
  EXPECT_NEAR(direction.y, expected.y, 1e-9);
  EXPECT_NEAR(direction.z, expected.z, 1e-9);
  EXPECT_TRUE(lock->GetAnimate());
}

TEST_F(DocumentCommandsTest, TheCloseMessageClosesAndTheSpaceKeyIsTracked) {
  EXPECT_FALSE(TCorvantisDoc::IsSpaceKeyDown());
  TCorvantisDoc::PeekAtKeyBoardDownEvent(' ', Key(' '));
  EXPECT_TRUE(TCorvantisDoc::IsSpaceKeyDown());
  // The key state is static and shared by all documents, so the release has to be sent too, or the
  // key would stay down for later tests.
  TCorvantisDoc::PeekAtKeyBoardUpEvent(' ', Key(' '));
  EXPECT_FALSE(TCorvantisDoc::IsSpaceKeyDown());

  TMessage close(10994);
  // The document has no changes, so it closes without a question and is deleted while handling its
  // own message. From here on only fDeleted may be read.
  fDocument->ListenToMessage(&close);
  EXPECT_TRUE(fDeleted);
}

}  // namespace
