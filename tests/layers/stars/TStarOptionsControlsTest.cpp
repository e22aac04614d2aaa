// The star settings dialog (1108) and the distance cut's own (1109): every page is made, the
// refresh shows the set without echoing back, each pane sets its field at once and redraws the
// scene, the sliders store what the settings store (3D limit, distances in light years), a
// magnitude offset above 3 magnitudes stops the time, and a settings command is offered only
// where its dialog can be made.

#include <gtest/gtest.h>

#include <memory>

#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "layers/stars/TStarOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "time/TFlowingTime.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using settingsdialogs::Click;
using settingsdialogs::Pane;
using settingsdialogs::Same;

namespace {

// Fixture holding a star options set, a situation for it to act on and scenes that count their
// redraws. A test changes fOptions or a pane, then looks at the other side and at
// fScenes.fRedraws. The set starts from factory values for each test, so the expected pane values
// are the factory ones unless the test changes them first.
class StarSettingsDialog : public OptionsInASituationTest {
 protected:
  // The base goes first and the situation is made before Start, which takes a pointer to it.
  // TearDown undoes the steps in the reverse order.
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
    fOptions.UseFactoryDefaults();
  }
  void TearDown() override {
    settingsdialogs::Finish();  // the dialogs before the set they speak to
    fSituation.reset();
    OptionsInASituationTest::TearDown();
  }
  // Opens the dialog through the set itself, so the path from ShowSettingsDialog is tested too.
  // Callers check the result for null before they use its panes.
  TOptionsDialog* Open(SInt16 dialogID) {
    fOptions.ShowSettingsDialog(fSituation.get(), dialogID);
    return settingsdialogs::OpenDialog();
  }
  // A slider's knobs moved by the user and let go.
  static void Slide(TNeoSlider* slider, double left, double right) {
    // A slider with a single knob keeps its value in the right one; for those the left argument is
    // ignored and callers pass 0.0.
    if (slider->HasLeftKnob()) slider->SetLeftValue(left, true);
    slider->SetRightValue(right, true);
    // One message after both knobs are placed stands for letting go, so the set takes the pair
    // together.
    slider->BroadcastValueMessage();
  }

  // Held by pointer so that TearDown can end it before the base class is torn down.
  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
  TStarOptions fOptions;
};

TEST_F(StarSettingsDialog, EveryPageIsMadeAndShowsTheSet) {
  ASSERT_EQ(fOptions.GetSettingsDialogID(), 1108);
  // Two values are moved off their factory setting before the dialog opens, so the panes can only
  // show them by reading this set.
  fOptions.f3DMagnitudeLimit = 750;
  fOptions.fMarkDoubles.SetBooleanImmediate(true);
  TOptionsDialog* dialog = Open(1108);
  ASSERT_NE(dialog, nullptr);
  for (PaneIDT id : {20400, 20413, 20414, 20415, 20416, 20417, 20418, 20419, 20420, 20421, 20422, 20423, 20424, 20425,
                     20427, 20428, 20429, 20430, 20431, 20432, 20458, 20460, 20461, 20470, 20471, 20480, 20481, 20482})
    EXPECT_NE(dialog->FindPaneByID(id), nullptr) << id;
  EXPECT_EQ(Pane<LControl>(dialog, 20400)->GetValue(), 1) << "the layer is on";
  EXPECT_EQ(Pane<LControl>(dialog, 20413)->GetValue(), 1) << "proper motion";
  // Panes 20414 and 20422 show the opposite of their fields: 0 here means fUseMinVectorLength is
  // true, and 1 in 20422 means fShowCatalogueStarsIn3D is false.
  EXPECT_EQ(Pane<LControl>(dialog, 20414)->GetValue(), 0) << "short lines are left out";
  EXPECT_EQ(Pane<LControl>(dialog, 20422)->GetValue(), 1) << "not the catalogue stars in 3D";
  EXPECT_EQ(Pane<LControl>(dialog, 20423)->GetValue(), 1);
  // The pane numbers do not follow the class index: 20427 is class 0, while 20428 is class 3 and
  // 20432 is class 5. By default classes 0 to 2 are on and 3 to 5 off.
  EXPECT_EQ(Pane<LControl>(dialog, 20427)->GetValue(), 1) << "guide-star class 0";
  EXPECT_EQ(Pane<LControl>(dialog, 20428)->GetValue(), 0) << "guide-star class 3";
  EXPECT_EQ(Pane<LControl>(dialog, 20482)->GetValue(), TStarOptions::kBestName);
  // The field counts hundredths of a magnitude, the slider whole magnitudes: 750 shows as 7.5.
  EXPECT_NEAR(Pane<TNeoSlider>(dialog, 20421)->GetRightValue(), 7.5, 1e-9);
  EXPECT_NEAR(Pane<TNeoSlider>(dialog, 20481)->GetRightValue(), 14.0, 1e-9);
  EXPECT_TRUE(Same(Pane<TColourSwatchControl>(dialog, 20419)->GetSwatchColor(), fOptions.fDoubleStarColour));
  // The default distance range is 0.2 to 300 light years.
  auto* distances = Pane<TNeoSlider>(dialog, 20471);
  // The set stores parallaxes, so the distances shown have been through a conversion and are
  // compared with a tolerance.
  EXPECT_NEAR(distances->GetLeftValue(), 0.2, 1e-4);
  EXPECT_NEAR(distances->GetRightValue(), 300.0, 1e-3);
  EXPECT_EQ(fScenes.fRedraws, 0) << "the refresh does not echo back";
}

