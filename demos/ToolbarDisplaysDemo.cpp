// The toolbar's panes over a sky view, in a window of their own: a strip along the window's
// top gains the tool pane and the location, gaze and field-of-view displays, bound to the
// sky view below it as the main toolbar binds them. Dragging the sky updates the gaze text;
// the panes' menus work as in the program.
//
// For pictures of it (Xvfb): "--open tool|location|gaze|fov" opens that pane's menu after
// the given seconds ("--after S", 2 by default), "--open fov-dialog" the dialog of the
// user's fields of view through the field-of-view menu's command; "--zoom-out" chooses the zoom tool and holds
// Alt, so the pane and the cursor show zooming out; "--field D" sets the field of view to D
// degrees through the menu's own command; "--home" goes home through the location menu;
// "--quit-after S" ends the program.

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "demos/DemoSkyWindow.h"
#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TFOVUnitDialog.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TLocationDisplayPopupHelper.h"
#include "panels/toolbar/TToolPopup.h"
#include "panels/toolbar/TTools.h"
#include "panels/toolbar/ToolbarDisplays.h"
#include "panels/toolbar/URegistrarToolbar.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "scene/TScene.h"
#include "time/TUnit.h"
#include "ui/controls/URegistrarUI.h"

namespace {

// The strip's own OpenGL surface along the window's top, painted like a toolbar.
class Strip : public TOpenGLView {
 public:
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.16f, 0.17f, 0.19f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

constexpr double kTick = 1.0 / 60.0;  // seconds
constexpr SInt16 kDemoWindow = 3935;
constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=1000,560 at=40,60
  view
  window attributes=regular,closeBox,titleBar,targetable title="Toolbar displays demo"
)";
constexpr double kDemoDate = 2461388.5 + 21.5 / 24.0;  // 2026 December 14, 21:30 UT

struct Options {
  std::string open;
  double after = 2.0;
  double quitAfter = 0.0;
  double field = 0.0;
  bool zoomOut = false;
  bool home = false;
};

// Waits for the sky window, puts the strip in it, then does what the options ask, once each.
class Driver : public LPeriodical {
 public:
  explicit Driver(const Options& options) : LPeriodical(true), fOptions(options) {}

