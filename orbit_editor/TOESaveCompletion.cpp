/*
 * Carries the user's answer from the closing sheet to the window that asked. The static list holds
 * each question from construction to destruction, which lets a window find its open question and
 * lets a dying window cut itself loose. An answer removes the object first and only then calls the
 * window.
 */
#include "orbit_editor/TOESaveCompletion.h"

#include <algorithm>

#include "foundation/files/UAskUser.h"
#include "framework/LCarbonApp.h"
#include "orbit_editor/TOEWindow.h"
#include "platform/EventLoop.h"

std::vector<TOESaveCompletion*> TOESaveCompletion::sOpen;

TOESaveCompletion::TOESaveCompletion(TOEWindow* window) : TCompletionObject(window), fWindow(window) {
  sOpen.push_back(this);
}

TOESaveCompletion::~TOESaveCompletion() { sOpen.erase(std::remove(sOpen.begin(), sOpen.end(), this), sOpen.end()); }

TOESaveCompletion* TOESaveCompletion::FindForWindow(const TOEWindow* window) {
  for (TOESaveCompletion* completion : sOpen)
    if (completion->fWindow == window) return completion;
  return nullptr;
}

void TOESaveCompletion::ForgetWindow(const TOEWindow* window) {
  for (TOESaveCompletion* completion : sOpen)
    if (completion->fWindow == window) completion->fWindow = nullptr;
}

Boolean TOESaveCompletion::ObeyCommand(SInt32 answer, void*) {
  // Any other command is refused and leaves the question open.
  if (answer != UAskUser::kOKAnswer && answer != UAskUser::kCancelAnswer && answer != UAskUser::kOtherAnswer)
    return false;
  // The pointer is copied out because the object is gone after the next line; no member may be
  // used from there on. The window's own handler may destroy the window in turn.
  TOEWindow* window = fWindow;
  delete this;
  if (window != nullptr) window->SetSheetHandler(nullptr);
  if (window != nullptr && answer == UAskUser::kOKAnswer) {
    window->SaveAnswered();
  } else if (window != nullptr && answer == UAskUser::kOtherAnswer) {
    window->DontSaveAnswered();
  } else if (answer == UAskUser::kCancelAnswer) {
    // Cancel stops a quit even when the window is already gone.
    if (LCarbonApp* application = LCarbonApp::GetApplication()) application->SetQuitting(false);
  }
  return true;
}

Boolean TOESaveCompletion::HandleKeyPress(const EventRecord& event) {
  constexpr char kEscape = 0x1B;
  SInt32 answer = 0;
  switch (char(event.message & 0xFF)) {
    case 'S':
    case 's': answer = UAskUser::kOKAnswer; break;
    case 'D':
    case 'd': answer = UAskUser::kOtherAnswer; break;
    case kEscape: answer = UAskUser::kCancelAnswer; break;
    default: return false;
  }
  // The key presses the sheet's button instead of calling ObeyCommand directly, so that the sheet
  // is dealt with as by a click.
  UAskUser::PressSheetButton(GetDialogRef(), answer);
  return true;
}
