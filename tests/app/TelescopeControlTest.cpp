// Telescope control in the running program: the test mount (tests/plugins/bundles/TestMount.c)
// in the plug-ins folder takes the telescope role; the sky window's Telescope tab holds the
// advanced telescope panel, whose buttons connect, slew, follow and move the mount, and its
// Scope tab the simple panel with the five everyday actions; the slew limits refuse a target
// too low before anything reaches the mount; the mount's place is drawn in the sky where it
// reports it.
//
// Vega's place of date (2461000.5 UT) is ERFA's (python3-erfa 2.0.0.1), from
// tests/app/telescope_vega.py: the J2000 place through pnm06a.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "panels/telescope/TAdvancedTelescopePanel.h"
#include "panels/telescope/TScopeMotionControls.h"
#include "panels/telescope/TTelescopePanel.h"
#include "panels/telescope/TTelescopePanelBrowser.h"
#include "platform/EventLoop.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPlugin.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "selection/TSpotSelection.h"
#include "side_panels/TSceneTabs.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestMount.h"

namespace {

using testsupport::TestMountState;

constexpr double kDate = 2461000.5;
constexpr double kVegaRA2000 = 279.23473479 * kRadiansPerDegree, kVegaDec2000 = 38.78368896 * kRadiansPerDegree;
constexpr double kVegaRAOfDate = 4.877363134237977, kVegaDecOfDate = 0.6772720569135043;

class TelescopeControl : public ApplicationTest {
 protected:
  TelescopeControl() : ApplicationTest("telescope") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    const std::string bundle = fPlugins.MakeFolder("Plug-ins/Mount");
    chmod(fPlugins.PathTo("Plug-ins").c_str(), 0755);
    chmod(bundle.c_str(), 0755);
    fPlugins.Write("Plug-ins/Mount/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: mount.so\n");
    std::filesystem::copy_file(TEST_MOUNT_MOUNT, bundle + "/mount.so");
    UPlugins::sPluginsFolder = fPlugins.PathTo("Plug-ins");
  }

  void TearDown() override {
    UPlugins::sPluginsFolder.clear();
    InstallAlertScript("");
    ApplicationTest::TearDown();
  }

  // A bundle of the plug-ins folder holding one of the test devices.
  void AddBundle(const std::string& name, const char* library) {
    const std::string bundle = fPlugins.MakeFolder("Plug-ins/" + name);
    chmod(bundle.c_str(), 0755);
    fPlugins.Write("Plug-ins/" + name + "/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: device.so\n");
    std::filesystem::copy_file(library, bundle + "/device.so");
  }

  // Starts the program with the bundles approved; the sky view, its panel and the mount.
  void Start(const char* approvals = "ok") {
    ASSERT_TRUE(InstallAlertScript(approvals));
    fApp->MakeMenuBar();
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    auto* mount = dynamic_cast<TExternalPlugin*>(TPlugin::sTelescopeController);
    ASSERT_NE(mount, nullptr);
    fMount = mount->GetLibraryPath();
    fPanel = TAdvancedTelescopePanel::FindPanel(fScene);
    if (TProduct::GetProduct(true)->GetProductChar() == 'p') {
      ASSERT_NE(fPanel, nullptr);
    }
    // A fixed date, time standing still.
    TFlowingTime* time = fScene->GetSituation()->GetTime();
    time->SetFlowState(kFlowStopped);
    time->SetJulianDateWOAnchor(kDate, fScene->GetSituation());
  }

