// The graph pane's input: the pan shares and the pans of the sky window's time, the zoom
// buttons and the wheel with the range kept between 22 seconds and 1000 years, the zoom
// tracker over the two halves of the buttons, a drag of the time axis as one undoable change,
// the repeating buttons of the options sheet timed by a scripted clock, the options sheet's
// controls, and the selections' host charting through the scene.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GraphViewFixture.h"
#include "analysis/graph_view/TConjunctionPushButton.h"
#include "analysis/graph_view/TGraphDialog.h"
#include "analysis/graph_view/TZoomTracker.h"
#include "analysis/graph_view/URegistrarGraph.h"
#include "find/URegistrarFind.h"
#include "framework/LScriptedTracking.h"
#include "framework/URegistrar.h"
#include "panels/time/TTimeTracker.h"
#include "render/LCommander.h"
#include "scene/TSceneGraph.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelectionList.h"
#include "ui/controls/URegistrarUI.h"

namespace graphviewtest {
namespace {

constexpr double kMinimum = TGraphingEngine::kMinimumTimeRange;

TEST(GraphViewPan, TheShareGrowsWithTheRepeatsUpToAThird) {
  struct Case {
    long repeats;
    double share;
  };
  for (const Case& c : {Case{0, 0.01}, Case{1, 0.01}, Case{4, 0.02}, Case{100, 0.1}, Case{2000, 0.3333}})
    EXPECT_NEAR(TGraphView::PanShare(c.repeats), c.share, 1e-12) << c.repeats;
}

TEST_F(GraphView, PansMoveTheSkyWindowsTimeByAShareOfTheRange) {
  fView->SetTimeRange(10.0);
  fView->Pan(1, 1);
  EXPECT_NEAR(Julian(), kDecember20 + 0.1, 1e-7);
  fView->Pan(0, 100);
  EXPECT_NEAR(Julian(), kDecember20 + 0.1 - 1.0, 1e-7);
  fView->Pan(1, 2000);
  EXPECT_NEAR(Julian(), kDecember20 - 0.9 + 3.333, 1e-7);
}

TEST_F(GraphView, TheShowGraphItemReadsWithoutItsOtherPlatformsMnemonicMarker) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fView->FindCommandStatus(TSceneGraph::kShowHideGraphCommand, enabled, usesMark, mark, name);
  const std::string text(reinterpret_cast<const char*>(name) + 1, name[0]);
  EXPECT_TRUE(text == "Show Graph" || text == "Hide Graph") << text;
}

TEST_F(GraphView, ZoomingKeepsTheRangeWithinItsLimitsAndDropsTheRecords) {
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  ASSERT_FALSE(fEngine->NeedsUpdate());
  fView->ZoomTime(1);
  EXPECT_NEAR(fEngine->GetTimeRange(), 2.0 / 1.1, 1e-12);
  EXPECT_TRUE(fEngine->NeedsUpdate());
  EXPECT_TRUE(fView->IsZoomInPressed());
  fView->ZoomTime(0);
  EXPECT_NEAR(fEngine->GetTimeRange(), 2.0, 1e-12);
  EXPECT_TRUE(fView->IsZoomOutPressed());
  ASSERT_TRUE(Draw());
  EXPECT_FALSE(fView->IsZoomInPressed() || fView->IsZoomOutPressed()) << "shown pressed for one drawing";

  // From the shortest range a zoom in stays there; the records are dropped all the same.
  fView->SetTimeRange(0.0);
  ASSERT_EQ(fEngine->GetTimeRange(), kMinimum);
  ASSERT_TRUE(Draw());
  fView->ZoomTime(1);
  EXPECT_EQ(fEngine->GetTimeRange(), kMinimum);
  EXPECT_TRUE(fEngine->NeedsUpdate());
  ASSERT_TRUE(Draw());
  EXPECT_FALSE(fEngine->NeedsUpdate()) << "rebuilt by the drawing";
}

TEST_F(GraphView, TheWheelZoomsOrMovesTheTime) {
  const Point anywhere{50, 50};
  fView->ScrollWheelMovedSelf(anywhere, 0, 1, 3);  // vertical: a fifteenth of the range a step
  EXPECT_NEAR(fEngine->GetTimeRange(), 2.0 - 3.0 * 2.0 / 15.0, 1e-12);
  fView->ScrollWheelMovedSelf(anywhere, 0, 1, 15);  // the range would be 0: the shortest one
  EXPECT_EQ(fEngine->GetTimeRange(), kMinimum);
  fView->SetTimeRange(4.0);
  fView->ScrollWheelMovedSelf(anywhere, 0, 0, 5);  // horizontal: a hundredth of the range a step
  EXPECT_NEAR(Julian(), kDecember20 + 0.2, 1e-7);
  fView->ScrollWheelMovedSelf(anywhere, 0x0200, 1, -10);  // vertical with shift
  EXPECT_NEAR(Julian(), kDecember20 - 0.2, 1e-7);
  EXPECT_EQ(fEngine->GetTimeRange(), 4.0);
}

TEST_F(GraphView, TheZoomTrackerZoomsOverEitherHalfOfTheButtonsAndPausesElsewhere) {
  const Rect buttons{0, 2, 16, 42};
  TZoomTracker tracker(QDPoint(8, 30), fView, buttons);
  QDPoint out(8, 10), in(8, 30), away(100, 100);
  const QDPoint start(8, 30);
  tracker.ContinueTracking(start, out, 1);
  EXPECT_NEAR(fEngine->GetTimeRange(), 2.2, 1e-12);
  tracker.ContinueTracking(start, in, 1);
  tracker.ContinueTracking(start, in, 0);
  EXPECT_NEAR(fEngine->GetTimeRange(), 2.2 / 1.21, 1e-12) << "each step of a held button zooms";
  tracker.ContinueTracking(start, away, 1);
  EXPECT_NEAR(fEngine->GetTimeRange(), 2.2 / 1.21, 1e-12);
}

// A press on the zoom buttons as the pane receives it, the mouse then played as holds of so
// many ticks each: the tracking loop runs a step at every tick the button stays down, also
// with the mouse still, and one step for a click that ends before the first tick.
TEST_F(GraphView, HoldingAZoomButtonZoomsOnEveryTickAndAClickZoomsOnce) {
  const Rect buttons = fView->GetZoomButtonRect();
  const SInt16 middle = SInt16(buttons.top + (buttons.bottom - buttons.top) / 2);
  auto port = [&](SInt16 v, SInt16 h) {
    Point p{v, h};
    fView->LocalToPortPoint(p);
    return p;
  };
  const Point in = port(middle, SInt16(buttons.right - 4));
  const Point out = port(middle, SInt16(buttons.left + 4));
  const Point away = port(SInt16(buttons.bottom + 60), SInt16(buttons.right + 60));
  struct Case {
    const char* what;
    std::vector<LScriptedTracking::Hold> holds;
    int zoomsIn;  // net steps of the zoom in (by 1.1 each)
  };
  const Case cases[] = {
      {"a click", {{in, 0}}, 1},
      {"held still for 36 ticks", {{in, 36}}, 36},
      // The move to the other half is a step of its own, at the tick it happens.
      {"held, then moved to the zoom out", {{in, 10}, {out, 5}}, 9 - 6},
      {"held, then moved off the buttons", {{in, 10}, {away, 20}}, 9},
  };
  for (const Case& c : cases) {
    fView->SetTimeRange(2.0);
    ASSERT_NEAR(fEngine->GetTimeRange(), 2.0, 1e-12);
    {
      LScriptedTracking script(c.holds);
      SMouseDownEvent down;
      down.wherePort = c.holds.front().where;
      down.whereLocal = down.wherePort;
      fView->PortToLocalPoint(down.whereLocal);
      fView->Click(down);
    }
    EXPECT_NEAR(fEngine->GetTimeRange(), 2.0 / std::pow(1.1, c.zoomsIn), 1e-9) << c.what;
  }
}

TEST_F(GraphView, DraggingTheTimeAxisIsOneUndoableChangeAndTheCurvesFollowTheMouse) {
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  const double width = fView->GetPlotRect().right - fView->GetPlotRect().left;
  {
    TTimeTracker tracker(QDPoint(100, 200), fView, fUser, fView, 0);
    tracker.StartManualTracking();
    tracker.UpdateManualTracking(QDPoint(100, 220));
    tracker.UpdateManualTracking(QDPoint(120, 240));  // vertical movement changes nothing
    // Dragged right by 40 pixels: earlier times come into the middle.
    EXPECT_NEAR(Julian(), kDecember20 - 40.0 * 2.0 / width, 1e-7);
    tracker.StopManualTracking();
  }
  ASSERT_TRUE(fUser->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(Julian(), kDecember20, 1e-7) << "one undo takes back the whole drag";
}

TEST_F(GraphView, TheSelectionsHostChartsThroughTheScenesGraph) {
  TSceneSelectionActions host;
  const TPlanetSelection jupiter(9), sun(kSunID);
  bool charted = true, first = true;
  ASSERT_TRUE(host.GetGraphState(fScene, jupiter, charted, first));
  EXPECT_FALSE(charted);
  auto copy = std::unique_ptr<TSelection>(jupiter.Clone());
  host.StartCharting(fScene, copy.get());
  ASSERT_TRUE(host.GetGraphState(fScene, jupiter, charted, first));
  EXPECT_TRUE(charted);
  EXPECT_FALSE(first);
  EXPECT_EQ(fEngine->GetSelectionNumber(&jupiter), 3);
  // The Sun leads an elongation graph and cannot be taken away alone.
  fView->GetPrefs().fGraphMode = kGraphElongation;
  ASSERT_TRUE(host.GetGraphState(fScene, sun, charted, first));
  EXPECT_TRUE(charted && first);
  host.StopCharting(fScene, copy.get());
  EXPECT_EQ(fEngine->GetSelectionNumber(&jupiter), -1);
  // A scene without a graph has none to ask.
  fView->SetScene(nullptr);
  EXPECT_FALSE(host.GetGraphState(fScene, jupiter, charted, first));
}

// ---------------------------------------------------------------------------------------
// The repeating buttons, on a clock the test moves

class Heard : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    const auto* pan = dynamic_cast<const TConjunctionPanMessage*>(message);
    fHeard.push_back({message->GetMessage(), pan != nullptr ? pan->GetRepeatCount() : -1});
  }
  struct Entry {
    SInt32 message, repeats;
  };
  std::vector<Entry> fHeard;
  int Count(SInt32 message) const {
    int n = 0;
    for (const Entry& e : fHeard) n += e.message == message;
    return n;
  }
};

