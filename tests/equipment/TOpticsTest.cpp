// The optical quantities of telescopes, eyepieces, cameras and binoculars, with their display
// texts, against the textbook values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/MathUtilities.h"
#include "tests/support/Text.h"

namespace {

std::string Unit(short item) { return Text(LStr255(kEquipmentTexts, item)); }

TEST(Optics, TelescopeQuantitiesWithTheirTexts) {
  using Function = double (*)(double, double, LStr255&);
  const struct {
    const char* what;
    Function function;
    double aperture, ratio, value;
    std::string text;
  } cases[] = {
      {"focal length", &TTelescope::GetFocalLength, 200, 10, 2000.0, "2000.0" + Unit(3)},
      {"limiting magnitude", &TTelescope::GetLimitingMagnitude, 200, 10, 14.005149978319906, "14.0"},
      {"limiting magnitude at 1 mm", &TTelescope::GetLimitingMagnitude, 1, 10, 7.5, "7.5"},
      {"limiting magnitude at 0", &TTelescope::GetLimitingMagnitude, 0, 10, 7.5, "7.5"},
      {"limiting magnitude just above 1 mm", &TTelescope::GetLimitingMagnitude, 1.0000001, 10, 2.50000021714723, "2.5"},
      {"Dawes limit", &TTelescope::GetDawesLimit, 200, 10, 0.57912, "0.6" + Unit(5)},
      {"Dawes limit at 1 mm", &TTelescope::GetDawesLimit, 1, 10, 4.56, "4.6" + Unit(5)},
      {"light grasp", &TTelescope::GetLightGrasp, 200, 10, 816.3265306122449, "816" + Unit(13)},
  };
  for (const auto& c : cases) {
    LStr255 text;
    EXPECT_NEAR(c.function(c.aperture, c.ratio, text), c.value, 1e-12 * std::max(1.0, c.value)) << c.what;
    EXPECT_EQ(Text(text), c.text) << c.what;
  }
}

TEST(Optics, MagnificationRangeFillsTheTemplate) {
  LStr255 text;
  EXPECT_NEAR(TTelescope::GetMagnitudeRange(200, 10, text), 27.559055118110237, 1e-12);
  std::string expected = Unit(6);
  expected.replace(expected.find("@1"), 2, "28");
  expected.replace(expected.find("@2"), 2, "472");
  EXPECT_EQ(Text(text), expected);
}

TEST(Optics, EyepieceFieldWithTheAccessoriesItCarries) {
  TTelescope telescope(LStr255("200 mm f/10"));
  TEyepiece eyepiece(LStr255("25 mm"));
  TEyepiece other(LStr255("other"));
  TBarlow barlow(LStr255("2x"));
  TFocalReducer reducer(LStr255("f/6.3"));
  EXPECT_NEAR(telescope.GetFocalLength() / eyepiece.GetFocalLength(), 80.0, 1e-12);
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.625, 1e-12);
  other.SetBarlow(&barlow);  // another eyepiece's lens changes nothing here
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.625, 1e-12);
  eyepiece.SetBarlow(&barlow);
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.3125, 1e-12);
  eyepiece.SetBarlow(nullptr);
  eyepiece.SetFocalReducer(&reducer);
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.625 / 0.63, 1e-12);
}

TEST(Optics, CameraFieldAndAMissingGuideChip) {
  TTelescope telescope(LStr255("200 mm f/10"));
  TCCD camera(LStr255("default"));
  double width = -1, height = -1;
  telescope.GetFieldOfViewForCCD(&camera, width, height, 0);
  // Chip over focal length to first order; the exact angle, 2 atan(s / 2F), is smaller by
  // about a millionth of itself.
  EXPECT_NEAR(width, 2.0 * std::atan(4.9 / 4000.0), 1e-15);
  EXPECT_NEAR(width, 0.00245, 2e-9);
  EXPECT_NEAR(height, 0.0018, 2e-9);
  EXPECT_NEAR(width / kRadiansPerDegree * 60.0, 8.42, 0.01);
  telescope.GetFieldOfViewForCCD(&camera, width, height, 1);
  EXPECT_EQ(width, 0.0);
  EXPECT_EQ(height, 0.0);
  camera.SetHasChipGuide(1);
  telescope.GetFieldOfViewForCCD(&camera, width, height, 1);
  EXPECT_NEAR(width, 2.0 * std::atan(2.45 / 4000.0), 1e-15);
}

TEST(Optics, BinocularQuantities) {
  LStr255 text;
  EXPECT_NEAR(TBinoculars::GetFieldAt1000Yards(7.5 * kRadiansPerDegree, text), 391.57857666015474, 1e-9);
  std::string expected = Unit(17);
  expected.replace(expected.find("@1"), 2, "391.6");
  EXPECT_EQ(Text(text), expected);
  EXPECT_NEAR(TBinoculars::GetExitPupil(7, 50, text), 7.142857142857143, 1e-15);
  EXPECT_EQ(Text(text), "7.1" + Unit(2));
}

}  // namespace
