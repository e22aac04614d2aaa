// The mouse trackers over a real scene: the grabber keeps the grabbed sky point under the
// pointer in each projection (also across the zenith and around the pole of the frame),
// the zoom box frames its box and keeps the view's shape, a click and an option-click zoom
// by 4 about the click, and every drag is one step of the situation's undo history. Drags
// are fed point by point (manual tracking) and, for the click path, through the event
// loop's queue as the window system delivers them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VPoint.h"
#include "platform/EventLoop.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TGrabberCmd.h"
#include "render/TOpenGLColour.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TVRTracker.h"
#include "scene/TZoomCmd.h"
#include "tests/platform/SDLEventTestSupport.h"

namespace scenetest {
namespace {

class SceneTrackers : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fSituation = NewSituation();
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    TScene::SwitchActiveScene(fScene);
  }
  TProjector* Projector() const { return fScene->GetProjector(); }
  CoordinateSystemEnum System() const { return fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation(); }
  // The projection, the gaze (latitude and longitude of the orientation frame, degrees)
  // and the field across the width (degrees).
  void View(SInt32 kind, double latitude, double longitude, double field) {
    fScene->SetProjection(kind, 0.0, 0.0, -1.0, -1.0);
    Projector()->SetGazePolar(System(), TPolar(longitude * kRadiansPerDegree, latitude * kRadiansPerDegree, 1.0),
                              false);
    Projector()->SetFieldOfView(field * kRadiansPerDegree, field * kSceneHeight / kSceneWidth * kRadiansPerDegree, false);
    // The view as the user sees it before pressing: a frame settles the projection (the
    // first frame after a change of field fits the field to the projection's limits).
    fScene->Draw(nullptr);
  }
  // City-block distance (pixels) between where the direction is drawn and the point.
  double Miss(const TCartesian& direction, QDPoint point) const {
    VPoint drawn;
    if (!Projector()->Orientation2WindowVPointFloat(direction, drawn)) return 1e9;
    return std::fabs(drawn.v - point.v) + std::fabs(drawn.h - point.h);
  }
  struct Gaze {
    double theta, phi;
  };
  Gaze Now() const { return {Projector()->GetGazeThetaRaw(), Projector()->GetGazePhiRaw()}; }

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

const char* NameOf(SInt32 kind) {
  return kind == cmd_ProjectionFlat ? "flat" : kind == cmd_ProjectionFisheye ? "fisheye" : "cube face";
}

TEST_F(SceneTrackers, TheGrabbedSkyPointStaysUnderThePointerInEveryProjection) {
  struct Case {
    const char* what;
    double latitude, longitude, field;  // the view at the press, degrees
    QDPoint from, to;                   // the drag, pane pixels
  };
  const Case kCases[] = {
      {"along the horizon", 5.0, 30.0, 60.0, {150, 100}, {150, 320}},
      {"diagonally", 20.0, 200.0, 60.0, {80, 300}, {220, 90}},
      {"up towards the zenith", 40.0, 100.0, 60.0, {40, 200}, {150, 200}},
      {"narrow field", 30.0, 300.0, 2.0, {100, 100}, {200, 300}},
  };
  for (SInt32 kind : {cmd_ProjectionFlat, cmd_ProjectionFisheye, cmd_ProjectionCubeFace}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ", " + c.what);
      View(kind, c.latitude, c.longitude, c.field);
      TCartesian grabbed;
      ASSERT_TRUE(Projector()->Window2Orientation(FPoint(c.from.v, c.from.h), grabbed));
      TGrabberCmd grabber(fScene, c.from);
      grabber.StartManualTracking();
      constexpr int kSteps = 12;
      for (int step = 1; step <= kSteps; ++step) {
        const QDPoint at(SInt16(c.from.v + (c.to.v - c.from.v) * step / kSteps),
                         SInt16(c.from.h + (c.to.h - c.from.h) * step / kSteps));
        grabber.UpdateManualTracking(at);
        EXPECT_LE(Miss(grabbed, at), 2.0) << "step " << step;
      }
      grabber.StopManualTracking();
    }
  }
}

