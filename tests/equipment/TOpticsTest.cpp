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

// Compares computed magnitudes, fields and pupils with expected numbers, and the display texts
// with expected strings. Many of the functions return the unrounded value and write a rounded text
// into the caller's string, so the two are checked apart. Units and templates in the expected
// texts are read from the equipment string list through this helper and so follow its wording. A
// lens is set on an eyepiece or camera, and its effect is then seen in the field the telescope
// reports for that item.
std::string Unit(short item) { return Text(LStr255(kEquipmentTexts, item)); }

TEST(Optics, TelescopeQuantitiesWithTheirTexts) {
  using Function = double (*)(double, double, LStr255&);
  // The rows around 1 mm pin an edge. At 0 and 1 mm the magnitude is a flat 7.5, which keeps zero
  // out of the logarithm; just above, 7.5 + 5 log10(0.1) gives about 2.5, a drop of 5. The Dawes
  // limit at 1 mm is likewise 4.56 and not 4.56 * 25.4 = 115.8.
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
    // The tolerance is relative above 1 and absolute below: 2e-9 for the focal length of 2000,
    // 1e-12 for the Dawes limit.
    EXPECT_NEAR(c.function(c.aperture, c.ratio, text), c.value, 1e-12 * std::max(1.0, c.value)) << c.what;
    EXPECT_EQ(Text(text), c.text) << c.what;
  }
}

TEST(Optics, MagnificationRangeFillsTheTemplate) {
  LStr255 text;
  // The return value is the lower end alone, 3.5 times the aperture in inches (200 / 25.4); the
  // upper end appears in the text only.
  EXPECT_NEAR(TTelescope::GetMagnitudeRange(200, 10, text), 27.559055118110237, 1e-12);
  std::string expected = Unit(6);
  // If the template had no such mark, find would return npos and replace would throw, failing the
  // test.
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
  // The default apparent field of 50 degrees over the magnification of 80 gives 0.625. The 2x lens
  // doubles the magnification and halves this to 0.3125.
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.625, 1e-12);
  other.SetBarlow(&barlow);  // another eyepiece's lens changes nothing here
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.625, 1e-12);
  eyepiece.SetBarlow(&barlow);
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.3125, 1e-12);
  // The Barlow lens comes off first so that the reducer's factor acts alone: magnification 50.4,
  // and a field wider by 1 / 0.63.
  eyepiece.SetBarlow(nullptr);
  eyepiece.SetFocalReducer(&reducer);
  EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, 0.625 / 0.63, 1e-12);
}

TEST(Optics, CameraFieldAndAMissingGuideChip) {
  TTelescope telescope(LStr255("200 mm f/10"));
  TCCD camera(LStr255("default"));
  // No field can be -1, so a call that left these unwritten would show.
  double width = -1, height = -1;
  telescope.GetFieldOfViewForCCD(&camera, width, height, 0);
  // Chip over focal length to first order; the exact angle, 2 atan(s / 2F), is smaller by
  // about a millionth of itself.
  EXPECT_NEAR(width, 2.0 * std::atan(4.9 / 4000.0), 1e-15);
  EXPECT_NEAR(width, 0.00245, 2e-9);
  EXPECT_NEAR(height, 0.0018, 2e-9);
  EXPECT_NEAR(width / kRadiansPerDegree * 60.0, 8.42, 0.01);
  // The last argument picks the chip: 0 the main one, 1 the guide chip. Without a guide chip both
  // results must be overwritten with 0, not left at the main chip's field.
  telescope.GetFieldOfViewForCCD(&camera, width, height, 1);
  EXPECT_EQ(width, 0.0);
  EXPECT_EQ(height, 0.0);
  camera.SetHasChipGuide(1);
  // With the guide chip switched on, its default width of 2.45 mm is used; 4000 is twice the focal
  // length.
  telescope.GetFieldOfViewForCCD(&camera, width, height, 1);
  EXPECT_NEAR(width, 2.0 * std::atan(2.45 / 4000.0), 1e-15);
}

