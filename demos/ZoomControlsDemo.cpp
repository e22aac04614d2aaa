// The toolbar's zoom controls over a sky view, in a window of their own: a strip along the
// window's top gains the field-of-view display, the zoom slider, the zoom-out and zoom-in
// icons and the descend and rise icons, made from a layout as the toolbar's window
// description makes them and bound to the sky view below. Dragging the knob zooms live;
// holding an icon zooms or climbs; Ctrl+Z undoes a drag or a press in one step.
//
// It prints the global points of the knob and of each icon (for a scripted mouse, e.g.
// xdotool under Xvfb). "--undo-at S" (repeatable) gives the keyboard target the Undo
// command at S seconds, as Ctrl+Z does, for a window system whose keys do not reach the
// program; "--quit-after S" ends the program.

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demos/DemoSkyWindow.h"
#include "demos/DemoSupport.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/TElevationIcon.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TZoomIcon.h"
#include "panels/toolbar/TZoomSlider.h"
#include "panels/toolbar/ToolbarDisplays.h"
#include "panels/toolbar/URegistrarZoomControls.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "scene/TScene.h"
#include "ui/controls/URegistrarUI.h"

namespace {

constexpr SInt16 kDemoWindow = 3936;
constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=1000,560 at=40,60
  view
  window attributes=regular,closeBox,titleBar,targetable title="Zoom controls demo"
)";
constexpr double kDemoDate = 2461388.5 + 21.5 / 24.0;  // 2026 December 14, 21:30 UT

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
constexpr SInt16 kStripHeight = kToolbarDisplayHeight + 8;

// The controls as the main toolbar's layout holds them (the field-of-view display is made
// first, so that they find it beside them).
const char* const kControls = R"(
object 'ZoSl'
  pane id='slFO' size=180,24 at=164,8
  int32 'slFO'
  text "0" "1000" "0" "0"
  bool 0 1
  int32 0 0
  bool 1
  int16 0 0
  bool 0
  text "0"
object 'ZooI'
  pane id='ZoOu' size=32,22 at=352,9 userCon=2
  control message='ZoOu'
  int32 'push'
  bool 0 0
  text "ZoomOutOverlay.png" ""
  bool 0 0 0
object 'ZooI'
  pane id='ZoIn' size=32,22 at=388,9 userCon=1
  control message='ZoIn'
  int32 'push'
  bool 0 0
  text "ZoomInOverlay.png" ""
  bool 0 0 0
object 'EleI'
  pane id='Down' size=32,22 at=432,9 userCon=2
  control message='Down'
  int32 'push'
  bool 0 0
  text "DescendOverlay.png" ""
  bool 0 0 0
object 'EleI'
  pane id='UpUp' size=32,22 at=468,9 userCon=1
  control message='UpUp'
  int32 'push'
  bool 0 0
  text "RiseOverlay.png" ""
  bool 0 0 0
)";

Point GlobalMiddle(LPane* pane, SInt16 h) {
  Rect frame;
  pane->CalcLocalFrameRect(frame);
  Point p{SInt16((frame.top + frame.bottom) / 2), h};
  pane->LocalToPortPoint(p);
  pane->PortToGlobalPoint(p);
  return p;
}

class Driver : public LPeriodical {
 public:
  Driver(double quitAfter, std::vector<double> undoAt)
      : LPeriodical(true), fQuitAfter(quitAfter), fUndoAt(std::move(undoAt)) {}

