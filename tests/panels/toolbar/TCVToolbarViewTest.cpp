// The main toolbar bound to a sky view: it binds every scene-bound pane it holds (and those
// of its 'Zoom' and 'Wel2' views, while those of 'Well' are unbound), skips missing panes or
// panes of another class, relays the view's notices to the displays and carries out its
// commands: the time to now, the Sun's events and the next midnight only for an observer on
// a body, the elevation typed into a text, the time status.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/PlanetTypes.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LHelpTagAttachment.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "platform/Resources.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "tests/panels/toolbar/ToolbarFixture.h"
#include "tests/support/BuildFolders.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"

namespace toolbartest {
namespace {

SPaneInfo Pane(PaneIDT id, SInt16 width, SInt16 height = 32) {
  SPaneInfo info;
  info.paneID = id;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  return info;
}

// A control whose descriptor is its text, as the toolbar's status and elevation texts are.
class TextControl : public LControl {
 public:
  // The value starts at 0 in a range of 0 to 1, so the control can also stand in for a two-state
  // button.
  explicit TextControl(PaneIDT id, MessageT message = 0) : LControl(Pane(id, 100, 20), message, 0, 0, 1) {}
  StringPtr GetDescriptor(Str255 out) const override {
    LString::CopyPStr(fText, out, 256);
    return out;
  }
  void SetDescriptor(ConstStr255Param text) override { fText = LStr255(text); }
  // Byte 0 of a Pascal string is its length, so the characters start at index 1.
  std::string Text() const { return std::string(reinterpret_cast<const char*>(&fText[1]), fText.Length()); }
  LStr255 fText;
};

// A scene-bound pane of its own, for the views whose subpanes the toolbar binds.
class BoundPane : public LPane, public TSceneAssociationMixin {
 public:
  explicit BoundPane(PaneIDT id) : LPane(Pane(id, 20)) {}
};

// SetUp leaves the toolbar empty and unfinished. A test first adds its panes, then calls
// FinishCreate where the panes have to be found by their IDs, and last SetScene to bind them.
class MainToolbar : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    // The toolbar's status, title and help texts are compared with string lists 10160 and 3010,
    // which are read from these resources.
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
    fToolbar = new TCVToolbarView(Pane('TolB', 800, 78), SViewInfo(), false, false, 0);
    fToolbar->PutInside(fWindow.get());
  }
  void TearDown() override {
    SetResourcesFolder("");
    ToolbarTest::TearDown();
  }
  // Returns the pane under its own class, so a test can add it and keep the typed pointer in one
  // line. Without a view given, the pane goes straight into the toolbar.
  template <class T>
  T* Add(T* pane, LView* into = nullptr) {
    pane->PutInside(into != nullptr ? into : fToolbar);
    return pane;
  }
  // Hands the message straight to the toolbar, with no broadcaster in between. The pane matters
  // for commands that read something from their sender, such as 'Elev'.
  void Send(SInt32 code, LPane* pane = nullptr) {
    const TMessage message(code, 0, pane);
    fToolbar->ListenToMessage(&message);
  }
  // The situation's time as a Julian date in days, not the computer's clock.
  double Now() const { return fSituation->GetTime()->GetJulianDate(); }

  TCVToolbarView* fToolbar = nullptr;
};

TEST_F(MainToolbar, BindingReachesEverySceneBoundPaneAndTheViewsThePartNames) {
  auto* gaze = Add(new TGazeDirectionDisplay(Pane(TGazeDirectionDisplay::kPaneID, 200), true));
  auto* zoom = Add(new LView(Pane('Zoom', 100), SViewInfo()));
  auto* inZoom = Add(new BoundPane('zIn1'), zoom);
  auto* well = Add(new LView(Pane('Well', 100), SViewInfo()));
  auto* inWell = Add(new BoundPane('wIn1'), well);
  // Bound by hand beforehand, so that the null scene found later proves the toolbar unbound it and
  // did not merely pass it over.
  inWell->SetScene(fScene);
  auto* well2 = Add(new LView(Pane('Wel2', 100), SViewInfo()));
  auto* inWell2 = Add(new BoundPane('w2n1'), well2);
  // Panes of other classes under names the toolbar looks up: skipped.
  Add(new LPane(Pane(TFOVDisplay::kPaneID, 50)));
  Add(new LPane(Pane(TLocationDisplay::kPaneID, 50)));
  Add(new LPane(Pane('Stat', 50)));
  fToolbar->FinishCreate();
  // The 'Stat' pane is a plain LPane here, not a control, so it is not taken as the status.
  EXPECT_EQ(fToolbar->GetTimeStatus(), nullptr);

  fToolbar->SetScene(fScene);
  EXPECT_EQ(fToolbar->GetScene(), fScene);
  EXPECT_EQ(gaze->GetScene(), fScene);
  EXPECT_EQ(inZoom->GetScene(), fScene);
  EXPECT_EQ(inWell->GetScene(), nullptr) << "the 'Well' view's panes are unbound";
  EXPECT_EQ(inWell2->GetScene(), fScene);
  // Binding also makes the toolbar a listener of the situation and the projector; the later tests
  // rely on this when they change either one without calling Send.
  EXPECT_TRUE(fToolbar->HasBroadcaster(fSituation));
  EXPECT_TRUE(fToolbar->HasBroadcaster(fScene->GetProjector()));
  // Every notice with the wrong-class panes in place passes without effect.
  for (SInt32 code : {9501, 9601, 9701, 10004, 10005, 10199, 14000, 21400, 21401, 33002, 'Ran+'}) Send(code);

  fToolbar->SetScene(nullptr);
  EXPECT_EQ(gaze->GetScene(), nullptr);
  EXPECT_EQ(inZoom->GetScene(), nullptr);
  EXPECT_EQ(inWell2->GetScene(), nullptr);
  // Without a scene every scene command is ignored.
  const double before = Now();
  // These codes include commands that move the time when a scene is bound, so an unchanged Julian
  // date shows that they stopped early.
  for (SInt32 code : {6140, 6141, 6144, 6111, 6130}) Send(code);
  EXPECT_EQ(Now(), before);
}

