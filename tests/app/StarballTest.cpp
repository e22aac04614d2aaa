// The starball motions of the dome editions through the running program: the dome
// controller's sky window with its five agents and its starball panel, the agents stepped on
// a clock the test moves, the rates sent as undoable value lists and, over loopback, to a
// render machine, whose sky turns with them.
//
// The Earth rotation angle that checks that the annual motion holds the stars is the IAU
// 2000 formula (ERFA's eraEra00); the mean solar time that checks the solar mode is the
// longitude plus the day's UT fraction.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "ApplicationTest.h"
#include "app/DomeNetworkStartUp.h"
#include "app/TStarballPanel.h"
#include "document/TAgent.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/Folders.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/TStarballAgents.h"
#include "presentation/TTCPMessage.h"
#include "projection/TProjector.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "render/LCommander.h"
#include "tests/presentation/dome/DomeNetworkFixture.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "time/TFlowingTime.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The Earth's orbital period as its elements give it, in years of 365.25 days: the tropical
// year (the elements' mean longitude counts from the equinox of date).
constexpr double kTropicalYear = 365.24219 / 365.25;

// One clock for all the tests here. Step is the one place that advances it and no test sets it
// back, so a test starts at whatever second the one before it left. Checks therefore compare
// differences and never an absolute time.
double sClockSeconds = 5000.0;
double ClockNow() { return sClockSeconds; }

// The difference of two angles, reduced into [-pi, pi).
double AngleBetween(double from, double to) {
  // The half turn added here comes off again at the end, which centres the range on zero. fmod
  // keeps the sign of its first argument, so a negative remainder needs one more full turn. From
  // 350 to 10 degrees: -340 + 180 = -160, plus 360 is 200, minus 180 gives 20, the short way
  // round.
  double d = std::fmod(to - from + kPi, 2.0 * kPi);
  if (d < 0.0) d += 2.0 * kPi;
  return d - kPi;
}

// The Earth rotation angle of a UT Julian date (IAU 2000).
double EarthRotationAngle(double jd) {
  // Days from J2000.0, noon of 1 January 2000, which is where the formula counts from.
  const double days = jd - 2451545.0;
  // The one turn a day is taken as the fraction of the day alone, because whole turns do not
  // change the angle and would only cost digits. For a date before 2000 the result can be
  // negative; the tests pass it through AngleBetween, which does not mind.
  return 2.0 * kPi * std::fmod(0.7790572732640 + 0.00273781191135448 * days + std::fmod(days, 1.0), 1.0);
}