// Near the zenith a straight drag soon asks for a view the gaze cannot take (beyond the
// zenith, or turned about the line of sight), so these drags follow the path a turning
// view gives the grabbed point: the pointer goes where the point is drawn under each gaze
// of a path through the zenith or around it.
TEST_F(SceneTrackers, TheGrabbedSkyPointStaysUnderThePointerAtTheZenith) {
  struct Case {
    const char* what;
    double latitude, longitude;        // the gaze at the press, degrees
    double endLatitude, endLongitude;  // at the release
    double field;                      // degrees across
    QDPoint grab;
  };
  const Case kCases[] = {
      {"up to the zenith", 60.0, 100.0, 90.0, 100.0, 60.0, {60, 240}},
      {"around the zenith", 80.0, 10.0, 80.0, 130.0, 60.0, {40, 150}},
      {"turning at the zenith", 89.5, 0.0, 89.5, 180.0, 90.0, {200, 260}},
      {"over the zenith and down", 70.0, 0.0, 70.0, 180.0, 100.0, {100, 200}},
  };
  for (SInt32 kind : {cmd_ProjectionFlat, cmd_ProjectionFisheye, cmd_ProjectionCubeFace}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ", " + c.what);
      View(kind, c.latitude, c.longitude, c.field);
      TCartesian grabbed;
      ASSERT_TRUE(Projector()->Window2Orientation(FPoint(c.grab.v, c.grab.h), grabbed));
      // The pointer path: where the point is drawn under each gaze of the turn.
      constexpr int kSteps = 12;
      std::vector<QDPoint> path;
      const TPolar start(c.longitude * kRadiansPerDegree, c.latitude * kRadiansPerDegree, 1.0);
      for (int step = 1; step <= kSteps; ++step) {
        const double f = double(step) / kSteps;
        double latitude = c.latitude + (c.endLatitude - c.latitude) * f;
        double longitude = c.longitude + (c.endLongitude - c.longitude) * f;
        // A path over the zenith: up one side, down the other.
        if (c.endLongitude - c.longitude == 180.0 && c.latitude == c.endLatitude && c.latitude < 89.0) {
          const double arc = (90.0 - c.latitude) * 2.0 * f;  // degrees along the meridian
          latitude = c.latitude + arc <= 90.0 ? c.latitude + arc : 180.0 - (c.latitude + arc);
          longitude = c.latitude + arc <= 90.0 ? c.longitude : c.longitude + 180.0;
        }
        Projector()->SetGazePolar(System(), TPolar(longitude * kRadiansPerDegree, latitude * kRadiansPerDegree, 1.0),
                                  false);
        VPoint drawn;
        Projector()->Orientation2WindowVPointFloat(grabbed, drawn);
        path.emplace_back(SInt16(std::lround(drawn.v)), SInt16(std::lround(drawn.h)));
      }
      Projector()->SetGazePolar(System(), start, false);

      TGrabberCmd grabber(fScene, c.grab);
      grabber.StartManualTracking();
      for (size_t step = 0; step < path.size(); ++step) {
        grabber.UpdateManualTracking(path[step]);
        EXPECT_LE(Miss(grabbed, path[step]), 2.0)
            << "step " << step + 1 << " at (" << path[step].v << ", " << path[step].h << ")";
      }
      grabber.StopManualTracking();
      EXPECT_LE(Projector()->GetGazeThetaRaw(), kPi / 2.0 + 1e-12) << "never beyond the zenith";
    }
  }
}

TEST_F(SceneTrackers, AGrabberDragIsOneUndoStepThatRestoresTheViewAndUnlocksIt) {
  View(cmd_ProjectionFlat, 20.0, 40.0, 60.0);
  const Gaze before = Now();
  {
    TGrabberCmd grabber(fScene, QDPoint(150, 200));
    grabber.StartManualTracking();
    for (SInt16 h = 200; h >= 60; h -= 20) grabber.UpdateManualTracking(QDPoint(150, h));
    grabber.StopManualTracking();
  }
  const Gaze after = Now();
  ASSERT_GT(std::fabs(after.phi - before.phi), 0.1) << "the drag turned the view";
  EXPECT_FALSE(fScene->IsLocked());

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(Now().theta, before.theta, 1e-12);
  EXPECT_NEAR(Now().phi, before.phi, 1e-12);
  // One step: nothing further to undo that the drag made.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  EXPECT_NEAR(Now().theta, after.theta, 1e-12);
  EXPECT_NEAR(Now().phi, after.phi, 1e-12);
}