TEST_F(MainToolbar, TheFieldDisplayIsRedrawnOnEveryNoticeTheLocationDisplayOnlyWhenItChanged) {
  auto* field = Add(new TFOVDisplay(Pane(TFOVDisplay::kPaneID, 150), true));
  auto* place = Add(new TLocationDisplay(Pane(TLocationDisplay::kPaneID, 200), true, true));
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);

  // Draw counts are compared with a count taken just before, because binding the scene may already
  // have drawn the pane.
  const UInt32 fieldDraws = field->GetDrawCount();
  Send(10004);
  EXPECT_EQ(field->GetDrawCount(), fieldDraws + 1) << "drawn although its text stayed";
  // Nothing is sent by hand here: the new field must reach the display through the projector's own
  // notice.
  fScene->GetProjector()->SetFieldOfView(12.0 * kRadiansPerDegree, 9.0 * kRadiansPerDegree, false);
  LStr255 expected;
  ASSERT_TRUE(field->GetFOVText(expected));
  EXPECT_EQ(field->GetText().CompareTo(expected), 0) << "the projector's 10004 reached the display";

  const UInt32 placeDraws = place->GetDrawCount();
  Send(9602);
  EXPECT_EQ(place->GetDrawCount(), placeDraws) << "same place, no drawing";
  // The move south is announced by the location itself, and the new name has to arrive in the
  // display without a Send.
  fLocation->SetLatitude(-33.9 * kRadiansPerDegree, true, true);
  LStr255 name;
  fLocation->GetLocationName(name, 0);
  EXPECT_EQ(place->GetText().CompareTo(name), 0);
  EXPECT_GT(place->GetDrawCount(), placeDraws);
}

// The toolbar sets the button's value when the location changes. If the button broadcast that
// change, its 'Spac' message would look like a press by the user, so broadcasting has to be off
// during the update and on again afterwards.
TEST_F(MainToolbar, TheSpaceshipButtonShowsWhetherTheNewLocationIsASpaceshipWithoutSendingIt) {
  auto* spaceship = Add(new TextControl('Spac', 'Spac'));
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);
  Recorder heard;
  spaceship->AddListener(&heard);

  fSituation->SetLocation(new TSpaceShipLocation(), false, false);
  EXPECT_EQ(spaceship->GetValue(), 1);
  auto* back = new TPlanetLocation(kEarthID);
  fSituation->SetLocation(back, false, false);
  EXPECT_EQ(spaceship->GetValue(), 0);
  EXPECT_TRUE(heard.fCodes.empty()) << "the button's value changes are not broadcast";
  // A button left silent would show the right state but no longer react to clicks.
  EXPECT_TRUE(spaceship->IsBroadcasting());
}

// From 31 January 2024, 23:30 local time, the next midnight is half an hour away, on 1 February at
// 00:00. Simply adding one to the day would give 31 + 1 = 32, so the month has to carry.
TEST_F(MainToolbar, TheNextMidnightRollsIntoTheNextMonthInLocalTime) {
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);
  OstrelDateTimeRec civil;
  civil.year = 2024;
  civil.month = 1;
  civil.day = 31;
  civil.hour = 23;
  civil.minute = 30;
  // The conversion goes through the location in both directions, so the hours set and read are
  // those of the observer's civil time.
  fSituation->GetTime()->SetJulianDate(fLocation->Civil2Julian(civil));
  Send(TCVToolbarView::kNextMidnight);
  OstrelDateTimeRec after;
  fLocation->GetCivilDate(after);
  EXPECT_EQ(after.year, 2024);
  EXPECT_EQ(after.month, 2);
  EXPECT_EQ(after.day, 1);
  EXPECT_EQ(after.hour, 0);
  EXPECT_EQ(after.minute, 0);
  // Also fails if the conversion to a Julian date and back leaves the time a fraction before
  // midnight, which would read as 23:59:59.
  EXPECT_EQ(after.second, 0);
}

