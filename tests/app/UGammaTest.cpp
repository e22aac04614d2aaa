// Night vision's fades, on displays and a clock of the test's own: what each display is
// given during a fade and at its end, which displays a dome controller dims, and the night
// formula itself.

#include "app/UGamma.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/TGammaDisplays.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"

namespace {

// A stopwatch that moves on by a fixed step each time it is read.
class SteppingTimer : public TTimer {
 public:
  // The counter belongs to the caller and must outlive the timer, which writes to it at each
  // reading.
  SteppingTimer(double step, int* reads) : fStep(step), fReads(reads) {}
  double ElapsedMicroseconds() override {
    ++*fReads;
    // The clock moves before it answers, so with a step of 0.5 the first reading is 500000
    // microseconds and not zero. Fades thus run through at once, without real waiting.
    fNow += fStep * 1e6;
    return fNow;
  }

 private:
  double fStep;
  double fNow = 0.0;
  int* fReads;
};

class FakeDisplays : public TGammaDisplays {
 public:
  std::vector<UInt32> GetActiveDisplays(int limit) override {
    // Cuts the list to the caller's limit, keeping the order, so the main display stays in front.
    std::vector<UInt32> shown(fDisplays.begin(), fDisplays.begin() + std::min<int>(limit, int(fDisplays.size())));
    return shown;
  }
  UInt32 GetMainDisplay() override { return fDisplays.front(); }
  bool GetFormula(UInt32 display, TMacGammaFormula& out) override {
    // Counting the reads lets a test show that a display's own formula is fetched once and not
    // again after dimming.
    ++fReads[display];
    out = fOwn[display];
    // A display without an entry in fOwn gets a default formula, which still needs the right
    // number.
    out.displayID = display;
    return true;
  }
  void SetFormula(const TMacGammaFormula& formula) override { fSet[formula.displayID].push_back(formula); }
  std::unique_ptr<TTimer> StartTimer() override {
    // Each timer started counts as one fade, so a change made at once leaves the count at zero.
    ++fFades;
    return std::make_unique<SteppingTimer>(fSecondsPerRead, &fClockReads);
  }

  std::vector<UInt32> fDisplays{7, 3};  // the main display first
  std::map<UInt32, TMacGammaFormula> fOwn;
  std::map<UInt32, int> fReads;
  // Every formula set, oldest first for each display: the front is where a fade began and the back
  // is what the display was left with.
  std::map<UInt32, std::vector<TMacGammaFormula>> fSet;
  double fSecondsPerRead = 0.5;
  int fFades = 0;
  int fClockReads = 0;
};

class DomeController : public TProduct {
 public:
  bool GetIsADriftmarkProduct() const override { return true; }
};

class Fades : public ::testing::Test {
 protected:
  void SetUp() override {
    // UGamma keeps the displays' formulas between calls. Forgetting them before and after each
    // test keeps one test's displays out of the next.
    UGamma::Forget();
    TProduct::SetProduct(new TProduct);
    TMacGammaFormula warm;  // a display with its own calibration
    warm.displayID = 7;
    // These values differ from the defaults that display 3 keeps, so restoring a default formula
    // in place of the display's own would be noticed.
    warm.redGamma = 1.8f;
    warm.greenMax = 0.9f;
    fDisplays.fOwn[7] = warm;
    fDisplays.fOwn[3].displayID = 3;
    TGammaDisplays::Set(&fDisplays);
  }
  void TearDown() override {
    // The pointer set in SetUp leads to a member of this fixture, so it is withdrawn before the
    // fixture is gone.
    TGammaDisplays::Set(nullptr);
    TProduct::SetProduct(nullptr);
    UGamma::Forget();
  }

