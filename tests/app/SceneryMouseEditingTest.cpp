// Editing the Geneva scenery with the mouse in the program's sky window: in the horizon
// edit mode a press on a skyline point or a picture picks it through the sky view (the
// planets layer answers with the element under the pointer), selects it and drags it. A
// scripted drag moves the point up to the height under the mouse, or moves the picture
// over the ground; each drag is one undo step that puts the element back, and redo moves
// it again. Screenshots of the drags are kept in CORVANTIS_SCREENSHOT_DIR when it is set.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "SceneryStartUpFixture.h"
#include "document/TMultiUndoer.h"
#include "horizon/THorizonEditAction.h"
#include "horizon/THorizonPict.h"
#include "horizon/TNodeSelection.h"
#include "horizon/TPictureSelection.h"
#include "horizon/TPictureTracker.h"
#include "platform/EventLoop.h"
#include "render/LPane.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace {

using namespace scenerytest;

using testsupport::MouseEvent;

class SceneryMouseEditing : public SceneryStartUp {
 protected:
  void SetUp() override {
    SceneryStartUp::SetUp();
    if (!StartedUp() || fDrawer == nullptr) return;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
    Look(226.0, 3.0, 40.0);
    T3DHorizonDrawer::SetEditMode(fSituation, true);
    Draw();
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
    if (fDrawer != nullptr) fDrawer->SetEdited(false);  // no alert asking to save
    if (fSituation != nullptr) {
      fSituation->SetSelected(nullptr);
      fSituation->SetHorizonEditMode(false);
    }
    SceneryStartUp::TearDown();
  }

  Point Global(FPoint local) {
    return testsupport::ToGlobal(fScene, Point{SInt16(std::lround(local.v)), SInt16(std::lround(local.h))});
  }

  // A press at the point, the mouse through the points, and the release at the last, as
  // the arrow tool's click on the sky view takes them.
  void Drag(FPoint from, const std::vector<FPoint>& through) {
    SDL_Event down = MouseEvent(SDL_MOUSEBUTTONDOWN, Global(from));
    SDL_PushEvent(&down);
    Point where;
    UInt16 result = 0;
    ::TrackMouseLocation(&where, &result);  // the press, as the event loop takes it
    Point last = Global(from);
    for (FPoint p : through) {
      last = Global(p);
      SDL_Event motion = MouseEvent(SDL_MOUSEMOTION, last);
      SDL_PushEvent(&motion);
    }
    SDL_Event up = MouseEvent(SDL_MOUSEBUTTONUP, last);
    SDL_PushEvent(&up);
    SMouseDownEvent click{};
    click.whereLocal = Point{SInt16(std::lround(from.v)), SInt16(std::lround(from.h))};
    click.wherePort = click.whereLocal;
    fScene->LocalToPortPoint(click.wherePort);
    click.macEvent.what = mouseDown;
    click.macEvent.when = TickCount();
    // The automatic tool reads what lies under the event's global point.
    click.macEvent.where = Global(from);
    fScene->Click(click);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  }

  void Undo() { fSituation->GetUndoer()->Execute(cmd_Undo, nullptr); }
  void Redo() { fSituation->GetUndoer()->Execute(cmd_Redo, nullptr); }
  SInt32 Steps() const { return fSituation->GetUndoer()->GetCount(); }
  // The step that Undo would undo is a horizon edit.
  bool HorizonEditToUndo() const {
    return dynamic_cast<THorizonEditAction*>(fSituation->GetUndoer()->GetAction()) != nullptr;
  }
};