// The panorama panning tool pans at a rate set by the mouse's offset from the click: a held
// offset keeps panning by the same step, the sky right of the centre comes toward it as the
// mouse is held right of the click, 5 pixels about the click are still, and the drag is one
// undo step.
TEST_F(SceneTrackers, ThePanoramaPanningToolPansByTheOffsetFromTheClick) {
  View(cmd_ProjectionFlat, 20.0, 40.0, 60.0);
  const Gaze before = Now();
  TCartesian rightOfCentre;
  ASSERT_TRUE(Projector()->Window2Orientation(FPoint(150.0f, 300.0f), rightOfCentre));
  const double perPixel = Projector()->GetRadiansPerPixel();
  {
    TVRTracker panning(fScene, QDPoint(150, 200));
    panning.StartManualTracking();
    panning.UpdateManualTracking(QDPoint(153, 204));  // within the dead zone
    EXPECT_NEAR(Now().phi, before.phi, 1e-12);
    EXPECT_NEAR(Now().theta, before.theta, 1e-12);
    std::vector<double> longitudes{Now().phi};
    for (int step = 0; step < 4; ++step) {
      panning.UpdateManualTracking(QDPoint(150, 260));  // held 60 pixels right of the click
      longitudes.push_back(Now().phi);
    }
    for (std::size_t i = 1; i < longitudes.size(); ++i)
      EXPECT_NEAR(std::fabs(std::remainder(longitudes[i] - longitudes[i - 1], 2.0 * kPi)), 55.0 * perPixel * 0.1,
                  1e-9)
          << "a still mouse pans by the same step";
    EXPECT_NEAR(Now().theta, before.theta, 1e-12) << "straight across";
    panning.StopManualTracking();
  }
  VPoint drawn;
  ASSERT_TRUE(Projector()->Orientation2WindowVPointFloat(rightOfCentre, drawn));
  EXPECT_LT(drawn.h, 300.0f) << "the sky on the right came toward the centre";
  EXPECT_FALSE(fScene->IsLocked());

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(Now().theta, before.theta, 1e-12);
  EXPECT_NEAR(Now().phi, before.phi, 1e-12);
}

// Shift held during a panorama pan zooms in about the mouse; the drag stays one undo step,
// and that step puts back the field of view as well as the gaze. Zoomed in far enough, the
// drag ends locked on where it looks: that lock is undone first, then the drag.
TEST_F(SceneTrackers, UndoingAPanoramaPanThatZoomedRestoresTheFieldOfView) {
  struct Case {
    double field;  // degrees, before the drag
    bool locks;
  };
  constexpr Case kCases[] = {{60.0, false}, {0.55, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.field);
    View(cmd_ProjectionFlat, 20.0, 40.0, c.field);
    const Gaze before = Now();
    double widthBefore = 0.0, heightBefore = 0.0;
    Projector()->GetFieldOfView(widthBefore, heightBefore, false);
    {
      TVRTracker panning(fScene, QDPoint(150, 200));
      panning.StartManualTracking();
      SDL_SetModState(KMOD_LSHIFT);
      for (int step = 0; step < 4; ++step) panning.UpdateManualTracking(QDPoint(150, 230));
      SDL_SetModState(KMOD_NONE);
      panning.StopManualTracking();
    }
    double widthAfter = 0.0, heightAfter = 0.0;
    Projector()->GetFieldOfView(widthAfter, heightAfter, false);
    ASSERT_LT(widthAfter, widthBefore * 0.95) << "Shift zoomed in";
    EXPECT_EQ(fScene->IsLocked(), c.locks) << widthAfter / kRadiansPerDegree;

    if (c.locks) {
      ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
      EXPECT_FALSE(fScene->IsLocked()) << "the lock is undone first";
    }
    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
    double width = 0.0, height = 0.0;
    Projector()->GetFieldOfView(width, height, false);
    EXPECT_NEAR(width, widthBefore, 1e-9);
    EXPECT_NEAR(height, heightBefore, 1e-9);
    EXPECT_NEAR(Now().theta, before.theta, 1e-9);
    EXPECT_NEAR(Now().phi, before.phi, 1e-9);
    EXPECT_FALSE(fScene->IsLocked());
  }
}

