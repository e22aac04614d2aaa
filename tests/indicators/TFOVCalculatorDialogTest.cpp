// The field-of-view calculator, opened from a circle's edit dialog (shipped layouts 10102
// and 1126) and driven through its controls as a user would: numbers typed, radio buttons
// chosen, OK and Cancel clicked. It computes the chosen one of magnification, telescope and
// eyepiece focal length from the other two, the true field as apparent field over
// magnification (checked against the eyepiece and telescope list of another planetarium),
// writes the answer into the circle dialog's working copy on OK, and keeps its values and
// window place for the next opening whichever way it closes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/UControlAppearance.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "render/LWindow.h"
#include "tests/support/BuildFolders.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/fields/TFloatField.h"
#include "indicators/TFOVCalculatorDialog.h"
#include "indicators/TFOVCalculatorServices.h"

namespace {

class FOVCalculator : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialogs need no window of the window system.
    LWindow::sMakeSystemWindows = false;
    static bool registered = false;
    if (!registered) {
      RegisterAllPPClasses();
      RegisterUIClasses();
      TEditIndicatorDialog::RegisterClass();
      TCalculatorDialog::RegisterClass();
      UReanimator::InstallWindowMaker();
      registered = true;
    }
    TFOVCalculatorServices::Set(nullptr);
    TFOVCalculatorServices::Get().SetValues(TFOVCalculatorServices::Values{});
    TFOVCalculatorServices::Get().SetWindowPlace(TFOVCalculatorServices::WindowPlace{});
  }
  void TearDown() override {
    // An edit dialog takes its calculator with it: the list is read again after each.
    while (TCalculatorDialog* calculator = FindCalculator()) delete calculator;
    for (bool found = true; found;) {
      found = false;
      for (LWindow* window : LWindow::GetWindowList())
        if (dynamic_cast<TEditIndicatorDialog*>(window) != nullptr) {
          delete window;
          found = true;
          break;
        }
    }
    LWindow::sMakeSystemWindows = true;
  }

  // The circle's edit dialog, as the indicator panel opens it for an existing circle.
  TEditIndicatorDialog* EditCircle() {
    TEditIndicatorDialog* dialog =
        fCircle.EditIndicator(nullptr, &fList, reinterpret_cast<TUserIndicatorItem*>(&fRow));
    if (dialog != nullptr) fCircle.FinishCreateEditIndicator(dialog, nullptr);
    return dialog;
  }
  static TCalculatorDialog* OpenCalculator(TEditIndicatorDialog* dialog) {
    Click(dialog, TEditIndicatorDialog::kCalculatorPane);
    return FindCalculator();
  }
  static TCalculatorDialog* FindCalculator() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* calculator = dynamic_cast<TCalculatorDialog*>(window)) return calculator;
    return nullptr;
  }
  static void Click(LWindow* window, PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(button, nullptr) << id;
    button->SimulateHotSpotClick(1);
  }
  static void Choose(LWindow* window, PaneIDT id) {
    auto* radio = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(radio, nullptr) << id;
    radio->SetValue(1);
  }
  static void Type(LWindow* window, PaneIDT id, const std::string& text) {
    auto* field = dynamic_cast<LEditText*>(window->FindPaneByID(id));
    ASSERT_NE(field, nullptr) << id;
    field->SelectAll();
    field->TypeUTF8(text);
  }
  static std::string Text(LWindow* window, PaneIDT id) {
    LPane* pane = window->FindPaneByID(id);
    if (pane == nullptr) return "<no pane>";
    Str255 text;
    pane->GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  static double Number(LWindow* window, PaneIDT id) {
    auto* field = dynamic_cast<TFloatField*>(window->FindPaneByID(id));
    return field != nullptr ? field->GetDoubleValue() : NAN;
  }
  static bool Enabled(LWindow* window, PaneIDT id) { return window->FindPaneByID(id)->IsEnabledSelf(); }
  static std::string AngleText(double radians) {
    LStr255 text;
    UStrings::Angle2StringAccurate(radians, text, 3, true);
    return ToStdString(text);
  }

  TCircleIndicator fCircle{2.0 * kRadiansPerDegree};
  std::vector<TIndicatorBase*> fList;
  int fRow = 0;  // stands for the circle's panel row
};