class RepeatingButton : public GraphView {
 protected:
  void SetUp() override {
    GraphView::SetUp();
    if (IsSkipped()) return;
    fButton = new TConjunctionPushButton(scenetest::PaneOfSize(36, 22), LStr255(">"), 2);
    fButton->PutInside(fWindow.get());
    fButton->PlaceInSuperImageAt(20, 400, false);
    fButton->Show();
    fButton->Enable();
    fButton->AddListener(&fHeard);
  }
  Point Inside() const {
    const SPoint32 at = fButton->GetPortLocation();
    return Point{SInt16(at.v + 5), SInt16(at.h + 5)};
  }
  void Press(UInt32 ticks) {
    LScriptedTracking clock({{Inside(), ticks}});
    fButton->TrackHotSpot(1, Point{5, 5}, 0);
  }
  TConjunctionPushButton* fButton = nullptr;  // the window's
  Heard fHeard;
};

TEST_F(RepeatingButton, AQuickClickActsOnceAndAHeldButtonRepeatsEveryTwoTicksAfterFifteen) {
  Press(5);
  ASSERT_EQ(fHeard.fHeard.size(), 2u);
  EXPECT_EQ(fHeard.fHeard[0].message, TConjunctionPushButton::kPanForward);
  EXPECT_EQ(fHeard.fHeard[0].repeats, 0);
  EXPECT_EQ(fHeard.fHeard[1].message, TConjunctionPushButton::kPressEnded);

  fHeard.fHeard.clear();
  Press(15 + 2 * 4 + 1);  // repeats at ticks 15, 17, 19, 21 and 23
  EXPECT_EQ(fHeard.Count(TConjunctionPushButton::kPanForward), 5);
  EXPECT_EQ(fHeard.Count(TConjunctionPushButton::kRepeated), 5);
  EXPECT_EQ(fHeard.Count(TConjunctionPushButton::kPressEnded), 1);
  // Each pan carries the repeats so far, so that a held pan moves further each time.
  SInt32 expected = 0;
  for (const auto& e : fHeard.fHeard) {
    if (e.message != TConjunctionPushButton::kPanForward) continue;
    EXPECT_EQ(e.repeats, expected);
    ++expected;
  }

  // Exactly one repeat: nothing more at the release.
  fHeard.fHeard.clear();
  Press(16);
  EXPECT_EQ(fHeard.Count(TConjunctionPushButton::kPanForward), 1);
  EXPECT_EQ(fHeard.Count(TConjunctionPushButton::kPressEnded), 0);
}