TEST(VRTracker, PanStepsAndCursorsFollowTheOffset) {
  struct Step {
    SInt16 offset;
    double pixels;  // beyond the dead zone, signed
  };
  const Step kSteps[] = {{0, 0}, {4, 0}, {-4, 0}, {5, 0}, {6, 1}, {-10, -5}, {205, 200}, {400, 200}, {-400, -200}};
  for (const Step& s : kSteps)
    EXPECT_DOUBLE_EQ(TVRTracker::PanStep(s.offset, 0.01), s.pixels * 0.01 * -0.1) << s.offset;

  struct Cursor {
    SInt16 dh, dv;
    bool pole;
    SInt16 cursor;
  };
  const Cursor kCursors[] = {{0, 0, false, 1145},   {0, 20, false, 1142},   {20, 20, false, 1131},
                             {20, 0, false, 1137},  {20, -20, false, 1129}, {0, -20, false, 1143},
                             {-20, -20, false, 1128}, {-20, 0, false, 1136}, {-20, 20, false, 1130},
                             {0, 20, true, 1138},   {0, -20, true, 1139},   {20, 1, false, 1137}};
  for (const Cursor& c : kCursors)
    EXPECT_EQ(TVRTracker::DirectionCursor(c.dh, c.dv, c.pole), c.cursor) << c.dh << ", " << c.dv;
}

TEST_F(SceneTrackers, TheZoomBoxFramesItsBox) {
  for (SInt32 kind : {cmd_ProjectionFlat, cmd_ProjectionFisheye}) {
    SCOPED_TRACE(NameOf(kind));
    View(kind, 30.0, 80.0, 60.0);
    TZoomCmd zoom(fScene, QDPoint(60, 240), false);
    zoom.StartManualTracking();
    zoom.UpdateManualTracking(QDPoint(100, 300));
    zoom.UpdateManualTracking(QDPoint(120, 340));  // dh 100 > dv 60: the height follows the width
    const FRect box = zoom.GetBox();
    EXPECT_FLOAT_EQ(box.right - box.left, 100.0f);
    EXPECT_FLOAT_EQ(box.bottom - box.top, 75.0f);
    const FPoint centre((box.top + box.bottom) / 2.0f, (box.left + box.right) / 2.0f);
    TCartesian middle;
    TCartesian leftSide;
    TCartesian rightSide;
    ASSERT_TRUE(Projector()->Window2Orientation(centre, middle));
    ASSERT_TRUE(Projector()->Window2Orientation(FPoint(centre.v, box.left), leftSide));
    ASSERT_TRUE(Projector()->Window2Orientation(FPoint(centre.v, box.right), rightSide));
    zoom.StopManualTracking();
    fScene->Draw(nullptr);  // as the user then sees it

    // The box's sides are the view's sides (within 2 percent of the width). Only across:
    // the view stays upright on the zenith, so a box off the centre comes back turned.
    VPoint left;
    VPoint right;
    ASSERT_TRUE(Projector()->Orientation2WindowVPointFloat(leftSide, left));
    ASSERT_TRUE(Projector()->Orientation2WindowVPointFloat(rightSide, right));
    EXPECT_NEAR(left.h, 0.0, 8.0);
    EXPECT_NEAR(right.h, kSceneWidth, 8.0);
    EXPECT_LE(Miss(middle, QDPoint(kSceneHeight / 2, kSceneWidth / 2)), 2.0) << "the box's centre is the view's centre";
  }
}