  LControl* Control(PaneIDT id) const { return dynamic_cast<LControl*>(fPanel->FindPaneByID(id)); }
  // As the user clicks the control (of the advanced panel, or of another view).
  void Click(PaneIDT id, LView* in = nullptr) {
    LControl* control = dynamic_cast<LControl*>((in != nullptr ? in : static_cast<LView*>(fPanel))->FindPaneByID(id));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsEnabled());
    control->SimulateHotSpotClick(1);
  }
  LStr255 Label(PaneIDT id, LView* in = nullptr) const {
    Str255 text = {0};
    (in != nullptr ? in : static_cast<LView*>(fPanel))->FindPaneByID(id)->GetDescriptor(text);
    return LStr255(static_cast<ConstStringPtr>(text));
  }
  int Count(int operation) const {
    const std::vector<int> log = testsupport::TestMountOperations(fMount);
    return int(std::count(log.begin(), log.end(), operation));
  }
  void LookAt(CoordinateSystemEnum system, double longitude, double latitude) {
    fScene->GetProjector()->SetGazePolar(system, TPolar(longitude, latitude, 1.0), false);
  }
  // The mount's idle tick, as the host's timer gives it.
  void Idle() { TPlugin::sTelescopeController->SpendTime(EventRecord{}); }

  testsupport::ScratchFolder fPlugins{"telescope-plug-ins"};
  TScene* fScene = nullptr;
  TAdvancedTelescopePanel* fPanel = nullptr;
  std::string fMount;
};

TEST_F(TelescopeControl, ThePanelConnectsSlewsToVegaOfItsDateAndTheViewFollowsTheMount) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  // Status, telescope and motion: no focuser or camera is installed.
  EXPECT_EQ(fPanel->GetBrowser()->GetItems().GetCount(), 3u);
  EXPECT_EQ(Label('Conn'), LStr255("Connect"));
  EXPECT_FALSE(Control('Slew')->IsEnabled()) << "not connected yet";

  Click('Conn');
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountConnected), 1.0);
  EXPECT_EQ(Label('Conn'), LStr255("Disconnect"));
  ASSERT_TRUE(Control('Slew')->IsEnabled());

  LookAt(kJ2000Coordinates, kVegaRA2000, kVegaDec2000);
  Click('Slew');
  ASSERT_EQ(Count(kCVSlewOp), 1);
  EXPECT_NEAR(TestMountState(fMount, testsupport::kMountSlewRA), kVegaRAOfDate, 40 * kArcsecond);
  EXPECT_NEAR(TestMountState(fMount, testsupport::kMountSlewDec), kVegaDecOfDate, 40 * kArcsecond);
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountSlewDocument), double(UPlugins::DocumentReference(fScene)));

  // Following: the view locks on the place the mount reports at its idle tick.
  testsupport::TestMountSetPosition(fMount, 1.0, 0.3);
  Idle();
  EXPECT_EQ(fScene->GetLockedSelection() != nullptr && fScene->GetFollowsTelescope(), false)
      << "a view that does not follow stays";
  Click('Foll');
  EXPECT_TRUE(fScene->GetFollowsTelescope());
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountFollowing), 1.0);
  EXPECT_EQ(Control('Foll')->GetValue(), 1);
  Idle();
  auto* locked = dynamic_cast<TSpotSelection*>(fScene->GetLockedSelection());
  ASSERT_NE(locked, nullptr);
  // Off again: the mount, which follows and no other view follows, stops following too.
  Click('Foll');
  EXPECT_FALSE(fScene->GetFollowsTelescope());
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountFollowing), 0.0);
  EXPECT_EQ(Count(kCVTelescopeCommand4Op), 2);
}

TEST_F(TelescopeControl, ATargetUnderTheAltitudeLimitIsRefusedBeforeItReachesTheMount) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  Click('Conn');
  Click('AltL');
  EXPECT_TRUE(TTelescopeServices::Get().GetSettings().altitudeLimitsOn);
  EXPECT_TRUE(Control('DrwL')->IsEnabled());
  // 30 degrees under the horizon; the alert's first button keeps the limits.
  LookAt(kLocalCoordinates, 0.0, -30 * kRadiansPerDegree);
  ASSERT_TRUE(InstallAlertScript("ok"));
  Click('Slew');
  EXPECT_EQ(Count(kCVSlewOp), 0);
  EXPECT_TRUE(TTelescopeServices::Get().GetSettings().altitudeLimitsOn);
  // Sync is never asked about.
  Click('Sync');
  EXPECT_EQ(Count(kCVSyncOp), 1);
  // The second button turns both limits off and slews; the panel shows it.
  ASSERT_TRUE(InstallAlertScript("cancel"));
  Click('Slew');
  EXPECT_EQ(Count(kCVSlewOp), 1);
  EXPECT_FALSE(TTelescopeServices::Get().GetSettings().altitudeLimitsOn);
  EXPECT_EQ(Control('AltL')->GetValue(), 0);
  EXPECT_FALSE(Control('DrwL')->IsEnabled());
}