TEST_F(SceneryMouseEditing, ASkylinePointDraggedUpTakesTheHeightUnderTheMouseAndUndoPutsItBack) {
  if (fDrawer == nullptr) return;
  THorizonProfile* skyline = Skyline();
  ASSERT_NE(skyline, nullptr);
  const std::size_t index = std::size_t(226.0 / 0.5);
  const TProfilePoint before = skyline->GetPoints()[index];
  FPoint node;
  ASSERT_TRUE(fDrawer->Node2Window(before.azimuth, before.height, skyline->GetDistance(fDrawer), node));
  // The planets layer answers the sky view's pick with the point while the mode is on.
  double distance = 0.0;
  std::unique_ptr<TSelection> picked(fScene->GetClosest(node, distance));
  ASSERT_NE(dynamic_cast<TNodeSelection*>(picked.get()), nullptr) << "the sky view picks the skyline point";

  const FPoint target(node.v - 30.0f, node.h);
  Drag(node, {FPoint(node.v - 10.0f, node.h), FPoint(node.v - 20.0f, node.h), target});
  std::printf("screenshot: %s\n", SaveScreenshot("h-rest-node-dragged").c_str());
  auto* selected = dynamic_cast<TNodeSelection*>(fSituation->GetSelected());
  ASSERT_NE(selected, nullptr) << "the press selected the point";
  EXPECT_EQ(selected->GetIndex(), long(index + 1));
  const TProfilePoint after = skyline->GetPoints()[index];
  EXPECT_GT(after.height, before.height) << "dragged up, the point rose";
  // It now stands under the release point, within a pixel or two.
  FPoint moved;
  ASSERT_TRUE(fDrawer->Node2Window(after.azimuth, after.height, skyline->GetDistance(fDrawer), moved));
  EXPECT_NEAR(moved.v, target.v, 2.0);
  EXPECT_NEAR(moved.h, target.h, 2.0);
  EXPECT_TRUE(fDrawer->IsEdited());

  // One undo step (of the point, not of the view): the point goes back, and redo moves it
  // again.
  ASSERT_TRUE(HorizonEditToUndo());
  Undo();
  EXPECT_DOUBLE_EQ(skyline->GetPoints()[index].height, before.height);
  EXPECT_DOUBLE_EQ(skyline->GetPoints()[index].azimuth, before.azimuth);
  Redo();
  EXPECT_DOUBLE_EQ(skyline->GetPoints()[index].height, after.height);
  // A press that does not move the point leaves no undo step.
  const SInt32 steps = Steps();
  ASSERT_TRUE(fDrawer->Node2Window(after.azimuth, after.height, skyline->GetDistance(fDrawer), node));
  Drag(node, {});
  EXPECT_EQ(Steps(), steps) << "nothing new was posted";
}

TEST_F(SceneryMouseEditing, APictureDraggedDownComesNearerAndUndoPutsItBack) {
  if (fDrawer == nullptr) return;
  THorizonPict* oak = nullptr;
  for (THorizonElement* element : fDrawer->GetElements())
    if (auto* picture = dynamic_cast<THorizonPict*>(element); picture != nullptr && picture->fAzimuth == 236.0)
      oak = picture;
  ASSERT_NE(oak, nullptr);
  FPoint foot, top;
  ASSERT_TRUE(oak->GetWindowLocation(fDrawer, foot, top));
  const FPoint middle((foot.v + top.v) / 2.0f, foot.h);
  const double distanceBefore = oak->GetDistance(fDrawer);
  const double azimuthBefore = oak->fAzimuth;
  ASSERT_LE(oak->fElevation, TPictureTracker::kLowPicture);

  // Down and to the side: an eighth of the vertical movement brings the foot nearer.
  Drag(middle, {FPoint(middle.v + 40.0f, middle.h + 10.0f), FPoint(middle.v + 80.0f, middle.h + 20.0f)});
  std::printf("screenshot: %s\n", SaveScreenshot("h-rest-picture-dragged").c_str());
  auto* selected = dynamic_cast<TPictureSelection*>(fSituation->GetSelected());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->GetPicture(), oak);
  EXPECT_LT(oak->GetDistance(fDrawer), distanceBefore) << "dragged down, the picture came nearer";
  EXPECT_GE(oak->GetDistance(fDrawer), 4.0);
  EXPECT_NE(oak->fAzimuth, azimuthBefore) << "dragged sideways, the picture turned";

  ASSERT_TRUE(HorizonEditToUndo());
  Undo();
  EXPECT_DOUBLE_EQ(oak->GetDistance(fDrawer), distanceBefore);
  EXPECT_DOUBLE_EQ(oak->fAzimuth, azimuthBefore);
}

TEST_F(SceneryMouseEditing, OutsideTheEditModeThePressPicksNoSkylinePoint) {
  if (fDrawer == nullptr) return;
  THorizonProfile* skyline = Skyline();
  ASSERT_NE(skyline, nullptr);
  const TProfilePoint& point = skyline->GetPoints()[std::size_t(226.0 / 0.5)];
  FPoint node;
  ASSERT_TRUE(fDrawer->Node2Window(point.azimuth, point.height, skyline->GetDistance(fDrawer), node));
  fSituation->SetHorizonEditMode(false);
  double distance = 0.0;
  std::unique_ptr<TSelection> picked(fScene->GetClosest(node, distance));
  EXPECT_EQ(dynamic_cast<THorizonSelection*>(picked.get()), nullptr);
  const double height = point.height;
  Drag(node, {FPoint(node.v - 30.0f, node.h)});
  EXPECT_DOUBLE_EQ(skyline->GetPoints()[std::size_t(226.0 / 0.5)].height, height);
}

}  // namespace