// The fixture for all the tests of the starball. StartAs must run first in a test: it starts the
// program and fills in fScene and fSituation, which Place, JulianDate and Step use without a
// check. After that the test sets rates, moves time with Step, and uses Pump wherever it has to
// wait for the network.
class Starball : public ApplicationTest {
 protected:
  Starball() : ApplicationTest("starball") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    // The clock is in place before StartAs starts the program, so the agents time their motions by
    // the test from the beginning.
    TAgent::SetClock(&ClockNow);
  }

  void TearDown() override {
    // The test's ends of the sockets close before the program is taken down, and the network
    // threads go after it.
    fConnection.reset();
    fListener.reset();
    ApplicationTest::TearDown();
    dome_network::DeleteThreads();
    // The settings, the preferences and the clock are static and outlive the fixture, so each is
    // put back here; otherwise the next test would start from this one's values.
    SetDomeNetworkSettings(TDomeNetworkSettings());
    TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
    delete TPreferenceDialog::sServerPrefs;
    // Cleared after the delete, so that a later test does not meet a pointer to freed preferences.
    TPreferenceDialog::sServerPrefs = nullptr;
    UOptions::ForgetFolders();
    TAgent::SetClock(nullptr);
  }

  // Starts the program as the edition, its other machine the test's listener; answers the
  // scene of its sky window.
  TScene* StartAs(char edition) {
    // The listener has to exist before the ports are written, because its port number goes into
    // them, and the ports have to be written before StartUp. The edition decides which of the two
    // ports leads to the listener; the other is set to 0, and the number really in use is read
    // later from ListeningPort.
    ReplaceApplicationAs(edition);
    fListener = std::make_unique<dometest::RawListener>();
    fApp->Initialize();
    TPreferences& preferences = fApp->GetPreferences();
    if (edition == 's') {
      preferences.remoteServerPort = 0;
      preferences.renderServerPort = fListener->Port();
      // Written to the application's own field as well as to the preference, so that the two agree
      // when StartUp runs.
      fApp->fRenderServerPort = fListener->Port();
    } else {
      preferences.renderServerPort = 0;
      preferences.remoteServerPort = fListener->Port();
      fApp->fRemoteServerPort = fListener->Port();
    }
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    // Without a document the scene and the situation stay null and null is answered; the tests
    // assert on that before they touch either.
    fScene = document != nullptr ? document->GetScene() : nullptr;
    fSituation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    if (fScene != nullptr) {
      // An EXPECT and not an ASSERT, since a fatal assertion cannot be used in a function that
      // returns a value. The event loop has to run while waiting, hence Pump.
      EXPECT_TRUE(Pump([] { return dome_network::ListeningPort() != 0; }));
    }
    return fScene;
  }

  // Null if the situation's location is not on a planet; the tests use the result directly, so
  // they need a TPlanetLocation.
  TPlanetLocation* Place() const { return dynamic_cast<TPlanetLocation*>(fSituation->GetLocation()); }
  double JulianDate() const { return fSituation->GetTime()->GetJulianDate(); }

  // The clock moves and the situation's agents take one step.
  void Step(double seconds) {
    // The clock moves first, so the agents see the new time in this same step. Step(0.0) is useful
    // too: it has the agents work out their positions again for the present moment.
    sClockSeconds += seconds;
    fSituation->LetAgentsDoTasks();
  }

  static int StarballAgentsOf(TSituation* situation) {
    int count = 0;
    // The cast also accepts classes derived from TStarballAgent, so the five different motions are
    // all counted and other agents of the situation are passed over.
    for (TAgent* agent : situation->GetAgents()) count += dynamic_cast<TStarballAgent*>(agent) != nullptr ? 1 : 0;
    return count;
  }

  template <typename Agent>
  static Agent* FindAgent(TSituation* situation) {
    // The exact type must match, so an agent of a derived class is not taken for its base; the
    // match is also what makes the static_cast correct. Answers null if there is none.
    for (TAgent* agent : situation->GetAgents())
      if (typeid(*agent) == typeid(Agent)) return static_cast<Agent*>(agent);
    return nullptr;
  }

  // Runs the program's event loop for a hundredth of a second before each look at the condition,
  // as the program makes no progress while the test merely waits. The test's clock stands still
  // meanwhile, so pumping does not turn the sky.
  static bool Pump(const std::function<bool()>& condition, double seconds = 30.0) {
    return dometest::WaitFor(
        [&] {
          RunEventLoopFor(0.01);
          return condition();
        },
        seconds);
  }

  void SendToProgram(TValueList* document) {
    // Built with the program's own secret and addressed to the port it listens on. The list
    // remains the caller's, which may keep it on its stack.
    std::unique_ptr<TTCPMessage> message(TDomeTCPMessageSender::BuildMessage(
        "127.0.0.1", dome_network::ListeningPort(), 0, 0, nullptr, document, nullptr,
        GetDomeNetworkSettings()->secret));
    ASSERT_NE(message, nullptr);
    // The connection is opened at the first send and kept for later ones.
    if (fConnection == nullptr)
      fConnection = std::make_unique<dometest::RawConnection>("127.0.0.1", dome_network::ListeningPort());
    ASSERT_TRUE(fConnection->Send(std::string(message->fData, size_t(message->fLength))));
  }

  std::string ReceiveUntil(const std::string& text, double seconds = 30.0) {
    // What arrives is added to fReceived, so a text split over two reads is still found. If the
    // time runs out, whatever came so far is answered; the caller has to search it again to know
    // whether the text is there.
    Pump(
        [&] {
          fReceived += fListener->Receive(1, 0.005);
          return fReceived.find(text) != std::string::npos;
        },
        seconds);
    return fReceived;
  }

  // Asks the agent for its key, so that the tests send the very name the agent reads and need not
  // spell it out.
  static std::string RateKey(TStarballAgent* agent) {
    LStr255 key;
    return ToStdString(agent->CreateLabel(TStarballAgent::kStarballStrings, TStarballAgent::kRateKey, key));
  }

  // Neither is owned here: they belong to the running program and are null until StartAs has found
  // its document.
  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  std::unique_ptr<dometest::RawListener> fListener;
  std::unique_ptr<dometest::RawConnection> fConnection;
  std::string fReceived;
};

// ---------------------------------------------------------------- the motions

TEST_F(Starball, TheControllersSkyWindowHasTheFiveMotionsAndTheirPanel) {
  // Every test leaves at this point if the program could not be started for it.
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  EXPECT_EQ(StarballAgentsOf(fSituation), 5);
  ASSERT_EQ(TStarballPanel::GetPanels().size(), 1u);
  EXPECT_TRUE(TStarballPanel::GetPanels()[0]->GetWindow()->IsVisible());
  EXPECT_NE(TStarballPanel::GetPanels()[0]->GetViewOpenGLDrawer(), nullptr) << "the panel has a view to draw into";
  // The count above does not tell which agents they are; this checks that each of the panel's
  // static pointers is set and belongs to this sky window's situation.
  for (TStarballAgent* agent :
       std::initializer_list<TStarballAgent*>{TStarballPanel::sAnnualMotionAgent, TStarballPanel::sDailyMotionAgent,
                                              TStarballPanel::sLatitudeAgent, TStarballPanel::sHeadingAgent,
                                              TStarballPanel::sPrecessionAgent}) {
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetSituation(), fSituation);
    EXPECT_FALSE(agent->IsActive()) << "the stored rates are 0";
  }
}

