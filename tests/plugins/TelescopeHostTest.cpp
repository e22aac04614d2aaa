// The telescope side of the plug-in host: the slew-limit check, and the telescope menu
// commands 8200 to 8207 against the test mount (tests/plugins/bundles/TestMount.c), loaded
// as the host loads a bundle's library.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPlugin.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "render/LCommander.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/TestMount.h"

namespace {

// Exercises the host's telescope code with a scripted alert in place of the user and a test
// plug-in in place of a real mount. The fixture installs default settings and the script before
// each test and restores the old settings afterwards, because both live outside the fixture. Limit
// tests change the settings and call the static check directly; the mount tests load the library
// first, then read its operation log and state to see what arrived. The value here marks a bound
// as absent and is passed as it stands, without conversion to radians.
constexpr double kNone = -9999.0;

// The alert's answers, in turn, and how often it was asked.
std::vector<SInt32> sAnswers;
int sAsked = 0;
SInt32 ScriptedAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  // Counted before the queue is looked at, so a question without a scripted answer still shows in
  // the count.
  ++sAsked;
  // An unscripted question gets the standard button's answer instead of stopping the run; only
  // sAsked reveals that it was put.
  if (sAnswers.empty()) return UAskUser::kStandardButtonAnswer;
  const SInt32 answer = sAnswers.front();
  sAnswers.erase(sAnswers.begin());
  return answer;
}

class TelescopeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the defaults go in: the settings are shared by the whole process, and a later
    // test would otherwise inherit this one's limits.
    fSaved = TTelescopeServices::Get().GetSettings();
    TTelescopeServices::Get().SetSettings(TTelescopeSettings{});
    UAskUser::SetAskUserProc(&ScriptedAlert);
    sAnswers.clear();
    sAsked = 0;
  }
  void TearDown() override {
    // The host goes first, so that its destructor runs while the scripted alert and the test's
    // settings are still in place.
    fHost.reset();
    UAskUser::SetAskUserProc(nullptr);
    TTelescopeServices::Get().SetSettings(fSaved);
  }

  // Puts a new host in fHost and registers the mount with it. The return type must stay void,
  // because the ASSERT macros leave the function with a plain return.
  void LoadMount() {
    fHost = std::make_unique<UPlugins>(&fPreferences, std::string(), plugin_bundles::Approver(), nullptr);
    // RTLD_LOCAL keeps the library's symbols out of the global lookup, so the entry point is
    // fetched through this handle.
    void* library = dlopen(TEST_MOUNT_MOUNT, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto entry = reinterpret_cast<CVDoOperation>(dlsym(library, CV_ENTRY_NAME));
    ASSERT_TRUE(fHost->AddPlugin(std::make_unique<TExternalPlugin>("Mount", TEST_MOUNT_MOUNT, library, entry)));
    testsupport::TestMountReset(TEST_MOUNT_MOUNT);
  }

  // Bounds are in radians, except for kNone. Each call starts from fresh settings, so nothing set
  // by an earlier call carries over.
  static void SetLimits(bool altitude, bool declination, double minAlt, double maxAlt, double minDec, double maxDec) {
    TTelescopeSettings settings;
    settings.altitudeLimitsOn = altitude;
    settings.declinationLimitsOn = declination;
    settings.minSlewAltitude = minAlt;
    settings.maxSlewAltitude = maxAlt;
    settings.minSlewDeclination = minDec;
    settings.maxSlewDeclination = maxDec;
    TTelescopeServices::Get().SetSettings(settings);
  }

  struct Status {
    bool enabled, usesMark;
    UInt16 mark;
  };
  Status Ask(CommandT command) {
    // Starts as enabled, so a disabled answer must have been written by the host; a call that did
    // nothing would fail the tests that expect false.
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    // A Pascal string: the first byte is the length, 4 for the letters that follow.
    Str255 name = {4, 'I', 't', 'e', 'm'};
    fHost->FindCommandStatus(command, enabled, usesMark, mark, name);
    return {enabled != 0, usesMark != 0, mark};
  }

  static std::vector<int> Log() { return testsupport::TestMountOperations(TEST_MOUNT_MOUNT); }
  static int Count(int operation) {
    const std::vector<int> log = Log();
    return int(std::count(log.begin(), log.end(), operation));
  }

  // Must stay declared before fHost, which is given its address: members are destroyed in reverse
  // order, so the preferences outlive the host.
  TValueList fPreferences{false, 2};
  std::unique_ptr<UPlugins> fHost;
  TTelescopeSettings fSaved;
};