TEST_F(MainToolbar, TheSunAndMidnightCommandsActOnlyForAnObserverLowOnABody) {
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);
  const double start = Now();
  // High above the body: nothing.
  fLocation->SetElevation(2.0e6, false);
  for (SInt32 code : {6141, 6142, 6143, 6144}) Send(code);
  EXPECT_EQ(Now(), start);
  // In a spaceship: nothing.
  fSituation->SetLocation(new TSpaceShipLocation(), false, false);
  for (SInt32 code : {6141, 6142, 6143, 6144}) Send(code);
  EXPECT_EQ(Now(), start);
}

// Sunrise takes the time to when the Sun is on the horizon; when the Sun's rise and set are
// not all found, the time is left as it is.
TEST_F(MainToolbar, SunriseTakesTheTimeToTheSunsRiseOrLeavesIt) {
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);
  TPlanetSelection sun(kSunID);
  double rise = 0.0, transit = 0.0, set = 0.0;
  // The expected rise is computed before the command is sent, since the command moves the time
  // from which the search starts.
  const bool found =
      sun.GetRiseSetTransit(fSituation, rise, transit, set, TSelection::kOwnHorizon, false) == TSelection::kRisesAndSets;
  const double start = Now();
  Send(TCVToolbarView::kSunrise);
  // Which branch runs depends on the fixture's date and place; in both, the command's effect is
  // checked.
  if (!found) {
    EXPECT_EQ(Now(), start);
    return;
  }
  // A tolerance of 1e-9 days is about 0.09 ms. A double holding a present-day Julian date has
  // steps of about 4.7e-10 days, so little more than rounding is allowed.
  EXPECT_NEAR(Now(), rise, 1e-9);
  // An independent check of what was found: the Sun stands on the horizon then.
  EXPECT_NEAR(sun.GetHorizonDistance(fSituation, Now()), 0.0, 0.5 * kRadiansPerDegree);
}

// The cases run in order on one location, and each starts from the elevation the previous one
// left. The empty text and "high" therefore expect the 250 m set by the first case, and "1200 m"
// shows that a unit after the number is accepted.
TEST_F(MainToolbar, AnElevationTextSetsTheElevationUnlessItDoesNotParse) {
  auto* text = Add(new TextControl('Elev', 'Elev'));
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);
  struct Case {
    const char* text;
    double metres;  // the elevation afterwards
  };
  // Differs from the first case's 250 m, so that case cannot pass without a change.
  fLocation->SetElevation(100.0, false);
  for (const Case& c : {Case{"250", 250.0}, Case{"", 250.0}, Case{"high", 250.0}, Case{"1200 m", 1200.0}}) {
    text->fText = LStr255(c.text);
    // The control goes along as the sender, which is where the toolbar gets the typed text.
    Send('Elev', text);
    EXPECT_NEAR(fLocation->GetElevation(), c.metres, 1e-6) << c.text;
  }
}

TEST_F(MainToolbar, TheStatusSaysNowAtTheComputerClockAndNamesOnlyNearbyDays) {
  auto* status = Add(new TextControl('Stat'));
  fToolbar->FinishCreate();
  ASSERT_EQ(fToolbar->GetTimeStatus(), status);
  fToolbar->SetScene(fScene);
  TFlowingTime* time = fSituation->GetTime();

  time->SetToSystemTime(true);
  Send(9701);
  Str255 now;
  GetIndString(now, 10160, 1);
  // Without this check, a missing resource would give an empty string, and an empty status would
  // then match it.
  ASSERT_GT(now[0], 0);
  EXPECT_EQ(status->fText.CompareTo(LStr255(now)), 0);

  // A day back: one of the relative texts, whatever the part of the day.
  time->SetFlowState(kFlowStopped);
  // Set relative to the system time taken above, so the test holds on whatever day it runs. The
  // flow is stopped first to keep the date where it is put.
  time->SetJulianDate(time->GetJulianDate() - 1.0);
  Send(9701);
  EXPECT_GT(status->fText.Length(), 0);
  EXPECT_NE(status->fText.CompareTo(LStr255(now)), 0);
  // Two days away: no text.
  time->SetJulianDate(time->GetJulianDate() + 3.0);
  Send(9701);
  EXPECT_EQ(status->fText.Length(), 0);
}

