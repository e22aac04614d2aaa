/*
 * Runs pane drags without a real mouse, by feeding scripted SDL events to the tracking code. Drag
 * presses the button, queues the moves and the release in the fixture's ScriptedMouse, then clicks
 * the pane; each NoteFocusView call pushes the next event. SetUp installs that hook together with
 * an application, a data folder and a window without a system window, and TearDown takes them away
 * again.
 */
#include "DividerTestFixture.h"

#include <filesystem>

#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "render/TUITexture.h"
#include "tests/support/ScratchFolder.h"
#include "ui/panels/TDividerThemeStandIn.h"

namespace dividertest {

std::string InterfaceDataFolder() {
  namespace fs = std::filesystem;
  static const testsupport::ScratchFolder folder("divider-data");
  // Fills the folder once per process, on the first call. The folder is declared first because the
  // copying needs it; later calls only return its path.
  static const bool filled = [] {
    const fs::path interface = folder.MakeFolder("Interface");
    for (const auto& entry : fs::directory_iterator(fs::path(CORVANTIS_SOURCE_DIR) / "data" / "interface")) {
      if (entry.path().extension() == ".png") fs::copy_file(entry.path(), interface / entry.path().filename());
    }
    return true;
  }();
  static_cast<void>(filled);
  return folder.String();
}

void* ScriptedMouse::NoteFocusView() {
  SDL_Event e{};
  if (!fSteps.empty()) {
    e = fSteps.front();
    fSteps.pop_front();
  } else {
    // With the script used up, each further call releases the button at the last position, so a
    // loop that waits for the release can still end.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = fLastH;
    e.button.y = fLastV;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
  }
  SDL_PushEvent(&e);
  return TPaneOSHooks::NoteFocusView();
}

void Recorder::ListenToMessage(const TMessage* message) {
  fHeard.push_back(Heard{message->GetMessage(), message->GetValue(), message->GetAssociatedPane()});
}

SPaneInfo PaneAt(PaneIDT id, SInt16 h, SInt16 v, SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.paneID = id;
  info.left = h;
  info.top = v;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  return info;
}

void WindowFixture::SetUp() {
  LWindow::sMakeSystemWindows = false;
  ASSERT_TRUE(InitEventLoop());
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  fApp = std::make_unique<LCarbonApp>();
  fSavedHooks = gOS.GetHooks();
  gOS.SetHooks(&fMouse);
  fDataFolder = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", InterfaceDataFolder());
  TDividerThemeStandIn::ReleaseTextures();
  fWindow = new LWindow(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(600, 400, false);
  fWindow->Show();
  fWindow->Select();
}

void WindowFixture::TearDown() {
  // The window goes while the hooks and the application it was used with are still in place.
  delete fWindow;
  fWindow = nullptr;
  gOS.SetHooks(fSavedHooks);
  fApp.reset();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  TDividerThemeStandIn::ReleaseTextures();
  // The scale is shared by all windows, so a test that changed it must not pass it on to the next.
  TUITexture::SetWindowScale(1);
  fDataFolder.reset();
  LWindow::sMakeSystemWindows = true;
}

namespace {

// The point is passed by value and converted in place, first to port and then to global
// coordinates; the caller's point stays local.
Point ToGlobal(LPane* pane, Point local) {
  pane->LocalToPortPoint(local);
  pane->PortToGlobalPoint(local);
  return local;
}

SDL_Event MouseEvent(Uint32 type, Point global) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = global.h;
    e.motion.y = global.v;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = global.h;
    e.button.y = global.v;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  return e;
}

}  // namespace

void WindowFixture::Drag(LPane* pane, Point from, const std::vector<Point>& through) {
  // The press, taken as the event loop takes it, leaves the button down.
  const Point press = ToGlobal(pane, from);
  SDL_Event down = MouseEvent(SDL_MOUSEBUTTONDOWN, press);
  SDL_PushEvent(&down);
  Point where;
  UInt16 result = 0;
  ::TrackMouseLocation(&where, &result);
  // A failed assertion here leaves only Drag, not the test that called it.
  ASSERT_EQ(result, kMouseTrackingMouseDown);
  // Local points of the pane as it was at the press: the pane moves while it is dragged.
  Point last = press;
  for (Point p : through) {
    last = ToGlobal(pane, p);
    fMouse.fSteps.push_back(MouseEvent(SDL_MOUSEMOTION, last));
  }
  // The release comes at the last point, or at the press itself when there are no points to go
  // through.
  fMouse.fSteps.push_back(MouseEvent(SDL_MOUSEBUTTONUP, last));
  fMouse.fLastH = last.h;
  fMouse.fLastV = last.v;

  SMouseDownEvent click;
  click.wherePort = from;
  pane->LocalToPortPoint(click.wherePort);
  click.whereLocal = from;
  click.macEvent.what = mouseDown;
  pane->Click(click);
  // Tracking may end before the script does. Steps and mouse events left over would otherwise leak
  // into the next drag.
  fMouse.fSteps.clear();
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
}

}  // namespace dividertest