TEST_F(FOVCalculator, OpensFromTheCircleWithTheFactoryValuesAndComputesTheMagnification) {
  TEditIndicatorDialog* dialog = EditCircle();
  ASSERT_NE(dialog, nullptr);
  TCalculatorDialog* calculator = OpenCalculator(dialog);
  ASSERT_NE(calculator, nullptr);
  EXPECT_TRUE(calculator->IsVisible());
  EXPECT_EQ(calculator->GetEditDialog(), dialog);
  EXPECT_EQ(calculator->GetCircle(), dialog->GetEditCopy());
  // The layout computes the magnification first: 1000 / 25 = 40, and 50 degrees / 40.
  EXPECT_FALSE(Enabled(calculator, TCalculatorDialog::kMagnificationPane));
  EXPECT_TRUE(Enabled(calculator, TCalculatorDialog::kTelescopeFocalPane));
  EXPECT_TRUE(Enabled(calculator, TCalculatorDialog::kEyepieceFocalPane));
  EXPECT_DOUBLE_EQ(Number(calculator, TCalculatorDialog::kMagnificationPane), 40.0);
  EXPECT_NEAR(calculator->CalculateFOV(), 1.25 * kRadiansPerDegree, 1e-15);
  EXPECT_EQ(Text(calculator, TCalculatorDialog::kAnswerPane), "True field of view: " + AngleText(1.25 * kRadiansPerDegree));
}

// The radio buttons name the number each one computes: their titles must be read whole,
// beside the button's circle, not cut off at the number fields.
TEST_F(FOVCalculator, EachRadioButtonShowsItsWholeTitle) {
  TEditIndicatorDialog* dialog = EditCircle();
  ASSERT_NE(dialog, nullptr);
  TCalculatorDialog* calculator = OpenCalculator(dialog);
  ASSERT_NE(calculator, nullptr);
  constexpr float kCircleAndGap = 17.0f;  // the button's circle, its inset and the gap to the title
  for (PaneIDT id : {TCalculatorDialog::kMagnificationRadio, TCalculatorDialog::kTelescopeFocalRadio,
                     TCalculatorDialog::kEyepieceFocalRadio}) {
    LPane* radio = calculator->FindPaneByID(id);
    ASSERT_NE(radio, nullptr) << id;
    Str255 title;
    radio->GetDescriptor(title);
    SDimension16 size;
    radio->GetFrameSize(size);
    EXPECT_LE(UControlAppearance::TextWidth(title) + kCircleAndGap, size.width)
        << std::string(reinterpret_cast<const char*>(title + 1), title[0]);
    // Nor does the number field beside it cover the title.
    Rect radioFrame, fieldFrame;
    radio->CalcPortFrameRect(radioFrame);
    const PaneIDT field = id == TCalculatorDialog::kMagnificationRadio    ? TCalculatorDialog::kMagnificationPane
                          : id == TCalculatorDialog::kTelescopeFocalRadio ? TCalculatorDialog::kTelescopeFocalPane
                                                                          : TCalculatorDialog::kEyepieceFocalPane;
    calculator->FindPaneByID(field)->CalcPortFrameRect(fieldFrame);
    EXPECT_LE(radioFrame.right, fieldFrame.left) << id;
  }
}

