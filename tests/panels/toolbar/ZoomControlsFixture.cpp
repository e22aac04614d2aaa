/*
 * Puts zoom and elevation controls beside a sky that logs its frames, and plays scripted presses
 * on them. SetUp swaps the base fixture's scene for the counting one; each factory then places its
 * control in the window and binds it to that scene, so SetUp must have run first. Press drives a
 * control directly, and the small readers at the end let a test compare field, elevation and undo
 * count before and after.
 */
#include "tests/panels/toolbar/ZoomControlsFixture.h"

#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "location/TLocation.h"
#include "panels/toolbar/TElevationIcon.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TZoomIcon.h"
#include "panels/toolbar/TZoomSlider.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TSceneElevationSteps.h"

namespace zoomtest {

namespace {

SPaneInfo PaneAt(PaneIDT id, SInt32 left, SInt32 top, SInt16 width, SInt16 height, SInt32 userCon = 0) {
  SPaneInfo info;
  info.paneID = id;
  info.left = left;
  info.top = top;
  info.width = width;
  info.height = height;
  info.userCon = userCon;
  info.visible = info.enabled = 1;
  return info;
}

// The pane goes into the window before FinishCreate, so it already has its container when it
// finishes; the callers bind the scene after that.
template <class T>
T* Placed(T* pane, LView* window) {
  pane->PutInside(window);
  pane->FinishCreate();
  return pane;
}

}  // namespace

CountingScene::CountingScene(TSituation* situation, SInt16 width, SInt16 height)
    : TScene(scenetest::PaneOfSize(width, height), SViewInfo(), situation, 0.0, 0.0, -1.0, -1.0, true) {}

void CountingScene::Draw(RgnHandle region) {
  // Noted before the base class draws, so the entry is the method the frame began with.
  fDraws.push_back(int(GetDrawingMethod()));
  TScene::Draw(region);
}

void ZoomControlsTest::SetUp() {
  ToolbarTest::SetUp();
  fEdition = new Edition;
  TProduct::SetProduct(fEdition);
  // The toolbar tests' sky, drawn by a scene that counts its frames.
  TScene* plain = fScene;
  fCounting = new CountingScene(fSituation, 400, 300);
  fScene = Place(fCounting);
  TScene::SwitchActiveScene(fScene);
  // Deleted only once the counting scene is active, so the active scene is never one already
  // destroyed.
  delete plain;
  fScene->Draw(nullptr);
  // Drops the frame drawn just above; a test's first entry is its own first frame.
  fCounting->fDraws.clear();
}

void ZoomControlsTest::TearDown() {
  TSceneElevationSteps::Set(nullptr);
  ToolbarTest::TearDown();
}

TZoomIcon* ZoomControlsTest::NewZoomIcon(bool zoomIn) {
  const PaneIDT id = zoomIn ? TZoomIcon::kZoomInPaneID : TZoomIcon::kZoomOutPaneID;
  auto* icon = new TZoomIcon(PaneAt(id, zoomIn ? 420 : 460, 10, 32, 22, zoomIn ? 1 : 2), id,
                             LStr255(zoomIn ? "ZoomInOverlay.png" : "ZoomOutOverlay.png"));
  Placed(icon, fWindow.get());
  icon->SetScene(fScene);
  return icon;
}

TElevationIcon* ZoomControlsTest::NewElevationIcon(bool up) {
  const PaneIDT id = up ? TElevationIcon::kUpPaneID : TElevationIcon::kDownPaneID;
  auto* icon = new TElevationIcon(PaneAt(id, up ? 420 : 460, 50, 32, 22, up ? 1 : 2), id,
                                  LStr255(up ? "RiseOverlay.png" : "DescendOverlay.png"));
  Placed(icon, fWindow.get());
  icon->SetScene(fScene);
  return icon;
}

TFOVDisplay* ZoomControlsTest::NewFOVDisplay() {
  auto* display = Placed(new TFOVDisplay(PaneAt(TFOVDisplay::kPaneID, 250, 330, 150, 32), false), fWindow.get());
  display->SetScene(fScene);
  return display;
}

TZoomSlider* ZoomControlsTest::NewSlider() {
  TNeoSlider::SSliderInfo info;
  info.valueMessage = TZoomSlider::kPaneID;
  info.minimum = 0.0;
  info.maximum = 1000.0;
  auto* slider = new TZoomSlider(PaneAt(TZoomSlider::kPaneID, 20, 340, 220, 24), info);
  Placed(slider, fWindow.get());
  // Set before the scene is bound, so the slider is already unbounded when SetScene runs.
  slider->fUnbounded = true;
  slider->SetScene(fScene);
  return slider;
}

Point ZoomControlsTest::Inside(LPane* pane) {
  Rect frame;
  pane->CalcPortFrameRect(frame);
  return Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
}

void ZoomControlsTest::Press(LControl* control, std::vector<LScriptedTracking::Hold> holds) {
  // Read before the holds are moved into the script, which would leave nothing to look at here.
  // With no holds the press falls on the control's middle.
  const Point at = holds.empty() ? Inside(control) : holds.front().where;
  LScriptedTracking script(std::move(holds));
  SMouseDownEvent down;
  down.wherePort = at;
  down.whereLocal = at;
  // Converts the copy in place: whereLocal starts as the port point, while wherePort keeps it.
  control->PortToLocalPoint(down.whereLocal);
  down.macEvent.what = mouseDown;
  control->ClickSelf(down);
}

double ZoomControlsTest::FieldH() const {
  double h = 0.0, v = 0.0;
  fScene->GetProjector()->GetFieldOfView(h, v, true);
  return h;
}

double ZoomControlsTest::FieldV() const {
  double h = 0.0, v = 0.0;
  fScene->GetProjector()->GetFieldOfView(h, v, true);
  return v;
}

double ZoomControlsTest::Elevation() const { return fSituation->GetLocation()->GetElevation(); }

void ZoomControlsTest::SetElevation(double metres) { fSituation->GetLocation()->SetElevation(metres, 0); }

SInt32 ZoomControlsTest::UndoCount() const { return fSituation->GetUndoer()->GetCount(); }

// A failed ASSERT_TRUE returns from this helper only; the calling test records the failure and
// runs on.
void ZoomControlsTest::Undo() { ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr)); }

}  // namespace zoomtest
