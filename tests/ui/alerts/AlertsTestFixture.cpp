/*
 * Sets up a private resources folder and a live application for alert tests, and plays the user by
 * pushing SDL events. SetUp installs CallOnShown as the dialogs' shown hook, and it passes a
 * dialog that has come up to the test's gOnShown. What that function pushes waits in the queue
 * until an event loop takes it. The hook, the queue, the command target and the resources folder
 * are shared by the whole process, so TearDown resets them for the next test.
 */
#include "AlertsTestFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <fstream>

#include "framework/URegistrar.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/TTexturePane.h"
#include "tests/platform/SDLEventTestSupport.h"
#include "tests/support/BuildFolders.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;

namespace uitest {

std::function<void(LWindow*)> gOnShown;

namespace {
void CallOnShown(LWindow* dialog) {
  if (gOnShown) gOnShown(dialog);
}
}  // namespace

void PushKey(SDL_Keycode sym, SDL_Scancode scancode) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
  // One event holds at most 31 bytes: a longer text (a path) goes as several, each cut
  // between characters, as the system sends typed text.
  const std::string text(utf8);
  std::size_t at = 0;
  while (at < text.size()) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One byte of the buffer is left for the terminator: 70 ASCII bytes go as 31, 31 and 8.
    std::size_t n = std::min(text.size() - at, sizeof e.text.text - 1);
    while (at + n < text.size() && n > 0 && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
    std::memcpy(e.text.text, text.data() + at, n);
    SDL_PushEvent(&e);
    at += n;
  }
}

void PushClickOn(LWindow* dialog, PaneIDT id, int clicks) {
  LPane* pane = dialog->FindPaneByID(id);
  // A failed assertion leaves only this function; the calling test runs on with no click pushed.
  ASSERT_NE(pane, nullptr);
  Rect frame;
  pane->CalcPortFrameRect(frame);
  // Point takes v before h, so the vertical middle comes first: top 10 and bottom 30 give v = 20.
  Point at{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  pane->PortToGlobalPoint(at);
  for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
    SDL_Event e{};
    e.type = type;
    e.button.x = at.h;
    e.button.y = at.v;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = Uint8(clicks);
    SDL_PushEvent(&e);
  }
}

std::string Text(LPane* pane) {
  Str255 s = {0};
  pane->GetDescriptor(s);
  // Byte 0 of a Str255 is its length and the characters start at byte 1.
  return std::string(reinterpret_cast<char*>(s + 1), s[0]);
}

void AlertsFixture::SetUp() {
  fScratch = std::make_unique<testsupport::ScratchFolder>("ui");
  fFolder = fScratch->Path();
  fs::create_directories(fFolder / "layouts");
  fs::create_directories(fFolder / "strings");
  for (int id : {3035, 3036, 3037}) {
    fs::copy_file(fs::path(testsupport::SourceFolder()) / "resources/layouts" / (std::to_string(id) + ".txt"),
                  fFolder / "layouts" / (std::to_string(id) + ".txt"));
  }
  fs::copy_file(fs::path(testsupport::SourceFolder()) / "resources/strings/3037.txt", fFolder / "strings/3037.txt");
  // One line is one item, counted from 1, so item 3 is Skip.
  std::ofstream(fFolder / "strings" / (std::to_string(kButtons) + ".txt")) << "&Replace\nKeep &Both\nSkip\n";
  SetResourcesFolder(fFolder.string());
  RegisterAllPPClasses();
  // The program registers its own panes; the two-button question holds one, its icon.
  URegistrar::RegisterClass<TTexturePane>(TTexturePane::kClassID);
  LWindow::sMakeSystemWindows = false;
  LCommander::ForceTargetSwitch(nullptr);
  ASSERT_TRUE(InitEventLoop());
  // An event left in the queue would be taken as an answer by the first dialog.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  fApp = std::make_unique<LCarbonApp>();
  fApp->InstallEventHandlers();
  LCommander::SwitchTarget(fApp.get());
  UModalDialogs::SetShownProc(&CallOnShown);
}

void AlertsFixture::TearDown() {
  // Tests capture their locals by reference, and those are gone by now, so the function is dropped
  // before anything else runs.
  gOnShown = nullptr;
  UModalDialogs::SetShownProc(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  // The application has been a target since SetUp, so the target is cleared before it is
  // destroyed.
  LCommander::ForceTargetSwitch(nullptr);
  fApp.reset();
  LWindow::sMakeSystemWindows = true;
  SetResourcesFolder("");
  fScratch.reset();
  RunEventLoopFor(0);
}

}  // namespace uitest
