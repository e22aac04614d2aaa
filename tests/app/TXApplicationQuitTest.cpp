// Quitting the started application with scripted answers: the question about several
// unsaved documents, the deferred quit that closes one window a tick and lets each modified
// document ask on its sheet, cancelling, and the end of the event loop.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/AlertScript.h"
#include "app/TQuitPeriodical.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "foundation/files/NavigationServices.h"
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class Quitting : public ApplicationTest {
 protected:
  Quitting() : ApplicationTest("quitting") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    fApp->StartUp();
    fApp->MakeNewDocument();
    ASSERT_EQ(Documents(), 2u);
    // The application on duty: alerts and sheets are shown.
    LCommander::SwitchTarget(fApp.get());
  }
  void TearDown() override {
    InstallAlertScript("");
    delete TQuitPeriodical::sOnlyInstance;
    ApplicationTest::TearDown();
  }

  static std::size_t Documents() { return TCorvantisDoc::GetDocuments().size(); }
  static TCorvantisDoc* Document(std::size_t index) { return TCorvantisDoc::GetDocuments().at(index); }
  static void Modify(TCorvantisDoc* document) { document->SetModified(true); }
  void AskToSave(bool ask) {
    fApp->GetPreferences().askToSaveChanges = ask;
    fApp->fAskToSaveChanges = ask;
  }
  // Runs the loop until the quit ends it or the time is up; true when it ended.
  static bool RunUntilQuit(double seconds) { return RunEventLoopFor(seconds); }
};

TEST_F(Quitting, WithoutConfirmationModifiedDocumentsCloseWithoutAnyQuestion) {
  AskToSave(false);
  Modify(Document(0));
  Modify(Document(1));
  ASSERT_TRUE(InstallAlertScript("cancel"));  // would cancel, were anything asked
  fApp->DoQuit(kAEAsk);
  EXPECT_EQ(Documents(), 0u);
  EXPECT_EQ(TQuitPeriodical::sOnlyInstance, nullptr) << "nothing deferred";
  EXPECT_TRUE(RunUntilQuit(0.0)) << "the event loop was told to end";
}

TEST_F(Quitting, CancellingTheQuestionAboutSeveralDocumentsKeepsEverythingOpen) {
  AskToSave(true);
  Modify(Document(0));
  Modify(Document(1));
  ASSERT_TRUE(InstallAlertScript("cancel"));
  fApp->DoQuit(kAEAsk);
  EXPECT_EQ(Documents(), 2u);
  EXPECT_FALSE(fApp->IsQuitting());
  EXPECT_EQ(TQuitPeriodical::sOnlyInstance, nullptr);
  EXPECT_FALSE(RunUntilQuit(0.3));
  EXPECT_EQ(Documents(), 2u);
}

// The preferences windows close before anything is asked, and stay closed when the quit is
// cancelled.
TEST_F(Quitting, ThePreferencesWindowsCloseFirstEvenWhenTheQuitIsCancelled) {
  AskToSave(true);
  Modify(Document(0));
  Modify(Document(1));
  ASSERT_NE(TPreferenceDialog::GetClientInstance(0), nullptr);
  ASSERT_NE(TPreferenceDialog::OpenServerInstance(), nullptr);
  ASSERT_TRUE(InstallAlertScript("cancel"));
  fApp->DoQuit(kAEAsk);
  EXPECT_EQ(TPreferenceDialog::sClientInstance, nullptr);
  EXPECT_EQ(TPreferenceDialog::sServerInstance, nullptr);
  EXPECT_EQ(Documents(), 2u) << "the quit was cancelled";
  EXPECT_FALSE(fApp->IsQuitting());
}

TEST_F(Quitting, DiscardingChangesClosesEveryDocumentWithoutSavingAndQuits) {
  AskToSave(true);
  Modify(Document(0));
  Modify(Document(1));
  ASSERT_TRUE(InstallAlertScript("other"));
  fApp->DoQuit(kAEAsk);
  EXPECT_EQ(Documents(), 0u);
  EXPECT_TRUE(RunUntilQuit(0.0));
}