// ---------------------------------------------------------------------------------------
// The options sheet

class OptionsSheet : public GraphView {
 protected:
  void SetUp() override {
    GraphView::SetUp();
    if (IsSkipped()) return;
    RegisterAllPPClasses();
    RegisterUIClasses();
    URegistrarFind::RegisterFindClasses();
    URegistrarGraph::RegisterGraphClasses();
    fDialog = TGraphDialog::ShowOptionsDialog(fScene);
  }
  void TearDown() override {
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (dynamic_cast<TGraphDialog*>(window) != nullptr) delete window;
    GraphView::TearDown();
  }
  void Send(SInt32 message, SInt32 value = 0) {
    TMessage m(message, value);
    fDialog->ListenToMessage(&m);
  }
  bool Enabled(PaneIDT id) const { return fDialog->FindPaneByID(id) != nullptr && fDialog->FindPaneByID(id)->IsEnabled(); }
  TGraphDialog* fDialog = nullptr;
};

TEST_F(OptionsSheet, TheModeEnablesFillAndSizesAndCancelRestoresThePreferences) {
  ASSERT_NE(fDialog, nullptr);
  ASSERT_EQ(fDialog->GetGraphView(), fView);
  EXPECT_EQ(fDialog->FindPaneByID('Vert')->GetValue(), kGraphAltitude);
  EXPECT_TRUE(Enabled('Fill'));
  EXPECT_FALSE(Enabled('SeSz'));
  Send('Vert', kGraphElongation);
  EXPECT_FALSE(Enabled('Fill'));
  EXPECT_TRUE(Enabled('SeSz'));
  Send('Vert', kGraphSeparation);
  EXPECT_TRUE(Enabled('Fill'));
  EXPECT_TRUE(Enabled('SeSz'));
  Send('Vert', kGraphAltitude);
  EXPECT_FALSE(Enabled('SeSz'));

  Send('Vert', kGraphSeparation);
  Send('Fill', 0);
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  ASSERT_FALSE(fEngine->NeedsUpdate());
  Send(msg_Cancel);
  EXPECT_EQ(fView->GetPrefs().fGraphMode, kGraphAltitude);
  EXPECT_TRUE(fView->GetPrefs().fFillUnderMaxima);
  EXPECT_TRUE(fEngine->NeedsUpdate()) << "the records are dropped and redrawn";
  // Cancel closes the sheet: the dialog is deleted and no longer among the windows.
  fDialog = nullptr;
  for (LWindow* window : LWindow::GetWindowList()) EXPECT_EQ(dynamic_cast<TGraphDialog*>(window), nullptr) << "closed";
}

