// The screens as night vision sees them: formulas fitted to ramps and ramps made from
// formulas, and a display given back exactly the ramp it had, whatever its shape.

#include "app/TGammaDisplays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GLContext.h"
#include "platform/ScreenGamma.h"

namespace {

// A ramp of the display's own that no formula gives exactly: a gamma of 2.2 with a small
// wobble, as a measured calibration has.
GammaRamp Calibrated() {
  GammaRamp ramp;
  for (int i = 0; i < 256; ++i) {
    const double x = i / 255.0;
    // The wobble pushes the sum out of range at both ends, so it is clamped before the conversion
    // to 16 bits, where a negative value could not be held. At i = 5 the power is about 0.0002 and
    // the wobble about -0.0014, which gives 0; at i = 255 the sum is about 1.002, which gives
    // 65535.
    const double wobble = 0.004 * std::sin(i * 0.7);
    const auto level = UInt16(std::lround(std::clamp(std::pow(x, 2.2) + wobble, 0.0, 1.0) * 65535.0));
    ramp.red[i] = level;
    ramp.green[i] = level;
    // Blue peaks at 32767, half of the others, so a ramp put back with its channels mixed up would
    // not compare equal.
    ramp.blue[i] = UInt16(level / 2);
  }
  return ramp;
}

GDevice Screen(int left, bool active) {
  GDevice screen;
  screen.gdRect = Rect{0, SInt16(left), 600, SInt16(left + 800)};
  screen.isActive = active;
  return screen;
}

class ScreenGammas : public ::testing::Test {
 protected:
  // The device list outlives a test, so it is emptied for the next one.
  void TearDown() override { SetScreenDevices({}); }
};

TEST(GammaFormulaFit, AFormulasRampFitsBackToTheSameFormula) {
  TMacGammaFormula night = TMacGammaFormula::NightVision(2, 0.5);
  TMacGammaFormula fitted = TGammaDisplays::FormulaFromRamp(2, TGammaDisplays::RampFromFormula(night));
  EXPECT_EQ(fitted.displayID, 2u);
  // Ramp entries are 16-bit steps of about 0.000015, so the ends of the curve come back closely.
  // The gamma has to be worked out from such rounded levels and gets a wider tolerance.
  EXPECT_NEAR(fitted.redMin, night.redMin, 1e-4);
  EXPECT_NEAR(fitted.redMax, night.redMax, 1e-4);
  EXPECT_NEAR(fitted.redGamma, night.redGamma, 2e-3);
  EXPECT_NEAR(fitted.greenMax, night.greenMax, 1e-4);
  EXPECT_NEAR(fitted.blueGamma, night.blueGamma, 5e-3);

  const TMacGammaFormula identity = TGammaDisplays::FormulaFromRamp(0, GammaRamp::Identity());
  EXPECT_EQ(identity, TMacGammaFormula{});
  EXPECT_EQ(TGammaDisplays::RampFromFormula(TMacGammaFormula{}), GammaRamp::Identity());
}

TEST(GammaFormulaFit, AFlatChannelHasGammaOne) {
  GammaRamp flat;
  // With every entry alike no curve can be worked out, so the fit has to settle on a gamma of 1
  // and put the one level in both minimum and maximum.
  flat.red.fill(30000);
  flat.green.fill(0);
  flat.blue = GammaRamp::Identity().blue;
  const TMacGammaFormula f = TGammaDisplays::FormulaFromRamp(0, flat);
  EXPECT_FLOAT_EQ(f.redGamma, 1.0f);
  EXPECT_FLOAT_EQ(f.redMin, f.redMax);
  EXPECT_FLOAT_EQ(f.greenMax, 0.0f);
}

TEST_F(ScreenGammas, OnlyActiveScreensAreDisplaysAndTheMainOneComesFirst) {
  SetScreenDevices({Screen(0, true), Screen(800, false), Screen(1600, true)});
  TGammaDisplays displays;
  // An ID is the screen's place in the whole device list, so the inactive screen at 1 leaves a gap
  // and the third screen keeps ID 2.
  EXPECT_EQ(displays.GetActiveDisplays(10), (std::vector<UInt32>{0, 2}));
  EXPECT_EQ(displays.GetActiveDisplays(1), (std::vector<UInt32>{0}));
  EXPECT_EQ(displays.GetMainDisplay(), 0u);
  TMacGammaFormula f;
  EXPECT_FALSE(displays.GetFormula(5, f)) << "no such display";
}

TEST_F(ScreenGammas, TheFormulaReadIsSetBackAsTheVeryRampItWasReadFrom) {
  GDevice calibrated = Screen(0, true);
  calibrated.gammaRamp = Calibrated();
  calibrated.gammaRecorded = true;
  SetScreenDevices({calibrated, Screen(800, true)});
  TGammaDisplays displays;
  TMacGammaFormula own;
  ASSERT_TRUE(displays.GetFormula(0, own));
  EXPECT_NEAR(own.redGamma, 2.2f, 0.05f);

  const TMacGammaFormula night = TMacGammaFormula::NightVision(0, 0.5);
  displays.SetFormula(night);
  GammaRamp ramp;
  ASSERT_TRUE(GetScreenGammaRamp(GetDeviceList(), ramp));
  EXPECT_EQ(ramp, TGammaDisplays::RampFromFormula(night));

  // A formula describes a smooth curve and cannot carry the wobble, so the exact ramp must have
  // been kept when GetFormula read it.
  displays.SetFormula(own);
  ASSERT_TRUE(GetScreenGammaRamp(GetDeviceList(), ramp));
  EXPECT_EQ(ramp, Calibrated()) << "not the formula's approximation of it";

  // A blend between the two is a formula of its own.
  displays.SetFormula(TMacGammaFormula::Blend(own, night, 0.5));
  ASSERT_TRUE(GetScreenGammaRamp(GetDeviceList(), ramp));
  EXPECT_NE(ramp, Calibrated());
}

}  // namespace
