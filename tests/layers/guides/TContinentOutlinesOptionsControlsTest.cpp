// The continent outlines' settings dialog (1106): the swatch shows the outline colour without
// echoing it back, and a colour picked in it becomes the outline colour at once and redraws
// the scene of the set's situation.

#include <gtest/gtest.h>

#include <memory>

#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "layers/guides/TContinentOutlinesOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/sliders/TColourSwatchControl.h"

using settingsdialogs::Pane;
using settingsdialogs::Same;

namespace {

class ContinentOutlinesDialog : public OptionsInASituationTest {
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

TEST_F(ContinentOutlinesDialog, TheSwatchShowsAndSetsTheOutlineColour) {
  TContinentOutlinesOptions options;
  options.fOutlineColour = RGBColor{0x1000, 0x2000, 0x3000};
  ASSERT_EQ(options.GetSettingsDialogID(), 1106);
  options.ShowSettingsDialog(fSituation.get(), options.GetSettingsDialogID());
  TOptionsDialog* dialog = settingsdialogs::OpenDialog();
  ASSERT_NE(dialog, nullptr);
  auto* swatch = Pane<TColourSwatchControl>(dialog, TContinentOutlinesOptions::kColourPane);
  ASSERT_NE(swatch, nullptr);
  EXPECT_TRUE(Same(swatch->GetSwatchColor(), RGBColor{0x1000, 0x2000, 0x3000}));
  EXPECT_EQ(fScenes.fRedraws, 0) << "the refresh does not echo back";

  swatch->SetSwatchColor(RGBColor{0xAAAA, 0xBBBB, 0xCCCC});
  EXPECT_TRUE(Same(options.fOutlineColour, RGBColor{0xAAAA, 0xBBBB, 0xCCCC}));
  EXPECT_EQ(fScenes.fRedraws, 1);
  delete dialog;  // before the set it speaks to
}

}  // namespace
