/*
 * Brings the program's global state to a known start before a test and takes it down again
 * afterwards. SetUp loads resources and classes, starts the event loop and makes the application
 * the command target. Alerts go to a callback that stores them in the shared gAlerts, and clicks
 * enter through the SDL event queue, so a test has to run the event loop before a click takes
 * effect.
 */
#include "tests/layers/ConversionWindowFixture.h"

#include <SDL.h>

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/URegistrar.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "tests/platform/SDLEventTestSupport.h"
#include "tests/support/BuildFolders.h"

namespace conversion_test {

std::vector<Alert> gAlerts;

namespace {
// Answering with the standard button lets the code under test go on at once, with no one there to
// close a dialog.
SInt32 CatchAlert(SInt16 kind, SInt16, LStr255 const& message, LStr255 const& explanation, SInt16, SInt16, SInt16,
                  LWindow*) {
  gAlerts.push_back({kind, TextOf(message), TextOf(explanation)});
  return UAskUser::kStandardButtonAnswer;
}
}  // namespace

std::string TextOf(LStr255 const& text) {
  return ToStdString(text);
}

std::string PaneText(LPane* pane) {
  Str255 s = {0};
  pane->GetDescriptor(s);
  return std::string(reinterpret_cast<char*>(s + 1), s[0]);
}

// A failed ASSERT leaves this function but not the calling test, which carries on without a click.
void PushClickOn(LPane* pane) {
  ASSERT_NE(pane, nullptr);
  Rect frame;
  pane->CalcPortFrameRect(frame);
  Point at{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  // The centre is found in port coordinates, but the events are posted in global ones, so it must
  // be converted first.
  pane->PortToGlobalPoint(at);
  sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, at.h, at.v);
  sdltest::PushMouse(SDL_MOUSEBUTTONUP, at.h, at.v);
}

// fCache is built from a folder inside fFolder, so fFolder must stay declared first in the class.
ConversionWindowFixture::ConversionWindowFixture()
    : fFolder("conversion"), fCache("XDG_CACHE_HOME", fFolder.MakeFolder("cache")) {}

void ConversionWindowFixture::SetUp() {
  SetResourcesFolder(testsupport::SourceFolder() + "/resources");
  RegisterAllPPClasses();
  LWindow::sMakeSystemWindows = false;
  LCommander::ForceTargetSwitch(nullptr);
  ASSERT_TRUE(InitEventLoop());
  // Events left over from an earlier test would otherwise reach this one's windows.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  fApp = std::make_unique<LCarbonApp>();
  fApp->InstallEventHandlers();
  LCommander::SwitchTarget(fApp.get());
  gAlerts.clear();
  UAskUser::SetAskUserProc(&CatchAlert);
}

void ConversionWindowFixture::TearDown() {
  UAskUser::SetAskUserProc(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  // The target is cleared before the application is destroyed, so that it never points to a dead
  // object.
  LCommander::ForceTargetSwitch(nullptr);
  fApp.reset();
  LWindow::sMakeSystemWindows = true;
  SetResourcesFolder("");
  RunEventLoopFor(0);
}

}  // namespace conversion_test