TEST_F(TelescopeHost, TheSlewLimitsAreInclusiveAtTheirBoundsAndMinus9999IsNoBound) {
  struct Case {
    const char* what;
    bool altitudeOn, declinationOn;
    double minAlt, maxAlt, minDec, maxDec;
    double altitude, declination;
    bool within;
  };
  // Rows with a limit switched off carry values that would fail if it were consulted. In the last
  // row an altitude of -80 lies outside 30 to 40 but that limit is off, and a declination of 10 is
  // under 60 with no lower bound, so the target is within. The exact-bound rows repeat the same
  // product on both sides, which makes the doubles identical.
  const Case cases[] = {
      {"no limit on", false, false, 10 * kRadiansPerDegree, 20 * kRadiansPerDegree, 0, 0, -50 * kRadiansPerDegree, 80 * kRadiansPerDegree, true},
      {"above an 80 degree maximum", true, false, kNone, 80 * kRadiansPerDegree, 0, 0, 85 * kRadiansPerDegree, 0, false},
      {"below the minimum", true, false, 10 * kRadiansPerDegree, 80 * kRadiansPerDegree, 0, 0, 5 * kRadiansPerDegree, 0, false},
      {"at the minimum exactly", true, false, 10 * kRadiansPerDegree, 80 * kRadiansPerDegree, 0, 0, 10 * kRadiansPerDegree, 0, true},
      {"at the maximum exactly", true, false, 10 * kRadiansPerDegree, 80 * kRadiansPerDegree, 0, 0, 80 * kRadiansPerDegree, 0, true},
      {"no bounds at all", true, true, kNone, kNone, kNone, kNone, -80 * kRadiansPerDegree, 89 * kRadiansPerDegree, true},
      {"declination above", false, true, 0, 0, -30 * kRadiansPerDegree, 60 * kRadiansPerDegree, -80 * kRadiansPerDegree, 61 * kRadiansPerDegree, false},
      {"declination below", false, true, 0, 0, -30 * kRadiansPerDegree, 60 * kRadiansPerDegree, 40 * kRadiansPerDegree, -31 * kRadiansPerDegree, false},
      {"declination at its bounds", false, true, 0, 0, -30 * kRadiansPerDegree, 60 * kRadiansPerDegree, 40 * kRadiansPerDegree, 60 * kRadiansPerDegree, true},
      {"altitude off, declination in", false, true, 30 * kRadiansPerDegree, 40 * kRadiansPerDegree, kNone, 60 * kRadiansPerDegree, -80 * kRadiansPerDegree,
       10 * kRadiansPerDegree, true},
  };
  for (const Case& c : cases) {
    SetLimits(c.altitudeOn, c.declinationOn, c.minAlt, c.maxAlt, c.minDec, c.maxDec);
    PGaze gaze{};
    gaze.altitude = c.altitude;
    gaze.declination = c.declination;
    // The second argument is the ask flag; with 0 the result comes from the limits alone.
    EXPECT_EQ(UPlugins::CheckIsSlewTargetWithinUserLimits(gaze, 0), c.within) << c.what;
  }
  EXPECT_EQ(sAsked, 0) << "without ask the user is never asked";
}

TEST_F(TelescopeHost, AskedAboutATargetOutsideTheFirstAnswerRefusesAndTheSecondSwitchesBothLimitsOff) {
  // Declination is limited in name only, with no bounds, so altitude alone causes the refusal: 85
  // is over 80. Its switch is on so that the second answer can be seen to clear it too.
  SetLimits(true, true, kNone, 80 * kRadiansPerDegree, kNone, kNone);
  PGaze gaze{};
  gaze.altitude = 85 * kRadiansPerDegree;
  sAnswers = {24};  // the first button: no slew
  EXPECT_FALSE(UPlugins::CheckIsSlewTargetWithinUserLimits(gaze, 1));
  EXPECT_EQ(sAsked, 1);
  // A refusal leaves the limits on, so the same target raises the question again below.
  EXPECT_TRUE(TTelescopeServices::Get().GetSettings().altitudeLimitsOn);

  sAnswers = {25};  // the second: the limits go, the slew goes ahead
  EXPECT_TRUE(UPlugins::CheckIsSlewTargetWithinUserLimits(gaze, 1));
  EXPECT_FALSE(TTelescopeServices::Get().GetSettings().altitudeLimitsOn);
  EXPECT_FALSE(TTelescopeServices::Get().GetSettings().declinationLimitsOn);
  // And for later slews too, unasked.
  EXPECT_TRUE(UPlugins::CheckIsSlewTargetWithinUserLimits(gaze, 1));
  // One question was answered 24 and one 25; the third check found the limits off and added none.
  EXPECT_EQ(sAsked, 2);
}

