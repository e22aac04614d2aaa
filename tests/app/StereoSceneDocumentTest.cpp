// The stereo view of a running sky window: its scene splits into two halves side by side
// (801 pixels give a scene 399 wide, halves of 400 and the right half 401 pixels on), the
// View menu's commands switch mono and stereo with a bullet on the mode, the mode is stored
// with the scene from stream version 3 on, and a frame shows the same stars in both halves
// with a white line between them.

#include <gtest/gtest.h>

#include <cmath>

#include "ApplicationTest.h"
#include "foundation/files/TFastHandleStream.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TStereoScene.h"
#include "time/TFlowingTime.h"

namespace {

class StereoSceneDocument : public ApplicationTest {
 protected:
  StereoSceneDocument() : ApplicationTest("stereo-scene") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fStereo = dynamic_cast<TStereoScene*>(StartAndTakeTopScene());
    ASSERT_NE(fStereo, nullptr) << "the sky window's scene can show stereo";
    ASSERT_FALSE(fStereo->IsStereo()) << "mono at first";
  }

  void ResizeTo(SInt16 width) {
    SDimension16 size;
    fStereo->GetFrameSize(size);
    fStereo->ResizeFrameBy(SInt16(width - size.width), 0, false);
  }
  UInt16 MarkOf(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 1;
    fStereo->FindCommandStatus(command, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    return mark;
  }

  TStereoScene* fStereo = nullptr;
};

TEST_F(StereoSceneDocument, An801PixelPaneSplitsIntoHalvesOf400WithTheRightOne401On) {
  if (!StartedUp()) return;
  ResizeTo(801);
  SDimension16 size;
  fStereo->GetSceneSize(size);
  EXPECT_EQ(size.width, 801) << "mono: the whole pane";
  ASSERT_TRUE(fStereo->ObeyCommand(TStereoScene::kStereoCommand, nullptr));
  fStereo->GetSceneSize(size);
  EXPECT_EQ(size.width, 399);
  EXPECT_EQ(fStereo->GetEyeOffset().h, 401);
  EXPECT_EQ(fStereo->GetEyeOffset().v, 0);
  const QDRect& left = fStereo->GetLeftHalf();
  const QDRect& right = fStereo->GetRightHalf();
  EXPECT_EQ(left.right - left.left, 400);
  EXPECT_EQ(right.left, left.left + 401);
  EXPECT_EQ(right.right - right.left, 400);
  QDRect extent;
  fStereo->GetQDExtent(extent);
  EXPECT_EQ(extent, left) << "the scene draws into the left half";
  // Labels keep to the half they are drawn in: the extent they are culled by is the half's.
  FRect fextent;
  fStereo->GetFExtent(fextent);
  EXPECT_EQ(fextent.left, float(left.left));
  EXPECT_EQ(fextent.right, float(left.right));
  // The projection is centred on the half.
  FPoint centre;
  fStereo->GetProjector()->GetGeometryCentre(centre);
  EXPECT_NEAR(centre.h, 399 / 2.0, 1.0);
}

TEST_F(StereoSceneDocument, TheCommandsSwitchTheModeWithABulletOnIt) {
  if (!StartedUp()) return;
  EXPECT_EQ(MarkOf(TStereoScene::kMonoCommand), TStereoScene::kBulletMark);
  EXPECT_EQ(MarkOf(TStereoScene::kStereoCommand), 0);
  EXPECT_EQ(TStereoScene::kBulletMark, 0xFFA5) << "165 sign-extended";
  // Through the window's chain of command, as the View menu sends it.
  ASSERT_TRUE(fStereo->ProcessCommand(TStereoScene::kStereoCommand));
  EXPECT_TRUE(fStereo->IsStereo());
  EXPECT_EQ(MarkOf(TStereoScene::kStereoCommand), TStereoScene::kBulletMark);
  EXPECT_EQ(MarkOf(TStereoScene::kMonoCommand), 0);
  // Again: nothing changes, and it is still handled.
  EXPECT_TRUE(fStereo->ObeyCommand(TStereoScene::kStereoCommand, nullptr));
  EXPECT_TRUE(fStereo->IsStereo());
  EXPECT_TRUE(fStereo->ObeyCommand(TStereoScene::kMonoCommand, nullptr));
  EXPECT_FALSE(fStereo->IsStereo());
}

TEST_F(StereoSceneDocument, TheModeIsStoredFromVersionThreeAndOlderStreamsReadAsMono) {
  if (!StartedUp()) return;
  fStereo->ObeyCommand(TStereoScene::kStereoCommand, nullptr);
  struct Case {
    long version;
    bool readsStereo;
  };
  const Case cases[] = {{2, false}, {3, true}, {33, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    fStereo->ObeyCommand(TStereoScene::kStereoCommand, nullptr);
    TFastHandleStream stereo(512), plain(512);
    fStereo->WriteSelf(&stereo, c.version);
    fStereo->TScene::WriteSelf(&plain, c.version);
    EXPECT_EQ(stereo.GetLength() - plain.GetLength(), c.version > 2 ? 1 : 0) << "one flag byte";
    fStereo->ObeyCommand(TStereoScene::kMonoCommand, nullptr);
    stereo.SetMarker(0, streamFrom_Start);
    UOptions::sVersionBeingRead = c.version;  // the scene's own fields follow the file's version
    fStereo->RefreshFromStream(&stereo, c.version);
    EXPECT_EQ(fStereo->IsStereo(), c.readsStereo);
  }
}

TEST_F(StereoSceneDocument, BothHalvesShowTheSameStarsWithAWhiteLineBetween) {
  if (!StartedUp()) return;
  ASSERT_TRUE(fStereo->OpenGLAvailable());
  // A night sky (14 December 2026, 03:36 UT, at the start-up place), time stopped.
  TSituation* situation = fStereo->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2461388.65, true);
  ResizeTo(801);
  fStereo->ObeyCommand(TStereoScene::kStereoCommand, nullptr);
  fStereo->Draw(nullptr);

  const QDRect left = fStereo->GetLeftHalf();
  const SInt16 offset = fStereo->GetEyeOffset().h;
  TOpenGLDrawer& drawer = fStereo->GetDrawer();
  drawer.StartDrawing();
  int compared = 0, bright = 0, differing = 0;
  for (int y = left.top + 2; y < left.bottom - 2; y += 3) {
    for (int x = left.left + 2; x < left.right - 4; x += 3) {
      TOpenGLColour a(0, 0, 0, 0), b(0, 0, 0, 0);
      if (!drawer.GetPixel(x, y, a) || !drawer.GetPixel(x + offset, y, b)) continue;
      ++compared;
      if (a.red + a.green + a.blue > 1.5f) ++bright;
      if (std::fabs(a.red - b.red) + std::fabs(a.green - b.green) + std::fabs(a.blue - b.blue) > 0.02f) ++differing;
    }
  }
  TOpenGLColour line(0, 0, 0, 0);
  const bool lineRead = drawer.GetPixel(left.right, (left.top + left.bottom) / 2, line);
  drawer.StopDrawing();
  ASSERT_GT(compared, 10000);
  EXPECT_GT(bright, 0) << "some stars drawn";
  EXPECT_EQ(differing, 0) << "the right half repeats the left";
  ASSERT_TRUE(lineRead);
  EXPECT_GT(line.red, 0.9f);
  EXPECT_GT(line.green, 0.9f);
  EXPECT_GT(line.blue, 0.9f);
}

}  // namespace
