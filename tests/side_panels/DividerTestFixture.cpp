/*
 * Gives divider tests a window with no system window behind it, a scripted mouse and a folder of
 * interface pictures. Hooks, themes, window scale and the data folder variable are shared by the
 * whole process, so SetUp replaces them and TearDown puts them back for the next test. Drag then
 * plays a mouse script against a pane of that window.
 */
#include "DividerTestFixture.h"

#include <filesystem>

#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "render/TUITexture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "render/TThemeManager.h"
#include "tests/support/ui/ThemeFolders.h"

namespace dividertest {

std::string InterfaceDataFolder() {
  namespace fs = std::filesystem;
  static const testsupport::ScratchFolder folder("divider-data");
  // The static's initialiser does the copying, so it runs on the first call only; later calls just
  // return the path.
  static const bool filled = [] {
    const fs::path interface = folder.MakeFolder("Interface");
    for (const auto& entry : fs::directory_iterator(fs::path(testsupport::SourceFolder()) / "data" / "interface")) {
      if (entry.path().extension() == ".png") fs::copy_file(entry.path(), interface / entry.path().filename());
    }
    testsupport::WriteThemeFolder(folder.String(), "Default", testsupport::ThemeFileText("Default", 1));
    return true;
  }();
  static_cast<void>(filled);
  return folder.String();
}

void Recorder::ListenToMessage(const TMessage* message) {
  // The pane is kept as a bare pointer, so don't follow it once the pane is deleted.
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
  // Set before the themes are reloaded, so that the reload sees this folder.
  fDataFolder = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", InterfaceDataFolder());
  testsupport::ReloadThemes();
  fWindow = new LWindow(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(600, 400, false);
  fWindow->Show();
  fWindow->Select();
}

void WindowFixture::TearDown() {
  delete fWindow;
  fWindow = nullptr;
  gOS.SetHooks(fSavedHooks);
  fApp.reset();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  TThemeManager::Reset();
  TUITexture::SetWindowScale(1);
  fDataFolder.reset();
  LWindow::sMakeSystemWindows = true;
}

void WindowFixture::Drag(LPane* pane, Point from, const std::vector<Point>& through) {
  // A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
  ASSERT_TRUE(fMouse.Drag(pane, from, through)) << "the event loop took the press as a press";
}

}  // namespace dividertest
