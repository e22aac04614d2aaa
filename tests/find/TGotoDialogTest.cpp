// The go-to dialog over the find tests' sky (Greenwich, 2025-01-01 0h UT), made from its
// shipped layout: a position typed in J2000 coordinates shows in the other tabs as ERFA puts
// it (tests/fixtures/find/goto_frames_reference.csv, made by make_goto_frames_fixture.py);
// the fields open on the view's gaze, with the azimuth as a person reads it; 'Anti' gives
// the opposite point; plain numbers are hours in the equatorial tabs and degrees elsewhere;
// unreadable text gives one alert and moves nothing; OK turns the view as one undo step;
// Command-P and the situation's command 4015.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "framework/LControl.h"
#include "framework/MenuIDs.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneMotionPreferences.h"
#include "find/TFindPanel.h"
#include "find/TGotoDialog.h"
#include "find/TGotoMultipane.h"
#include "find/TGotoPanelBase.h"
#include "tests/find/FindSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Text.h"
#include "ui/alerts/UModalDialogs.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LTabsControl.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace findtest {
namespace {

// The tabs of the shipped layout (3063).
enum Tab : SInt32 { kJ2000Tab = 1, kHorizonTab = 2, kOfDateTab = 3, kEclipticTab = 4, kGalacticTab = 5 };

// One row of the reference table. The members stand in the order of the file's columns, and
// ReadReferences extracts them in that order. They are degrees throughout, right ascensions
// included, so a value typed as hours has to be divided by 15 first.
struct Reference {
  double ra, dec, azimuth, altitude, raOfDate, decOfDate, eclipticLongitude, eclipticLatitude, galacticL, galacticB;
};

// Blank lines and lines starting with '#' are skipped, and commas become blanks so that stream
// extraction splits the fields. A file that cannot be opened gives an empty vector rather than an
// error, so the caller has to check the row count.
std::vector<Reference> ReadReferences() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/find/goto_frames_reference.csv");
  std::vector<Reference> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    Reference r{};
    fields >> r.ra >> r.dec >> r.azimuth >> r.altitude >> r.raOfDate >> r.decOfDate >> r.eclipticLongitude >>
        r.eclipticLatitude >> r.galacticL >> r.galacticB;
    rows.push_back(r);
  }
  return rows;
}

// The difference of two angles in degrees, wrapped into [-180, 180).
double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// Filled by AnswerAlert with one entry per alert shown, so its size is also the number of alerts.
// It outlives a single test, which is why SetUp clears it.
std::vector<std::string> gAlertTitles;

