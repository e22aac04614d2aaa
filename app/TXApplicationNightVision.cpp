// Night vision: the screens fade to dim red and the documents' toolbars take their night
// colours, or back.

#include <vector>

#include "app/TXApplication.h"
#include "app/UGamma.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kNightVisionMessageItem = 40;
constexpr SInt16 kNightVisionExplanationItem = 41;
constexpr SInt16 kNightVisionOffButtonItem = 42;
using UAskUser::kStopAlert;
constexpr PaneIDT kToolbarPane = 'TolB';

bool IsRenderMachine() { return TProduct::GetProduct(true)->GetIsLumenvault(); }

// The toolbars read the night-vision flag as they draw: each is drawn again at once.
void RedrawToolbars() {
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList())) {
    if (LPane* toolbar = window->FindPaneByID(kToolbarPane); toolbar != nullptr) {
      toolbar->Refresh();
      window->UpdatePort();
    }
  }
}

// A display that refuses gamma ramps is shown the ramp by the program itself, as it puts each
// window on screen (platform/ScreenGamma.h): after a fade every window goes on screen again,
// through the ramp now in force.
void ShowWindowsThroughTheRamp() {
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList())) window->DrawAll();
}

}  // namespace

void TXApplication::TurnNightViewingOn() {
  if (IsRenderMachine()) {
    TurnNightViewingOff(false);
    return;
  }
  if (fPreferences.nightViewing) return;
  if (!UGamma::FadeDown()) return;
  fPreferences.nightViewing = true;
  RedrawToolbars();
  ShowWindowsThroughTheRamp();
}

void TXApplication::TurnNightViewingOff(bool ask) {
  if (IsRenderMachine()) ask = false;
  if (!fPreferences.nightViewing) return;
  if (ask) {
    const SInt32 answer = UModalDialogs::AskUser(
        kStopAlert, kApplicationAlertStrings, LStr255(kApplicationAlertStrings, kNightVisionMessageItem),
        LStr255(kApplicationAlertStrings, kNightVisionExplanationItem), kNightVisionOffButtonItem,
        UModalDialogs::kDefaultText, UModalDialogs::kNoButton, nullptr);
    if (answer != UModalDialogs::kAnswerOK) return;
  }
  fPreferences.nightViewing = false;
  RedrawToolbars();
  UGamma::FadeUp();
  ShowWindowsThroughTheRamp();
}

void TXApplication::SetBrightness(double brightness) {
  UGamma::SetBrightness(brightness);
  ShowWindowsThroughTheRamp();
}
