// The on-screen info settings dialog (1130, and 1131 with the dome copies): each pane sets its
// field of the layer's own set at once, without undo, and the scene redraws; the refresh
// shows the set without echoing back; the location box enables the altitude box.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "layers/TLayer.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TNeoSlider.h"

using settingsdialogs::Click;
using settingsdialogs::Pane;

namespace {

// The options under test belong to the situation's info layer, so fOptions points into the
// situation and is valid only while that exists.
class InfoSettingsDialog : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // The handler is registered before the situation is built, because the info layer has to be
    // there when it is looked up below.
    fRegistry->AddLayerHandler(new TInfoLH);
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
    fOptions = dynamic_cast<TInfoOptions*>(fSituation->FindLayer(kInfoOptionsID)->GetOptions());
  }
  // This undoes SetUp in reverse: the dialog side is finished while the situation it works on
  // still exists, then the situation goes, and the base fixture comes last.
  void TearDown() override {
    settingsdialogs::Finish();
    fSituation.reset();
    OptionsInASituationTest::TearDown();
  }
  TOptionsDialog* Open(SInt16 dialogID) {
    fOptions->ShowSettingsDialog(fSituation.get(), dialogID);
    return settingsdialogs::OpenDialog();
  }

  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
  TInfoOptions* fOptions = nullptr;
};

// The dialog is used as a user would, and the layer's own set is read straight after each click,
// with no closing or confirming in between.
TEST_F(InfoSettingsDialog, EachBoxAndCornerSetsItsFieldAtOnceAndRedraws) {
  ASSERT_NE(fOptions, nullptr);
  TOptionsDialog* dialog = Open(1131);
  ASSERT_NE(dialog, nullptr);
  struct Case {
    PaneIDT pane;
    // A pointer to member lets one loop check each box against its own field, so a new box needs
    // only a new line in the table.
    bool TInfoOptions::*field;
  };
  const Case kBoxes[] = {
      {20920, &TInfoOptions::fShowOnlyWhileScrolling}, {20921, &TInfoOptions::fShowLocation},
      {20922, &TInfoOptions::fShowCompass},            {20923, &TInfoOptions::fShowAxisIndicator},
      {20924, &TInfoOptions::fShowLocationAltitude},   {20925, &TInfoOptions::fSpareFlag},
      {20926, &TInfoOptions::fShowDistances},          {20927, &TInfoOptions::fShowJulianDate},
      {20928, &TInfoOptions::fShowLocalTime},          {20929, &TInfoOptions::fShowSiderealTime},
      {20930, &TInfoOptions::fShowUniversalTime},      {20931, &TInfoOptions::fShowLimitingMagnitude},
      {20932, &TInfoOptions::fShowAltAz},              {20933, &TInfoOptions::fShowRADec},
      {20934, &TInfoOptions::fShowFieldOfView},        {20939, &TInfoOptions::fShowBlurb},
  };
  for (const Case& c : kBoxes) {
    SCOPED_TRACE(c.pane);
    auto* box = Pane<LControl>(dialog, c.pane);
    ASSERT_NE(box, nullptr);
    // Each box is set to both values, so a field that merely happened to hold the expected value
    // at the start cannot pass.
    for (SInt32 value : {1, 0}) {
      // The count is taken afresh before each click and only has to grow; how many redraws one
      // click causes is left open.
      const int redraws = fScenes.fRedraws;
      Click(box, value);
      EXPECT_EQ(fOptions->*c.field, value == 1);
      EXPECT_GT(fScenes.fRedraws, redraws);
    }
  }
  // The index in this array is the corner's stored value, so pane 20937 stands for corner 2. The
  // clicks go 3, 0, 2, 1, and each one has to change the field again.
  const PaneIDT kCorners[] = {20935, 20936, 20937, 20938};
  for (SInt16 corner : {3, 0, 2, 1}) {
    Click(Pane<LControl>(dialog, kCorners[corner]), 1);
    EXPECT_EQ(fOptions->fCorner, corner);
  }
  auto* copies = Pane<LControl>(dialog, 20942);
  ASSERT_NE(copies, nullptr);
  // The control's value is the number of copies itself, not a position in a menu that would need
  // converting.
  Click(copies, 4);
  EXPECT_EQ(fOptions->fDomeCopies, 4);
  auto* altitude = Pane<TNeoSlider>(dialog, 20943);
  ASSERT_NE(altitude, nullptr);
  altitude->SetRightValue(55.0, true);
  // Setting the value and announcing it are two steps. The test does both itself, as no mouse
  // moves the slider here.
  altitude->BroadcastValueMessage();
  EXPECT_DOUBLE_EQ(fOptions->fDomeAltitude, 55.0);
  auto* azimuth = Pane<TCircularSlider>(dialog, 20941);
  ASSERT_NE(azimuth, nullptr);
  azimuth->SetRightValue(1.25, true);
  azimuth->BroadcastValueMessage();
  EXPECT_NEAR(fOptions->fDomeStartAzimuth, 1.25, 1e-12);
}

TEST_F(InfoSettingsDialog, TheRefreshShowsTheSetAndTheLocationBoxEnablesTheAltitudeBox) {
  // The set is filled in before the dialog opens, because opening is what makes the panes show it.
  fOptions->fShowLocation = false;
  fOptions->fShowRADec = true;
  fOptions->fCorner = kInfoBottomLeft;
  fOptions->fShowAxisIndicator = true;
  fOptions->SetBlurb("Messier marathon");
  TOptionsDialog* dialog = Open(1130);
  ASSERT_NE(dialog, nullptr);
  const int redraws = fScenes.fRedraws;
  EXPECT_EQ(Pane<LControl>(dialog, 20933)->GetValue(), 1);
  // The bottom left corner is value 2, so the third of the four corner buttons is on and its
  // neighbour 20936 is off.
  EXPECT_EQ(Pane<LControl>(dialog, 20937)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, 20936)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, 20923)->GetValue(), 0) << "the axis indicator box is not refreshed";
  Str255 text;
  dialog->FindPaneByID(20940)->GetDescriptor(text);
  // The descriptor is a Pascal string, so the text starts after the length byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Messier marathon");
  EXPECT_FALSE(dialog->FindPaneByID(20924)->IsEnabled());
  EXPECT_EQ(fScenes.fRedraws, redraws) << "no echo";
  // The box shows 0 while the field is true. The refresh must not write a pane's value back, or
  // merely opening the dialog would turn the axis indicator off.
  EXPECT_TRUE(fOptions->fShowAxisIndicator);

  // The altitude box follows the location box in both directions while the dialog stays open,
  // without another refresh being asked for.
  Click(Pane<LControl>(dialog, 20921), 1);
  EXPECT_TRUE(dialog->FindPaneByID(20924)->IsEnabled()) << "at once";
  Click(Pane<LControl>(dialog, 20921), 0);
  EXPECT_FALSE(dialog->FindPaneByID(20924)->IsEnabled());
}

}  // namespace
