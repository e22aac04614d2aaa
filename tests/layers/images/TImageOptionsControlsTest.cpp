// The image layer's settings dialog (1101): the controls show the set's values without
// echoing them back, and each control changes its field at once and redraws the scene of the
// set's situation.

#include <gtest/gtest.h>

#include <memory>

#include "document/TSituation.h"
#include "document_dialogs/TOptionsDialog.h"
#include "framework/LControl.h"
#include "layers/images/TImageOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"




namespace {

// Each test gets its own situation and a scene counter that starts afresh. The situation is made
// before Start receives its raw pointer and freed only after Finish, so that pointer stays valid
// for as long as the dialog helpers are in use.
class ImageSettingsDialog : public OptionsInASituationTest {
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
  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
};

// Runs one dialog through both directions: set to controls first, then controls to set. The steps
// share one redraw counter, so adding or removing a step changes the total expected at the end.
TEST_F(ImageSettingsDialog, TheControlsShowAndSetTheImageOptions) {
  TImageOptions options(7650);
  // Outline and fill start out opposite, so two panes wired to each other's field would fail the
  // checks below.
  options.fOutline = true;
  options.fFill = false;
  options.fOpacity = 30000;
  options.fLabelCount = 20;
  options.fFillColour = RGBColor{0x1000, 0x2000, 0x3000};
  ASSERT_EQ(options.GetSettingsDialogID(), 1101);
  options.ShowSettingsDialog(fSituation.get(), options.GetSettingsDialogID());
  TOptionsDialog* dialog = settingsdialogs::OpenDialog();
  ASSERT_NE(dialog, nullptr);
  auto* outline = settingsdialogs::Pane<LControl>(dialog, 21018);
  auto* fill = settingsdialogs::Pane<LControl>(dialog, 21019);
  auto* opacity = settingsdialogs::Pane<TNeoSlider>(dialog, 21025);
  auto* count = settingsdialogs::Pane<TNeoSlider>(dialog, 21026);
  auto* fillColour = settingsdialogs::Pane<TColourSwatchControl>(dialog, 21022);
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(opacity, nullptr);
  ASSERT_NE(count, nullptr);
  ASSERT_NE(fillColour, nullptr);
  EXPECT_EQ(outline->GetValue(), 1);
  EXPECT_EQ(fill->GetValue(), 0);
  EXPECT_EQ(opacity->GetRightValue(), 30000.0);
  EXPECT_EQ(count->GetRightValue(), 20.0);
  EXPECT_TRUE(settingsdialogs::Same(fillColour->GetSwatchColor(), RGBColor{0x1000, 0x2000, 0x3000}));
  // Zero here also gives the count at the end a clean base: every redraw counted later comes from
  // a change made through a control.
  EXPECT_EQ(fScenes.fRedraws, 0) << "the refresh does not echo back";

  settingsdialogs::Click(fill, 1);
  EXPECT_TRUE(options.fFill);
  settingsdialogs::Click(outline, 0);
  EXPECT_FALSE(options.fOutline);
  // The value is set first and then broadcast, and the field is checked only after both. 65536
  // does not fit in 16 bits, so a narrower field would come back as 0.
  opacity->SetRightValue(65536, true);
  opacity->BroadcastValueMessage();
  EXPECT_EQ(options.fOpacity, 65536);
  count->SetRightValue(3, true);
  count->BroadcastValueMessage();
  EXPECT_EQ(options.fLabelCount, 3);
  // The white-sky colour is stored though the drawing inverts the other one.
  auto* fillWhite = settingsdialogs::Pane<TColourSwatchControl>(dialog, 21023);
  ASSERT_NE(fillWhite, nullptr);
  // Unlike the sliders, the swatch needs no separate broadcast here: setting its colour must reach
  // the field by itself.
  fillWhite->SetSwatchColor(RGBColor{0xAAAA, 0xBBBB, 0xCCCC});
  EXPECT_TRUE(settingsdialogs::Same(options.fFillWhiteSkyColour, RGBColor{0xAAAA, 0xBBBB, 0xCCCC}));
  for (SInt32 pane : {21027, 21028, 21029, 21024}) {
    auto* box = settingsdialogs::Pane<LControl>(dialog, pane);
    ASSERT_NE(box, nullptr) << pane;
    // Each box is flipped from whatever it shows, so the expectations below also tell the starting
    // values: the symbols began off, the other three on.
    settingsdialogs::Click(box, box->GetValue() == 1 ? 0 : 1);
  }
  EXPECT_FALSE(options.fCatalogNames);
  EXPECT_FALSE(options.fCommonNames);
  EXPECT_TRUE(options.fSymbols);
  EXPECT_FALSE(options.fShowImages);
  // One redraw a change: two clicks, two sliders, one swatch and four boxes make 9.
  EXPECT_EQ(fScenes.fRedraws, 9);
  delete dialog;  // before the set it speaks to
}

}  // namespace
