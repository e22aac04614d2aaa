#include "app/TQuitPeriodical.h"

#include <algorithm>

#include "app/TXApplication.h"
#include "framework/StDialogHandler.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"

namespace {

constexpr double kQuitTickSeconds = 0.1;

bool IsOpen(LWindow* window) {
  const std::vector<LWindow*>& windows = LWindow::GetWindowList();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// The window whose turn comes: the front regular window, else any window left (floating
// windows and dialogs close last).
LWindow* NextWindow() {
  if (LWindow* front = UDesktop::FetchTopRegular(); front != nullptr) return front;
  const std::vector<LWindow*>& windows = LWindow::GetWindowList();
  return windows.empty() ? nullptr : windows.back();
}

}  // namespace

TQuitPeriodical* TQuitPeriodical::sOnlyInstance = nullptr;

TQuitPeriodical::TQuitPeriodical() : LPeriodical(false) {
  delete sOnlyInstance;
  sOnlyInstance = this;
  SetRunDuringInteraction(true);
  StartIdling(kQuitTickSeconds);
}

TQuitPeriodical::~TQuitPeriodical() {
  if (sOnlyInstance == this) sOnlyInstance = nullptr;
}

void TQuitPeriodical::SpendTime(const EventRecord&) {
  TXApplication* application = GetXApplication();
  if (application == nullptr || !application->IsQuitting()) {
    fWindowToClose = nullptr;
    delete this;
    return;
  }
  // Running downloads were asked about once, as the quit began (DoQuit).

  // A modal dialog's loop runs the quit's ticks too; a window closed under it would take the
  // dialog's commanders with it. The dialog ends first (those that watch for a quit end by
  // themselves, as Cancel), then the windows close.
  if (StDialogHandler::AnyDialogIsUp()) return;
  if (fQuitAgain) {
    const SInt32 saveOption = fSaveOption;
    delete this;
    application->DoQuit(saveOption);
    return;
  }

  // The window that became active since the last tick takes its turn; a window that a
  // sheet keeps open is asked again and waits for the sheet.
  if (fWindowToClose == nullptr || !IsOpen(fWindowToClose)) fWindowToClose = NextWindow();
  if (LWindow* window = fWindowToClose; window != nullptr) {
    fWindowToClose = nullptr;
    window->CheckQuitStatusForWindow();
  }
  if (LWindow::GetWindowList().empty()) {
    delete this;
    application->FinishQuit();
  }
}