// Installed as the shown procedure of UModalDialogs. It notes the alert's title and then clicks
// pane 900, so that a modal alert is answered without a person at the screen.
void AnswerAlert(LWindow* alert) {
  LStr255 title;
  if (LPane* pane = alert->FindPaneByID('Titl')) {
    Str255 text;
    pane->GetDescriptor(text);
    title = LStr255(static_cast<ConstStringPtr>(text));
  }
  // The entry is added even when there is no title pane, with an empty text, so the count stays
  // right. The text is length-prefixed, so its length is passed along with the pointer.
  gAlertTitles.emplace_back(reinterpret_cast<const char*>(title.ConstTextPtr()), title.Length());
  if (auto* ok = dynamic_cast<LControl*>(alert->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
}


// Adds to the find tests' sky the statics the dialog depends on, and helpers that reach the fields
// through whichever panel is current. A test may leave its dialog open, since TearDown deletes it.
class GotoDialog : public FindSky {
 protected:
  void SetUp() override {
    FindSky::SetUp();
    if (!fReady || IsSkipped()) return;
    gSceneMotionPreferences = TSceneMotionPreferences();
    // The tests draw once after OK and then read the gaze, so the turn must not be spread over
    // time.
    gSceneMotionPreferences.fAnimatedCentring = false;
    // The pan switch and the last tab are statics that outlast a test. Their old values are kept
    // here for TearDown to put back.
    fPanBefore = TFindPanel::sPanToObject;
    TFindPanel::sPanToObject = false;
    fTabBefore = TGotoDialog::sLastUsedTab;
    TScene::SwitchActiveScene(fScene);
    gAlertTitles.clear();
    UModalDialogs::SetShownProc(&AnswerAlert);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    // The loop runs over a copy of the window list, because deleting a dialog inside it may change
    // the list itself. The dialogs go before the base class takes down the sky.
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (dynamic_cast<TGotoDialog*>(window) != nullptr) delete window;
    if (fReady) {
      TFindPanel::sPanToObject = fPanBefore;
      TGotoDialog::sLastUsedTab = fTabBefore;
      gSceneMotionPreferences = TSceneMotionPreferences();
    }
    FindSky::TearDown();
  }

  // The tab is chosen by setting the remembered one before opening. A fatal assertion cannot be
  // used in a function that returns a value, so callers must check for null themselves.
  TGotoDialog* Open(SInt32 tab) {
    TGotoDialog::sLastUsedTab = tab;
    TGotoDialog* dialog = TGotoDialog::Open(nullptr);
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // Sets the tab control's value and checks that the multipane followed, which ties the Tab
  // numbers to the panels' indexes, both counted from 1. A failed ASSERT here leaves only this
  // helper, and the test goes on.
  static void SwitchTab(TGotoDialog* dialog, SInt32 tab) {
    auto* tabs = dynamic_cast<LControl*>(dialog->FindPaneByID(TGotoDialog::kTabsPane));
    ASSERT_NE(tabs, nullptr);
    tabs->SetValue(tab);
    ASSERT_EQ(dialog->GetMultipane()->GetCurrentIndex(), UInt16(tab));
  }
  // Looked up afresh on each use, since a tab switch makes another panel current and a kept
  // pointer would still name the old one.
  static TGotoPanelBase* Panel(TGotoDialog* dialog) { return dialog->GetMultipane()->GetCurrentGotoPanel(); }
  // The panel itself supplies the IDs of its two fields, so the same helper serves the five tabs.
  static std::string Field(TGotoDialog* dialog, bool longitude) {
    TGotoPanelBase* panel = Panel(dialog);
    LPane* pane = panel->FindPaneByID(longitude ? panel->GetLongitudeFieldID() : panel->GetLatitudeFieldID());
    Str255 text;
    pane->GetDescriptor(text);
    return Text(LStr255(static_cast<ConstStringPtr>(text)));
  }
  static void Type(TGotoDialog* dialog, const std::string& longitude, const std::string& latitude) {
    TGotoPanelBase* panel = Panel(dialog);
    panel->FindPaneByID(panel->GetLongitudeFieldID())->SetDescriptor(LStr255(longitude.c_str()));
    panel->FindPaneByID(panel->GetLatitudeFieldID())->SetDescriptor(LStr255(latitude.c_str()));
  }
  // A field's text read back as an angle in degrees (hours for the equatorial longitudes).
  static double FieldDegrees(TGotoDialog* dialog, bool longitude, bool hours = false) {
    unsigned char read = 0;
    // The last argument is 0 to read a plain number as hours and 1 to read it as degrees. The
    // angle comes back in radians either way, so the function's result is in degrees: "6" read as
    // hours gives 90.
    const double angle = UStrings::String2Angle(LStr255(Field(dialog, longitude).c_str()), read, hours ? 0 : 1);
    EXPECT_TRUE(read) << Field(dialog, longitude);
    return angle / kRadiansPerDegree;
  }
  // The direction of view as a polar: phi is the longitude and theta the latitude, both in
  // radians. In local coordinates phi runs against the azimuth.
  TPolar Gaze(CoordinateSystemEnum system) {
    TCartesian v;
    fScene->GetProjector()->GetGazeVector(system, v);
    return TPolar(v);
  }
  // Buttons are found by the number of the message they send, so msg_OK, msg_Cancel and
  // msg_Antipode serve as pane IDs here.
  void Click(TGotoDialog* dialog, PaneIDT id) {
    auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(id));
    ASSERT_NE(control, nullptr);
    control->SimulateHotSpotClick(1);
  }
  static bool DialogOpen() {
    for (LWindow* window : LWindow::GetWindowList())
      if (dynamic_cast<TGotoDialog*>(window) != nullptr) return true;
    return false;
  }

  bool fPanBefore = true;
  SInt32 fTabBefore = 2;
};

// The text formats keep a tenth of a second of time or an arcsecond; the frames agree with
// ERFA to the nutation the view's equator of date may leave out.
constexpr double kTolerance = 0.01;  // degrees

TEST_F(GotoDialog, APositionTypedInJ2000ShowsInEveryTabAsErfaPutsIt) {
  const std::vector<Reference> rows = ReadReferences();
  // Also catches a reference file that could not be opened, which would otherwise let the loop
  // pass without checking anything.
  ASSERT_EQ(rows.size(), 6u);
  TGotoDialog* dialog = Open(kJ2000Tab);
  ASSERT_NE(dialog, nullptr);
  for (const Reference& r : rows) {
    struct Expectation {
      Tab tab;
      double longitude, latitude;
      bool hours;
    };
    const Expectation expected[] = {{kHorizonTab, r.azimuth, r.altitude, false},
                                    {kOfDateTab, r.raOfDate, r.decOfDate, true},
                                    {kEclipticTab, r.eclipticLongitude, r.eclipticLatitude, false},
                                    {kGalacticTab, r.galacticL, r.galacticB, false}};
    for (const Expectation& e : expected) {
      // The position is typed again in the J2000 tab for each target, so the rounding of one tab's
      // text is not carried into the next comparison.
      SwitchTab(dialog, kJ2000Tab);
      char ra[32], dec[32];
      // Seven decimals of an hour are steps of 0.0000015 degrees, far below the tolerance of 0.01.
      std::snprintf(ra, sizeof ra, "%.7f", r.ra / 15.0);  // a plain number: hours
      std::snprintf(dec, sizeof dec, "%.6f", r.dec);
      Type(dialog, ra, dec);
      SwitchTab(dialog, e.tab);
      SCOPED_TRACE(testing::Message() << "RA " << r.ra << " Dec " << r.dec << " tab " << e.tab << ": "
                                      << Field(dialog, true) << " / " << Field(dialog, false));
      // Near the pole a longitude means little: weigh it by the cosine of the latitude.
      const double weight = std::cos(e.latitude * kRadiansPerDegree);
      // The difference is wrapped first, so 359.999 against 0.001 counts as -0.002. At an altitude
      // of 80 degrees the weight is about 0.174, so a longitude off by 0.05 counts as 0.0087 and
      // passes.
      EXPECT_NEAR(AngleDifference(FieldDegrees(dialog, true, e.hours), e.longitude) * weight, 0.0, kTolerance);
      EXPECT_NEAR(FieldDegrees(dialog, false), e.latitude, kTolerance);
    }
  }
  EXPECT_TRUE(gAlertTitles.empty());
}

// The point goes through the four other systems and back, being turned into text on the way. The
// limit of 0.001 degrees, 3.6 arcseconds, leaves room for that rounding.
TEST_F(GotoDialog, SwitchingTabsAndBackKeepsThePoint) {
  TGotoDialog* dialog = Open(kJ2000Tab);
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "6 45 8.9", "-16 42 58");
  for (SInt32 tab : {kHorizonTab, kOfDateTab, kEclipticTab, kGalacticTab, kJ2000Tab}) SwitchTab(dialog, tab);
  // 6h 45m 8.9s is 6.752472 hours, or 101.28708 degrees. In the declination below, the minus sign
  // covers the whole sum, minutes and seconds included.
  EXPECT_NEAR(FieldDegrees(dialog, true, true), (6 + 45 / 60.0 + 8.9 / 3600.0) * 15.0, 0.001);
  EXPECT_NEAR(FieldDegrees(dialog, false), -(16 + 42 / 60.0 + 58 / 3600.0), 0.001);
}

// The coordinate systems are tabs over the panels: a click on a tab, through the event loop,
// shows its system's panel with the same point.
TEST_F(GotoDialog, ATabClickedShowsItsSystemsPanel) {
  TGotoDialog* dialog = Open(kJ2000Tab);
  ASSERT_NE(dialog, nullptr);
  auto* tabs = dynamic_cast<LTabsControl*>(dialog->FindPaneByID(TGotoDialog::kTabsPane));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->CountTabs(), 5);
  Type(dialog, "6 45 8.9", "-16 42 58");
  Rect frame;
  ASSERT_TRUE(tabs->CalcLocalFrameRect(frame));
  // Takes the tabs as equally wide. In a control 400 wide each has 80, and the middle of the
  // fourth lies 3 x 80 + 40 = 280 from the left edge.
  const SInt16 tabWidth = SInt16((frame.right - frame.left) / tabs->CountTabs());
  const Point ecliptic{SInt16(frame.top + 8), SInt16(frame.left + tabWidth * (kEclipticTab - 1) + tabWidth / 2)};
  testsupport::ScriptedMouse mouse;
  // The old hooks go back directly after the click and before the result is asserted. A failed
  // assertion returns at once and would leave gOS pointing at a mouse that no longer exists.
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  const bool clicked = mouse.Drag(tabs, ecliptic, {});
  gOS.SetHooks(saved);
  ASSERT_TRUE(clicked);
  EXPECT_EQ(dialog->GetMultipane()->GetCurrentIndex(), UInt16(kEclipticTab));
  // Going back to J2000 shows that the clicked tab took over the typed point and did not merely
  // change the panel.
  SwitchTab(dialog, kJ2000Tab);
  EXPECT_NEAR(FieldDegrees(dialog, false), -(16 + 42 / 60.0 + 58 / 3600.0), 0.001);
}