TEST_F(TelescopeControl, TheLimitFieldsAreReadOnceAfterTheLastEditAndShownAgainInTheStandardForm) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  auto* maximum = dynamic_cast<LEditText*>(fPanel->FindPaneByID('AlMx'));
  auto* minimum = dynamic_cast<LEditText*>(fPanel->FindPaneByID('AlMn'));
  ASSERT_NE(maximum, nullptr);
  ASSERT_NE(minimum, nullptr);
  const LStr255 shownBefore = Label('AlMn');
  maximum->SetText("95");
  maximum->UserChangedText();
  minimum->SetText("");
  minimum->UserChangedText();
  TScopeLimitsTrigger* trigger = fPanel->GetLimitsTrigger();
  const UInt32 deadline = trigger->GetDeadline();
  ASSERT_NE(deadline, 0u);
  // Before its quarter second nothing is read. A loaded machine may already be past it: then
  // nothing can be said of the early call.
  trigger->SpendTime(EventRecord{});
  if (std::int32_t(TickCount() - deadline) < 0)
    EXPECT_NEAR(TTelescopeServices::Get().GetSettings().maxSlewAltitude, 89 * kRadiansPerDegree, 1e-9);
  // Past the deadline (waited for, with a generous bound) the fields are read.
  for (int i = 0; i < 6000 && std::int32_t(TickCount() - deadline) < 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  trigger->SpendTime(EventRecord{});
  EXPECT_EQ(trigger->GetDeadline(), 0u);
  // 95 degrees is beyond the zenith: 90. The emptied minimum keeps its bound and is written
  // back.
  EXPECT_NEAR(TTelescopeServices::Get().GetSettings().maxSlewAltitude, 90 * kRadiansPerDegree, 1e-9);
  EXPECT_NEAR(TTelescopeServices::Get().GetSettings().minSlewAltitude, 0.0, 1e-12);
  EXPECT_EQ(Label('AlMn'), shownBefore);
  EXPECT_NE(Label('AlMx'), LStr255("95"));
}

TEST_F(TelescopeControl, TheStatusRowsShowTheReportedPlaceOrNoValue) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  const LStr255 none(10158, 9);
  for (UInt32 atom : {8010u, 8011u, 8020u, 8021u}) {
    LStr255 text;
    fPanel->GetAtomDescriptor(atom, text);
    EXPECT_EQ(text, none) << atom;
  }
  fPanel->SetStatusText(LStr255("Tracking"), LStr255("Sidereal rate"), 2.0 * 3.141592653589793 + 1.0, 90 * kRadiansPerDegree);
  EXPECT_NEAR(fPanel->GetDisplayedRightAscension(), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(fPanel->GetDisplayedDeclination(), 90 * kRadiansPerDegree) << "+90 stays +90";
  LStr255 text;
  fPanel->GetAtomDescriptor(8000, text);
  EXPECT_EQ(text, LStr255("Tracking"));
  for (UInt32 atom : {8010u, 8011u, 8020u, 8021u}) {
    fPanel->GetAtomDescriptor(atom, text);
    EXPECT_NE(text, none) << atom;
  }
  // A right ascension of -1 clears the place.
  fPanel->SetStatusText(nullptr, nullptr, -1.0, 0.2);
  EXPECT_EQ(fPanel->GetDisplayedRightAscension(), -9999.0);
  fPanel->GetAtomDescriptor(8020, text);
  EXPECT_EQ(text, none);
}