TEST_F(Starball, EachMotionMovesAtItsRateFromWhenTheRateWasSet) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  // Far enough from the pole that the latitude case, from 10 to 20 degrees, is not cut short.
  Place()->SetLatitude(10.0 * kRadiansPerDegree, true, true);
  enum What { kLongitude, kLatitude, kGaze };
  struct Case {
    const char* name;
    TStarballAgent* agent;
    What what;
    // The expected turn is the full speed times the rate times the seconds. The full speed is 10
    // degrees a second, but 20 for the heading: -0.25 x 20 x 2 = -10. The rate may go beyond 1, as
    // in the precession case: 2.0 x 10 x 0.5 = 10.
    double rate, seconds, degrees;
  } cases[] = {
      {"daily 1.0: 10 degrees a second", TStarballPanel::sDailyMotionAgent, kLongitude, 1.0, 1.0, 10.0},
      {"daily -0.5 for 3 s", TStarballPanel::sDailyMotionAgent, kLongitude, -0.5, 3.0, -15.0},
      {"precession 2.0 for 0.5 s", TStarballPanel::sPrecessionAgent, kLongitude, 2.0, 0.5, 10.0},
      {"heading 1.0: 20 degrees a second", TStarballPanel::sHeadingAgent, kGaze, 1.0, 1.0, 20.0},
      {"heading -0.25 for 2 s", TStarballPanel::sHeadingAgent, kGaze, -0.25, 2.0, -10.0},
      {"latitude 0.5 for 2 s", TStarballPanel::sLatitudeAgent, kLatitude, 0.5, 2.0, 10.0},
  };
  auto value = [&](What what) {
    switch (what) {
      case kLongitude: return Place()->GetLongitude();
      case kLatitude: return Place()->GetLatitude();
      case kGaze: return fScene->GetProjector()->GetGazePhiRaw();
    }
    // Not reached for the three values above; it gives the lambda an answer on every path.
    return 0.0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(7.0);  // time passing at rest moves nothing
    const double before = value(c.what);
    c.agent->SetRate(c.rate);
    EXPECT_TRUE(fSituation->AgentsAreActive());
    // In uneven frames: the position comes from the time since the rate was set.
    Step(c.seconds * 0.3);
    Step(c.seconds * 0.7);
    // Compared as angles, so a longitude or gaze that passes the end of its range still gives the
    // small difference.
    EXPECT_NEAR(AngleBetween(before, value(c.what)), c.degrees * kRadiansPerDegree, 1e-9);
    // These motions halt at once at rate 0, so the next case starts with no agent active.
    c.agent->SetRate(0.0);
    EXPECT_FALSE(fSituation->AgentsAreActive());
  }
}

TEST_F(Starball, TheLatitudeStopsAtThePoleButTheMotionStaysSet) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  Place()->SetLatitude(80.0 * kRadiansPerDegree, true, true);
  TStarballPanel::sLatitudeAgent->SetRate(1.0);
  // Five seconds at 10 degrees a second would lead from 80 to 130 degrees; the latitude is held at
  // 90.
  Step(5.0);
  EXPECT_DOUBLE_EQ(Place()->GetLatitude(), kPi / 2.0);
  EXPECT_TRUE(TStarballPanel::sLatitudeAgent->IsActive());
  EXPECT_EQ(TStarballPanel::sLatitudeAgent->GetRate(), 1.0);
  TStarballPanel::sLatitudeAgent->SetRate(-1.0);  // back from the pole at once
  // The way back is counted from the pole: 90 - 10 = 80. Counted from the 130 degrees the motion
  // would have reached, the latitude would still be stuck at 90.
  Step(1.0);
  EXPECT_NEAR(Place()->GetLatitude(), 80.0 * kRadiansPerDegree, 1e-9);
}