TEST_F(StarSettingsDialog, EachPaneSetsItsFieldAtOnceAndRedraws) {
  TOptionsDialog* dialog = Open(1108);
  ASSERT_NE(dialog, nullptr);
  using Check = bool (*)(const TStarOptions&);
  struct Case {
    PaneIDT pane;
    SInt32 value;  // a control's value; -1 a swatch's new colour; -2 a slider let go at `at`
    Check check;
    double at = 0.0;
  };
  // Static, so the lambdas below can name it without a capture and still convert to the plain
  // function pointer Check.
  static const RGBColor sPicked{0x1234, 0x5678, 0x9ABC};
  // The rows run in order on one dialog and one set, so changes add up. The first row hides the
  // layer and the second must show it again; most others move a field away from its factory value.
  const Case kCases[] = {
      {20400, 0, [](const TStarOptions& o) { return !o.GetLayerOn(); }},
      {20400, 1, [](const TStarOptions& o) { return o.GetLayerOn(); }},
      {20413, 0, [](const TStarOptions& o) { return !o.fMoveByProperMotion; }},
      {20414, 1, [](const TStarOptions& o) { return !o.fUseMinVectorLength; }},
      {20415, 1, [](const TStarOptions& o) { return o.fShowVectors.GetBoolean() && o.fShowVectors.GetFadeLevel() == 1.0; }},
      {20422, 0, [](const TStarOptions& o) { return o.fShowCatalogueStarsIn3D; }},
      {20423, 1, [](const TStarOptions& o) { return o.fMarkDoubles.GetBoolean(); }},
      {20424, 1, [](const TStarOptions& o) { return o.fMarkVariables.GetBoolean(); }},
      {20425, 1, [](const TStarOptions& o) { return o.fMarkExtraSolar.GetBoolean(); }},
      {20428, 1, [](const TStarOptions& o) { return o.fShowObjectClass[3]; }},
      {20432, 1, [](const TStarOptions& o) { return o.fShowObjectClass[5]; }},
      {20427, 0, [](const TStarOptions& o) { return !o.fShowObjectClass[0]; }},
      {20470, 1, [](const TStarOptions& o) { return o.fDistanceCut; }},
      {20482, 5, [](const TStarOptions& o) { return o.fLabelMode == TStarOptions::kBayerName; }},
      {20460, 1, [](const TStarOptions& o) { return o.GetCutOn(); }},
      {20060, 1, [](const TStarOptions& o) { return o.GetLabelsAppearOnToUser(); }},
      {20416, -1, [](const TStarOptions& o) { return Same(o.fVectorColour, sPicked); }},
      {20417, -1, [](const TStarOptions& o) { return Same(o.fVectorColour2, sPicked); }},
      {20419, -1, [](const TStarOptions& o) { return Same(o.fDoubleStarColour, sPicked); }},
      {20420, -1, [](const TStarOptions& o) { return Same(o.fDoubleStarChartColour, sPicked); }},
      {20418, -2, [](const TStarOptions& o) { return o.fVectorLengthFactor == 0.125; }, 0.125},
      {20481, -2, [](const TStarOptions& o) { return o.fMaxStarLabels == 3; }, 3.0},
      {20458, -2, [](const TStarOptions& o) { return o.GetMagnitudeOffset() == 150; }, 150.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pane);
    // Taken anew for each row, so a redraw caused by an earlier pane cannot satisfy this one.
    const int redraws = fScenes.fRedraws;
    if (c.value == -1) {
      auto* swatch = Pane<TColourSwatchControl>(dialog, c.pane);
      ASSERT_NE(swatch, nullptr);
      swatch->SetSwatchColor(sPicked);
    } else if (c.value == -2) {
      auto* slider = Pane<TNeoSlider>(dialog, c.pane);
      ASSERT_NE(slider, nullptr);
      Slide(slider, 0.0, c.at);
    } else {
      auto* control = Pane<LControl>(dialog, c.pane);
      ASSERT_NE(control, nullptr);
      Click(control, c.value);
    }
    EXPECT_TRUE(c.check(fOptions));
    // For pane 20060, the labels switch, only the setting is checked, not a redraw.
    if (c.pane != 20060) {
      EXPECT_GT(fScenes.fRedraws, redraws) << "the scene redraws";
    }
  }
}