  void SpendTime(const EventRecord&) override {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - fStart).count();
    TScene* scene = TScene::GetActiveScene();
    if (scene != nullptr && !fAdded) AddStrip(scene);
    if (!fUndoAt.empty() && seconds >= fUndoAt.front()) {
      fUndoAt.erase(fUndoAt.begin());
      // The keyboard target, or the sky view when nothing has the keyboard (a window system
      // that gives the window no focus).
      LCommander* target = LCommander::GetTarget();
      if (target == nullptr) target = scene;
      const bool done = target != nullptr && target->ProcessCommand(cmd_Undo);
      std::printf("zoom_controls_demo: Undo %s\n", done ? "carried out" : "not taken");
      std::fflush(stdout);
    }
    if (fQuitAfter > 0.0 && seconds >= fQuitAfter) {
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication(); application != nullptr) application->DoQuit(kAENo);
    }
  }

 private:
  void AddStrip(TScene* scene) {
    LWindow* window = scene->GetWindow();
    if (window == nullptr) return;
    fAdded = true;
    SDimension16 size;
    window->GetFrameSize(size);
    SPoint32 sceneAt;
    scene->GetFrameLocation(sceneAt);
    scene->MoveBy(0, kStripHeight, true);
    scene->ResizeFrameBy(0, SInt16(-kStripHeight), true);
    auto* strip = new Strip;
    strip->PutInside(window);
    strip->ResizeFrameTo(size.width, kStripHeight, false);
    strip->PlaceInSuperFrameAt(sceneAt.h, sceneAt.v, false);
    strip->Show();
    Rect stripFrame, sceneFrame;
    if (strip->CalcPortFrameRect(stripFrame) && scene->CalcPortFrameRect(sceneFrame))
      strip->MoveBy(0, sceneFrame.top - kStripHeight - stripFrame.top, false);

    SPaneInfo info;
    info.paneID = TFOVDisplay::kPaneID;
    info.width = kFOVDisplayWidth;
    info.height = kToolbarDisplayHeight;
    info.left = 6;
    info.top = 4;
    info.visible = info.enabled = true;
    auto* display = new TFOVDisplay(info, true);
    display->PutInside(strip);
    display->FinishCreate();
    display->SetScene(scene);

    LayoutResource layout;
    std::string error;
    if (!ParseLayoutText(kControls, layout, &error)) {
      std::printf("zoom_controls_demo: %s\n", error.c_str());
      return;
    }
    for (const LayoutObject& object : layout.objects) {
      TFastHandleStream stream(256);
      UReanimator::WriteObjectData(object, stream);
      stream.SetMarker(0, streamFrom_Start);
      LPane* pane = URegistrar::Create(object.classID, &stream).pane;
      if (pane == nullptr) continue;
      pane->PutInside(strip);
      pane->FinishCreate();
      // What the main toolbar does: binds every scene-bound pane, lets the slider's value
      // lie past its maximum.
      if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) bound->SetScene(scene);
      if (auto* slider = dynamic_cast<TZoomSlider*>(pane)) {
        slider->fUnbounded = true;
        const Point knob = GlobalMiddle(slider, SInt16(slider->ValueToPixel(slider->GetRightValue())));
        std::printf("zoom_controls_demo: knob at %d,%d; track from %d to %d\n", knob.h, knob.v,
                    GlobalMiddle(slider, SInt16(slider->ValueToPixel(0.0))).h,
                    GlobalMiddle(slider, SInt16(slider->ValueToPixel(slider->GetMaxValueDouble()))).h);
      } else {
        Rect frame;
        pane->CalcLocalFrameRect(frame);
        const Point middle = GlobalMiddle(pane, SInt16((frame.left + frame.right) / 2));
        const PaneIDT id = pane->GetPaneID();
        std::printf("zoom_controls_demo: '%c%c%c%c' at %d,%d\n", char(id >> 24), char(id >> 16), char(id >> 8),
                    char(id), middle.h, middle.v);
      }
    }
    strip->Refresh();
    std::fflush(stdout);
  }

  double fQuitAfter;
  std::vector<double> fUndoAt;  // seconds, ascending
  bool fAdded = false;
  std::chrono::steady_clock::time_point fStart = std::chrono::steady_clock::now();
};

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0.0;
  std::vector<double> undoAt;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc) quitAfter = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--undo-at") == 0 && i + 1 < argc) undoAt.push_back(std::atof(argv[++i]));
  }
  demo_support::UseLayoutBesideProgramResources("corvantis-zoom-controls-demo", kDemoWindow, kLayout);
  demo_support::ProvideSourcePictures(std::filesystem::temp_directory_path() / "corvantis-zoom-controls-demo-data");
  // What the program sets up for its toolbars at start: the classes of the controls' layout.
  RegisterUIClasses();
  RegisterZoomControlClasses();
  demo_support::SkyWindowApp application("zoom_controls_demo", kDemoWindow, kDemoDate);
  Driver driver(quitAfter, undoAt);
  driver.StartRepeating(kTick);
  application.Run();
  driver.StopRepeating();
  return 0;
}