TEST_F(OptionsSheet, AddSelectedChartsOnlyASingleSelectedObject) {
  ASSERT_NE(fDialog, nullptr);
  TPlanetSelection mars(6), jupiter(9);
  fUser->SetSelected(&mars);
  fUser->AddSelection(&jupiter, false, true);
  ASSERT_EQ(fUser->GetSelections().GetCount(), 2u);
  Send('AddS');
  EXPECT_EQ(fEngine->GetNumberOfSelections(), 2) << "two selected: nothing charted";
  fUser->SetSelected(&jupiter);
  Send('AddS');
  EXPECT_EQ(fEngine->GetSelectionNumber(&jupiter), 3);
}

TEST_F(OptionsSheet, ThePanButtonsMessagesPanTheGraphFurtherWithEachRepeat) {
  ASSERT_NE(fDialog, nullptr);
  fView->SetTimeRange(10.0);
  TConjunctionPanMessage first(TConjunctionPushButton::kPanForward, 0);
  fDialog->ListenToMessage(&first);
  EXPECT_NEAR(Julian(), kDecember20 + 0.1, 1e-7);
  TConjunctionPanMessage held(TConjunctionPushButton::kPanBack, 100);
  fDialog->ListenToMessage(&held);
  EXPECT_NEAR(Julian(), kDecember20 + 0.1 - 1.0, 1e-7);
  // A plain message of the number carries no count and pans nothing.
  Send(TConjunctionPushButton::kPanForward);
  EXPECT_NEAR(Julian(), kDecember20 - 0.9, 1e-7);
}

}  // namespace
}  // namespace graphviewtest