TEST_F(Quitting, ReviewingChangesClosesTheWindowsOneATickEachAskingOnItsSheet) {
  AskToSave(true);
  Modify(Document(0));
  Modify(Document(1));
  // Review, then "Don't Save" on each document's sheet.
  ASSERT_TRUE(InstallAlertScript("ok,other,other"));
  fApp->DoQuit(kAEAsk);
  EXPECT_TRUE(fApp->IsQuitting());
  ASSERT_NE(TQuitPeriodical::sOnlyInstance, nullptr);
  EXPECT_EQ(Documents(), 2u) << "nothing closes before the first tick";
  EXPECT_TRUE(RunUntilQuit(5.0)) << "the last window gone, the quit ends the loop";
  EXPECT_EQ(Documents(), 0u);
  EXPECT_TRUE(LWindow::GetWindowList().empty());
  EXPECT_EQ(TQuitPeriodical::sOnlyInstance, nullptr);
}

TEST_F(Quitting, SavingAnUntitledWindowOnClosingClosesItOnceItsFileIsWrittenAndCancellingKeepsIt) {
  AskToSave(true);
  testsupport::ScratchFolder files("quitting-files");
  struct Case {
    NavUserAction action;
    bool closes;
  } const kCases[] = {{kNavUserActionSaveAs, true}, {kNavUserActionCancel, false}};
  for (const Case& c : kCases) {
    const std::size_t before = Documents();
    TCorvantisDoc* document = Document(before - 1);
    Modify(document);
    ScriptedFilePanels panels;
    ASSERT_TRUE(InstallAlertScript("ok"));  // "Save" on the window's sheet
    ASSERT_TRUE(document->ObeyCommand(cmd_Close, nullptr));
    ASSERT_EQ(panels.fSaveDialogs.size(), 1u) << "the untitled window asks for its file";
    const std::string path = (fs::path(files.Path()) / ("Closing " + std::to_string(c.action) + ".corvantis")).string();
    ASSERT_EQ(panels.AnswerSheet(c.action, path), noErr);
    EXPECT_EQ(Documents(), c.closes ? before - 1 : before) << c.action;
    EXPECT_EQ(fs::exists(path), c.closes) << c.action;
  }
}

TEST_F(Quitting, OneModifiedDocumentAsksOnlyOnItsSheetAndCancellingItStopsTheQuit) {
  AskToSave(true);
  Modify(Document(1));  // the front window's
  // The first answer goes to the document's own sheet: there is no summary question.
  ASSERT_TRUE(InstallAlertScript("cancel"));
  fApp->DoQuit(kAEAsk);
  ASSERT_TRUE(fApp->IsQuitting());
  EXPECT_FALSE(RunUntilQuit(1.0));
  EXPECT_FALSE(fApp->IsQuitting());
  EXPECT_EQ(TQuitPeriodical::sOnlyInstance, nullptr);
  EXPECT_EQ(Documents(), 2u) << "the other window stays open too";
  EXPECT_TRUE(Document(1)->IsModified());
}

TEST_F(Quitting, UnmodifiedDocumentsCloseOneATickAndTheQuitEnds) {
  AskToSave(true);
  fApp->DoQuit(kAEAsk);
  ASSERT_NE(TQuitPeriodical::sOnlyInstance, nullptr);
  TQuitPeriodical::sOnlyInstance->SpendTime(EventRecord{});
  EXPECT_EQ(Documents(), 1u) << "one window a tick";
  EXPECT_TRUE(RunUntilQuit(2.0));
  EXPECT_EQ(Documents(), 0u);
}

TEST_F(Quitting, ANewDocumentCancelsAQuitUnderWay) {
  AskToSave(true);
  Modify(Document(1));
  fApp->DoQuit(kAEAsk);  // no script: the sheet waits for the user
  ASSERT_TRUE(fApp->IsQuitting());
  ASSERT_NE(fApp->MakeNewDocument(), nullptr);
  EXPECT_FALSE(fApp->IsQuitting());
  EXPECT_EQ(TQuitPeriodical::sOnlyInstance, nullptr);
  EXPECT_FALSE(RunUntilQuit(0.5));
  EXPECT_EQ(Documents(), 3u);
}