TEST_F(StarSettingsDialog, TheSlidersStoreWhatTheSettingsStore) {
  TOptionsDialog* dialog = Open(1108);
  ASSERT_NE(dialog, nullptr);
  auto* limit = Pane<TNeoSlider>(dialog, 20421);
  ASSERT_NE(limit, nullptr);
  // The end of the range is asked of the slider, so the case does not depend on the number the
  // dialog gives it.
  Slide(limit, 0.0, limit->GetMaxValueDouble());
  EXPECT_EQ(fOptions.f3DMagnitudeLimit, TStarOptions::kNoMagnitudeLimit) << "the maximum is no limit";
  // Leaving the maximum must bring back a real limit: 7.5 magnitudes is stored as 750.
  Slide(limit, 0.0, 7.5);
  EXPECT_EQ(fOptions.f3DMagnitudeLimit, 750);

  auto* distances = Pane<TNeoSlider>(dialog, 20471);
  ASSERT_NE(distances, nullptr);
  // Min and Max in the field names refer to distance. The near knob at 10 light years gives a raw
  // parallax of about 6523.27 and the far one at 100 about 652.33, so the "Min" field holds the
  // larger number.
  Slide(distances, 10.0, 100.0);
  EXPECT_NEAR(TStarOptions::LightYearsFromParallaxRaw(fOptions.fDistanceCutMinParRaw), 10.0, 1e-6);
  EXPECT_NEAR(TStarOptions::LightYearsFromParallaxRaw(fOptions.fDistanceCutMaxParRaw), 100.0, 1e-6);
  // Distance 0 has no finite parallax, so a fixed large value is stored, about what 0.01 light
  // years would give.
  Slide(distances, 0.0, 100.0);
  EXPECT_DOUBLE_EQ(fOptions.fDistanceCutMinParRaw, 6523265.999999999) << "the near thumb at 0";

  auto* range = Pane<TNeoSlider>(dialog, 20461);
  ASSERT_NE(range, nullptr);
  // Lower magnitudes are brighter, so the left knob sets the brightest cut (1.5 becomes 150) and
  // the right one the dimmest (9.25 becomes 925).
  Slide(range, 1.5, 9.25);
  EXPECT_EQ(fOptions.GetBrightestCut(), 150);
  EXPECT_EQ(fOptions.GetDimmestCut(), 925);
}

TEST_F(StarSettingsDialog, AnOffsetAboveThreeMagnitudesStopsTheTime) {
  TOptionsDialog* dialog = Open(1108);
  ASSERT_NE(dialog, nullptr);
  auto* offset = Pane<TNeoSlider>(dialog, 20458);
  ASSERT_NE(offset, nullptr);
  TFlowingTime* time = fSituation->GetTime();
  // Time has to be running first, or the stop below could not be seen.
  time->SetFlowState(kFlowForward);
  // This slider works in hundredths of a magnitude, unlike 20421: 250 is 2.5 magnitudes and stays
  // below the threshold of 3, 450 is 4.5 and passes it. The offset is stored either way.
  Slide(offset, 0.0, 250.0);
  EXPECT_EQ(time->GetFlowState(), kFlowForward);
  EXPECT_EQ(fOptions.GetMagnitudeOffset(), 250);
  Slide(offset, 0.0, 450.0);
  EXPECT_EQ(time->GetFlowState(), kFlowStopped);
  EXPECT_EQ(fOptions.GetMagnitudeOffset(), 450);
}

TEST_F(StarSettingsDialog, TheDistanceCutOpensOnItsOwn) {
  // Dialog 1109 uses the same pane numbers as the full one, 20470 and 20471, and they set the same
  // fields.
  TOptionsDialog* dialog = Open(TStarOptions::kDistanceCutSettingsID);
  ASSERT_NE(dialog, nullptr);
  Click(Pane<LControl>(dialog, 20470), 1);
  EXPECT_TRUE(fOptions.fDistanceCut);
  Slide(Pane<TNeoSlider>(dialog, 20471), 1.0, 50.0);
  EXPECT_NEAR(TStarOptions::LightYearsFromParallaxRaw(fOptions.fDistanceCutMaxParRaw), 50.0, 1e-6);
}

// A set whose settings dialog the program cannot make keeps its settings command disabled.
class UnbuiltDialogOptions : public TOptions {
 public:
  UnbuiltDialogOptions() : TOptions(kCategoryStars) {}
  SInt16 GetSettingsDialogID() override { return fDialogID; }
  SInt32 GetSettingsCommand() const override { return 5999; }
  // Set by the test for each case, so one class can stand for sets with and without a dialog that
  // can be made.
  SInt16 fDialogID = 0;
};

TEST_F(StarSettingsDialog, ASettingsCommandIsOfferedOnlyWhereItsDialogCanBeMade) {
  struct Case {
    SInt16 dialogID;
    bool enabled;
  };
  for (const Case c : {Case{1108, true}, Case{1109, true}, Case{kNoSettingsDialog, false}, Case{31999, false}}) {
    UnbuiltDialogOptions options;
    options.fDialogID = c.dialogID;
    // Starts as the opposite of the expected answer, so a call that leaves it untouched fails.
    Boolean enabled = !c.enabled;
    Boolean usesMark = false;
    UInt16 mark = 0;
    options.FindCommandStatus(nullptr, 5999, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(bool(enabled), c.enabled) << c.dialogID;
  }
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  fOptions.FindCommandStatus(nullptr, TStarOptions::kSettingsCommand, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled) << "Settings > Stars...";
}

}  // namespace