TEST_F(GotoDialog, TheFieldsOpenOnTheGazeWithTheAzimuthAsAPersonReadsIt) {
  // East at 30 degrees: the view's mathematical longitude is 270 degrees.
  fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(270.0 * kRadiansPerDegree, 30.0 * kRadiansPerDegree, 1.0), false);
  TGotoDialog* dialog = Open(kHorizonTab);
  ASSERT_NE(dialog, nullptr);
  // The azimuth is 360 minus the mathematical longitude: 360 - 270 = 90.
  EXPECT_NEAR(FieldDegrees(dialog, true), 90.0, 0.01) << Field(dialog, true);
  EXPECT_NEAR(FieldDegrees(dialog, false), 30.0, 0.01) << Field(dialog, false);
  // The same direction in the J2000 tab is where the view looks in J2000.
  SwitchTab(dialog, kJ2000Tab);
  const TPolar j2000 = Gaze(kJ2000Coordinates);
  EXPECT_NEAR(AngleDifference(FieldDegrees(dialog, true, true), j2000.phi / kRadiansPerDegree), 0.0, 0.01);
  EXPECT_NEAR(FieldDegrees(dialog, false), j2000.theta / kRadiansPerDegree, 0.01);
}

// The opposite point has the longitude plus 180 degrees and the latitude negated. Galactic 300, -5
// becomes 480 - 360 = 120, 5.
TEST_F(GotoDialog, TheOppositePointTwiceReturnsToTheStart) {
  struct Case {
    Tab tab;
    const char *longitude, *latitude;
    double oppositeLongitude, oppositeLatitude;  // degrees (the equatorial tabs' longitudes as hours x 15)
  };
  const Case cases[] = {{kJ2000Tab, "6", "20", 270.0, -20.0},
                        {kHorizonTab, "10", "35", 190.0, -35.0},
                        {kGalacticTab, "300", "-5", 120.0, 5.0}};
  TGotoDialog* dialog = Open(kJ2000Tab);
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : cases) {
    SwitchTab(dialog, c.tab);
    Type(dialog, c.longitude, c.latitude);
    const bool hours = c.tab == kJ2000Tab;
    // Read before the first click, which overwrites both fields. The typed texts are plain
    // numbers, so atof can read them, and hours are then multiplied by 15.
    const std::string longitude = Field(dialog, true), latitude = Field(dialog, false);
    Click(dialog, TGotoPanelBase::msg_Antipode);
    EXPECT_NEAR(AngleDifference(FieldDegrees(dialog, true, hours), c.oppositeLongitude), 0.0, 1e-3) << c.tab;
    EXPECT_NEAR(FieldDegrees(dialog, false), c.oppositeLatitude, 1e-3) << c.tab;
    Click(dialog, TGotoPanelBase::msg_Antipode);
    EXPECT_NEAR(AngleDifference(FieldDegrees(dialog, true, hours), std::atof(longitude.c_str()) * (hours ? 15 : 1)),
                0.0, 1e-3)
        << c.tab;
    EXPECT_NEAR(FieldDegrees(dialog, false), std::atof(latitude.c_str()), 1e-3) << c.tab;
  }
}