TEST_F(Quitting, TheQuitCommandOfTheMenusAndAnotherSaveOptionThanAskQuitAtOnce) {
  AskToSave(true);
  Modify(Document(0));
  fApp->DoQuit(kAENo);
  EXPECT_EQ(Documents(), 0u) << "'no  ' closes without saving";
  EXPECT_TRUE(RunUntilQuit(0.0));
}

TEST_F(Quitting, CtrlQFromTheEventQueueQuitsThroughTheMenuAndTheDeferredQuit) {
  // A menu with the Quit item and its key equivalent, as the edition's menu bar has it.
  auto bar = std::make_unique<LMenuBar>();
  MenuResource file;
  file.id = 300;
  file.title = "File";
  MenuItemResource quit;
  quit.text = "Quit";
  quit.command = cmd_Quit;
  quit.key = 'Q';
  file.items.push_back(quit);
  bar->InstallMenu(new LMenu(file));
  fApp->InstallEventHandlers();  // as Run does
  AskToSave(true);
  Modify(Document(1));
  ASSERT_TRUE(InstallAlertScript("other"));  // "Don't Save" on the document's sheet

  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_Q;
  key.key.keysym.sym = SDLK_q;
  key.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&key);
  EXPECT_TRUE(RunUntilQuit(5.0)) << "the quit ended the event loop";
  EXPECT_EQ(Documents(), 0u);
  EXPECT_TRUE(LWindow::GetWindowList().empty());
}

// The desktop's quit (a signal, the session's end) while the movie compression dialog is up
// over a sky window: the dialog answers Cancel, then the windows close and the loop ends; the
// window behind the dialog is not taken from under it, whether the quit asks about changes or
// closes everything at once.
TEST_F(Quitting, ADesktopQuitWhileADialogIsUpCancelsTheDialogThenClosesTheWindows) {
  fApp->InstallEventHandlers();  // as Run does
  for (const bool ask : {true, false}) {
    SCOPED_TRACE(ask ? "asking about changes" : "closing at once");
    while (Documents() < 2) ASSERT_NE(fApp->MakeNewDocument(), nullptr);
    AskToSave(ask);
    LCommander::SwitchTarget(Document(0)->GetWindow());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);  // met by the dialog's own loop
    constexpr CommandT kMovieCompression = 6125;  // the Debug menu's Movie Compression…
    ASSERT_TRUE(fApp->ObeyCommand(kMovieCompression, nullptr));
    EXPECT_TRUE(fApp->IsQuitting());
    EXPECT_TRUE(RunUntilQuit(5.0)) << "the quit ended the event loop";
    EXPECT_EQ(Documents(), 0u);
    EXPECT_TRUE(LWindow::GetWindowList().empty());
    fApp->SetQuitting(false);
  }
}


// The desktop's quit while the question of the preferences window's Check Now (fetch the
// newest data files?) is up: the question answers Cancel and its click ends, then the
// preferences window closes, the windows close and the loop ends. The preferences window
// was deleted from under its own click before, and the program died.
TEST_F(Quitting, ADesktopQuitWhileThePreferencesCheckNowAsksClosesThePreferencesOnceTheQuestionHasEnded) {
  fApp->InstallEventHandlers();  // as Run does
  for (const bool ask : {true, false}) {
    SCOPED_TRACE(ask ? "asking about changes" : "closing at once");
    while (Documents() < 2) ASSERT_NE(fApp->MakeNewDocument(), nullptr);
    AskToSave(ask);
    constexpr long kInternetPreferences = 4518;
    TPreferenceDialog* preferences = TPreferenceDialog::GetClientInstance(kInternetPreferences);
    ASSERT_NE(preferences, nullptr);
    preferences->Show();
    preferences->Select();
    auto* checkNow = dynamic_cast<LControl*>(preferences->FindPaneByID('Noww'));
    ASSERT_NE(checkNow, nullptr) << "Check Now";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);  // met by the question's own loop
    checkNow->SimulateHotSpotClick(1);
    EXPECT_TRUE(fApp->IsQuitting());
    EXPECT_TRUE(RunUntilQuit(5.0)) << "the quit ended the event loop";
    EXPECT_EQ(TPreferenceDialog::sClientInstance, nullptr);
    EXPECT_EQ(Documents(), 0u);
    EXPECT_TRUE(LWindow::GetWindowList().empty());
    fApp->SetQuitting(false);
  }
}

}  // namespace