TEST_F(Starball, TheAnnualSliderGivesYearsPerMinuteOfTheBodysYears) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TAnnualMotionAgent* annual = TStarballPanel::sAnnualMotionAgent;
  const struct {
    // The speed is 2 x (0.3 + 0.7 x position) cubed, with the sign of the position: at 0.5 that is
    // 2 x 0.65 cubed = 0.54925. Position 0 is a case of its own and must give 0, where the formula
    // alone would leave 0.054.
    double position, yearsPerMinute;
  } cases[] = {{1.0, 2.0}, {0.5, 2.0 * 0.65 * 0.65 * 0.65}, {-1.0, -2.0}, {-0.5, -0.54925}, {0.0, 0.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(annual->GetAnnualSpeedOf(c.position), c.yearsPerMinute * kTropicalYear, 1e-6) << c.position;
  }
  EXPECT_EQ(ToStdString(annual->GetDisplayableRate(0.5)), "0.5492 YPM");

  // One second at 1.0: two years a minute of the clock, 2 x 365.25 / 60 days.
  annual->SetRate(1.0);
  const double before = JulianDate();
  Step(1.0);
  // That is 12.17474 days with the tropical year. A year of 365.25 days would give 12.17500, which
  // is outside the tolerance, so the check tells the two years apart.
  EXPECT_NEAR(JulianDate() - before, 2.0 * kTropicalYear * 365.25 / 60.0, 1e-4);
}

TEST_F(Starball, TheAnnualMotionHoldsTheStarsOrTheSun) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TAnnualMotionAgent* annual = TStarballPanel::sAnnualMotionAgent;
  for (const bool sidereal : {true, false}) {
    SCOPED_TRACE(sidereal ? "sidereal" : "solar");
    annual->SetSidereal(sidereal);
    // Read again for each mode and before the rate is set, since the second mode starts from the
    // date and longitude where the first one ended.
    const double jd0 = JulianDate();
    const double lon0 = Place()->GetLongitude();
    annual->SetRate(0.8);
    for (int frame = 0; frame < 50; ++frame) Step(0.1);  // 1.27 years a minute for 5 s: 38.7 days
    const double jd = JulianDate();
    EXPECT_NEAR(jd - jd0, 2.0 * 0.86 * 0.86 * 0.86 * kTropicalYear * 365.25 * 5.0 / 60.0, 1e-4);
    const double lon = Place()->GetLongitude();
    if (sidereal) {
      // The local sidereal angle stays: the stars stand still.
      EXPECT_NEAR(AngleBetween(EarthRotationAngle(jd0) + lon0, EarthRotationAngle(jd) + lon), 0.0, 1e-3);
    } else {
      // The mean solar time stays: the Sun stands still.
      const double day0 = 2.0 * kPi * std::fmod(jd0 - 0.5, 1.0);
      // A Julian day begins at noon; taking off half a day makes the fraction count from midnight.
      // Julian date 2451545.0 gives 0.5, half a turn, which is noon.
      const double day = 2.0 * kPi * std::fmod(jd - 0.5, 1.0);
      EXPECT_NEAR(AngleBetween(day0 + lon0, day + lon), 0.0, 1e-3);
    }
    // Ends the motion at once. A rate of 0 would let it run on, and the second mode would then
    // start from a motion still stopping.
    annual->FinalizeTask();
    EXPECT_FALSE(annual->IsActive());
  }
}

TEST_F(Starball, AStoppedAnnualMotionRunsOnToWhereItStartedAndThePanelsShowZero) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TAnnualMotionAgent* annual = TStarballPanel::sAnnualMotionAgent;
  auto* slider = dynamic_cast<TNeoSlider*>(TStarballPanel::GetPanels()[0]->FindPaneByID(TStarballPanel::kAnnualSlider));
  ASSERT_NE(slider, nullptr);
  const double jd0 = JulianDate();
  const double lon0 = Place()->GetLongitude();

  annual->SetRate(1.0);
  // Set by hand, because the rate went straight to the agent here. Only with a 1.0 stored does the
  // check for 0 further down show that the end of the motion writes the preference.
  fApp->GetPreferences().starballAnnualRate = 1.0;
  for (int frame = 0; frame < 20; ++frame) Step(1.0 / 60.0);
  annual->SetRate(0.0);
  EXPECT_TRUE(annual->IsStopping());
  EXPECT_TRUE(annual->IsActive()) << "a zero rate does not halt a running motion";
  const double jdAtStop = JulianDate();
  int frames = 0;
  // The limit of 600 frames, ten seconds of the test's clock, keeps a motion that does not end
  // from hanging the test.
  while (annual->IsActive() && frames < 600) {
    Step(1.0 / 60.0);
    ++frames;
  }
  ASSERT_FALSE(annual->IsActive()) << "ran on for " << frames << " frames";
  EXPECT_GT(JulianDate(), jdAtStop) << "the date kept moving while it stopped";
  // Compared exactly: the last step has to set the stored longitude itself, not a computed one
  // close to it.
  EXPECT_EQ(Place()->GetLongitude(), lon0) << "ends exactly at the longitude it started from";
  // The date matches that longitude: the stars are where they were at the start.
  EXPECT_NEAR(AngleBetween(EarthRotationAngle(jd0) + lon0, EarthRotationAngle(JulianDate()) + lon0), 0.0, 1e-6);
  EXPECT_EQ(fApp->GetPreferences().starballAnnualRate, 0.0);
  EXPECT_EQ(slider->GetRightValue(), 0.0);
  const double jdEnd = JulianDate();
  // The clock goes on for a second while the date stays, so an ended motion no longer touches the
  // date.
  Step(1.0);
  EXPECT_EQ(JulianDate(), jdEnd) << "idle";
}