TEST_F(TelescopeHost, WithoutATelescopeTheCommandsAreDisabledAndOnlyTheSceneCommandsAreTaken) {
  fHost = std::make_unique<UPlugins>(&fPreferences, std::string(), plugin_bundles::Approver(), nullptr);
  // The controller pointer is static, so a mount left behind by an earlier test would show here,
  // before it could upset the checks below.
  ASSERT_EQ(TPlugin::sTelescopeController, nullptr);
  for (CommandT command = 8200; command <= 8207; ++command) {
    EXPECT_FALSE(Ask(command).enabled) << command;
    const bool handled = fHost->ObeyCommand(command, nullptr);
    // These four must come back unhandled from ObeyCommand, while 8201, 8202, 8206 and 8207 must
    // be taken although they are disabled. For 8203 travelsOn is true, so handled has to be false.
    const bool travelsOn = command == 8200 || command == 8203 || command == 8204 || command == 8205;
    EXPECT_EQ(handled, !travelsOn) << command;
  }
}

TEST_F(TelescopeHost, TheMountAnswersTheMenuStatusAndItsCommandsReachIt) {
  LoadMount();
  ASSERT_EQ(TPlugin::sTelescopeController, fHost->GetPlugins().front().get());
  // Disconnected: configure and connect only; the first group's mark follows the marked
  // answer, the check mark always the character.
  Status configure = Ask(8200);
  EXPECT_TRUE(configure.enabled);
  EXPECT_EQ(configure.mark, checkMark);
  EXPECT_TRUE(Ask(8203).enabled);
  EXPECT_FALSE(Ask(8204).enabled);
  // Cleared first, so that finding it set afterwards proves the connect command asked for a menu
  // update.
  LCommander::SetUpdateCommandStatus(false);
  EXPECT_TRUE(fHost->ObeyCommand(8203, nullptr));
  EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
  EXPECT_EQ(testsupport::TestMountState(TEST_MOUNT_MOUNT, testsupport::kMountConnected), 1.0);
  EXPECT_FALSE(Ask(8203).enabled);
  EXPECT_TRUE(Ask(8204).enabled);
  // Without an active sky view the second group stays disabled, yet taken.
  EXPECT_FALSE(Ask(8206).enabled);
  EXPECT_TRUE(fHost->ObeyCommand(8206, nullptr));
  // Being taken is not the same as being carried out: the command returned true, yet no slew
  // reached the mount.
  EXPECT_EQ(Count(kCVSlewOp), 0);
  // The follow command toggles the plug-in's following (operation 28).
  EXPECT_TRUE(fHost->ObeyCommand(8205, nullptr));
  EXPECT_EQ(Count(kCVTelescopeCommand4Op), 1);
  EXPECT_TRUE(fHost->ObeyCommand(8204, nullptr));
  EXPECT_EQ(testsupport::TestMountState(TEST_MOUNT_MOUNT, testsupport::kMountConnected), 0.0);
}

TEST_F(TelescopeHost, MotionsReachTheMountAndCameraCommandsNeedACamera) {
  LoadMount();
  // Filled by position, direction first and then rate, in the order of the record's fields.
  PScopeMotion motion{kCVMotionLeft, 2};
  UPlugins::DoTelescopeMotion(&motion);
  EXPECT_EQ(testsupport::TestMountState(TEST_MOUNT_MOUNT, testsupport::kMountMotionDirection), double(kCVMotionLeft));
  EXPECT_EQ(testsupport::TestMountState(TEST_MOUNT_MOUNT, testsupport::kMountMotionRate), 2.0);
  // The mount holds no imaging role: nothing goes to it.
  UPlugins::DoImagingPluginSnapShot(nullptr);
  // The log is the evidence here, since the snapshot call gives the test no result to check.
  EXPECT_EQ(Count(kCVSnapshotOp), 0);
}

}  // namespace
