// The colour picker and the panorama chooser, each run in its own loop over the running
// program, take the keys when they come up, also while the desk's windows are deactivated (the
// program behind another, or inside another modal loop), where coming to the front gives a
// window no keys: Escape, pressed as the user presses it, cancels them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "ApplicationTest.h"
#include "framework/LControl.h"
#include "horizon/THorizonOptions.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "tests/support/ui/ScriptedKeys.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/sliders/UColourPicker.h"

namespace {

// What happened to the dialog once it was up.
struct Watch {
  int shown = 0;
  bool cancelledByHand = false;  // Escape did not take it away: its Cancel button did
  LWindow* dialog = nullptr;
  EventLoopTimerRef fallback = 0;
};
Watch gWatch;

void ReleaseEscape() {
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  up.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  up.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&up);
}

// Should Escape go elsewhere, the dialog's Cancel button ends it, so that the test ends.
void CancelByHand(EventLoopTimerRef, void*) {
  if (gWatch.dialog == nullptr) return;
  if (auto* cancel = dynamic_cast<LControl*>(gWatch.dialog->FindPaneByID(msg_Cancel))) {
    gWatch.cancelledByHand = true;
    cancel->SimulateHotSpotClick(1);
  }
}

void PressEscape(LWindow* dialog) {
  ++gWatch.shown;
  gWatch.dialog = dialog;
  testsupport::PushKeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  ReleaseEscape();
  gWatch.fallback = InstallEventLoopTimer(GetMainEventLoop(), 5.0, 0, &CancelByHand, nullptr);
}

class EscapeCancelsPickers : public ApplicationTest {
 protected:
  EscapeCancelsPickers() : ApplicationTest("escape-pickers") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TakeTheWholeDataFolder();
    if (HasFatalFailure()) return;
    ASSERT_NE(StartAsTheProgramDoes(), nullptr);
    RunEventLoopFor(0.1);
    gWatch = Watch();
    UModalDialogs::SetShownProc(&PressEscape);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    if (gWatch.fallback != 0) RemoveEventLoopTimer(gWatch.fallback);
    gWatch = Watch();
    ApplicationTest::TearDown();
  }
};

TEST_F(EscapeCancelsPickers, EscapeCancelsTheColourPickerAndThePanoramaChooser) {
  if (!StartedUp()) return;
  struct Case {
    const char* what;
    std::function<bool()> run;  // whether the dialog answered as confirmed
  };
  const Case cases[] = {
      {"the colour picker",
       [] {
         RGBColor out{0, 0, 0};
         return UColourPicker::GetColor(Point{0, 0}, LStr255("Line colour"), RGBColor{0xFFFF, 0x8080, 0}, out);
       }},
      {"the panorama chooser",
       [] {
         LStr255 name;
         return THorizonOptions::ChoosePanorama(TPanoramaList::kHorizonPanoramas, name);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gWatch = Watch();
    UDesktop::Deactivate();
    EXPECT_FALSE(c.run()) << "cancelled";
    UDesktop::Activate();
    EXPECT_EQ(gWatch.shown, 1);
    EXPECT_FALSE(gWatch.cancelledByHand) << "Escape did not reach the dialog";
    if (gWatch.fallback != 0) RemoveEventLoopTimer(gWatch.fallback);
    gWatch.fallback = 0;
  }
}

}  // namespace
