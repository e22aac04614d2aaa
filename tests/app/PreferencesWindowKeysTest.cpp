// The preferences window of the started application closes with Ctrl+W and with Escape, as
// the program's other windows do, without the window system's close box.

#include <SDL.h>
#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/support/ui/ScriptedKeys.h"

namespace {

class PreferencesWindowKeys : public ApplicationTest {
 protected:
  PreferencesWindowKeys() : ApplicationTest("preferences-window-keys") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // As Run does: the menu bar (whose key equivalent Ctrl+W is), the handlers.
    fApp->MakeMenuBar();
    fApp->Initialize();
    fApp->StartUp();
    fApp->InstallEventHandlers();
    ASSERT_NE(TCorvantisDoc::GetTopDocument(), nullptr);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ApplicationTest::TearDown();
  }

  static TPreferenceDialog* PreferencesWindow() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* preferences = dynamic_cast<TPreferenceDialog*>(window)) return preferences;
    return nullptr;
  }
};

TEST_F(PreferencesWindowKeys, CtrlWAndEscapeCloseIt) {
  struct Case {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
  };
  for (const Case& c : {Case{"Ctrl+W", SDLK_w, SDL_SCANCODE_W, KMOD_LCTRL},
                        Case{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(fApp->ProcessCommand(cmd_Preferences, nullptr));
    ASSERT_NE(PreferencesWindow(), nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    testsupport::PushKeyDown(c.sym, c.scancode, c.mod);
    for (int i = 0; i < 10 && PreferencesWindow() != nullptr; ++i) RunEventLoopOnce(0.01);
    EXPECT_EQ(PreferencesWindow(), nullptr);
    EXPECT_NE(TCorvantisDoc::GetTopDocument(), nullptr) << "the sky window stays";
  }
}

}  // namespace