  FakeDisplays fDisplays;
};

TEST(NightFormula, FollowsTheBrightnessBetweenItsEnds) {
  struct Case {
    double brightness;
    float redMax, otherMax;
  };
  // The red maximum runs from 0.25 to 0.6 and the others from 0 to 0.1. Brightness 0.5 gives 0.25
  // + 0.5 * 0.35 = 0.425 and 0.5 * 0.1 = 0.05.
  const Case cases[] = {{0.0, 0.25f, 0.0f}, {0.5, 0.425f, 0.05f}, {1.0, 0.6f, 0.1f}};
  for (const Case& c : cases) {
    const TMacGammaFormula f = TMacGammaFormula::NightVision(4, c.brightness);
    EXPECT_EQ(f.displayID, 4u);
    EXPECT_FLOAT_EQ(f.redMin, 0.05f) << c.brightness;
    EXPECT_FLOAT_EQ(f.redMax, c.redMax) << c.brightness;
    EXPECT_FLOAT_EQ(f.redGamma, 0.6f);
    EXPECT_FLOAT_EQ(f.greenMin, 0.0f);
    EXPECT_FLOAT_EQ(f.greenMax, c.otherMax) << c.brightness;
    EXPECT_FLOAT_EQ(f.blueMax, c.otherMax) << c.brightness;
    EXPECT_FLOAT_EQ(f.greenGamma, 0.75f);
    EXPECT_FLOAT_EQ(f.blueGamma, 0.75f);
  }
}

TEST_F(Fades, FadeDownGoesFromEachDisplaysOwnFormulaToTheNightOneOverFiveSeconds) {
  ASSERT_TRUE(UGamma::FadeDown());
  // A clock read every half second: t = 0, 0.1, ..., 0.9, then the night formula exactly.
  for (UInt32 display : {7u, 3u}) {
    const std::vector<TMacGammaFormula>& given = fDisplays.fSet[display];
    // Five seconds at half a second a reading make ten blended formulas, and the exact end is the
    // eleventh.
    ASSERT_EQ(given.size(), 11u) << display;
    EXPECT_EQ(given.front(), fDisplays.fOwn[display]) << display;
    EXPECT_EQ(given.back(), TMacGammaFormula::NightVision(display, 0.5)) << display;
    // Half way through, half of each.
    EXPECT_FLOAT_EQ(given[5].redMax, 0.5f * (fDisplays.fOwn[display].redMax + 0.425f)) << display;
    for (std::size_t i = 1; i < given.size(); ++i) {
      EXPECT_LE(given[i].redMax, given[i - 1].redMax) << display << " step " << i;
      EXPECT_EQ(given[i].displayID, display);
    }
  }
  // One timer for two displays: they fade together, not one after the other.
  EXPECT_EQ(fDisplays.fFades, 1);
}

TEST_F(Fades, FadeUpSetsEveryDisplayBackToWhatItHadBeforeNightVision) {
  UGamma::FadeDown();
  fDisplays.fSet.clear();
  UGamma::FadeUp();
  for (UInt32 display : {7u, 3u}) {
    const std::vector<TMacGammaFormula>& given = fDisplays.fSet[display];
    ASSERT_FALSE(given.empty());
    // The fade up starts from the night formula the display already shows, so there is no jump in
    // brightness.
    EXPECT_EQ(given.front(), TMacGammaFormula::NightVision(display, 0.5)) << display;
    EXPECT_EQ(given.back(), fDisplays.fOwn[display]) << display;
  }
  // The displays' own formulas were read once, at the first use.
  EXPECT_EQ(fDisplays.fReads[7], 1);
  EXPECT_EQ(fDisplays.fReads[3], 1);
}

TEST_F(Fades, ADomeControllerDimsOnlyItsMainDisplayButRestoresEveryDisplay) {
  TProduct::SetProduct(new DomeController);
  UGamma::FadeDown();
  EXPECT_FALSE(fDisplays.fSet[7].empty());
  EXPECT_TRUE(fDisplays.fSet[3].empty());
  fDisplays.fSet.clear();
  UGamma::FadeUp();
  ASSERT_FALSE(fDisplays.fSet[7].empty());
  EXPECT_EQ(fDisplays.fSet[7].back(), fDisplays.fOwn[7]);
  ASSERT_EQ(fDisplays.fSet[3].size(), 1u);  // no fade, only its own formula back
  EXPECT_EQ(fDisplays.fSet[3].back(), fDisplays.fOwn[3]);
}

TEST_F(Fades, ADisplayConnectedAfterTheFirstUseIsNotFaded) {
  UGamma::FadeDown();
  // Display 9 appears after the first fade has taken the list of displays. Having no stored
  // formula to return to, it is left alone in both directions.
  fDisplays.fDisplays.push_back(9);
  fDisplays.fSet.clear();
  UGamma::FadeUp();
  UGamma::FadeDown();
  EXPECT_TRUE(fDisplays.fSet[9].empty());
  EXPECT_EQ(fDisplays.fReads[9], 0);
}

TEST_F(Fades, SetBrightnessSetsTheNightFormulaOfThatBrightnessAtOnce) {
  UGamma::SetBrightness(1.0);
  for (UInt32 display : {7u, 3u}) {
    ASSERT_EQ(fDisplays.fSet[display].size(), 1u) << display;
    EXPECT_EQ(fDisplays.fSet[display].back(), TMacGammaFormula::NightVision(display, 1.0));
  }
  EXPECT_EQ(fDisplays.fFades, 0);
}

TEST_F(Fades, TheDurationIsKeptBetweenAThousandthOfASecondAndTwentySeconds) {
  struct Case {
    double asked;
    std::size_t formulasGiven;  // to the one display, the exact end included
  };
  // The clock moves half a second a reading.
  const Case cases[] = {{0.0, 2}, {-3.0, 2}, {100.0, 41}, {2.0, 5}};
  TMacGammaFormula from, to = TMacGammaFormula::NightVision(0, 0.5);
  for (const Case& c : cases) {
    fDisplays.fDisplays = {0};
    fDisplays.fSet.clear();
    UGamma::FadeGamma(&from, &to, 1, c.asked, false);
    EXPECT_EQ(fDisplays.fSet[0].size(), c.formulasGiven) << c.asked;
    EXPECT_EQ(fDisplays.fSet[0].back(), to) << c.asked;
  }
}

}  // namespace