TEST_F(SceneTrackers, TheZoomBoxIsDrawnWithItsSizesWhileItIsDragged) {
  View(cmd_ProjectionFlat, 30.0, 80.0, 60.0);
  {  // a first box, zoomed to: the second one is drawn as well
    TZoomCmd first(fScene, QDPoint(60, 240), false);
    first.StartManualTracking();
    first.UpdateManualTracking(QDPoint(120, 340));
    first.StopManualTracking();
  }
  View(cmd_ProjectionFlat, 30.0, 80.0, 60.0);
  TZoomCmd zoom(fScene, QDPoint(100, 120), false);
  zoom.StartManualTracking();
  zoom.UpdateManualTracking(QDPoint(160, 240));  // 120 x 90 pixels
  const FRect box = zoom.GetBox();
  ASSERT_FLOAT_EQ(box.right - box.left, 120.0f);
  ASSERT_FLOAT_EQ(box.bottom - box.top, 90.0f);

  // The outline in grey on all four sides, the sky inside left dark.
  auto grey = [](const TOpenGLColour& c) {
    return c.red > 0.45f && c.red < 0.75f && std::fabs(c.red - c.green) < 0.05f && std::fabs(c.red - c.blue) < 0.05f;
  };
  const int midV = int(box.top + 45.0f);
  const int midH = int(box.left + 60.0f);
  EXPECT_TRUE(grey(PixelAt(fScene, int(box.left), midV))) << "left side";
  EXPECT_TRUE(grey(PixelAt(fScene, int(box.right) - 1, midV))) << "right side";
  EXPECT_TRUE(grey(PixelAt(fScene, midH, int(box.top)))) << "top";
  EXPECT_TRUE(grey(PixelAt(fScene, midH, int(box.bottom) - 1))) << "bottom";
  EXPECT_LT(PixelAt(fScene, midH, midV).red, 0.2f);

  // The sizes in the tracking colour (red): the width above the box from its middle, the
  // height right of the box from its middle.
  auto redIn = [&](int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        if (c.red > 0.4f && c.green < 0.2f && c.blue < 0.2f) ++count;
      }
    return count;
  };
  EXPECT_GT(redIn(midH, int(box.top) - 18, midH + 60, int(box.top) - 3), 5) << "the width's text";
  EXPECT_GT(redIn(int(box.right) + 4, midV - 12, int(box.right) + 64, midV + 2), 5) << "the height's text";
  EXPECT_EQ(redIn(int(box.left) + 4, int(box.top) + 4, int(box.right) - 4, int(box.bottom) - 4), 0);
  zoom.StopManualTracking();

  // The feedback belongs to the tracker's own frames only.
  EXPECT_EQ(TTracker::GetCurrentTracker(), nullptr);
}