TEST_F(Starball, ANewRateWhileStoppingKeepsTheReferenceAndRestartsTheTimer) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TAnnualMotionAgent* annual = TStarballPanel::sAnnualMotionAgent;
  const double jd0 = JulianDate();
  const double lon0 = Place()->GetLongitude();
  annual->SetRate(1.0);
  Step(2.0);
  annual->SetRate(0.0);
  Step(0.1);
  ASSERT_TRUE(annual->IsStopping());
  annual->SetRate(0.5);
  EXPECT_TRUE(annual->IsStopping());
  EXPECT_EQ(annual->GetRate(), 0.5);
  // No time has passed since the new rate was set, so this step shows the position at zero on the
  // restarted timer: the date and longitude from before the first SetRate, not those reached when
  // the rate changed.
  Step(0.0);
  EXPECT_NEAR(JulianDate(), jd0, 1e-9) << "from the motion's start again";
  EXPECT_NEAR(AngleBetween(lon0, Place()->GetLongitude()), 0.0, 1e-9);
  // And it still ends at the stop longitude, here the motion's start, with the date that
  // matches it.
  int frames = 0;
  while (annual->IsActive() && frames < 600) {
    // At rate 0.5 the date moves about 3.34 days a second, so a step of 1/240 s is about 0.014
    // days, some 5 degrees of longitude.
    Step(1.0 / 240.0);
    ++frames;
  }
  ASSERT_FALSE(annual->IsActive());
  EXPECT_EQ(Place()->GetLongitude(), lon0);
  // The longitude is the same at both ends and drops out, so the two dates have to lie whole turns
  // of the Earth apart.
  EXPECT_NEAR(AngleBetween(EarthRotationAngle(jd0), EarthRotationAngle(JulianDate())), 0.0, 1e-6);
}

TEST_F(Starball, RatesReadFromValueListsAndTheSiderealKeyAlone) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TStarballAgent* daily = TStarballPanel::sDailyMotionAgent;
  TAnnualMotionAgent* annual = TStarballPanel::sAnnualMotionAgent;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The order of the rows matters: the two values that are not finite must leave the 0.25 of the
  // first row standing, in the agent and in the preference alike.
  const struct {
    const char* name;
    double value;
    double expected;
  } cases[] = {{"a rate", 0.25, 0.25}, {"not a number", nan, 0.25}, {"infinite", inf, 0.25}, {"back to rest", 0.0, 0.0}};
  for (const auto& c : cases) {
    // A new list for each case, handed over to ExecuteValueList; the test neither uses nor deletes
    // it afterwards.
    auto* list = new TValueList(1, 2);
    list->SetDouble(LStr255(RateKey(daily).c_str()), c.value, 1, 18, 0);
    fSituation->ExecuteValueList(list, true, false, true);
    EXPECT_EQ(daily->GetRate(), c.expected) << c.name;
    EXPECT_EQ(fApp->GetPreferences().starballDailyRate, c.expected) << c.name;
  }

  // Starts in the solar mode, so that the key sent below really changes something.
  annual->SetSidereal(false);
  annual->SetRate(0.5);
  Step(1.0);
  const double jd = JulianDate();
  auto* list = new TValueList(1, 2);
  LStr255 key;
  // The list holds the mode alone and no rate, so the agent has to carry on with the rate it has.
  list->SetBoolean(annual->CreateLabel(TStarballAgent::kStarballStrings, TStarballAgent::kSiderealKey, key), 1, 0);
  fSituation->ExecuteValueList(list, true, false, true);
  EXPECT_TRUE(annual->IsSidereal());
  EXPECT_EQ(annual->GetRate(), 0.5) << "the rate applied again";
  // With no time passed the date must not jump. Had the motion kept its old start, it would fall
  // back by the 3.34 days it covered in the second before.
  Step(0.0);
  EXPECT_NEAR(JulianDate(), jd, 1e-9) << "from where it was when the mode switched";
  EXPECT_TRUE(fApp->GetPreferences().starballSidereal);
  auto* sidereal = dynamic_cast<LControl*>(TStarballPanel::GetPanels()[0]->FindPaneByID(TStarballPanel::kSiderealButton));
  ASSERT_NE(sidereal, nullptr);
  EXPECT_EQ(sidereal->GetValue(), 1);
}

// ---------------------------------------------------------------- the panel