// Real set-ups, the expected numbers worked out apart with Python's math module from the
// textbook relations: magnification = effective focal length / eyepiece focal length, true
// field = apparent field / magnification, and a flat chip of size s behind an effective focal
// length F spans 2 atan(s / 2F).
TEST(Optics, EyepieceAndCameraFieldsOfRealSetUps) {
  enum Lens { kNone, kBarlow2, kReducer063 };
  const struct {
    double aperture, ratio, eyepieceMM, apparentDegrees;
    Lens lens;
    double magnification, trueFieldDegrees;
  } eyepieces[] = {
      {80, 6, 10, 82, kNone, 48.0, 1.7083333333333333},
      {254, 4.7, 30, 68, kNone, 39.79333333333333, 1.7088289495727929},
      {200, 10, 25, 50, kBarlow2, 160.0, 0.3125},
      {200, 10, 25, 50, kReducer063, 50.4, 0.9920634920634921},
      {102, 13, 6, 52, kNone, 221.0, 0.23529411764705882},
  };
  // The lenses are shared by the rows and outlive the telescopes and eyepieces, which are made
  // anew in each pass so that no lens carries over from the row before.
  TBarlow barlow(LStr255("2x"), 2.0);
  TFocalReducer reducer(LStr255("0.63x"), 0.63);
  for (const auto& c : eyepieces) {
    TTelescope telescope(LStr255("scope"), c.aperture, c.ratio);
    TEyepiece eyepiece(LStr255("eyepiece"), c.eyepieceMM, c.apparentDegrees * kRadiansPerDegree);
    if (c.lens == kBarlow2) eyepiece.SetBarlow(&barlow);
    if (c.lens == kReducer063) eyepiece.SetFocalReducer(&reducer);
    // The factor multiplies the telescope's focal length: 2000 * 2 / 25 = 160 with the Barlow
    // lens, 2000 * 0.63 / 25 = 50.4 with the reducer.
    const double effective = telescope.GetEffectiveFocalLength(eyepiece.GetFocalLengthFactor());
    EXPECT_NEAR(effective / c.eyepieceMM, c.magnification, 1e-9) << c.aperture << " mm f/" << c.ratio;
    EXPECT_NEAR(telescope.GetFieldOfViewForEyepiece(&eyepiece) / kRadiansPerDegree, c.trueFieldDegrees, 1e-12)
        << c.aperture << " mm f/" << c.ratio;
  }

  // The first row tells the exact angle from the small-angle one: 2 atan(36 / 270) is 15.19
  // degrees, while 36 / 135 radians would be 15.28.
  const struct {
    double aperture, ratio, chipWidth, chipHeight;
    Lens lens;
    double widthDegrees, heightDegrees;
  } cameras[] = {
      {67.5, 2, 36, 24, kNone, 15.18928673718289, 10.159215720029142},  // 135 mm lens, full frame
      {200, 10, 4.9, 3.6, kNone, 0.1403745895905403, 0.10313237527781287},
      {200, 10, 23.5, 15.6, kReducer063, 1.0685807858052974, 0.7093672564173571},
      {80, 6, 22.3, 14.9, kNone, 2.6613878022788318, 1.778413693817498},
  };
  for (const auto& c : cameras) {
    TTelescope telescope(LStr255("scope"), c.aperture, c.ratio);
    TCCD camera(LStr255("camera"), c.chipWidth, c.chipHeight);
    if (c.lens == kReducer063) camera.SetFocalReducer(&reducer);
    double width = 0, height = 0;
    telescope.GetFieldOfViewForCCD(&camera, width, height, 0);
    EXPECT_NEAR(width / kRadiansPerDegree, c.widthDegrees, 1e-12) << c.chipWidth << " mm chip";
    EXPECT_NEAR(height / kRadiansPerDegree, c.heightDegrees, 1e-12) << c.chipWidth << " mm chip";
  }
}

TEST(Optics, ResolutionLightAndLimitingMagnitudeOverApertures) {
  // 7.5 + 5 log10(D / 10 mm), 4.56 arcseconds over the aperture in inches, (D / 7 mm)^2;
  // worked out apart with Python.
  const struct {
    double aperture, magnitude, dawes, grasp;
  } cases[] = {
      {50, 10.994850021680094, 2.31648, 51.02040816326531},
      {80, 12.015449934959719, 1.4478, 130.6122448979592},
      {102, 12.543000858809588, 1.135529411764706, 212.32653061224488},
      {254, 14.52416858309969, 0.456, 1316.6530612244896},
      {400, 15.510299956639813, 0.28956, 3265.3061224489797},
  };
  for (const auto& c : cases) {
    LStr255 text;
    // The 8 is a focal ratio, which the expected numbers do not depend on. At 254 mm, ten inches,
    // the Dawes limit is simply 0.456.
    EXPECT_NEAR(TTelescope::GetLimitingMagnitude(c.aperture, 8, text), c.magnitude, 1e-12) << c.aperture;
    EXPECT_NEAR(TTelescope::GetDawesLimit(c.aperture, 8, text), c.dawes, 1e-12) << c.aperture;
    EXPECT_NEAR(TTelescope::GetLightGrasp(c.aperture, 8, text), c.grasp, 1e-9) << c.aperture;
  }
}

TEST(Optics, ExitPupilsAndFieldWidthsOfCommonBinoculars) {
  // The pupil is aperture over power, and the text keeps one decimal: 70 / 15 = 4.667 reads 4.7.
  const struct {
    double power, aperture, pupil;
    const char* pupilText;
  } pupils[] = {{10, 50, 5.0, "5.0"}, {15, 70, 4.666666666666667, "4.7"}, {8, 56, 7.0, "7.0"}};
  for (const auto& c : pupils) {
    LStr255 text;
    EXPECT_NEAR(TBinoculars::GetExitPupil(c.power, c.aperture, text), c.pupil, 1e-15) << c.power << "x" << c.aperture;
    EXPECT_EQ(Text(text), c.pupilText + Unit(2)) << c.power << "x" << c.aperture;
  }
  // 3000 feet times the sine of the true field.
  const struct {
    double fieldDegrees, feet;
  } widths[] = {{6.5, 339.60964130372014}, {5.0, 261.4672282429745}, {8.2, 427.8868011165349}};
  for (const auto& c : widths) {
    LStr255 text;
    // The field goes in as radians. At 6.5 degrees the sine gives 339.6 feet; a tangent would give
    // 341.8.
    EXPECT_NEAR(TBinoculars::GetFieldAt1000Yards(c.fieldDegrees * kRadiansPerDegree, text), c.feet, 1e-9) << c.fieldDegrees;
  }
}

TEST(Optics, BinocularQuantities) {
  LStr255 text;
  EXPECT_NEAR(TBinoculars::GetFieldAt1000Yards(7.5 * kRadiansPerDegree, text), 391.57857666015474, 1e-9);
  std::string expected = Unit(17);
  // Here the number goes inside a template, while the exit pupil below has its unit appended.
  expected.replace(expected.find("@1"), 2, "391.6");
  EXPECT_EQ(Text(text), expected);
  EXPECT_NEAR(TBinoculars::GetExitPupil(7, 50, text), 7.142857142857143, 1e-15);
  EXPECT_EQ(Text(text), "7.1" + Unit(2));
}

}  // namespace