TEST_F(SceneTrackers, TheZoomBoxKeepsTheViewsShapeComparingSignedOffsets) {
  struct Case {
    const char* what;
    QDPoint start, current, expected;
  };
  // A 400 x 300 pane: h/w = 0.75, w/h = 4/3; results truncated toward zero.
  const Case kCases[] = {
      {"down-right, wider", {100, 100}, {130, 200}, {175, 200}},
      {"down-right, taller", {100, 100}, {190, 150}, {190, 220}},
      // Up-right: dh > 0 > dv, so the height follows the width and the box grows downwards.
      {"up-right", {150, 100}, {100, 180}, {210, 180}},
      // Up-left with the larger horizontal offset: dh < dv, the width follows the vertical.
      {"up-left", {200, 300}, {180, 200}, {180, 273}},
      // The adjusted coordinate may leave the frame.
      {"beyond the frame", {250, 100}, {260, 380}, {460, 380}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TZoomCmd zoom(fScene, c.start, false);
    QDPoint current = c.current;
    zoom.TrackConstrain(c.start, current);
    EXPECT_EQ(current.v, c.expected.v);
    EXPECT_EQ(current.h, c.expected.h);
  }
}

TEST_F(SceneTrackers, AClickZoomsInAboutThePointAndAnOptionClickOut) {
  View(cmd_ProjectionFlat, 10.0, 50.0, 40.0);
  double startWidth = 0.0;
  double startHeight = 0.0;
  Projector()->GetFieldOfView(startWidth, startHeight, false);
  const QDPoint click(90, 280);
  TCartesian under;
  ASSERT_TRUE(Projector()->Window2Orientation(FPoint(click.v, click.h), under));
  {
    TZoomCmd zoom(fScene, click, false);
    zoom.StartManualTracking();
    zoom.UpdateManualTracking(click);  // a step without motion sees a 1-pixel box
    zoom.StopManualTracking();
  }
  double width = 0.0;
  double height = 0.0;
  Projector()->GetFieldOfView(width, height, false);
  EXPECT_LT(width, startWidth / 1.05);
  EXPECT_LE(Miss(under, click), 2.0) << "the sky under the click stays there";

  const double zoomedIn = width;
  {
    TZoomCmd zoom(fScene, click, true);
    EXPECT_TRUE(zoom.IsDoneTracking()) << "an option-click never drags";
    zoom.StartManualTracking();
    zoom.UpdateManualTracking(click);
    zoom.StopManualTracking();
  }
  Projector()->GetFieldOfView(width, height, false);
  EXPECT_GT(width, zoomedIn * 1.05);

  // Each zoom is its own undo step, back to the field it replaced.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  Projector()->GetFieldOfView(width, height, false);
  EXPECT_NEAR(width, zoomedIn, 1e-12);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  Projector()->GetFieldOfView(width, height, false);
  EXPECT_NEAR(width, startWidth, 1e-12);
}

// Stand-ins that record the scene commands the gaze movement is asked to carry out.
class CommandStandIns : public RecordingViewServices {
 public:
  bool ObeySceneCommand(TScene*, SInt32 command, double amount) override {
    fCommands.push_back({command, amount});
    return true;
  }
  struct Command {
    SInt32 command;
    double amount;
  };
  std::vector<Command> fCommands;
};

class SceneInput : public SceneTrackers {
 protected:
  void SetUp() override {
    SceneTrackers::SetUp();
    TSceneViewServices::Set(&fViewServices);
    ASSERT_TRUE(InitEventLoop());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    TSceneViewServices::Set(nullptr);
    SceneTrackers::TearDown();
  }
  // A key as the window system delivers it, taken from the event queue.
  EventRecord Key(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    SDL_Event taken{};
    EventRecord record;
    EXPECT_EQ(SDL_PeepEvents(&taken, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    EXPECT_TRUE(MakeEventRecord(taken, record));
    return record;
  }
  SMouseDownEvent Press(QDPoint where, UInt16 modifiers) {
    SMouseDownEvent press;
    press.whereLocal = Point{where.v, where.h};
    press.wherePort = press.whereLocal;
    press.macEvent.what = mouseDown;
    press.macEvent.modifiers = modifiers;
    press.macEvent.when = TickCount();
    return press;
  }
  double Width() const {
    double width = 0.0;
    double height = 0.0;
    Projector()->GetFieldOfView(width, height, false);
    return width;
  }
  CommandStandIns fViewServices;
};

TEST_F(SceneInput, KeysZoomAndHandTheirPansToTheGazeMovement) {
  View(cmd_ProjectionFlat, 20.0, 40.0, 40.0);
  const double start = Width();
  EXPECT_TRUE(fScene->HandleKeyPress(Key(SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_NONE)));
  EXPECT_LT(Width(), start);
  const double zoomedIn = Width();
  EXPECT_TRUE(fScene->HandleKeyPress(Key(SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE)));
  EXPECT_GT(Width(), zoomedIn);

  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    SInt32 command;
  };
  const Case kCases[] = {
      {SDLK_n, SDL_SCANCODE_N, KMOD_LSHIFT, 6111},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, 6124},
      {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 6103},
  };
  for (const auto& c : kCases) {
    fViewServices.fCommands.clear();
    EXPECT_TRUE(fScene->HandleKeyPress(Key(c.sym, c.scancode, c.mod)));
    ASSERT_EQ(fViewServices.fCommands.size(), 1u) << c.command;
    EXPECT_EQ(fViewServices.fCommands[0].command, c.command);
  }
  EXPECT_NEAR(fViewServices.fCommands[0].amount, 1.0, 0.0);

  // The arrows obey the sky view's own pan commands, past the gaze movement's services.
  for (const Case& arrow : {Case{SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 6110}, Case{SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 6107}}) {
    fViewServices.fCommands.clear();
    TPolar before;
    Projector()->GetGazePolarAltAz(before);
    EXPECT_TRUE(fScene->HandleKeyPress(Key(arrow.sym, arrow.scancode, arrow.mod)));
    EXPECT_TRUE(fViewServices.fCommands.empty()) << arrow.command;
    TPolar after;
    Projector()->GetGazePolarAltAz(after);
    EXPECT_GT(std::abs(after.theta - before.theta) + std::abs(after.phi - before.phi), 1e-3) << arrow.command;
  }
}

TEST_F(SceneInput, WithoutTheCommandTableTheArrowKeysAndCardinalKeysTurnTheView) {
  View(cmd_ProjectionFlat, 20.0, 40.0, 40.0);
  TSceneViewServices::Set(nullptr);
  TPolar before;
  Projector()->GetGazePolarAltAz(before);
  EXPECT_TRUE(fScene->HandleKeyPress(Key(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE)));
  for (int frame = 0; frame < 200 && fScene->IsLocked(); ++frame) fScene->Draw(nullptr);
  TPolar after;
  Projector()->GetGazePolarAltAz(after);
  EXPECT_GT(std::abs(after.theta - before.theta) + std::abs(after.phi - before.phi), 1e-3) << "an arrow key turns the view";
  TSceneViewServices::Set(&fViewServices);
}

TEST_F(SceneInput, AZoomToolClickWithOptionZoomsOutAndAtTheLimitDoesNothing) {
  View(cmd_ProjectionFlat, 20.0, 40.0, 40.0);
  TSceneToolServices::Get().SetCurrentTool(TScene::kZoomTool);
  const double start = Width();
  fSituation->SetModified(false);
  fScene->ClickSelf(Press(QDPoint(150, 200), optionKey));
  EXPECT_GT(Width(), start * 1.05);
  EXPECT_TRUE(fSituation->IsModified());

  // At the widest field an option-click changes nothing and marks nothing modified.
  for (int step = 0; step < 40 && !Projector()->IsMaximum(); ++step) fScene->ClickSelf(Press(QDPoint(150, 200), optionKey));
  ASSERT_TRUE(Projector()->IsMaximum());
  fSituation->SetModified(false);
  const double widest = Width();
  fScene->ClickSelf(Press(QDPoint(150, 200), optionKey));
  EXPECT_EQ(Width(), widest);
  EXPECT_FALSE(fSituation->IsModified());
}

TEST_F(SceneInput, ConstellationDropsNeedMoreThanSixtyDegreesOfField) {
  View(cmd_ProjectionFlat, 20.0, 40.0, 59.0);
  EXPECT_FALSE(fScene->AllowConstellationDrops());
  View(cmd_ProjectionFlat, 20.0, 40.0, 61.0);
  EXPECT_TRUE(fScene->AllowConstellationDrops());
}

// The Harborview edition's joystick, SDL's virtual joystick standing for the device.
TEST_F(SceneInput, TheJoystickPansOnlyInTheHarborviewEdition) {
  // No window of the test has the focus: SDL would hold the axes at rest.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 0, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  TLocationServices::Set(new TSceneLocationServices);
  auto* edition = new TestEdition;
  TProduct::SetProduct(edition);

  {
    SDL_Joystick* device = SDL_JoystickOpen(index);
    ASSERT_NE(device, nullptr);
    // Right and up (SDL's second axis grows downwards).
    SDL_JoystickSetVirtualAxis(device, 0, 30000);
    SDL_JoystickSetVirtualAxis(device, 1, -30000);
    SDL_JoystickUpdate();

    edition->fProductChar = 0;
    EXPECT_FALSE(fScene->HandleJoystickPosition());
    EXPECT_TRUE(fViewServices.fCommands.empty());

    edition->fProductChar = 'i';
    EXPECT_TRUE(fScene->HandleJoystickPosition());
    ASSERT_EQ(fViewServices.fCommands.size(), 2u);
    EXPECT_EQ(fViewServices.fCommands[0].command, 6107);
    EXPECT_EQ(fViewServices.fCommands[1].command, 6109);
    EXPECT_DOUBLE_EQ(fViewServices.fCommands[0].amount, 0.0125);

    // At rest nothing moves.
    fViewServices.fCommands.clear();
    SDL_JoystickSetVirtualAxis(device, 0, 0);
    SDL_JoystickSetVirtualAxis(device, 1, 0);
    SDL_JoystickUpdate();
    EXPECT_TRUE(fScene->HandleJoystickPosition());
    EXPECT_TRUE(fViewServices.fCommands.empty());
    SDL_JoystickClose(device);
  }
  TLocationServices::Set(nullptr);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace scenetest