// Looks at the daily agent's rate and the years-per-minute text at each step of a drag.
class WatchingMouse : public testsupport::ScriptedMouse {
 public:
  // The samples are taken before the call is passed on; passing it on is required, as the scripted
  // mouse does its own work there.
  void* NoteFocusView() override {
    if (TStarballPanel::sDailyMotionAgent != nullptr) fRates.push_back(TStarballPanel::sDailyMotionAgent->GetRate());
    if (fText != nullptr) {
      Str255 text;
      fText->GetDescriptor(text);
      fTexts.push_back(ToStdString(LStr255(text)));
    }
    return ScriptedMouse::NoteFocusView();
  }
  // Optional and not owned: while it is null only the rates are recorded.
  LPane* fText = nullptr;
  std::vector<double> fRates;
  std::vector<std::string> fTexts;
};

// Takes the knob's place from the slider's present value, so the press lands on the knob wherever
// it stands. A Point holds the vertical coordinate first.
Point KnobCentre(TNeoSlider* slider) {
  Rect knob;
  slider->GetRightKnobRect(slider->GetRightValue(), knob);
  return Point{SInt16((knob.top + knob.bottom) / 2), SInt16((knob.left + knob.right) / 2)};
}

Point Moved(Point p, SInt16 dh) { return Point{p.v, SInt16(p.h + dh)}; }

TEST_F(Starball, DraggingASliderSendsOneUndoableChangeAtTheRelease) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TStarballPanel* panel = TStarballPanel::GetPanels()[0];
  panel->GetWindow()->Select();
  WatchingMouse mouse;
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);

  auto* daily = dynamic_cast<TNeoSlider*>(panel->FindPaneByID(TStarballPanel::kDailySlider));
  ASSERT_NE(daily, nullptr);
  const Point press = KnobCentre(daily);
  const bool dragged = mouse.Drag(daily, press, {Moved(press, 10), Moved(press, 25), Moved(press, 40)});
  // The saved hooks return before the result is asserted: a failed ASSERT leaves the function, and
  // the mouse goes with it.
  gOS.SetHooks(saved);
  ASSERT_TRUE(dragged);
  // The slider's own value is the measure from here on, so the test does not depend on how many
  // pixels make up a rate; the next check makes sure that the drag moved the knob at all.
  const double released = daily->GetRightValue();
  ASSERT_GT(released, 0.1);
  // Without a sample the loop below would pass without having checked anything.
  ASSERT_FALSE(mouse.fRates.empty());
  for (double rate : mouse.fRates) EXPECT_EQ(rate, 0.0) << "nothing sent while dragging";
  EXPECT_EQ(TStarballPanel::sDailyMotionAgent->GetRate(), released);
  EXPECT_EQ(fApp->GetPreferences().starballDailyRate, released);
  const double lon = Place()->GetLongitude();
  Step(1.0);
  EXPECT_NEAR(AngleBetween(lon, Place()->GetLongitude()), released * 10.0 * kRadiansPerDegree, 1e-9) << "the sky turns";

  // One undo puts the rate back to rest.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  // The drag had three moves, yet a single undo leads to 0 and not to a value in between.
  EXPECT_EQ(TStarballPanel::sDailyMotionAgent->GetRate(), 0.0);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  EXPECT_EQ(TStarballPanel::sDailyMotionAgent->GetRate(), released);
}

TEST_F(Starball, UndoingAChangeOfTheAnnualModeTurnsTheOldModeBackOn) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TStarballPanel* panel = TStarballPanel::GetPanels()[0];
  TAnnualMotionAgent* annual = TStarballPanel::sAnnualMotionAgent;
  auto* solar = dynamic_cast<LControl*>(panel->FindPaneByID(TStarballPanel::kSolarButton));
  auto* sidereal = dynamic_cast<LControl*>(panel->FindPaneByID(TStarballPanel::kSiderealButton));
  ASSERT_NE(solar, nullptr);
  ASSERT_NE(sidereal, nullptr);
  ASSERT_TRUE(annual->IsSidereal());
  // Goes through the control, as a click would, so the panel makes the change that can be undone;
  // calling SetSidereal on the agent would bypass it.
  solar->SetValue(1);  // the user turns the Solar button on
  EXPECT_FALSE(annual->IsSidereal());
  struct Case {
    CommandT command;
    bool sidereal;
  };
  // The second undo shows that a redone change can be undone again.
  for (const Case& c : {Case{cmd_Undo, true}, Case{cmd_Redo, false}, Case{cmd_Undo, true}}) {
    SCOPED_TRACE(c.command == cmd_Undo ? "undo" : "redo");
    ASSERT_TRUE(fSituation->ObeyCommand(c.command, nullptr));
    EXPECT_EQ(annual->IsSidereal(), c.sidereal);
    EXPECT_EQ(fApp->GetPreferences().starballSidereal, c.sidereal);
    EXPECT_EQ(sidereal->GetValue(), c.sidereal ? 1 : 0) << "the panel shows the mode";
    // Both buttons are looked at, so exactly one of them has to be on after each command.
    EXPECT_EQ(solar->GetValue(), c.sidereal ? 0 : 1);
  }
}

