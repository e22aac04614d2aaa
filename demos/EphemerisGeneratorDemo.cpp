// ephemeris_generator_demo: the program as it starts (its sky window on the data folder),
// then, as the user would through the sky window:
//   (default)   the ephemeris generator opened on Mars from its contextual menu, showing a
//               month in daily steps from 1 December 2026 with every column on;
//   --hr        the sky window looking at Orion on a December night, with the info panel's
//               Hertzsprung-Russell diagram of the stars it draws over the side panel;
//   --quit-after S  quits after S seconds.
// For screenshots under Xvfb.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demos/DemoApplication.h"
#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"
#include "analysis/ephemeris/TEphemerisPrefs.h"
#include "analysis/hr_diagram/THRDiagramOptions.h"
#include "analysis/hr_diagram/THRDiagramPane.h"
#include "framework/UReanimator.h"
#include "render/LView.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "render/TScreenEnvironment.h"
#include "scene/TScene.h"
#include "selection/TChooserAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSceneHost.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double kDegrees = M_PI / 180.0;
constexpr double kFirstOfDecember = 2461375.5;  // 2026-12-01 0h UT
constexpr double kOrionNight = 2461388.5;       // 2026-12-14 0h UT
constexpr SInt32 kOpenEphemerisCommand = 1061;

struct Script {
  bool hr = false;
  double quitAfter = -1.0;
} gScript;

double Seconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<TSelection> Named(const char* name, TSituation* situation) {
  TValueList list(true, 2);
  LStr255 key;
  list.Set(TSelection::NamedKey(key, 1), std::string(name), 0);
  return std::unique_ptr<TSelection>(TSelection::CreateSelectionsByName(&list, 1, situation));
}

class Player : public LPeriodical {
 public:
  Player() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    if (!fDone) {
      TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
      if (document == nullptr || document->GetScene() == nullptr || document->GetWindow() == nullptr) return;
      fDone = true;
      if (gScript.hr)
        ShowOrion(document);
      else
        ShowMars(document);
      return;
    }
    if (gScript.quitAfter >= 0 && Seconds() >= gScript.quitAfter) {
      StopRepeating();
      // The demo's table was never meant for export: its window closes without asking.
      for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
        if (auto* ephemeris = dynamic_cast<TEphemerisGeneratorWindow*>(window)) ephemeris->DoClose();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
    }
  }

 private:
  void ShowMars(TCorvantisDoc* document) {
    TScene* scene = document->GetScene();
    TSituation* situation = document->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDirect(kFirstOfDecember, true);
    demo_support::StandAtParis(situation);
    document->GetWindow()->DoSetBounds(Rect{30, 0, 500, 380}, true);
    for (const auto& item : *TEphemerisPrefs::Get().items) item->SetChosen(true);
    fMars = Named("Mars", situation);
    if (fMars == nullptr) return;
    fMars->DoContextualPopup(scene, kOpenEphemerisCommand);
    for (LWindow* window : LWindow::GetWindowList()) {
      auto* ephemeris = dynamic_cast<TEphemerisGeneratorWindow*>(window);
      if (ephemeris == nullptr) continue;
      ephemeris->DoSetBounds(Rect{30, 120, 790, 1270}, true);
      ephemeris->SetEndDate(kFirstOfDecember + 31.0);
      ephemeris->SetTimeStep(1.0, 1.0, LStr255(10021, 10));
      ephemeris->GenerateValues();
      ephemeris->UpdateButtons();
      ephemeris->Select();
    }
  }

  void ShowOrion(TCorvantisDoc* document) {
    TScene* scene = document->GetScene();
    TSituation* situation = document->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDirect(kOrionNight, true);
    demo_support::StandAtParis(situation);
    document->GetWindow()->DoSetBounds(Rect{30, 0, 790, 1270}, true);
    const double ra = 83.8 * kDegrees, dec = 2.0 * kDegrees;
    scene->SetFieldOfView(40.0 * kDegrees, 28.0 * kDegrees);
    scene->GetProjector()->SetGazeVector(
        kJ2000Coordinates, TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)), false);
    // The info panel's diagram (its layout, with its options) over the side panel, bound to
    // the sky view.
    LWindow* window = document->GetWindow();
    LView* view = UReanimator::CreateView(932, window, window);
    auto* diagram = view != nullptr ? dynamic_cast<THRDiagramPane*>(view->FindPaneByID('HRpa')) : nullptr;
    if (diagram != nullptr) {
      view->PlaceInSuperFrameAt(12, 140, true);
      view->Show();
      diagram->SetScene(scene);
      diagram->Show();
      if (auto* options = dynamic_cast<THRDiagramOptions*>(view->FindPaneByID('HRfl'))) options->SetScene(scene);
    }
    scene->RefreshInvalidate();
  }

  bool fDone = false;
  std::unique_ptr<TSelection> fMars;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--hr") gScript.hr = true;
    if (option == "--quit-after" && i + 1 < argc) gScript.quitAfter = std::atof(argv[i + 1]);
  }
  Seconds();
  TXApplication* application = demo_support::MakeDemoApplication();

  Player player;
  player.StartRepeating(0.5);
  application->Run();
  player.StopRepeating();

  demo_support::DisposeDemoApplication(application);
  return 0;
}