  void SpendTime(const EventRecord&) override {
    // Wall-clock seconds: a slow machine draws fewer frames in the same time.
    fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - fStart).count();
    TScene* scene = TScene::GetActiveScene();
    if (scene == nullptr) return;
    if (fPanes.tool == nullptr) AddStrip(scene);
    if (fOptions.quitAfter > 0.0 && fSeconds >= fOptions.quitAfter) {
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication(); application != nullptr) application->DoQuit(kAENo);
      return;
    }
    if (fSeconds < fOptions.after || fDone) return;
    fDone = true;
    if (fOptions.zoomOut) {
      TTools::GetInstance()->SetCurrentTool(TTools::kZoom);
      EventRecord event;
      event.where = GetGlobalMouse();
      event.modifiers = optionKey;
      TTools::GetInstance()->SetCursorForTool(event, scene);
      std::printf("toolbar_displays_demo: the zoom tool with Alt: tool in effect %d\n",
                  int(TTools::GetInstance()->GetCurrentTool(event, scene)));
    }
    if (fOptions.field > 0.0) {
      // The menu's own command for the user's entry of that width.
      TFieldPopupHelper menu(131, 1, scene);
      for (size_t i = 0; i < TFieldPopupHelper::sFieldList.size(); ++i)
        if (std::abs(TFieldPopupHelper::sFieldList[i]->fUnitValue - fOptions.field * kRadiansPerDegree) < 1e-9)
          menu.DoPopup(TFieldPopupHelper::kFirstListEntry + SInt32(i + 1));
    }
    if (fOptions.home) {
      TLocationDisplayPopupHelper menu(scene->GetSituation());
      menu.DoPopup(TLocationDisplayPopupHelper::kGoHome);
    }
    LPane* pane = nullptr;
    if (fOptions.open == "tool") pane = fPanes.tool;
    if (fOptions.open == "location") pane = fPanes.location;
    if (fOptions.open == "gaze") pane = fPanes.gaze;
    if (fOptions.open == "fov") pane = fPanes.fieldOfView;
    if (fOptions.open == "fov-dialog") {
      TFieldPopupHelper menu(131, 1, scene);
      menu.DoPopup(TFieldPopupHelper::kUnitDialog);
      std::printf("toolbar_displays_demo: opening the fields of view dialog\n");
      std::fflush(stdout);
    }
    if (pane != nullptr) {
      SMouseDownEvent click;
      click.macEvent.what = mouseDown;
      click.macEvent.when = TickCount();
      std::printf("toolbar_displays_demo: opening the %s menu\n", fOptions.open.c_str());
      std::fflush(stdout);
      pane->ClickSelf(click);
    }
  }

 private:
  void AddStrip(TScene* scene) {
    LWindow* window = scene->GetWindow();
    if (window == nullptr) return;
    SDimension16 size;
    window->GetFrameSize(size);
    constexpr SInt16 kStripHeight = kToolbarDisplayHeight + 8;
    SPoint32 sceneAt;
    scene->GetFrameLocation(sceneAt);
    // The sky view moves down to make room for the strip.
    scene->MoveBy(0, kStripHeight, true);
    scene->ResizeFrameBy(0, SInt16(-kStripHeight), true);
    auto* strip = new Strip;
    strip->PutInside(window);
    strip->ResizeFrameTo(size.width, kStripHeight, false);
    strip->PlaceInSuperFrameAt(sceneAt.h, sceneAt.v, false);
    strip->Show();
    // Just above the sky view, below the window's menu strip, whatever the window's offsets.
    Rect stripFrame, sceneFrame;
    if (strip->CalcPortFrameRect(stripFrame) && scene->CalcPortFrameRect(sceneFrame))
      strip->MoveBy(0, sceneFrame.top - kStripHeight - stripFrame.top, false);
    // A main toolbar in the strip relays the sky view's notices to the displays.
    SPaneInfo toolbarInfo;
    toolbarInfo.width = size.width;
    toolbarInfo.height = kStripHeight;
    toolbarInfo.visible = toolbarInfo.enabled = 1;
    auto* toolbar = new TCVToolbarView(toolbarInfo, SViewInfo(), false, false, 0);
    toolbar->PutInside(strip);
    fPanes = AddToolbarDisplays(toolbar, scene, 6, 4);
    std::printf("toolbar_displays_demo: the toolbar's panes are over the sky window\n");
    std::fflush(stdout);
  }

  Options fOptions;
  ToolbarDisplays fPanes;
  std::chrono::steady_clock::time_point fStart = std::chrono::steady_clock::now();
  double fSeconds = 0.0;
  bool fDone = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--open") == 0 && more) options.open = argv[++i];
    else if (std::strcmp(argv[i], "--after") == 0 && more) options.after = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--quit-after") == 0 && more) options.quitAfter = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--field") == 0 && more) options.field = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--zoom-out") == 0) options.zoomOut = true;
    else if (std::strcmp(argv[i], "--home") == 0) options.home = true;
  }
  demo_support::UseLayoutBesideProgramResources("corvantis-toolbar-displays-demo", kDemoWindow, kLayout);
  demo_support::ProvideSourcePictures(std::filesystem::temp_directory_path() / "corvantis-toolbar-displays-demo-data");
  demo_support::SkyWindowApp application("toolbar_displays_demo", kDemoWindow, kDemoDate);
  // What the program sets up for its toolbars at start: the classes of the panes' layouts,
  // the program-wide tool, and the user's fields of view and elevations (the edition's
  // defaults).
  RegisterUIClasses();
  RegisterToolbarClasses();
  TFOVUnitDialog::RegisterClass();
  TTools::GetInstance();
  TFieldPopupHelper::ReadFOVs(nullptr);
  TLocationDisplay::ReadElevations(nullptr);
  Driver driver(options);
  driver.StartRepeating(kTick);
  application.Run();
  driver.StopRepeating();
  return 0;
}