TEST_F(Starball, TheYearsPerMinuteFollowTheAnnualKnobWhileItMoves) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  TStarballPanel* panel = TStarballPanel::GetPanels()[0];
  panel->GetWindow()->Select();
  WatchingMouse mouse;
  mouse.fText = panel->FindPaneByID(TStarballPanel::kYearsPerMinute);
  ASSERT_NE(mouse.fText, nullptr);
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  auto* annual = dynamic_cast<TNeoSlider*>(panel->FindPaneByID(TStarballPanel::kAnnualSlider));
  ASSERT_NE(annual, nullptr);
  const Point press = KnobCentre(annual);
  const bool dragged = mouse.Drag(annual, press, {Moved(press, 20), Moved(press, 40), Moved(press, 60)});
  gOS.SetHooks(saved);
  ASSERT_TRUE(dragged);
  // The same text can be recorded many times during a drag; the set leaves the different ones, at
  // least one for each of the three moves.
  std::set<std::string> seen(mouse.fTexts.begin(), mouse.fTexts.end());
  EXPECT_GE(seen.size(), 3u) << "the text changed during the drag";
  Str255 text;
  mouse.fText->GetDescriptor(text);
  EXPECT_EQ(ToStdString(LStr255(text)), ToStdString(TStarballPanel::sAnnualMotionAgent->GetDisplayableRate(annual->GetRightValue())));
}

TEST_F(Starball, AllPanelsShowTheSameRatesAndTheLastOneTakesTheMotions) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  LWindow* skyWindow = TCorvantisDoc::GetTopDocument()->GetWindow();
  // Added to the same window and scene as the first panel, so both look at one situation.
  ASSERT_NE(TStarballPanel::AddToControllerSkyWindow(skyWindow, fScene), nullptr);
  ASSERT_EQ(TStarballPanel::GetPanels().size(), 2u);
  EXPECT_EQ(StarballAgentsOf(fSituation), 5) << "the second panel drives the same agents";

  // A rate read from a list shows in both; a finished motion shows 0 in both.
  auto* list = new TValueList(1, 2);
  list->SetDouble(LStr255(RateKey(TStarballPanel::sHeadingAgent).c_str()), -0.5, 1, 18, 0);
  fSituation->ExecuteValueList(list, true, false, true);
  for (TStarballPanel* panel : TStarballPanel::GetPanels()) {
    auto* slider = dynamic_cast<TNeoSlider*>(panel->FindPaneByID(TStarballPanel::kHeadingSlider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetRightValue(), -0.5);
  }
  // Ends the motion at the agent and not at a slider, so both panels have to hear of it from
  // there.
  TStarballPanel::sHeadingAgent->FinalizeTask();
  for (TStarballPanel* panel : TStarballPanel::GetPanels())
    EXPECT_EQ(dynamic_cast<TNeoSlider*>(panel->FindPaneByID(TStarballPanel::kHeadingSlider))->GetRightValue(), 0.0);

  // The panels go with their windows and leave the list, so the second is deleted first and the
  // first keeps index 0.
  delete TStarballPanel::GetPanels()[1]->GetWindow();
  EXPECT_EQ(StarballAgentsOf(fSituation), 5) << "one panel is left";
  delete TStarballPanel::GetPanels()[0]->GetWindow();
  EXPECT_TRUE(TStarballPanel::GetPanels().empty());
  // With the last panel the agents leave the situation, and the static pointers are cleared so
  // that none points to a deleted agent.
  EXPECT_EQ(StarballAgentsOf(fSituation), 0);
  EXPECT_EQ(TStarballPanel::sDailyMotionAgent, nullptr);
  EXPECT_EQ(TStarballPanel::sAnnualMotionAgent, nullptr);
}

// ---------------------------------------------------------------- the dome

