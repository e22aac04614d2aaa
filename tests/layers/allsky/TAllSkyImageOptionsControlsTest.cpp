// The all-sky image's settings dialog (1102): the controls show the set's values, each
// changes its field at once and redraws the set's scene, the quality menu offers no more than
// the machine takes, and OK moves the data interface's level thresholds to the resolution.

#include <gtest/gtest.h>

#include <memory>

#include "document/TSituation.h"
#include "document_dialogs/TOptionsDialog.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

class AllSkySettingsDialog : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
  }
  void TearDown() override {
    settingsdialogs::Finish();
    fSituation.reset();
    OptionsInASituationTest::TearDown();
  }
  // Goes through the set's own ShowSettingsDialog, as the program would, and then asks the dialog
  // support for the dialog that came up. The tests check the result for null before they look for
  // panes.
  TOptionsDialog* Open(TAllSkyImageOptions& options) {
    options.ShowSettingsDialog(fSituation.get(), options.GetSettingsDialogID());
    return settingsdialogs::OpenDialog();
  }
  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
};

TEST_F(AllSkySettingsDialog, TheControlsShowAndSetTheOptions) {
  TAllSkyImageOptions options;
  options.UseFactoryDefaults();
  // The two switches get opposite values, so a dialog that mixed up their panes would fail.
  // Resolution and brightness differ from the factory's 70 and 0.5, so controls showing defaults
  // would fail too.
  options.fHideImageLayers = 0;
  options.fHideWhenZoomedIn = 1;
  options.fResolution = 95;
  options.fAllSkyBrightness = 0.25;
  ASSERT_EQ(options.GetSettingsDialogID(), 1102);
  TOptionsDialog* dialog = Open(options);
  ASSERT_NE(dialog, nullptr);
  auto* hide = settingsdialogs::Pane<LControl>(dialog, 21600);
  auto* fade = settingsdialogs::Pane<LControl>(dialog, 21602);
  auto* resolution = settingsdialogs::Pane<TNeoSlider>(dialog, 21601);
  auto* brightness = settingsdialogs::Pane<TNeoSlider>(dialog, 21604);
  auto* quality = settingsdialogs::Pane<LPopupButton>(dialog, 21603);
  ASSERT_NE(hide, nullptr);
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(resolution, nullptr);
  ASSERT_NE(brightness, nullptr);
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(hide->GetValue(), 0);
  EXPECT_EQ(fade->GetValue(), 1);
  EXPECT_EQ(resolution->GetRightValue(), 75.0) << "the slider shows the resolution less 20";
  EXPECT_EQ(brightness->GetRightValue(), 0.25);
  // The menu has one item for each quality from 1 up, so its item count equals the highest quality
  // allowed.
  EXPECT_EQ(quality->CountMenuItems(), SInt16(TAllSkyImageOptions::HardwareMaximumQuality()))
      << "no quality above what the machine takes";
  EXPECT_EQ(quality->GetValue(), SInt32(options.fTextureQuality));
  EXPECT_EQ(fScenes.fRedraws, 0) << "showing the values does not echo them back";

  settingsdialogs::Click(hide, 1);
  EXPECT_EQ(options.fHideImageLayers, 1);
  settingsdialogs::Click(fade, 0);
  EXPECT_EQ(options.fHideWhenZoomedIn, 0);
  // Setting the value and broadcasting it together cost one redraw: with the two clicks before,
  // the count comes to exactly 3.
  brightness->SetRightValue(0.75, true);
  brightness->BroadcastValueMessage();
  EXPECT_DOUBLE_EQ(options.fAllSkyBrightness, 0.75);
  EXPECT_EQ(fScenes.fRedraws, 3);
  delete dialog;  // before the set it speaks to
}

TEST_F(AllSkySettingsDialog, TheResolutionSliderSetsResolutionAndSubdivisionLimit) {
  TAllSkyImageOptions options;
  options.UseFactoryDefaults();
  TOptionsDialog* dialog = Open(options);
  ASSERT_NE(dialog, nullptr);
  auto* resolution = settingsdialogs::Pane<TNeoSlider>(dialog, 21601);
  ASSERT_NE(resolution, nullptr);
  struct Case { double slider; SInt32 resolution; SInt32 limit; };
  // The resolution is 20 plus the whole part of the slider, and the limit is 1 plus the whole
  // number of 25s in it. For 24.9 that gives 44 and 1, for 99.5 it gives 119 and 4. Only the full
  // 100 reaches limit 5.
  constexpr Case kCases[] = {{0, 20, 1}, {24.9, 44, 1}, {25, 45, 2}, {50, 70, 3}, {99.5, 119, 4}, {100, 120, 5}};
  for (const Case& c : kCases) {
    // The same dialog serves all cases, so each one starts from the values the previous one left.
    resolution->SetRightValue(c.slider, true);
    resolution->BroadcastValueMessage();
    EXPECT_EQ(options.fResolution, c.resolution) << c.slider;
    EXPECT_EQ(options.fGridSubdivisionLimit, c.limit) << c.slider;
  }
  delete dialog;
}

TEST_F(AllSkySettingsDialog, OKMovesTheLevelThresholdsToTheNewResolution) {
  // The handler is neither passed to the set nor to the dialog, yet it must exist before OK is
  // pressed, since its data interface is what OK changes.
  TAllSkyImageLH handler(nullptr);
  TAllSkyImageDI* data = handler.GetDataInterface();
  ASSERT_NE(data, nullptr);
  TAllSkyImageOptions options;
  options.UseFactoryDefaults();
  // Brings the thresholds in line with the factory resolution first, so that the value kept in the
  // next line belongs to a known resolution.
  data->SetMinPixelResolution(options.fResolution);
  const double before = data->GetMinResolution(0);
  TOptionsDialog* dialog = Open(options);
  ASSERT_NE(dialog, nullptr);
  auto* resolution = settingsdialogs::Pane<TNeoSlider>(dialog, 21601);
  auto* ok = settingsdialogs::Pane<LControl>(dialog, 900);
  ASSERT_NE(resolution, nullptr);
  ASSERT_NE(ok, nullptr);
  resolution->SetRightValue(100, true);
  resolution->BroadcastValueMessage();
  EXPECT_EQ(data->GetMinResolution(0), before) << "the thresholds wait for OK";
  ok->BroadcastValueMessage();
  // A second data interface set straight to 120, which is 20 plus the slider's 100, supplies the
  // expected threshold, so the test does not repeat the formula.
  TAllSkyImageDI expected;
  expected.SetMinPixelResolution(120);
  EXPECT_EQ(data->GetMinResolution(0), expected.GetMinResolution(0));
  // Without this check the test would also pass if the threshold did not depend on the resolution
  // at all.
  EXPECT_NE(data->GetMinResolution(0), before);
  // OK closed the dialog.
}

}  // namespace