TEST_F(MainToolbar, ALayoutWithoutAStatusNeverComputesIt) {
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);
  fSituation->GetTime()->SetToSystemTime(true);
  // The notice that would update the status must pass without one to write to.
  Send(9701);
  EXPECT_EQ(fToolbar->GetTimeStatus(), nullptr);
}

TEST_F(MainToolbar, NowAndMidnightAreEachOneUndoableChange) {
  fToolbar->FinishCreate();
  fToolbar->SetScene(fScene);
  TMultiUndoer* undoer = fSituation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  // Counted from here, as the fixture's own setup may already have left actions in the undoer.
  const SInt32 before = undoer->GetCount();
  Send(TCVToolbarView::kNow);
  EXPECT_EQ(undoer->GetCount(), before + 1);
  Send(TCVToolbarView::kNextMidnight);
  EXPECT_EQ(undoer->GetCount(), before + 2);
}

// The help text is chosen by pane ID alone: plain text controls stand in for every pane, even
// under the IDs of the field and gaze displays.
TEST_F(MainToolbar, EachPaneGetsItsHelpTextFromTheToolbar) {
  struct Case {
    PaneIDT id;
    SInt16 item;  // of string list 3010
  };
  constexpr Case kCases[] = {{'ZoIn', 3}, {'ZoOu', 4}, {'UpUp', 1}, {'Down', 2}, {'spla', 10}, {'sbac', 14},
                             {'noww', 34}, {'snrs', 35}, {'noon', 37}, {'snst', 36}, {'midn', 38}, {'zeni', 49},
                             {TFOVDisplay::kPaneID, 9}, {TGazeDirectionDisplay::kPaneID, 8}, {'Hand', 18}};
  for (const Case& c : kCases) Add(new TextControl(c.id));
  auto* unknown = Add(new TextControl('Xtra'));
  fToolbar->FinishCreate();
  for (const Case& c : kCases) {
    LStr255 text;
    ASSERT_TRUE(LHelpTagAttachment::GetHelpText(fToolbar->FindPaneByID(c.id), text)) << c.item;
    EXPECT_EQ(text, LStr255(3010, c.item));
    // Two empty strings would also compare equal, so the text must have a length as well.
    EXPECT_GT(text.Length(), 0) << "item " << c.item << " has a text";
  }
  LStr255 none;
  EXPECT_FALSE(LHelpTagAttachment::GetHelpText(unknown, none)) << "a pane the toolbar does not know";
}

// A document of the test's situation whose snapshots are empty.
class QuietDocument : public TCorvantisDoc {
 public:
  explicit QuietDocument(TSituation* situation) : TCorvantisDoc(situation) {}
  void WriteToOlderStream(LStream&, SInt32) override {}
  void ReadFromOlderStream(LStream&, SInt32) override {}
};

// Keeps the codes it receives in order; an empty list means nothing was broadcast.
class Hearer : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override { fCodes.push_back(message->GetMessage()); }
  std::vector<SInt32> fCodes;
};

// Each pass uses a new switch under the same ID. Setting the scene makes the toolbar bring the
// switch's value, title and help text in line with the application's live flag. As a new control
// already has the value 0, in the second case it is the title that shows the update happened.
TEST_F(MainToolbar, TheLiveSwitchShowsTheLiveStateWithoutSendingIt) {
  struct Case {
    UInt8 live;
    SInt32 value;
    SInt16 title;  // of string list 10160
  };
  constexpr Case kCases[] = {{1, 1, 4}, {0, 0, 5}};
  TApplicationBase application;
  TApplicationBase* saved = gXApplication;
  // The toolbar reads the live flag through this global. It points to a local object for the test
  // and must be put back before that object ends.
  gXApplication = &application;
  QuietDocument document(fSituation);
  for (const Case& c : kCases) {
    auto* live = Add(new TextControl('LivE', 'LivE'));
    Hearer hearer;
    live->AddListener(&hearer);
    application.fLiveRenderCommunication = c.live;
    fToolbar->SetScene(fScene);
    EXPECT_EQ(live->GetValue(), c.value);
    EXPECT_EQ(live->fText, LStr255(10160, c.title));
    EXPECT_TRUE(hearer.fCodes.empty()) << "the state shown is not sent back";
    EXPECT_TRUE(live->IsBroadcasting());
    LStr255 help;
    ASSERT_TRUE(LHelpTagAttachment::GetHelpText(live, help));
    EXPECT_EQ(help, LStr255(3010, 20));
    // Removed so that the next pass finds its own 'LivE' control, and while the hearer it reports
    // to still exists.
    delete live;
  }
  gXApplication = saved;
}

}  // namespace
}  // namespace toolbartest
