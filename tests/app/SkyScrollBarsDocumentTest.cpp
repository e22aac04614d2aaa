// The scroll bars of a running sky window: they follow the gaze (the vertical bar minus the
// altitude, the horizontal bar 360 less the azimuth, in whole degrees), their arrows turn the
// gaze by a fifteenth of the field and their tracks by a whole field, a click or a thumb
// drag is one undoable pan, command 7003 shows and hides them in steps of 2 pixels, and the
// bottom bar's displays give way to the bar below 415 pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ApplicationTest.h"
#include "document/TMultiUndoer.h"
#include "document/TSituationOptions.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "framework/LScriptedTracking.h"
#include "framework/LScrollBar.h"
#include "platform/QuickDraw.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LView.h"
#include "side_panels/TSceneScroller.h"

namespace {

class SkyScrollBars : public ApplicationTest {
 protected:
  SkyScrollBars() : ApplicationTest("sky-scroll-bars") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fDocument = TCorvantisDoc::GetTopDocument();
    fWindow = fDocument->GetWindow();
    fScroller = dynamic_cast<TSceneScroller*>(fWindow->FindPaneByID('ScSc'));
    ASSERT_NE(fScroller, nullptr) << "the sky window's scene sits in its scroller";
    ASSERT_EQ(fScroller->GetScene(), fScene);
    fProjector = fScene->GetProjector();
    fSystem = fProjector->GetLocalizer()->GetCoordinateSystemOfOrientation();
  }

  // Turns the gaze as the program does when the bars are to follow (10010).
  void Look(double altitudeDegrees, double azimuthDegrees) {
    fProjector->SetGazeTheta(fSystem, altitudeDegrees * kRadiansPerDegree, true);
    fProjector->SetGazePhi(fSystem, azimuthDegrees * kRadiansPerDegree, true);
  }
  double Altitude() const { return fProjector->GetGazeThetaRaw(); }
  double Azimuth() const { return fProjector->GetGazePhiRaw(); }
  LScrollBar* Vertical() const { return fScroller->GetVerticalBar(); }
  LScrollBar* Horizontal() const { return fScroller->GetHorizontalBar(); }