TEST_F(TelescopeControl, TheConnectedMountReportsItsStateAndPlaceIntoThePanelsStatusRows) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  Idle();
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountLastReport), 1.0) << "no report before it connects";
  Click('Conn');
  testsupport::TestMountSetPosition(fMount, 1.25, -0.4);
  Idle();
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountLastReport), 0.0);
  EXPECT_NEAR(fPanel->GetDisplayedRightAscension(), 1.25, 1e-12);
  EXPECT_NEAR(fPanel->GetDisplayedDeclination(), -0.4, 1e-12);
  EXPECT_EQ(fPanel->GetStatusText1(), LStr255("Tracking"));
  EXPECT_EQ(fPanel->GetStatusText2(), LStr255("Test Mount"));
  // The position rows of the panel show the place, none of them "no value" any more.
  const LStr255 none(10158, 9);
  for (UInt32 atom : {8010u, 8011u, 8020u, 8021u}) {
    LStr255 text;
    fPanel->GetAtomDescriptor(atom, text);
    EXPECT_NE(text, none) << atom;
  }
  Click('Park');
  Idle();
  EXPECT_EQ(fPanel->GetStatusText1(), LStr255("Parked"));
}

TEST_F(TelescopeControl, ANudgeSlewsOneStepFromTheReportedPlaceAndAContinuousMotionStopsOnRelease) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  Click('Conn');
  auto* up = dynamic_cast<TScopeControlButton*>(fPanel->FindPaneByID('MvUp'));
  ASSERT_NE(up, nullptr);
  ASSERT_EQ(up->GetOwner(), fPanel);
  // No reported place: a nudge sends nothing.
  up->ExecuteScopeButtonPressed();
  EXPECT_EQ(Count(kCVSlewOp), 0);
  // Ten arcminutes up from (1 rad, 0.3 rad).
  TTelescopeSettings settings = TTelescopeServices::Get().GetSettings();
  settings.nudgeStep = 10.0;
  settings.nudgeUnit = 2;
  TTelescopeServices::Get().SetSettings(settings);
  fPanel->SetStatusText(nullptr, nullptr, 1.0, 0.3);
  up->ExecuteScopeButtonPressed();
  ASSERT_EQ(Count(kCVSlewOp), 1);
  const TCartesian from(TPolar(1.0, 0.3, 1.0));
  const TCartesian to(TPolar(TestMountState(fMount, testsupport::kMountSlewRA),
                             TestMountState(fMount, testsupport::kMountSlewDec), 1.0));
  const double dot = from.x * to.x + from.y * to.y + from.z * to.z;
  EXPECT_NEAR(std::acos(std::min(1.0, dot)), 10.0 / 60.0 * kRadiansPerDegree, 1 * kArcsecond);
  // Continuous: pressing starts the motion, the release stops it (rate 3).
  Click('Cont');
  EXPECT_EQ(TTelescopeServices::Get().GetSettings().motionMode, 1);
  EXPECT_FALSE(fPanel->FindPaneByID('NgDs')->IsEnabled());
  up->ExecuteScopeButtonPressed();
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountMotionDirection), double(kCVMotionUp));
  up->SimulateHotSpotClick(1);
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountMotionDirection), double(kCVMotionStop));
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountMotionRate), 3.0);
}

