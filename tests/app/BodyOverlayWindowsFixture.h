#pragma once
// The running program with its sky window, and the windows of a body's overlays opened as the
// body's commands open them (TPlanetSelection::DoDistanceSpheresDialog and
// DoLocationMarkersDialog). Besides the planets and stars, the data folder holds the files a
// test asks for (the Moon's places, some of its surface features).

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "framework/LControl.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

class BodyOverlayWindows : public ApplicationTest {
 protected:
  explicit BodyOverlayWindows(std::string tag) : ApplicationTest(std::move(tag)) {}

  // Starts the program once the data files are in place; skips when one is missing.
  void StartWith(std::initializer_list<std::string> dataFiles) {
    if (!StartedUp()) return;
    for (const std::string& name : dataFiles)
      if (!fFolders->TakeBuiltDataFile(name)) GTEST_SKIP() << "no " << name << " in the built data folder";
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
  }

  // The window that the body's command opened (the newest one), or null.
  template <class Command>
  LWindow* Open(PlanetID body, Command command) {
    const std::vector<LWindow*> before = LWindow::GetWindowList();
    TPlanetSelection selection(body);
    command(selection, fScene);
    for (LWindow* window : LWindow::GetWindowList())
      if (std::find(before.begin(), before.end(), window) == before.end()) return window;
    return nullptr;
  }
  LWindow* OpenSpheres(PlanetID body) {
    return Open(body, [](TPlanetSelection& s, TScene* scene) { s.DoDistanceSpheresDialog(scene); });
  }
  LWindow* OpenMarkers(PlanetID body) {
    return Open(body, [](TPlanetSelection& s, TScene* scene) { s.DoLocationMarkersDialog(scene); });
  }

  // A click on the control of that id in the view, as the user's.
  static void Press(LView* view, PaneIDT id) {
    if (auto* control = dynamic_cast<LControl*>(view->FindPaneByID(id))) control->SimulateHotSpotClick(1);
  }

  TScene* fScene = nullptr;
};