  // Clicks a bar at a point along it (pixels from its top or left), as the event loop does.
  static void ClickAlong(LScrollBar* bar, SInt16 along) {
    const SPoint32 at = bar->GetPortLocation();
    SDimension16 size;
    bar->GetFrameSize(size);
    const Point inside = bar->IsHorizontal() ? Point{SInt16(at.v + size.height / 2), SInt16(at.h + along)}
                                             : Point{SInt16(at.v + along), SInt16(at.h + size.width / 2)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = inside;
    down.whereLocal = inside;
    bar->PortToLocalPoint(down.whereLocal);
    bar->Click(down);
  }
  static SInt16 Length(LScrollBar* bar) {
    SDimension16 size;
    bar->GetFrameSize(size);
    return bar->IsHorizontal() ? size.width : size.height;
  }

  TScene* fScene = nullptr;
  TCorvantisDoc* fDocument = nullptr;
  LWindow* fWindow = nullptr;
  TSceneScroller* fScroller = nullptr;
  TProjector* fProjector = nullptr;
  CoordinateSystemEnum fSystem{};
};

TEST_F(SkyScrollBars, TheBarsFollowTheGaze) {
  if (!StartedUp()) return;
  ASSERT_NE(Vertical(), nullptr);
  ASSERT_NE(Horizontal(), nullptr);
  struct Case {
    double altitude, azimuth;  // degrees
    SInt32 vertical, horizontal;
  };
  const Case cases[] = {
      {30.0, 0.0, -30, 360},     // azimuth 0 is the right end of the bar
      {0.0, 359.5, 0, 1},        // 360 - 359, the degrees truncated
      {-45.7, 90.2, 45, 270},    // truncated toward zero
      {89.9, 180.0, -89, 180},
  };
  for (const Case& c : cases) {
    Look(c.altitude, c.azimuth);
    EXPECT_EQ(Vertical()->GetValue(), c.vertical) << c.altitude;
    EXPECT_EQ(Horizontal()->GetValue(), c.horizontal) << c.azimuth;
  }
  EXPECT_EQ(Vertical()->GetMinValue(), -90);
  EXPECT_EQ(Vertical()->GetMaxValue(), 90);
  EXPECT_EQ(Horizontal()->GetMinValue(), 0);
  EXPECT_EQ(Horizontal()->GetMaxValue(), 360);
}

TEST_F(SkyScrollBars, ArrowsTurnTheGazeByAFifteenthOfTheFieldTracksByAFieldEachClickUndoable) {
  if (!StartedUp()) return;
  fScroller->ObeyCommand(TSceneScroller::kShowHideScrollBarsCommand, nullptr);
  ASSERT_TRUE(fScroller->AreBarsShown());
  // A field narrow enough that no step reaches the horizon or the zenith.
  fProjector->SetFieldOfView(20.0 * kRadiansPerDegree, 12.0 * kRadiansPerDegree, false);
  Look(40.0, 200.0);
  double width = 0, height = 0;
  fProjector->GetFieldOfView(width, height, true);
  auto* undoer = fDocument->GetSituation()->GetUndoer();

  struct Case {
    const char* what;
    bool vertical;
    SInt16 along;       // pixels from the bar's start; negative: from its end
    double field;       // the field (radians) the step is a share of
    double share;       // of the field, signed: + raises the altitude or azimuth
  };
  // The thumb sits at the value's place: near the middle for both bars here, so the tracks
  // just inside the arrows are page parts.
  const Case cases[] = {
      {"up arrow", true, 5, height, 1.0 / 15.0},
      {"down arrow", true, -5, height, -1.0 / 15.0},
      {"page up", true, 20, height, 1.0},
      {"page down", true, -20, height, -1.0},
      {"left arrow", false, 5, width, 1.0 / 15.0},
      {"right arrow", false, -5, width, -1.0 / 15.0},
      {"page left", false, 20, width, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LScrollBar* bar = c.vertical ? Vertical() : Horizontal();
    const double before = c.vertical ? Altitude() : Azimuth();
    const SInt32 steps = undoer->GetPosition();
    ClickAlong(bar, c.along >= 0 ? c.along : SInt16(Length(bar) + c.along));
    const double after = c.vertical ? Altitude() : Azimuth();
    double turned = after - before;
    if (!c.vertical) turned = std::remainder(turned, 2.0 * M_PI);
    EXPECT_NEAR(turned, c.share * c.field, 1e-9);
    // The bar shows the new gaze.
    if (c.vertical)
      EXPECT_EQ(bar->GetValue(), SInt32(-after * kDegreesPerRadian + (after > 0 ? -1e-9 : 1e-9)));
    else
      EXPECT_EQ(bar->GetValue(), 360 - SInt32(modpi2(after) * kDegreesPerRadian + 1e-9));
    // One click, one step of undo, which turns the gaze back.
    EXPECT_EQ(undoer->GetPosition(), steps + 1);
    ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
    EXPECT_NEAR(c.vertical ? Altitude() : std::remainder(Azimuth() - before, 2.0 * M_PI) + before, before, 1e-6);
  }
}

TEST_F(SkyScrollBars, AThumbDragPansTheGazeAndIsOneUndoableStep) {
  if (!StartedUp()) return;
  fScroller->ObeyCommand(TSceneScroller::kShowHideScrollBarsCommand, nullptr);
  Look(20.0, 100.0);
  auto* undoer = fDocument->GetSituation()->GetUndoer();
  const SInt32 steps = undoer->GetPosition();
  // A drag as the bar reports it: the click's bracket around the thumb's values.
  Horizontal()->BroadcastMessage(TMessage(TSceneScroller::kBarClickBegins, 0));
  for (SInt32 value : {250, 240, 225}) Horizontal()->SetValue(value);
  Vertical()->SetValue(-60);
  Horizontal()->BroadcastMessage(TMessage(TSceneScroller::kBarClickEnds, 0));
  EXPECT_NEAR(Azimuth(), modpi2(-225.0 * kRadiansPerDegree), 1e-9) << "azimuth 135: the bar's 225 from its right end";
  EXPECT_NEAR(Altitude(), 60.0 * kRadiansPerDegree, 1e-9);
  EXPECT_EQ(undoer->GetPosition(), steps + 1);
  ASSERT_TRUE(fDocument->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(Azimuth(), 100.0 * kRadiansPerDegree, 1e-6);
  EXPECT_NEAR(Altitude(), 20.0 * kRadiansPerDegree, 1e-6);
}

TEST_F(SkyScrollBars, HidingAndShowingStepsByTwoPixelsAndIsKeptInThePreference) {
  if (!StartedUp()) return;
  // The factory preference hides the bars: the scroller reaches 15 pixels past the sky.
  ASSERT_FALSE(fScroller->AreBarsShown());
  EXPECT_FALSE(Vertical()->IsShownSelf());
  LPane* time = fWindow->FindPaneByID('TimD');
  LPane* location = fWindow->FindPaneByID('LocD');
  ASSERT_NE(time, nullptr);
  ASSERT_NE(location, nullptr);
  EXPECT_FALSE(time->IsShownSelf());
  SDimension16 hidden;
  fScroller->GetFrameSize(hidden);
  SDimension16 sky;
  fScene->GetFrameSize(sky);
  EXPECT_EQ(sky.width, hidden.width - 15);

  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name{};
  fScroller->FindCommandStatus(7003, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Show Scroll Bars");

  // Showing: 2 pixels seven times, then 1, the window flushed after each.
  const UInt32 flushes = GetPortFlushCount(fWindow->GetMacPort());
  ASSERT_TRUE(fScroller->ObeyCommand(7003, nullptr));
  EXPECT_EQ(GetPortFlushCount(fWindow->GetMacPort()) - flushes, 8u);
  SDimension16 shown;
  fScroller->GetFrameSize(shown);
  EXPECT_EQ(shown.width, hidden.width - 15);
  EXPECT_EQ(shown.height, hidden.height - 15);
  EXPECT_TRUE(Vertical()->IsShownSelf());
  EXPECT_TRUE(time->IsShownSelf());
  EXPECT_TRUE(location->IsShownSelf());
  EXPECT_TRUE(fWindow->HasAttribute(TSceneScroller::kScrollBarsShownAttribute));
  EXPECT_TRUE(fApp->GetPreferences().showScrollBars);
  fScene->GetFrameSize(sky);
  EXPECT_EQ(sky.width, shown.width - 15) << "the vertical bar beside the sky";
  fScroller->FindCommandStatus(7003, enabled, usesMark, mark, name);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Hide Scroll Bars");

  // Hiding grows it back the same way.
  ASSERT_TRUE(fScroller->ObeyCommand(7003, nullptr));
  SDimension16 again;
  fScroller->GetFrameSize(again);
  EXPECT_EQ(again.width, hidden.width);
  EXPECT_FALSE(Horizontal()->IsShownSelf());
  EXPECT_FALSE(fApp->GetPreferences().showScrollBars);
  EXPECT_FALSE(fWindow->HasAttribute(TSceneScroller::kScrollBarsShownAttribute));

  // With the view's size locked the command is disabled.
  fDocument->GetSituation()->GetSituationOptions().fLockViewSize = true;
  fScroller->FindCommandStatus(7003, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
}

// Bars shown with View ▸ Show Scroll Bars are there again in the first window of the next start.
TEST_F(SkyScrollBars, ShownBarsAreShownAgainAfterARestart) {
  if (!StartedUp()) return;
  ASSERT_FALSE(fScroller->AreBarsShown());
  ASSERT_TRUE(fScene->ProcessCommand(7003, nullptr));
  ASSERT_TRUE(fScroller->AreBarsShown());

  // The program's end (the application's destructor) saves the preferences.
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  fApp = std::make_unique<TXApplication>();
  gXApplication = fApp.get();
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  auto* scroller = dynamic_cast<TSceneScroller*>(document->GetWindow()->FindPaneByID('ScSc'));
  ASSERT_NE(scroller, nullptr);
  EXPECT_TRUE(scroller->AreBarsShown());
  ASSERT_NE(scroller->GetVerticalBar(), nullptr);
  EXPECT_TRUE(scroller->GetVerticalBar()->IsShownSelf());
}

TEST_F(SkyScrollBars, TheCommandReachesTheScrollerFromTheSky) {
  if (!StartedUp()) return;
  ASSERT_FALSE(fScroller->AreBarsShown());
  ASSERT_TRUE(fScene->ProcessCommand(7003, nullptr));
  EXPECT_TRUE(fScroller->AreBarsShown());
}

// The bottom bar's time display holds its whole date and time: each field of it (month, day,
// year, era, hours to AM/PM) lies inside the display, none cut off at its left edge.
TEST_F(SkyScrollBars, TheBottomBarsDateAndTimeFitTheirDisplay) {
  if (!StartedUp()) return;
  fScroller->ObeyCommand(TSceneScroller::kShowHideScrollBarsCommand, nullptr);
  auto* time = dynamic_cast<LView*>(fWindow->FindPaneByID('TimD'));
  ASSERT_NE(time, nullptr);
  const SPoint32 display = time->GetPortLocation();
  SDimension16 size;
  time->GetFrameSize(size);
  int fields = 0;
  for (LPane* field : time->GetSubPanes()) {
    if (!field->IsVisible()) continue;
    ++fields;
    const SPoint32 at = field->GetPortLocation();
    SDimension16 own;
    field->GetFrameSize(own);
    EXPECT_GE(at.h, display.h) << "field " << field->GetPaneID() << " begins left of the display";
    EXPECT_LE(at.h + own.width, display.h + size.width) << "field " << field->GetPaneID() << " ends right of it";
  }
  EXPECT_GE(fields, 6) << "month, day, year, hours, minutes, seconds";
}

TEST_F(SkyScrollBars, NarrowingPastTheThresholdMovesTheBarOnce) {
  if (!StartedUp()) return;
  fScroller->ObeyCommand(TSceneScroller::kShowHideScrollBarsCommand, nullptr);
  LPane* time = fWindow->FindPaneByID('TimD');
  LPane* location = fWindow->FindPaneByID('LocD');
  SDimension16 size;
  fScroller->GetFrameSize(size);
  fScroller->ResizeFrameBy(SInt16(420 - size.width), 0, false);
  auto left = [](LPane* pane) { return pane->GetPortLocation().h; };
  auto width = [](LPane* pane) {
    SDimension16 s;
    pane->GetFrameSize(s);
    return SInt32(s.width);
  };
  const SInt32 barLeft = left(Horizontal()), barRight = left(Horizontal()) + width(Horizontal());
  const SInt32 locationWidth = width(location), timeLeft = left(time), timeWidth = width(time);
  // The time display ends where the bar starts.
  EXPECT_EQ(timeLeft + timeWidth, barLeft);

  fScroller->ResizeFrameBy(-10, 0, false);  // 410: narrow
  EXPECT_EQ(left(Horizontal()), barLeft - 275);
  EXPECT_EQ(left(Horizontal()) + width(Horizontal()), barRight - 10) << "its right edge stays with the scroller's";
  EXPECT_EQ(width(location), locationWidth - 120);
  EXPECT_EQ(left(time), timeLeft - 120);
  EXPECT_EQ(width(time), timeWidth - 155);

  fScroller->ResizeFrameBy(-10, 0, false);  // 400: nothing more
  EXPECT_EQ(left(Horizontal()), barLeft - 275);
  EXPECT_EQ(width(location), locationWidth - 120);

  fScroller->ResizeFrameBy(20, 0, false);  // 420 again: the wide layout back
  EXPECT_EQ(left(Horizontal()), barLeft);
  EXPECT_EQ(width(location), locationWidth);
  EXPECT_EQ(width(time), timeWidth);
}

}  // namespace