TEST_F(TelescopeControl, TheMountsCrosshairIsDrawnWhereItReportsItself) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  Click('Conn');
  LookAt(kJ2000Coordinates, kVegaRA2000, kVegaDec2000);
  // The mount stands a little off the centre.
  const double ra = kVegaRAOfDate + 1.5 * kRadiansPerDegree, dec = kVegaDecOfDate - 1.0 * kRadiansPerDegree;
  testsupport::TestMountSetPosition(fMount, ra, dec);
  fScene->Draw(nullptr);
  TCartesian direction(TPolar(ra, dec, 1.0));
  fScene->GetProjector()->CoordSphere2GazeSphereFloat(kJNowCoordinates, direction);
  FPoint expected;
  ASSERT_TRUE(fScene->GetProjector()->GazeSphere2Window(direction, expected));
  // The crosshair's orange: the row and the column that hold the most of it are its two lines.
  TOpenGLDrawer& drawer = fScene->GetDrawer();
  ASSERT_TRUE(drawer.OpenGLAvailable());
  drawer.StartDrawing();
  constexpr int kReach = 60;
  std::vector<int> rows(2 * kReach + 1, 0), columns(2 * kReach + 1, 0);
  const int h0 = int(std::lround(expected.h)), v0 = int(std::lround(expected.v));
  for (int v = v0 - kReach; v <= v0 + kReach; ++v)
    for (int h = h0 - kReach; h <= h0 + kReach; ++h) {
      TOpenGLColour colour(0, 0, 0, 0);
      if (drawer.GetPixel(h, v, colour) && colour.red > 0.8f && colour.green > 0.15f && colour.green < 0.5f &&
          colour.blue < 0.15f) {
        ++rows[v - v0 + kReach];
        ++columns[h - h0 + kReach];
      }
    }
  drawer.StopDrawing();
  // A line a few pixels thick: the middle of the rows (columns) that share the most, pixels
  // being centred half a pixel in.
  auto middle = [](const std::vector<int>& counts, int first) {
    const int most = *std::max_element(counts.begin(), counts.end());
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < int(counts.size()); ++i)
      if (counts[i] == most) sum += first + i + 0.5, ++n;
    return most > 5 ? sum / n : -1000.0;
  };
  EXPECT_NEAR(middle(rows, v0 - kReach), expected.v, 1.0);
  EXPECT_NEAR(middle(columns, h0 - kReach), expected.h, 1.0);
}

TEST_F(TelescopeControl, WithAFocuserAndACameraTheirGroupsAppearAndTheirButtonsDriveThem) {
  if (!StartedUp()) return;
  AddBundle("Focuser", TEST_MOUNT_FOCUSER);
  AddBundle("Camera", TEST_MOUNT_CAMERA);
  Start("ok,ok,ok");
  if (HasFatalFailure()) return;
  ASSERT_NE(TPlugin::sFocuserPlugin, nullptr);
  ASSERT_NE(TPlugin::sImagingPlugin, nullptr);
  const std::string focuser = dynamic_cast<TExternalPlugin*>(TPlugin::sFocuserPlugin)->GetLibraryPath();
  const std::string camera = dynamic_cast<TExternalPlugin*>(TPlugin::sImagingPlugin)->GetLibraryPath();
  EXPECT_EQ(fPanel->GetBrowser()->GetItems().GetCount(), 5u);
  EXPECT_FALSE(fPanel->FindPaneByID('FiDs')->IsEnabled()) << "not connected";
  Click('FCct');
  EXPECT_EQ(TestMountState(focuser, testsupport::kMountConnected), 1.0);
  EXPECT_EQ(Label('FCct'), LStr255("Disconnect"));
  ASSERT_TRUE(fPanel->FindPaneByID('FiDs')->IsEnabled());
  EXPECT_FALSE(fPanel->FindPaneByID('FaDs')->IsEnabled());
  // Steps of "FStp" (100) in, then out again; to the position of "FcPs".
  Click('FcIn');
  EXPECT_EQ(TestMountState(focuser, testsupport::kFocuserPosition), 5100.0);
  Click('FcOt');
  EXPECT_EQ(TestMountState(focuser, testsupport::kFocuserPosition), 5000.0);
  Click('FAbs');
  EXPECT_EQ(TTelescopeServices::Get().GetSettings().focuserMoveMode, 1);
  EXPECT_TRUE(fPanel->FindPaneByID('FaDs')->IsEnabled());
  EXPECT_FALSE(fPanel->FindPaneByID('FiDs')->IsEnabled());
  // Compensating for temperature, the move modes are out of reach.
  Click('TmpC');
  EXPECT_EQ(TestMountState(focuser, testsupport::kFocuserCompensating), 1.0);
  EXPECT_FALSE(fPanel->FindPaneByID('FOrg')->IsEnabled());
  // The camera's snapshot.
  Click('Snap');
  const std::vector<int> log = testsupport::TestMountOperations(camera);
  EXPECT_NE(std::find(log.begin(), log.end(), kCVSnapshotOp), log.end());
}