// Each radio button makes its number the computed one; the numbers wait for a change of value.
TEST_F(FOVCalculator, EachChoiceComputesItsNumberFromTheOtherTwo) {
  struct Case {
    PaneIDT radio, computed;
    PaneIDT first;
    const char* firstText;
    PaneIDT second;
    const char* secondText;
    double expected, trueFieldDegrees;
  };
  const Case kCases[] = {
      {TCalculatorDialog::kTelescopeFocalRadio, TCalculatorDialog::kTelescopeFocalPane,
       TCalculatorDialog::kMagnificationPane, "50", TCalculatorDialog::kEyepieceFocalPane, "20", 1000.0, 1.0},
      {TCalculatorDialog::kEyepieceFocalRadio, TCalculatorDialog::kEyepieceFocalPane,
       TCalculatorDialog::kTelescopeFocalPane, "1200", TCalculatorDialog::kMagnificationPane, "60", 20.0, 50.0 / 60.0},
      {TCalculatorDialog::kMagnificationRadio, TCalculatorDialog::kMagnificationPane,
       TCalculatorDialog::kTelescopeFocalPane, "2032", TCalculatorDialog::kEyepieceFocalPane, "40", 2032.0 / 40.0,
       50.0 * 40.0 / 2032.0},
  };
  TEditIndicatorDialog* dialog = EditCircle();
  ASSERT_NE(dialog, nullptr);
  TCalculatorDialog* calculator = OpenCalculator(dialog);
  ASSERT_NE(calculator, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(Text(calculator, c.radio));
    const std::string before = Text(calculator, c.computed);
    Choose(calculator, c.radio);
    for (PaneIDT pane : {TCalculatorDialog::kMagnificationPane, TCalculatorDialog::kTelescopeFocalPane,
                         TCalculatorDialog::kEyepieceFocalPane})
      EXPECT_EQ(Enabled(calculator, pane), pane != c.computed) << pane;
    EXPECT_EQ(Text(calculator, c.computed), before) << "choosing does not calculate";
    Type(calculator, c.first, c.firstText);
    Type(calculator, c.second, c.secondText);
    EXPECT_NEAR(Number(calculator, c.computed), c.expected, 0.01);
    EXPECT_EQ(Text(calculator, TCalculatorDialog::kAnswerPane),
              "True field of view: " + AngleText(c.trueFieldDegrees * kRadiansPerDegree));
  }
}

// Stellarium 0.22.2's oculars list (tests/fixtures/indicators): every telescope eyepiece in
// every telescope, the true field worked out there in Python with the same formula.
TEST_F(FOVCalculator, TrueFieldsAgreeWithAnotherPlanetariumsEyepieceList) {
  std::ifstream file(testsupport::SourceFolder() + "/tests/fixtures/indicators/fov_calculator_cases.txt");
  ASSERT_TRUE(file.good());
  TEditIndicatorDialog* dialog = EditCircle();
  ASSERT_NE(dialog, nullptr);
  TCalculatorDialog* calculator = OpenCalculator(dialog);
  ASSERT_NE(calculator, nullptr);
  int cases = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    double ft = 0, fe = 0, apparent = 0, m = 0, trueField = 0;
    in >> ft >> fe >> apparent >> m >> trueField;
    SCOPED_TRACE(line);
    Type(calculator, TCalculatorDialog::kApparentFieldPane, std::to_string(apparent));
    Type(calculator, TCalculatorDialog::kTelescopeFocalPane, std::to_string(ft));
    Type(calculator, TCalculatorDialog::kEyepieceFocalPane, std::to_string(fe));
    EXPECT_NEAR(calculator->CalculateFOV() / kRadiansPerDegree, trueField, 1e-9 * trueField);
    // Magnifications below the field's limit of 1 are computed but not shown.
    if (m >= 1.0) {
      EXPECT_NEAR(Number(calculator, TCalculatorDialog::kMagnificationPane), m, 0.005);
    }
    ++cases;
  }
  EXPECT_GT(cases, 100);
}

TEST_F(FOVCalculator, OKWritesTheTrueFieldIntoTheWorkingCopyWhichTheCircleDialogMayStillDiscard) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "circle dialog confirmed" : "circle dialog cancelled");
    fCircle.SetFOV(2.0 * kRadiansPerDegree);
    TEditIndicatorDialog* dialog = EditCircle();
    ASSERT_NE(dialog, nullptr);
    TCalculatorDialog* calculator = OpenCalculator(dialog);
    ASSERT_NE(calculator, nullptr);
    // 50 degrees at 100 times: half a degree.
    Type(calculator, TCalculatorDialog::kEyepieceFocalPane, "10");
    Click(calculator, msg_OK);
    EXPECT_EQ(FindCalculator(), nullptr);
    EXPECT_EQ(Text(dialog, TEditIndicatorDialog::kWidthPane), AngleText(0.5 * kRadiansPerDegree));
    auto* copy = dynamic_cast<TCircleIndicator*>(dialog->GetEditCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->GetDiameter(), 0.5 * kRadiansPerDegree, 1e-15);
    EXPECT_DOUBLE_EQ(fCircle.GetDiameter(), 2.0 * kRadiansPerDegree) << "the circle waits for the edit dialog's OK";
    Click(dialog, confirm ? msg_OK : msg_Cancel);
    EXPECT_NEAR(fCircle.GetDiameter(), (confirm ? 0.5 : 2.0) * kRadiansPerDegree, 1e-15);
  }
}

