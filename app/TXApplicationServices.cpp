// The application object's small services: showing and hiding the program, the
// processor-power hint, becoming the target, the calendar manager's hand-over and the
// palettes.

#include <algorithm>
#include <atomic>
#include <memory>

#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/LPeriodical.h"
#include "location/TSpaceShipLocation.h"
#include "platform/EventLoop.h"
#include "render/UDrawingUtils.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double kCalendarPeriodicalInterval = 0.5;  // seconds

// Enables the calendar panel once the calendar manager has loaded the calendars, on the main
// thread. The panel comes with the calendars' own user interface; until then there is
// nothing to enable and the periodical stops at its first tick.
class TCalendarManagerUpdatePeriodical : public LPeriodical {
 public:
  TCalendarManagerUpdatePeriodical() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override { StopIdling(); }
};

}  // namespace

bool (*TXApplication::sIsCommandKeyDown)() = &IsCommandKeyDown;
bool (*TXApplication::sIsVirtualKeyDown)(UInt16) = &IsVirtualKeyDown;

void TXApplication::ShowApplication() {
  const std::vector<LWindow*> hidden = std::move(fHiddenWindows);
  fHiddenWindows.clear();
  const std::vector<LWindow*>& open = LWindow::GetWindowList();
  for (LWindow* window : hidden)
    if (std::find(open.begin(), open.end(), window) != open.end()) window->Show();
  // The bodies compare their stamps with the scene's: everything is recomputed.
  if (TScene* scene = TScene::GetActiveScene(); scene != nullptr) scene->RestartFrameCounter();
}

void TXApplication::HideApplication() {
  for (LWindow* window : LWindow::GetWindowList()) {
    if (!window->IsVisible()) continue;
    fHiddenWindows.push_back(window);
    window->Hide();
  }
}

bool TXApplication::UserWantsAllProcessorPower(LView* view) {
  if (!IsOnDuty()) return false;
  TScene* scene = dynamic_cast<TScene*>(view);
  if (scene == nullptr) scene = TScene::GetActiveScene();
  if (scene == nullptr || scene->GetSituation() == nullptr) return false;
  TSituation* situation = scene->GetSituation();
  const TFlowingTime* time = situation->GetTime();
  if (time == nullptr) return false;
  return time->GetFlowState() != kFlowStopped || dynamic_cast<TSpaceShipLocation*>(situation->GetLocation()) != nullptr;
}

void TXApplication::BeTarget() {
  LCommander::BeTarget();
  UOptions::BuildOptionsMenu();
}

void TXApplication::SetCalendarManagerIsReady(bool) {
  // Called once, from the calendar manager's thread; the periodical's timer runs on the main
  // event loop, so the panel is enabled there.
  static std::atomic<bool> made{false};
  if (made.exchange(true)) return;
  static std::unique_ptr<TCalendarManagerUpdatePeriodical> periodical;
  periodical = std::make_unique<TCalendarManagerUpdatePeriodical>();
  periodical->StartIdling(kCalendarPeriodicalInterval);
}

void TXApplication::ShowPalettes() { UDesktop::Resume(); }