// The simple panel on the window's Scope tab, beside the advanced panel: both show the same
// mount, and a connect from either refreshes the other.
TEST_F(TelescopeControl, TheScopeTabsSimplePanelConnectsAndFollows) {
  if (!StartedUp()) return;
  Start();
  if (HasFatalFailure()) return;
  auto* tabs = dynamic_cast<TSceneTabs*>(fScene->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  const SInt32 scopeTab = tabs->GetTabIndex(LStr255(10132, 17));
  ASSERT_GT(scopeTab, tabs->GetTabIndex(LStr255(10132, 5))) << "after the Telescope tab";
  tabs->SetSelectedTabButtonByIndex(scopeTab, false);
  tabs->Expand(false);
  auto* simple = dynamic_cast<TTelescopePanel*>(fScene->GetWindow()->FindPaneByID(TTelescopePanel::class_ID));
  ASSERT_NE(simple, nullptr);
  EXPECT_TRUE(simple->IsVisible());
  EXPECT_EQ(simple->GetScene(), fScene);
  auto enabled = [simple](PaneIDT id) { return dynamic_cast<LControl*>(simple->FindPaneByID(id))->IsEnabled(); };
  EXPECT_EQ(Label('Conn', simple), LStr255("Connect"));
  EXPECT_TRUE(enabled('Conf'));
  EXPECT_FALSE(enabled('Slew'));
  EXPECT_FALSE(enabled('Sync'));
  Click('Conn', simple);
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountConnected), 1.0);
  EXPECT_EQ(Label('Conn', simple), LStr255("Disconnect"));
  EXPECT_TRUE(enabled('Slew'));
  EXPECT_TRUE(enabled('Sync'));
  // A disconnect the mount refuses (a non-zero answer) leaves the label.
  testsupport::TestMountSetWorks(fMount, 1, false);
  Click('Conn', simple);
  EXPECT_EQ(Label('Conn', simple), LStr255("Disconnect"));
  testsupport::TestMountSetWorks(fMount, 1, true);
  // Slewing to the centre of the view sends the view's centre.
  LookAt(kJ2000Coordinates, kVegaRA2000, kVegaDec2000);
  Click('Slew', simple);
  ASSERT_EQ(Count(kCVSlewOp), 1);
  EXPECT_NEAR(TestMountState(fMount, testsupport::kMountSlewRA), kVegaRAOfDate, 40 * kArcsecond);
  EXPECT_NEAR(TestMountState(fMount, testsupport::kMountSlewDec), kVegaDecOfDate, 40 * kArcsecond);
  // Following while the mount does not follow always toggles the mount; the view locks on
  // the place the mount reports at its idle tick.
  testsupport::TestMountSetPosition(fMount, 1.0, 0.3);
  Click('Foll', simple);
  EXPECT_TRUE(fScene->GetFollowsTelescope());
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountFollowing), 1.0);
  EXPECT_EQ(dynamic_cast<LControl*>(simple->FindPaneByID('Foll'))->GetValue(), 1);
  Idle();
  EXPECT_NE(dynamic_cast<TSpotSelection*>(fScene->GetLockedSelection()), nullptr);
  // The advanced panel's box shows the view following as well; unticked there, the view
  // stops following, and so does the mount, the last view having stopped: the simple
  // panel's box shows it.
  EXPECT_EQ(Control('Foll')->GetValue(), 1);
  Click('Foll');
  EXPECT_FALSE(fScene->GetFollowsTelescope());
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountFollowing), 0.0);
  EXPECT_EQ(dynamic_cast<LControl*>(simple->FindPaneByID('Foll'))->GetValue(), 0);
  // Disconnected from the advanced panel: the simple panel follows the mount's state.
  Click('Conn');
  EXPECT_EQ(TestMountState(fMount, testsupport::kMountConnected), 0.0);
  EXPECT_EQ(Label('Conn', simple), LStr255("Connect"));
  EXPECT_FALSE(enabled('Foll'));
  EXPECT_FALSE(enabled('Slew'));
}

}  // namespace
