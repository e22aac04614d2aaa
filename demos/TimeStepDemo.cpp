// time_step_demo: the time step and the five time-flow buttons in a strip over a sky view,
// as AddTimeStepPanes puts them into a sky window's strip. Time flows forward at start (the
// forward button lit). "--open-menu" opens the step's pop-up after a second; "--units"
// opens the time-unit dialog instead; "--quit-after S" ends the demo after S seconds.

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "framework/UReanimator.h"
#include "layers/TLHList.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TimeStepPanes.h"
#include "panels/time/URegistrarTimeStep.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3930;
constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=640,400 at=80,60
  view
  window attributes=regular,closeBox,titleBar,targetable title="Time step demo"
)";

constexpr SInt16 kWidth = 640;
constexpr SInt16 kStripHeight = 40;
constexpr SInt16 kSkyHeight = 360;
constexpr double kDemoDate = 2461388.5 + 21.5 / 24.0;  // 2026 December 14, 21:30 UT

SPaneInfo Pane(SInt16 width, SInt16 height, SInt32 left, SInt32 top) {
  SPaneInfo info;
  info.width = width;
  info.height = height;
  info.left = left;
  info.top = top;
  info.visible = info.enabled = true;
  return info;
}

// An edition with the advanced feature set: the pop-up offers the time-unit dialog.
class DemoEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

// The strip's background: a dark toolbar grey.
class StripView : public TOpenGLView {
 public:
  StripView() : TOpenGLView() {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.20f, 0.22f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

class OpenLater : public LPeriodical {
 public:
  void SpendTime(const EventRecord&) override {
    StopRepeating();
    if (fControl == nullptr) return;
    if (fUnits) fControl->DoPopup(TTimeStepControl::cmd_UnitDialog);
    else fControl->DoClickInPopup(SMouseDownEvent());
  }
  TTimeStepControl* fControl = nullptr;
  bool fUnits = false;
};

using demo_support::QuitLater;

class DemoApp : public LCarbonApp {
 public:
  ~DemoApp() override {
    while (!LWindow::GetWindowList().empty()) delete LWindow::GetWindowList().back();
  }
  void StartUp() override {
    gScenePreferences = TScenePreferences();
    TProduct::SetProduct(new DemoEdition);
    TSituation::SetupToolboxStatics();
    TLHList::SetApplicationRegistry(&fRegistry);
    TTimeStepControl::ReadTimeUnitsFromValueList(nullptr);
    fSituation = std::make_unique<TSituation>();
    fSituation->GetTime()->SetJulianDate(kDemoDate);
    fSituation->GetTime()->SetFlowState(kFlowForward);

    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "time_step_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    auto* strip = new StripView;
    strip->PutInside(window);
    strip->PlaceInSuperImageAt(0, 0, false);
    strip->ResizeFrameTo(kWidth, kStripHeight, false);
    auto* scene = new TScene(Pane(kWidth, kSkyHeight, 0, kStripHeight), SViewInfo(), fSituation.get(), 0.5, 3.1,
                             -1.0, -1.0, true);
    scene->PutInside(window);
    scene->FinishCreate();
    AddTimeStepPanes(strip, scene, 12);
    window->Show();
    window->Select();
    fOpen.fControl = dynamic_cast<TTimeStepControl*>(strip->FindPaneByID('TSte'));
    if (fOpenMenu || fOpen.fUnits) fOpen.StartRepeating(1.0);
  }

  bool fOpenMenu = false;
  OpenLater fOpen;
  TLHList fRegistry;
  std::unique_ptr<TSituation> fSituation;
};

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  bool openMenu = false, units = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--open-menu") == 0) openMenu = true;
    if (std::strcmp(argv[i], "--units") == 0) units = true;
  }
  // The program's resources and the demo's window layout beside them.
  const fs::path folder = fs::temp_directory_path() / "corvantis-time-step-demo";
  fs::remove_all(folder);
  fs::copy(fs::path(CORVANTIS_SOURCE_DIR) / "resources", folder, fs::copy_options::recursive);
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << kLayout;
  SetResourcesFolder(folder.string());
  // The buttons' pictures, from the source tree when no data folder is given.
  demo_support::ProvideSourcePictures(fs::temp_directory_path() / "corvantis-time-step-demo-data");
  DemoApp app;
  app.fOpenMenu = openMenu;
  app.fOpen.fUnits = units;
  RegisterUIClasses();
  RegisterTimeStepClasses();
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  TLHList::SetApplicationRegistry(nullptr);
  TTimeStepControl::ClearTimeUnits();
  return 0;
}
