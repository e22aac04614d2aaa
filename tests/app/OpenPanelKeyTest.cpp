// Ctrl+O in the started application opens one open panel, however the key arrives: while the
// panel is up the same key again, or held down so that it repeats, opens nothing more, and
// the sky window's own commands are disabled behind it.

#include <SDL.h>
#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMenuBar.h"
#include "platform/EventLoop.h"
#include "render/LCommander.h"
#include "render/UDesktop.h"
#include "tests/support/ui/ScriptedKeys.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

int sPanels = 0;
bool sDisabledBehind = false;

void PushCtrlO(bool repeat) { testsupport::PushKeyDown(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL, repeat); }

// The first panel gets the key again, and then held down; every panel is then cancelled.
void OnPanel(LWindow*) {
  if (++sPanels == 1) {
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    if (LCommander* target = LCommander::GetTarget())
      target->ProcessCommandStatus(cmd_Open, enabled, usesMark, mark, name);
    sDisabledBehind = !enabled;
    PushCtrlO(false);
    for (int i = 0; i < 10; ++i) PushCtrlO(true);
  }
  testsupport::PushKeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
}

class OpenPanelKey : public ApplicationTest {
 protected:
  OpenPanelKey() : ApplicationTest("open-panel-key") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // As Run does: the menu bar (whose key equivalents Ctrl+O is), the handlers.
    fApp->MakeMenuBar();
    fApp->Initialize();
    fApp->StartUp();
    fApp->InstallEventHandlers();
    ASSERT_NE(TCorvantisDoc::GetTopDocument(), nullptr);
    sPanels = 0;
    sDisabledBehind = false;
    UModalDialogs::SetShownProc(&OnPanel);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ApplicationTest::TearDown();
  }
};

TEST_F(OpenPanelKey, CtrlOOpensOnePanelEvenWhenTheKeyComesAgainOrRepeats) {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  PushCtrlO(false);
  for (int i = 0; i < 20 && sPanels < 50; ++i) RunEventLoopOnce(0.01);
  EXPECT_EQ(sPanels, 1);
  EXPECT_TRUE(sDisabledBehind) << "the sky window's Open is disabled while the panel is up";
  EXPECT_EQ(UDesktop::FetchTopModal(), nullptr) << "the panel is gone";
}

}  // namespace
