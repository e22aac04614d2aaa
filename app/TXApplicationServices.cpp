// The application object's small services: showing and hiding the program, the
// processor-power hint, becoming the target, the calendar manager's hand-over and the
// palettes.

#include <algorithm>
#include <atomic>
#include <memory>

#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "events/browser/TEventsBrowser.h"
#include "events/calendar/TCalendarManager.h"
#include "observing/log/ULogsChanged.h"
#include "foundation/system/TProduct.h"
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
constexpr int kCalendarPeriodicalTicks = 4;

// Set by the calendar manager's start-up thread when its stages have run.
std::atomic<bool> sCalendarManagerIsReady{false};

// Enables the calendar panel, on the main thread, once the calendar manager has handed over.
// Made on the main thread before the start-up thread starts (the event loop's timers belong to
// it); its ticks count from the hand-over on. When the calendars did not load (an edition
// without them) it ends on its fourth tick without enabling anything.
class TCalendarManagerUpdatePeriodical : public LPeriodical {
 public:
  TCalendarManagerUpdatePeriodical() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    if (!sCalendarManagerIsReady.load(std::memory_order_acquire)) return;
    const TProduct* product = TProduct::GetProduct(false);
    if (TCalendarManager::IsInitialized() && product != nullptr) {
      // The start-up thread read copies of the events panel and the log taken before it
      // started: what changed meanwhile is read again here.
      TCalendarManager::InterestingEventsChanged();
      TCalendarManager::LogsChanged();
      product->EnableCalendarPanel();
      StopIdling();
      return;
    }
    if (++fTicks >= kCalendarPeriodicalTicks) StopIdling();
  }

 private:
  SInt16 fTicks = 0;
};

std::unique_ptr<TCalendarManagerUpdatePeriodical> sCalendarPeriodical;

void CalendarManagerHandsOver() {
  if (TXApplication* application = GetXApplication(); application != nullptr) application->SetCalendarManagerIsReady(true);
}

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

bool TXApplication::HasReachableWindow() const {
  // Only a window that carries the menu strip leaves the user the menus (and New, Open and
  // Quit among them); a find window or a settings window left alone does not.
  for (LWindow* window : LWindow::GetWindowList()) {
    if (window->IsFloating() || !window->HasAttribute(windAttr_MenuStrip)) continue;
    if (window->IsVisible() || std::find(fHiddenWindows.begin(), fHiddenWindows.end(), window) != fHiddenWindows.end())
      return true;
  }
  return false;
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

void TXApplication::SetCalendarManagerIsReady(bool ready) {
  // Called once, from the calendar manager's thread: only the flag crosses threads; the
  // periodical's timer runs on the main event loop, so the panel is enabled there.
  sCalendarManagerIsReady.store(ready, std::memory_order_release);
}

void TXApplication::StartCalendarManager(bool onMainThread) {
  TEventsBrowser::sEventsListChanged = &TCalendarManager::InterestingEventsChanged;
  // The observing log's calendar follows every entry added or removed.
  ULogsChanged::SetListener(&TCalendarManager::LogsChanged);
  if (onMainThread) {
    TCalendarManager::StartUpOnMainThread();
    return;
  }
  sCalendarManagerIsReady.store(false);
  sCalendarPeriodical = std::make_unique<TCalendarManagerUpdatePeriodical>();
  sCalendarPeriodical->StartIdling(kCalendarPeriodicalInterval);
  TCalendarManager::StartUpOnThread(&CalendarManagerHandsOver);
}

void TXApplication::ShutDownCalendarManager() {
  TEventsBrowser::sEventsListChanged = nullptr;
  ULogsChanged::SetListener(nullptr);
  sCalendarPeriodical.reset();
  TCalendarManager::Shutdown();
}

void TXApplication::ShowPalettes() { UDesktop::Resume(); }