TEST_F(GotoDialog, APlainLongitudeIsHoursInTheEquatorialTabsAndDegreesElsewhere) {
  struct Case {
    Tab tab;
    CoordinateSystemEnum system;
    double mathematicalLongitude;  // degrees, of "6" typed as the longitude
  };
  const Case cases[] = {{kJ2000Tab, kJ2000Coordinates, 90.0},
                        {kOfDateTab, kJNowCoordinates, 90.0},
                        {kHorizonTab, kLocalCoordinates, 354.0},  // azimuth 6: 360 - 6
                        {kEclipticTab, kEclipticCoordinates, 6.0},
                        {kGalacticTab, kGalacticCoordinates, 6.0}};
  TGotoDialog* dialog = Open(kJ2000Tab);
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : cases) {
    SwitchTab(dialog, c.tab);
    Type(dialog, "6", "0");
    TCartesian v;
    // Starts as unset, so the check below shows that GetPosition filled in the system of its own
    // tab.
    CoordinateSystemEnum system = kUnsetCoordinates;
    ASSERT_TRUE(Panel(dialog)->GetPosition(v, system)) << c.tab;
    EXPECT_EQ(system, c.system);
    // This difference is not wrapped, so the longitude must also come out between 0 and 360:
    // azimuth 6 has to give 354, and -6 would fail.
    EXPECT_NEAR(TPolar(v).phi / kRadiansPerDegree, c.mathematicalLongitude, 1e-9) << c.tab;
  }
}