TEST_F(Starball, TheControllerSendsTheRateToItsRenderMachinesAndTurnsItself) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('d'), nullptr);
  fApp->fLiveRenderCommunication = 1;
  TStarballPanel* panel = TStarballPanel::GetPanels()[0];
  auto* daily = dynamic_cast<TNeoSlider*>(panel->FindPaneByID(TStarballPanel::kDailySlider));
  ASSERT_NE(daily, nullptr);
  const double lon = Place()->GetLongitude();
  // Sets the knob and then reports its value in one go, without a drag.
  daily->SetRightValue(0.5, true);
  daily->BroadcastValueMessage();  // as at a release
  const std::string key = RateKey(TStarballPanel::sDailyMotionAgent);
  const std::string sent = ReceiveUntil(key);
  const size_t at = sent.find(key);
  ASSERT_NE(at, std::string::npos) << "the rate went to the render machine: " << sent.size() << " bytes\n" << sent.substr(0, 600);
  // Looks from the key onwards, so that the value found is the one following this key and not an
  // earlier one in the message.
  const size_t value = sent.find("value=\"", at);
  ASSERT_NE(value, std::string::npos);
  // The 7 steps over value=" to the first digit; strtod stops by itself at the closing quote.
  EXPECT_DOUBLE_EQ(std::strtod(sent.c_str() + value + 7, nullptr), 0.5);
  Step(2.0);
  EXPECT_NEAR(AngleBetween(lon, Place()->GetLongitude()), 10.0 * kRadiansPerDegree, 1e-9);
}

TEST_F(Starball, ARenderMachineTurnsItsSkyAtTheRateItReceives) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('s'), nullptr);
  EXPECT_EQ(StarballAgentsOf(fSituation), 5);
  for (TAgent* agent : fSituation->GetAgents()) {
    if (dynamic_cast<TStarballAgent*>(agent) != nullptr) {
      EXPECT_FALSE(agent->IsActive()) << "still until the controller sends rates";
    }
  }
  // Taken from the situation by its type, where the controller's tests use the panel's static
  // pointers.
  auto* daily = FindAgent<TDailyMotionAgent>(fSituation);
  ASSERT_NE(daily, nullptr);

  TValueList rates(1, 2);
  rates.SetDouble(LStr255(RateKey(daily).c_str()), 0.5, 1, 18, 0);
  SendToProgram(&rates);
  // The rate comes in over the network at a time the test cannot know. The clock stands still
  // until it has arrived, so the longitude read next is the true start and two seconds at 0.5 give
  // 10 degrees.
  ASSERT_TRUE(Pump([&] { return daily->GetRate() == 0.5; }));
  const double lon = Place()->GetLongitude();
  Step(2.0);
  EXPECT_NEAR(AngleBetween(lon, Place()->GetLongitude()), 10.0 * kRadiansPerDegree, 1e-9) << "as the controller's sky";
}

}  // namespace

// While the starball moves the sky (here the latitude motion) a dome keeps the horizon's
// panorama: a panorama chosen meanwhile shows once the motion stops.
TEST_F(Starball, TheHorizonKeepsItsPanoramaWhileTheStarballMoves) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Panoramas")) GTEST_SKIP() << "no Panoramas: build corvantis_data first";
  ASSERT_NE(StartAs('d'), nullptr);
  // The horizon's panorama is the program's: the next test starts from this one's.
  struct Restore {
    // Put back by a destructor, because a failed ASSERT returns from the middle of the test and
    // would skip a line at its end.
    long reference = TBodyHorizon::sCurrentHorizonPanoramaRef;
    ~Restore() { TBodyHorizon::sCurrentHorizonPanoramaRef = reference; }
  } restore;
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  ASSERT_NE(list, nullptr);
  long garching = -1, grossmugl = -1;
  ASSERT_TRUE(list->GetPanoramaReferenceFromName(LStr255("Garching"), garching));
  ASSERT_TRUE(list->GetPanoramaReferenceFromName(LStr255("Grossmugl"), grossmugl));
  auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
  ASSERT_NE(planets, nullptr);
  auto* horizon = dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions());
  ASSERT_NE(horizon, nullptr);
  ASSERT_EQ(Place()->GetPanoramaName().Length(), 0) << "the place names no panorama of its own";
  horizon->SetPanoramaName(LStr255("Garching"));
  // The panorama in use is settled while drawing, so each change of name is followed by a Draw
  // before the reference is checked.
  fScene->Draw(nullptr);
  ASSERT_EQ(TBodyHorizon::sCurrentHorizonPanoramaRef, garching);

  TStarballPanel::sLatitudeAgent->SetRate(0.1);
  ASSERT_TRUE(TStarballPanel::sLatitudeAgent->IsActive());
  horizon->SetPanoramaName(LStr255("Grossmugl"));
  // One second at 0.1 moves the latitude by one degree, so the drawing falls within a real motion.
  Step(1.0);
  fScene->Draw(nullptr);
  EXPECT_EQ(TBodyHorizon::sCurrentHorizonPanoramaRef, garching) << "kept while the latitude moves";

  TStarballPanel::sLatitudeAgent->SetRate(0.0);
  // The latitude motion halts at once at rate 0. The name chosen during the motion was kept, so
  // this drawing takes it up without its being set again.
  fScene->Draw(nullptr);
  EXPECT_EQ(TBodyHorizon::sCurrentHorizonPanoramaRef, grossmugl);
}
