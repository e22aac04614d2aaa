// Ctrl+W on the only sky window, through the event loop: the program quits as its Quit
// command does once the document has had its say (a modified one asks on its sheet first),
// and a sheet answered Cancel leaves the window and the program running. Here the menu bar
// lives in the windows, so nothing may stay running without one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "app/TQuitPeriodical.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/support/ui/ScriptedKeys.h"

namespace {

class LastWindow : public ApplicationTest {
 protected:
  LastWindow() : ApplicationTest("last-window") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // As Run does: the menu bar (whose key equivalent Ctrl+W is), the handlers.
    fApp->MakeMenuBar();
    fApp->Initialize();
    fApp->StartUp();
    fApp->InstallEventHandlers();
    ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
    fApp->GetPreferences().askToSaveChanges = true;
    fApp->fAskToSaveChanges = true;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    InstallAlertScript("");
    delete TQuitPeriodical::sOnlyInstance;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ApplicationTest::TearDown();
  }
};

TEST_F(LastWindow, CtrlWOnTheOnlyWindowQuitsOnceTheDocumentHasHadItsSay) {
  if (!StartedUp()) return;
  struct Case {
    const char* what;
    bool modified;
    const char* answers;  // for the document's save sheet
    bool quits;
  };
  const Case cases[] = {
      {"an unchanged document", false, "", true},
      {"a changed document, not saved", true, "other", true},
      {"a changed document, the close cancelled", true, "cancel", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (TCorvantisDoc::GetDocuments().empty()) fApp->MakeNewDocument();
    ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().front();
    document->GetWindow()->Select();
    document->SetModified(c.modified);
    ASSERT_TRUE(InstallAlertScript(c.answers));
    testsupport::PushKeyDown(SDLK_w, SDL_SCANCODE_W, KMOD_LCTRL);
    const bool ended = RunEventLoopFor(c.quits ? 10.0 : 2.0);
    EXPECT_EQ(ended, c.quits) << "the event loop ended";
    EXPECT_EQ(fApp->IsQuitting(), c.quits);
    if (c.quits) {
      EXPECT_TRUE(TCorvantisDoc::GetDocuments().empty());
      EXPECT_TRUE(LWindow::GetWindowList().empty()) << "the quit closed what was left";
      // The next case starts the program again.
      fApp->SetQuitting(false);
    } else {
      ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
      EXPECT_TRUE(document->GetWindow()->IsVisible());
    }
  }
}

TEST_F(LastWindow, AFindWindowLeftOnItsOwnDoesNotKeepTheProgramRunning) {
  if (!StartedUp()) return;
  ASSERT_EQ(TCorvantisDoc::GetDocuments().size(), 1u);
  TCorvantisDoc* document = TCorvantisDoc::GetDocuments().front();
  document->GetWindow()->Select();
  document->SetModified(false);
  // Edit > Find... (Ctrl+F) opens the find window, which has no menus of its own.
  const size_t before = LWindow::GetWindowList().size();
  testsupport::PushKeyDown(SDLK_f, SDL_SCANCODE_F, KMOD_LCTRL);
  RunEventLoopFor(0.5);
  ASSERT_GT(LWindow::GetWindowList().size(), before) << "Ctrl+F opened the find window";
  // Ctrl+W on the sky window, the only one with the menu strip: nothing would be left to
  // reach New or Quit from, so the program quits as its Quit command does.
  document->GetWindow()->Select();
  testsupport::PushKeyDown(SDLK_w, SDL_SCANCODE_W, KMOD_LCTRL);
  EXPECT_TRUE(RunEventLoopFor(10.0)) << "the event loop ended";
  EXPECT_TRUE(fApp->IsQuitting());
  EXPECT_TRUE(TCorvantisDoc::GetDocuments().empty());
  EXPECT_TRUE(LWindow::GetWindowList().empty()) << "the quit closed the find window too";
}

// Whether a changed window asks before it closes is the user's preference, whose factory
// value the edition gives: the Harborview edition's window closes at once, the Cobalt
// edition's asks on its sheet.
class ClosingAChangedWindow : public ApplicationTest {
 protected:
  ClosingAChangedWindow() : ApplicationTest("closing-changed") {}
  void TearDown() override {
    InstallAlertScript("");
    delete TQuitPeriodical::sOnlyInstance;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ApplicationTest::TearDown();
  }
  static bool Failed(const char* why) {
    ADD_FAILURE() << why;
    return false;
  }
  // Starts the edition, changes its window and presses Ctrl+W on it, the sheet (if one asks)
  // answered Cancel; whether the window is still open. A window closed without a question is
  // the last one, so the program goes on to quit.
  bool ChangedWindowStaysOpenAfterCtrlW(char edition) {
    if (edition != 'p') ReplaceApplicationAs(edition);
    AnswerTheHomeQuestion();
    if (StartAsTheProgramDoes() == nullptr) return Failed("no sky window at start");
    if (TCorvantisDoc::GetDocuments().size() != 1u) return Failed("not one window");
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().front();
    document->GetWindow()->Select();
    document->SetModified(true);
    if (!InstallAlertScript("cancel")) return Failed("no alert script");
    testsupport::PushKeyDown(SDLK_w, SDL_SCANCODE_W, KMOD_LCTRL);
    const bool ended = RunEventLoopFor(2.0);
    const bool open = !TCorvantisDoc::GetDocuments().empty();
    EXPECT_EQ(ended, !open) << "the program quits exactly when its window closed";
    fApp->SetQuitting(false);
    return open;
  }
};

TEST_F(ClosingAChangedWindow, AHarborviewWindowClosesWithoutAQuestion) {
  if (!StartedUp()) return;
  EXPECT_FALSE(ChangedWindowStaysOpenAfterCtrlW('i'));
}

TEST_F(ClosingAChangedWindow, ACobaltWindowAsksAndCancelKeepsIt) {
  if (!StartedUp()) return;
  EXPECT_TRUE(ChangedWindowStaysOpenAfterCtrlW('p'));
}

}  // namespace