TEST_F(GotoDialog, OkTurnsTheViewAsOneUndoStep) {
  // A fixed starting gaze well away from the target, so that both the turn and its undoing are
  // visible.
  fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(0.5, 0.2, 1.0), false);
  fScene->Draw(nullptr);
  const TPolar before = Gaze(kJ2000Coordinates);
  // The step count is compared with this one and not with a fixed number, so steps already in the
  // undoer do not matter.
  const SInt32 steps = fSituation->GetUndoer()->GetCount();
  TGotoDialog* dialog = Open(kJ2000Tab);
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "6h 45m 8.9s", "-16 42 58");  // Sirius, above the horizon then
  Click(dialog, msg_OK);
  EXPECT_FALSE(DialogOpen());
  fScene->Draw(nullptr);
  const TPolar after = Gaze(kJ2000Coordinates);
  EXPECT_NEAR(after.phi / kRadiansPerDegree, 101.28708, 1e-3);
  EXPECT_NEAR(after.theta / kRadiansPerDegree, -16.71611, 1e-3);
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), steps + 1);

  // Undo is sent as a command through the situation, the way a menu would send it, and must bring
  // back the earlier gaze.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  fScene->Draw(nullptr);
  const TPolar undone = Gaze(kJ2000Coordinates);
  EXPECT_NEAR(AngleDifference(undone.phi / kRadiansPerDegree, before.phi / kRadiansPerDegree), 0.0, 1e-6);
  EXPECT_NEAR(undone.theta, before.theta, 1e-8);
  EXPECT_TRUE(gAlertTitles.empty());
}

