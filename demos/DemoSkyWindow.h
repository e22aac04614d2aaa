#pragma once
// A sky window of the demo's own, for the demos of panes that sit over a sky view: a window
// filled by one sky view on a situation of its own (Paris, the time stopped), made the
// active view as the program makes its front sky window. The layer registry is the demo's
// and empty, so the view shows only the sky's background and the place stands on no body
// (the location display stays blank); the panes over it are bound to the view and work as
// in the program.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "demos/DemoSupport.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "framework/UReanimator.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "render/LWindow.h"
#include "render/TThemeManager.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "time/TFlowingTime.h"

namespace demo_support {

// An edition with the advanced feature set and the interface themes, as the program's
// default edition has.
class SkyWindowEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
  bool HasThemes() const override { return true; }
};

// The application of such a demo, under the edition above: at start, the window of layout
// `window` (made by the demo beside the program's resources) filled by the sky view, and
// the interface theme the preferences choose by default (the toolbar's backgrounds and
// icons). Quitting closes the window first.
class SkyWindowApp : public LCarbonApp {
 public:
  SkyWindowApp(const char* demoName, SInt16 window, double julianDate)
      : fDemoName(demoName), fWindowID(window), fJulianDate(julianDate) {
    TProduct::SetProduct(new SkyWindowEdition);
  }
  ~SkyWindowApp() override {
    TScene::SwitchActiveScene(nullptr);
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
    TLHList::SetApplicationRegistry(nullptr);
  }

  void StartUp() override {
    gScenePreferences = TScenePreferences();
    TSituation::SetupToolboxStatics();
    TLHList::SetApplicationRegistry(&fRegistry);
    fSituation = std::make_unique<TSituation>();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDate(fJulianDate);
    auto* paris = new TPlanetLocation(4);  // on the Earth
    paris->SetLatitude(48.8566 * kRadiansPerDegree, true, false);
    paris->SetLongitude(2.3522 * kRadiansPerDegree, false, true, false);
    fSituation->SetLocation(paris, false, false);

    LWindow* window = LWindow::CreateLWindow(fWindowID, this);
    if (window == nullptr) {
      std::fprintf(stderr, "%s: %s\n", fDemoName, UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    SDimension16 size;
    window->GetFrameSize(size);
    SPaneInfo info;
    info.width = size.width;
    info.height = size.height;
    info.visible = info.enabled = true;
    info.bindLeft = info.bindTop = info.bindRight = info.bindBottom = true;
    // 20 degrees up, the program's own field of view.
    auto* scene = new TScene(info, SViewInfo(), fSituation.get(), 20.0 * kRadiansPerDegree,
                             180.0 * kRadiansPerDegree, -1.0, -1.0, true);
    scene->PutInside(window);
    scene->FinishCreate();
    window->Show();
    window->Select();
    TScene::SwitchActiveScene(scene);
    // The theme's pictures, read once the window's drawing context exists.
    TThemeManager::Hooks hooks;
    hooks.themeSetting = [] { return SInt16(2); };
    TThemeManager::SetHooks(std::move(hooks));
    TThemeManager::ReadThemesFromDisk();
    TThemeManager::StartupThemes();
  }

 private:
  const char* fDemoName;
  SInt16 fWindowID;
  double fJulianDate;
  TLHList fRegistry;
  std::unique_ptr<TSituation> fSituation;
};

}  // namespace demo_support
