/*
 * Checks how a time span picks the units a time label shows, and the text made from them.
 * UTimeLabel turns its span into a resolution from 1 to 7, and TimeToLabel and MakeTimeUnitLabel
 * then write their text by that resolution. The text also depends on the shared date and time
 * settings, so the fixture saves them, starts each test from a freshly built set and puts the
 * saved ones back afterwards.
 */
#include "foundation/strings/LStringBytes.h"
#include "tests/support/Text.h"
#include "time/UTimeLabel.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "time/OstrelDateTimeRec.h"

namespace {

std::string Unit(short index) { return Text(LStr255(kTimeLabelUnitStrings, index)); }

class UTimeLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = std::make_unique<UInternationalDateAndTime>(UInternationalDateAndTime::Get());
    // Later tests rely on what this set gives: a 12-hour clock and a month without a leading zero.
    Settings() = UInternationalDateAndTime(nullptr, 0);
  }
  void TearDown() override { Settings() = *fSaved; }
  static UInternationalDateAndTime& Settings() { return UInternationalDateAndTime::Get(); }
  static std::string Label(double span, double jd, bool withUnit = false,
                           UTimeFormatting::UnversalTimeFormat f = UTimeFormatting::kLocalTimeFormat) {
    // Starts with text in it, so that a label that is appended or not written at all fails the
    // comparison.
    LStr255 out("left over");
    UTimeLabel(span).TimeToLabel(jd, out, withUnit, f);
    return Text(out);
  }
  std::unique_ptr<UInternationalDateAndTime> fSaved;
};

}  // namespace

TEST_F(UTimeLabelTest, TheSpanChoosesTheResolution) {
  struct Case { double span; SInt16 resolution; };
  // Spans come in pairs on either side of a limit, such as 548 and 547, or 46 and 45. The span
  // -1000 gets the resolution of 1000, and its fSpan must come out positive.
  const Case cases[] = {
      {1000, 2}, {-1000, 2}, {548, 2}, {547, 3}, {46, 3}, {45, 4}, {10, 4}, {1.6, 4},
      {1.5, 5},  {0.07, 5},  {0.06, 6}, {0.002, 6}, {0.001, 7}, {2e-5, 7}, {1e-5, 1},
  };
  for (const Case& c : cases) {
    const UTimeLabel label(c.span);
    EXPECT_EQ(label.fResolution, c.resolution) << c.span;
    EXPECT_TRUE(label.fValid);
    EXPECT_GT(label.fSpan, 0.0);
  }
  // A zero span is not valid, and both writers must then empty the string instead of leaving the
  // old text.
  const UTimeLabel none(0.0);
  EXPECT_FALSE(none.fValid);
  LStr255 out("left over");
  none.TimeToLabel(2454593.5, out, true, UTimeFormatting::kLocalTimeFormat);
  EXPECT_EQ(out.Length(), 0);
  none.MakeTimeUnitLabel(out);
  EXPECT_EQ(out.Length(), 0);
}

TEST_F(UTimeLabelTest, LabelsShowTheTwoUnitsOfTheirResolution) {
  const double may7 = cal_to_jd(2008, 5, 7, 17, 4, 5);  // a Wednesday, 17:04:05
  Settings().fMonthLeadingZero = 1;
  EXPECT_EQ(Label(1000, may7), "2008/05");
  EXPECT_EQ(Label(100, may7), "05/7");
  // The 7 is the day; 05 PM is 17 h on the 12-hour clock.
  EXPECT_EQ(Label(10, may7), "7:05 PM");
  EXPECT_EQ(Label(0.5, may7), "05:04 PM");
  EXPECT_EQ(Label(0.01, may7), "04:05");
  EXPECT_EQ(Label(0.0001, may7), "05");
  // Universal time is written in 24 hours although the 12-hour clock is still set, with the marker
  // in place of PM.
  EXPECT_EQ(Label(0.5, may7, false, UTimeFormatting::kUniversalTimeFormat),
            "17:04 " + Text(LStr255(kTimeFormatStrings, kUTMarkerItem)));
  Settings().fTimeCycle = 0;
  EXPECT_EQ(Label(0.5, may7), "17:04");
  EXPECT_EQ(Label(0.5, cal_to_jd(2008, 5, 7, 11, 0, 0)), "11:00");
  Settings().fTimeCycle = 255;
  EXPECT_EQ(Label(0.5, cal_to_jd(2008, 5, 7, 11, 0, 0)), "11:00 AM");
  EXPECT_EQ(Label(0.5, cal_to_jd(2008, 5, 7, 0, 15, 0)), "12:15 AM");
}

TEST_F(UTimeLabelTest, UnitLabelsNameTheUnitsWithTheSeparators) {
  Settings().fDateSeparator = ".";
  Settings().fTimeSeparator = "h";
  struct Case { double span; std::string expected; };
  // Neighbouring resolutions share a unit. The date separator joins units up to 3 and 4, and the
  // time separator takes over from 4 and 5.
  const Case cases[] = {
      {1e-5, Unit(1)},                 {1000, Unit(2) + "." + Unit(3)},
      {100, Unit(3) + "." + Unit(4)},  {10, Unit(4) + "h" + Unit(5)},
      {0.5, Unit(5) + "h" + Unit(6)},  {0.01, Unit(6) + "h" + Unit(7)},
      {0.0001, Unit(7)},
  };
  for (const Case& c : cases) {
    LStr255 out;
    UTimeLabel(c.span).MakeTimeUnitLabel(out);
    EXPECT_EQ(Text(out), c.expected) << c.span;
  }
  EXPECT_EQ(Label(1000, cal_to_jd(2008, 5, 7, 0, 0, 0), true),
            "2008.5 (" + Unit(2) + "." + Unit(3) + ")");
}