// An unreadable longitude gives title 1 and an unreadable latitude title 2. With both unreadable
// only the longitude is reported, and two empty fields give no alert at all.
TEST_F(GotoDialog, UnreadableTextGivesOneAlertAndMovesNothing) {
  struct Case {
    const char *longitude, *latitude;
    int alerts;
    SInt16 titleItem;
  };
  const Case cases[] = {{"north-ish", "10", 1, 1}, {"10", "high", 1, 2}, {"abc", "xyz", 1, 1}, {"", "", 0, 0}};
  for (const Case& c : cases) {
    gAlertTitles.clear();
    fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(1.0, 0.3, 1.0), false);
    fScene->Draw(nullptr);
    const TPolar before = Gaze(kJ2000Coordinates);
    TGotoDialog* dialog = Open(kJ2000Tab);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, c.longitude, c.latitude);
    Click(dialog, msg_OK);
    fScene->Draw(nullptr);
    // This must be fatal, because the title comparison below reads the first entry and would run
    // past the end of an empty list.
    ASSERT_EQ(int(gAlertTitles.size()), c.alerts) << c.longitude << " / " << c.latitude;
    if (c.alerts) {
      EXPECT_EQ(gAlertTitles[0], Text(LStr255(TGotoPanelBase::kAlertStrings, c.titleItem)));
    }
    const TPolar after = Gaze(kJ2000Coordinates);
    EXPECT_NEAR(AngleDifference(after.phi / kRadiansPerDegree, before.phi / kRadiansPerDegree), 0.0, 1e-4) << c.longitude;
    EXPECT_NEAR(after.theta / kRadiansPerDegree, before.theta / kRadiansPerDegree, 1e-4) << c.longitude;
    // OK closes the dialog in each of these cases, even after an alert.
    EXPECT_FALSE(DialogOpen());
  }
}

TEST_F(GotoDialog, CommandPTogglesPanToObjectAndCancelRemembersTheTab) {
  TGotoDialog* dialog = Open(kJ2000Tab);
  ASSERT_NE(dialog, nullptr);
  auto* pan = dynamic_cast<LControl*>(dialog->FindPaneByID(TGotoDialog::kPanToObjectPane));
  ASSERT_NE(pan, nullptr);
  // Off, because SetUp cleared the static before the dialog was opened.
  EXPECT_EQ(pan->GetValue(), 0);
  EventRecord key;
  key.what = keyDown;
  key.modifiers = cmdKey;
  // Both letter cases must work, as the character may arrive as either. The two presses switch the
  // option on and off again, with the check box and the static agreeing after each.
  for (char c : {'p', 'P'}) {
    const bool wasOn = TFindPanel::sPanToObject;
    key.message = UInt32(c);
    EXPECT_TRUE(dialog->HandleKeyPress(key));
    EXPECT_EQ(pan->GetValue(), wasOn ? 0 : 1);
    EXPECT_EQ(TFindPanel::sPanToObject, !wasOn);
  }
  SwitchTab(dialog, kEclipticTab);
  Click(dialog, msg_Cancel);
  EXPECT_FALSE(DialogOpen());
  // Cancel stores the tab as well, so the next dialog opens on the ecliptic panel without OK
  // having been used.
  EXPECT_EQ(TGotoDialog::sLastUsedTab, kEclipticTab);
  TGotoDialog* again = Open(TGotoDialog::sLastUsedTab);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetMultipane()->GetCurrentIndex(), kEclipticTab);
}

TEST_F(GotoDialog, TheSituationOpensItWithCommand4015) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name;
  fSituation->FindCommandStatus(TGotoDialog::kGoToCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  // Asking for the command's status must not open the dialog, so the one found after ObeyCommand
  // comes from the command itself.
  EXPECT_FALSE(DialogOpen());
  EXPECT_TRUE(fSituation->ObeyCommand(TGotoDialog::kGoToCommand, nullptr));
  EXPECT_TRUE(DialogOpen());
}

}  // namespace
}  // namespace findtest
