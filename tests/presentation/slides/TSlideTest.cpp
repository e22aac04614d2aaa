// A slide's commands and transitions without a view: what a command sets, how the eased
// transitions move the slide from where it is, the clamped ranges, and the spin.

#include "presentation/slides/TSlide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"

namespace {

using namespace slide_keys;

// For angles in radians and sizes; colours are compared more loosely in ExpectColour, since their
// expected channels are floats.
constexpr double kTolerance = 1e-9;

using Keys = std::vector<std::pair<SInt16, std::string>>;

// Builds one command as a value list. The values go in as text, so every case also runs the
// slide's own parsing of numbers, colours and names.
std::unique_ptr<TValueList> Command(Keys const& keys) {
  auto list = std::make_unique<TValueList>("");
  for (auto const& [item, value] : keys) list->Set(kList, item, value, 0);
  return list;
}

// A slide made as the slide player makes one: built from the command, which it then reads a
// second time.
std::unique_ptr<TSlide> NewSlide(Keys const& keys) {
  // The list belongs to this function and is freed on return, after both readings, while the slide
  // lives on. A test that needs the constructor alone has to build its TSlide itself.
  auto command = Command(keys);
  auto slide = std::make_unique<TSlide>(nullptr, command.get(), nullptr);
  slide->ReadFromValueList(command.get(), nullptr);
  return slide;
}

// Gives a later command to a slide that already exists. No time passes here, so the caller decides
// how far the running transitions have got by stepping frames before the call.
void Apply(TSlide& slide, Keys const& keys) {
  auto command = Command(keys);
  slide.ReadFromValueList(command.get(), nullptr);
}

// One row of the table, filled in by position, so the order of the fields matters. They are used
// in that order too: create, then the second command, then the steps, then the check.
struct Case {
  const char* what;
  Keys create;
  Keys then;                       // a second command, when not empty
  // A step of 0.0 works out a frame without letting time pass. With no steps, the check sees what
  // the commands alone have set, which suits targets, durations and flags.
  std::vector<double> steps;       // frame steps, seconds, after the commands
  std::function<void(TSlide const&)> check;
};

// The 1e-6 leaves room for float rounding, which near 1 is about 1e-7.
void ExpectColour(TOpenGLColour const& colour, float red, float green, float blue, float alpha) {
  EXPECT_NEAR(colour.red, red, 1e-6);
  EXPECT_NEAR(colour.green, green, 1e-6);
  EXPECT_NEAR(colour.blue, blue, 1e-6);
  EXPECT_NEAR(colour.alpha, alpha, 1e-6);
}

// Every value differs from a new slide's start, except the red channel, so each transition has a
// distance to cover in the same four seconds.
const Keys kTargetFourSeconds = {{kName, "a.png"},  {kAllTransitionsTime, "4"}, {kAltitude, "30"}, {kAzimuth, "90"},
                                 {kRotation, "45"}, {kSize, "10"},               {kColour, "1,0,0,0.5"}};

// Each row gets a slide of its own, so no transition or target carries over from one row to the
// next.
const Case kCases[] = {
    {"a new slide with item 3 = 4 starts at 0,0, 40 degrees wide, opaque white", kTargetFourSeconds, {}, {0.0},
     [](TSlide const& s) {
       EXPECT_NEAR(s.GetCurrentState().fAltAz.theta, 0.0, kTolerance);
       EXPECT_NEAR(s.GetCurrentState().fAltAz.phi, 0.0, kTolerance);
       EXPECT_NEAR(s.GetCurrentState().fSize, 40 * kRadiansPerDegree, kTolerance);
       EXPECT_NEAR(s.GetCurrentState().fRotation, 0.0, kTolerance);
       ExpectColour(s.GetCurrentState().fColour, 1, 1, 1, 1);
     }},
    {"half way in time is half way (eased)", kTargetFourSeconds, {}, {2.0},
     [](TSlide const& s) {
       // Easing is symmetrical about the middle, so each value is the mean of start and target:
       // altitude 0 to 30 gives 15, size 40 to 10 gives 25, alpha 1 to 0.5 gives 0.75. The
       // quarter-time case below tells easing from linear motion: 3t² - 2t³ at t = 0.25 is 0.1875
       // - 0.03125 = 5/32.
       EXPECT_NEAR(s.GetCurrentState().fAltAz.theta, 15 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fAltAz.phi, 45 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fSize, 25 * kRadiansPerDegree, 1e-9);
       ExpectColour(s.GetCurrentState().fColour, 1, 0.5f, 0.5f, 0.75f);
     }},
    {"eased: a quarter of the time is 5/32 of the way", kTargetFourSeconds, {}, {1.0},
     [](TSlide const& s) { EXPECT_NEAR(s.GetCurrentState().fAltAz.phi, 90 * kRadiansPerDegree * 5.0 / 32.0, 1e-9); }},
    {"four seconds later it is at its target", kTargetFourSeconds, {}, {1.0, 1.0, 1.0, 1.0, 0.5},
     [](TSlide const& s) {
       // The four whole steps use up the duration; the extra half second shows that the slide
       // stays at its target and does not overshoot.
       EXPECT_NEAR(s.GetCurrentState().fAltAz.theta, 30 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fAltAz.phi, 90 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fRotation, 45 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fSize, 10 * kRadiansPerDegree, 1e-9);
       ExpectColour(s.GetCurrentState().fColour, 1, 0, 0, 0.5f);
       EXPECT_TRUE(s.GetCentreTransition().Finished());
     }},
    {"without transition times a new slide shows at its target in its first frame",
     {{kName, "a.png"}, {kAltitude, "30"}, {kAzimuth, "90"}, {kSize, "10"}, {kColour, "0,1,0,1"}}, {}, {0.0},
     [](TSlide const& s) {
       // A transition without a duration is complete even in a frame of zero seconds, so nothing
       // is seen at the starting place or size.
       EXPECT_NEAR(s.GetCurrentState().fAltAz.theta, 30 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fAltAz.phi, 90 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fSize, 10 * kRadiansPerDegree, 1e-9);
       ExpectColour(s.GetCurrentState().fColour, 0, 1, 0, 1);
     }},
    {"item 3 = 0 and item 21 = 5 move the centre at once and fade over five seconds",
     {{kName, "a.png"}, {kAltitude, "10"}, {kAzimuth, "0"}},
     {{kName, "a.png"}, {kAllTransitionsTime, "0"}, {kColourTime, "5"}, {kAltitude, "50"}, {kAzimuth, "20"},
      {kColour, "0,0,1,1"}},
     {0.0, 2.5},
     [](TSlide const& s) {
       // The colour's own time wins over the time for all transitions: the centre has jumped,
       // while the fade from white to blue is 2.5 of its 5 seconds along, giving red and green
       // 0.5.
       EXPECT_NEAR(s.GetCurrentState().fAltAz.theta, 50 * kRadiansPerDegree, 1e-9);
       EXPECT_NEAR(s.GetCurrentState().fAltAz.phi, 20 * kRadiansPerDegree, 1e-9);
       ExpectColour(s.GetCurrentState().fColour, 0.5f, 0.5f, 1, 1);
     }},
    {"item 7 of 0 gives 0.01 rad", {{kName, "a.png"}, {kSize, "0"}}, {}, {0.0},
     [](TSlide const& s) { EXPECT_DOUBLE_EQ(s.GetTargetState().fSize, 0.01); }},
    {"item 7 of 200 degrees gives pi", {{kName, "a.png"}, {kSize, "200"}}, {}, {0.0},
     [](TSlide const& s) { EXPECT_DOUBLE_EQ(s.GetTargetState().fSize, kPi); }},
    {"a spin set while a rotation runs waits for its end",
     {{kName, "a.png"}, {kRotationTime, "2"}, {kRotation, "90"}, {kSpinRate, "60"}}, {}, {1.0, 0.9},
     [](TSlide const& s) { EXPECT_DOUBLE_EQ(s.GetSpinAngle(), 0.0); }},
    {"the spin turns from the frame in which the rotation ends: 60 degrees a minute",
     {{kName, "a.png"}, {kRotationTime, "2"}, {kRotation, "90"}, {kSpinRate, "60"}}, {}, {1.0, 1.0, 1.0, 1.0},
     [](TSlide const& s) { EXPECT_NEAR(s.GetSpinAngle(), 3.0 * kRadiansPerDegree, 1e-12); }},
    {"a negative spin stays within [0, 2 pi)", {{kName, "a.png"}, {kSpinRate, "-60"}}, {}, {1.0},
     [](TSlide const& s) { EXPECT_NEAR(s.GetSpinAngle(), k2Pi - kRadiansPerDegree, 1e-12); }},
    {"a command without centre keys leaves the target and the running centre transition",
     {{kName, "a.png"}, {kCentreTime, "4"}, {kAltitude, "40"}, {kAzimuth, "0"}},
     {{kName, "a.png"}, {kSize, "20"}},
     {},
     [](TSlide const& s) {
       EXPECT_NEAR(s.GetTargetState().fAltAz.theta, 40 * kRadiansPerDegree, 1e-12);
       // The one second is the frame run before the second command. A restarted transition would
       // show 0 here, and one cut short would have lost its four seconds.
       EXPECT_DOUBLE_EQ(s.GetCentreTransition().fElapsed, 1.0);
       EXPECT_DOUBLE_EQ(s.GetCentreTransition().fDuration, 4.0);
     }},
    {"both centres given: RA/Dec based",
     {{kName, "a.png"}, {kAltitude, "40"}, {kAzimuth, "10"}, {kRightAscension, "83.6"}, {kDeclination, "22"}}, {},
     {0.0},
     [](TSlide const& s) {
       // The RA/Dec pair wins when both pairs are complete. Right ascension is read in degrees,
       // not hours, and goes to phi, with declination in theta.
       EXPECT_TRUE(s.IsSkyBased());
       EXPECT_NEAR(s.GetTargetState().fRaDec.phi, 83.6 * kRadiansPerDegree, 1e-12);
       EXPECT_NEAR(s.GetTargetState().fRaDec.theta, 22 * kRadiansPerDegree, 1e-12);
     }},
    {"an alt-az centre after an RA/Dec one: alt-az based again",
     {{kName, "a.png"}, {kRightAscension, "83.6"}, {kDeclination, "22"}},
     {{kName, "a.png"}, {kAltitude, "40"}, {kAzimuth, "10"}},
     {0.0},
     [](TSlide const& s) { EXPECT_FALSE(s.IsSkyBased()); }},
    {"a centre needs both of its keys", {{kName, "a.png"}, {kRightAscension, "83.6"}, {kAltitude, "40"}}, {}, {0.0},
     [](TSlide const& s) {
       EXPECT_FALSE(s.IsSkyBased());
       // Neither pair is complete, so the altitude of 40 is dropped too and the target keeps its
       // default of 60 degrees.
       EXPECT_NEAR(s.GetTargetState().fAltAz.theta, kPi / 3, 1e-12);
     }},
    {"out-of-range values are clamped",
     {{kName, "a.png"},
      {kDrawState, "40"},
      {kLifetime, "0"},
      {kSpinRate, "5000"},
      {kRotation, "-30"},
      {kAllTransitionsTime, "99999"}},
     {},
     {},
     [](TSlide const& s) {
       // Each value is pulled to the nearest end of its range: state 40 to 16, lifetime 0 to 0.1
       // seconds, 99999 seconds to ten hours. The rotation of -30 becomes 0 and is not wrapped
       // round to 330.
       EXPECT_EQ(s.GetDrawState(), 16);
       EXPECT_DOUBLE_EQ(s.GetTimeLeft(), 0.1);
       EXPECT_DOUBLE_EQ(s.GetTargetState().fRotation, 0.0);
       EXPECT_DOUBLE_EQ(s.GetColourTransition().fDuration, 36000.0);
     }},
    {"defaults: state 5, an hour to live, aligned with the sky, on the sky", {{kName, "a.png"}}, {}, {},
     [](TSlide const& s) {
       EXPECT_EQ(s.GetDrawState(), 5);
       // In seconds, and still whole because no frame has been stepped.
       EXPECT_DOUBLE_EQ(s.GetTimeLeft(), 3600.0);
       EXPECT_TRUE(s.GetAlignWithSky());
       EXPECT_EQ(s.GetPlacement(), TSlide::kOnTheSky);
       EXPECT_FALSE(s.GetDrawOutline());
     }},
    {"placement texts ignore case", {{kName, "a.png"}, {kPlacement, "FULLVIEWFISHEYE"}}, {}, {},
     [](TSlide const& s) { EXPECT_EQ(s.GetPlacement(), TSlide::kFullViewFisheye); }},
    {"an unknown placement text leaves the placement", {{kName, "a.png"}, {kPlacement, "Centred"}},
     {{kName, "a.png"}, {kPlacement, "Sideways"}}, {},
     [](TSlide const& s) { EXPECT_EQ(s.GetPlacement(), TSlide::kCentred); }},
    {"a command without a name changes nothing", {{kName, "a.png"}, {kSize, "10"}},
     {{kSize, "30"}, {kDepth, "7"}}, {},
     [](TSlide const& s) {
       // The whole command is ignored, not just some of its keys: the size stays at 10 degrees and
       // the depth of 7 is not taken.
       EXPECT_NEAR(s.GetTargetState().fSize, 10 * kRadiansPerDegree, 1e-12);
       EXPECT_NE(s.GetDrawDepth(), 7);
     }},
    {"a colour of three channels keeps the alpha it had", {{kName, "a.png"}, {kColour, "0.2,0.4,0.6,0.5"}},
     {{kName, "a.png"}, {kColour, "1,1,0"}}, {0.0},
     [](TSlide const& s) { ExpectColour(s.GetCurrentState().fColour, 1, 1, 0, 0.5f); }},
    {"the longitude moves the long way round when asked",
     {{kName, "a.png"}, {kAltitude, "0"}, {kAzimuth, "0"}},
     {{kName, "a.png"}, {kCentreTime, "2"}, {kAltitude, "0"}, {kAzimuth, "90"}, {kLongWayAround, "Yes"}},
     {0.0, 1.0},
     [](TSlide const& s) { EXPECT_NEAR(s.GetCurrentState().fAltAz.phi, 225 * kRadiansPerDegree, 1e-9); }},
};

TEST(TSlide, CommandsAndTransitions) {
  for (Case const& c : kCases) {
    // Adds the row's description to any failure, as the checks themselves would not tell which row
    // they ran for.
    SCOPED_TRACE(c.what);
    auto slide = NewSlide(c.create);
    // Without a second command the extra second is left out as well, so the row's steps then count
    // from the slide's creation.
    if (!c.then.empty()) {
      // The second command comes a second into the first one's transitions.
      slide->CalculateNewSlideParameters(nullptr, 1.0);
      Apply(*slide, c.then);
    }
    for (double step : c.steps) slide->CalculateNewSlideParameters(nullptr, step);
    c.check(*slide);
  }
}

// A command that comes before the slide's first frame starts its transitions where the
// earlier commands have put the slide: at the target of a transition of no duration, at the
// start of one still to run.
TEST(TSlide, ACommandBeforeTheFirstFrameStartsFromWhereTheEarlierOnesPutTheSlide) {
  // Altitude, azimuth and colour have no duration and count as reached at once, while the size has
  // four seconds still to run. This gives both kinds of earlier transition in one slide.
  auto slide = NewSlide({{kName, "a.png"}, {kAltitude, "30"}, {kAzimuth, "90"}, {kColour, "1,1,1,0"},
                         {kSizeTime, "4"}, {kSize, "10"}});
  Apply(*slide, {{kName, "a.png"}, {kColourTime, "2"}, {kCentreTime, "2"}, {kColour, "1,1,1,1"}, {kAltitude, "50"},
                 {kAzimuth, "90"}});
  // Alpha 0 is the first command's target; a start taken from a new slide's opaque white would
  // make the fade-in invisible.
  ExpectColour(slide->GetStartState().fColour, 1, 1, 1, 0);
  EXPECT_NEAR(slide->GetStartState().fAltAz.theta, 30 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(slide->GetStartState().fSize, 40 * kRadiansPerDegree, 1e-12) << "the size had not begun to change";
  // One of two seconds is the eased midpoint: alpha 0 to 1 gives 0.5 and altitude 30 to 50 gives
  // 40. The azimuth is 90 in both commands, so the altitude alone moves.
  slide->CalculateNewSlideParameters(nullptr, 1.0);
  ExpectColour(slide->GetCurrentState().fColour, 1, 1, 1, 0.5f);
  EXPECT_NEAR(slide->GetCurrentState().fAltAz.theta, 40 * kRadiansPerDegree, 1e-9);
}

TEST(TSlide, ACentreTransitionInterruptedByAnotherCommandStillEndsAtItsTargetOnTime) {
  auto slide = NewSlide({{kName, "a.png"}, {kAltitude, "0"}, {kAzimuth, "0"}});
  // A frame of no length puts the slide at altitude 0 before the timed move begins.
  slide->CalculateNewSlideParameters(nullptr, 0.0);
  Apply(*slide, {{kName, "a.png"}, {kCentreTime, "4"}, {kAltitude, "60"}, {kAzimuth, "0"}});
  slide->CalculateNewSlideParameters(nullptr, 2.0);
  const double midway = slide->GetCurrentState().fAltAz.theta;
  EXPECT_GT(midway, 0.0);
  // Has no centre keys, so the centre's clock must run on. The zero-length frame after it would
  // reveal a jump back caused by the command itself.
  Apply(*slide, {{kName, "a.png"}, {kColour, "1,0,0,1"}});
  slide->CalculateNewSlideParameters(nullptr, 0.0);
  EXPECT_GE(slide->GetCurrentState().fAltAz.theta, midway) << "it never moves back";
  // The two steps of two seconds add up to the original four. Had the colour command restarted the
  // centre's transition, the slide would still be short of 60 degrees.
  slide->CalculateNewSlideParameters(nullptr, 2.0);
  EXPECT_NEAR(slide->GetCurrentState().fAltAz.theta, 60 * kRadiansPerDegree, 1e-9);
}

TEST(TSlide, NewerSlidesLieBehindOlderOnesUnlessADepthIsGiven) {
  auto first = NewSlide({{kName, "a.png"}});
  auto second = NewSlide({{kName, "b.png"}});
  auto third = NewSlide({{kName, "c.png"}, {kDepth, "5"}});
  // Compares the two slides with each other, so the result does not depend on the depth at which
  // numbering stands. The two must be made one straight after the other.
  EXPECT_EQ(second->GetDrawDepth(), first->GetDrawDepth() + 1);
  EXPECT_EQ(third->GetDrawDepth(), 5);
}

TEST(TSlide, ASlideMadeFromAnotherSharesItsTextureRecord) {
  // The names differ after the comma but mean the same file, so one texture record can serve both
  // slides.
  auto first = NewSlide({{kName, "same.png,left"}});
  auto command = Command({{kName, "same.png,right"}});
  {
    // Built directly, because NewSlide passes no existing slide to share with. The inner block
    // makes this slide end before the last count is read.
    TSlide second(first.get(), command.get(), nullptr);
    EXPECT_EQ(second.GetSharedTexture(), first->GetSharedTexture());
    EXPECT_EQ(first->GetSharedTexture()->fCount, 2);
    // CompareTo gives 0 for equal strings: the comma and the text after it are not part of the
    // file name.
    EXPECT_EQ(second.GetFileName().CompareTo(LStr255("same.png")), 0);
  }
  EXPECT_EQ(first->GetSharedTexture()->fCount, 1) << "deleting one keeps the other's texture";
}

TEST(TSlide, TheLifetimeEndsTheSlide) {
  auto slide = NewSlide({{kName, "a.png"}, {kLifetime, "0.5"}});
  EXPECT_FALSE(slide->IsSlideDone());
  // No time has passed, so the full lifetime is left; 0.5 lies above the 0.1 second minimum and is
  // taken as given.
  EXPECT_DOUBLE_EQ(slide->GetTimeLeft(), 0.5);
}

}  // namespace