TEST_F(FOVCalculator, CancelKeepsTheValuesEnteredAndTheWindowsPlaceForTheNextOpening) {
  TEditIndicatorDialog* dialog = EditCircle();
  ASSERT_NE(dialog, nullptr);
  TCalculatorDialog* calculator = OpenCalculator(dialog);
  ASSERT_NE(calculator, nullptr);
  Type(calculator, TCalculatorDialog::kApparentFieldPane, "82");
  Type(calculator, TCalculatorDialog::kTelescopeFocalPane, "1250");
  Type(calculator, TCalculatorDialog::kEyepieceFocalPane, "31");
  calculator->DoSetPosition(Point{123, 345});
  Rect placed;
  calculator->GetContentRect(placed);
  Click(calculator, msg_Cancel);
  EXPECT_EQ(FindCalculator(), nullptr);
  EXPECT_DOUBLE_EQ(dynamic_cast<TCircleIndicator*>(dialog->GetEditCopy())->GetDiameter(), 2.0 * kRadiansPerDegree);

  const TFOVCalculatorServices::Values stored = TFOVCalculatorServices::Get().GetValues();
  EXPECT_NEAR(stored.apparentField, 82.0, 1e-9);
  EXPECT_DOUBLE_EQ(stored.telescopeFocalLength, 1250.0);
  EXPECT_DOUBLE_EQ(stored.eyepieceFocalLength, 31.0);
  EXPECT_NEAR(stored.magnification, 1250.0 / 31.0, 1e-12);
  const TFOVCalculatorServices::WindowPlace place = TFOVCalculatorServices::Get().GetWindowPlace();
  EXPECT_TRUE(place.known);
  EXPECT_FALSE(place.flag);
  EXPECT_EQ(place.rect.top, placed.top);
  EXPECT_EQ(place.rect.left, placed.left);

  calculator = OpenCalculator(dialog);
  ASSERT_NE(calculator, nullptr);
  EXPECT_DOUBLE_EQ(Number(calculator, TCalculatorDialog::kTelescopeFocalPane), 1250.0);
  EXPECT_DOUBLE_EQ(Number(calculator, TCalculatorDialog::kEyepieceFocalPane), 31.0);
  EXPECT_NEAR(calculator->CalculateFOV(), 82.0 * kRadiansPerDegree * 31.0 / 1250.0, 1e-12);
  Rect reopened;
  calculator->GetContentRect(reopened);
  EXPECT_EQ(reopened.top, placed.top);
  EXPECT_EQ(reopened.left, placed.left);
  Click(calculator, msg_Cancel);
}

// The limits keep the divisors away from zero: a zero typed is refused and the last good value
// stays, so the true field stays finite.
TEST_F(FOVCalculator, ZeroMagnificationOrEyepieceIsRefused) {
  TEditIndicatorDialog* dialog = EditCircle();
  ASSERT_NE(dialog, nullptr);
  TCalculatorDialog* calculator = OpenCalculator(dialog);
  ASSERT_NE(calculator, nullptr);
  Type(calculator, TCalculatorDialog::kEyepieceFocalPane, "0");
  EXPECT_NEAR(calculator->CalculateFOV(), 1.25 * kRadiansPerDegree, 1e-15);
  Choose(calculator, TCalculatorDialog::kEyepieceFocalRadio);
  Type(calculator, TCalculatorDialog::kMagnificationPane, "0");
  const double trueField = calculator->CalculateFOV();
  EXPECT_TRUE(std::isfinite(trueField));
  EXPECT_NEAR(trueField, 1.25 * kRadiansPerDegree, 1e-15);
  Click(calculator, msg_Cancel);
}

// The circle dialog can go while its calculator is open (Cancel on the sheet): the calculator
// goes with it rather than writing into a dialog that no longer exists.
TEST_F(FOVCalculator, ClosesWithTheCircleDialogThatOpenedIt) {
  TEditIndicatorDialog* dialog = EditCircle();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(OpenCalculator(dialog), nullptr);
  Click(dialog, msg_Cancel);
  EXPECT_EQ(FindCalculator(), nullptr);
  EXPECT_TRUE(TFOVCalculatorServices::Get().GetWindowPlace().known);
}

}  // namespace
