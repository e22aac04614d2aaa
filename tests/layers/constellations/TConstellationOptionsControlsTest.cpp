// The constellation settings dialog (1140) and the automatic identification's (1141): each
// pane sets its field of the layer's own set at once, without undo, and the scene redraws;
// the refresh shows the set without echoing back and applies the enabling rules.

#include <gtest/gtest.h>

#include <memory>

#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "layers/TLayerHandler.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using settingsdialogs::Click;
using settingsdialogs::Pane;
using settingsdialogs::Same;

namespace {

// Real constellation layers, without the figure data.
class FiguresHandler : public TLayerHandler {
 public:
  // Both the handler and the layers it makes go by kConstellationOptionsID, the ID SetUp later
  // searches for.
  FiguresHandler() : TLayerHandler(kConstellationOptionsID, kConstellationOptionsID) { fName = "Constellations"; }
  TLayer* CreateNewLayer(TSituation* situation) override {
    return new TConstellationLayer(situation, this, nullptr, nullptr);
  }
};

// Each test gets its own registry entry, situation and dialog state. The tests change the set
// through panes and read it back through fOptions, so both sides must be looking at the same
// object.
class ConstellationSettingsDialog : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // The handler goes into the registry before the situation is made, so that the situation can
    // have a constellation layer by the time FindLayer asks for it.
    fRegistry->AddLayerHandler(new FiguresHandler);
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
    fOptions = dynamic_cast<TConstellationOptions*>(fSituation->FindLayer(kConstellationOptionsID)->GetOptions());
  }
  // This is the reverse of SetUp: the dialog support is finished while the situation it was
  // started with still exists, then the situation goes, and the base fixture comes last.
  void TearDown() override {
    settingsdialogs::Finish();
    fSituation.reset();
    OptionsInASituationTest::TearDown();
  }
  // The set is asked to show the dialog, and the dialog is then fetched from the test support. The
  // tests check the result for null before they look up panes.
  TOptionsDialog* Open(SInt16 dialogID) {
    fOptions->ShowSettingsDialog(fSituation.get(), dialogID);
    return settingsdialogs::OpenDialog();
  }

  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
  // Borrowed from the layer inside fSituation, so it is valid only until TearDown resets the
  // situation. It is null if the layer's options are of another class.
  TConstellationOptions* fOptions = nullptr;
};

// The rows run in order on one dialog and one set, so each starts from what the earlier rows left.
// Pane 20021 goes to 3 and then 1, and pane 20000 turns the layer off and then on again.
TEST_F(ConstellationSettingsDialog, EachPaneSetsItsFieldAtOnceAndRedraws) {
  ASSERT_NE(fOptions, nullptr);
  TOptionsDialog* dialog = Open(fOptions->GetSettingsDialogID());
  ASSERT_NE(dialog, nullptr);
  using Check = bool (*)(const TConstellationOptions&);
  struct Case {
    PaneIDT pane;
    SInt32 value;  // a control's value; -1 a swatch's new colour; -2 a slider at 3
    Check check;
  };
  // The factory set has automatic labels and illustrations on, so panes 20009 and 20012 are
  // clicked to 0 while the other switches are clicked to 1. The first row also wants a fade level
  // of 1.0: the switch must jump to its end state, not begin a fade.
  const Case kCases[] = {
      {20002, 1, [](const TConstellationOptions& o) { return o.fBoundaries.GetBoolean() && o.fBoundaries.GetFadeLevel() == 1.0; }},
      {20003, 1, [](const TConstellationOptions& o) { return o.fIllustrations.GetBoolean(); }},
      {20013, 1, [](const TConstellationOptions& o) { return o.fStickFigures.GetBoolean(); }},
      {20008, 1, [](const TConstellationOptions& o) { return o.fAutoIdentify.GetBoolean(); }},
      {20009, 0, [](const TConstellationOptions& o) { return !o.fAutoLabels.GetBoolean(); }},
      {20010, 1, [](const TConstellationOptions& o) { return o.fAutoBoundaries.GetBoolean(); }},
      {20011, 1, [](const TConstellationOptions& o) { return o.fAutoStickFigures.GetBoolean(); }},
      {20012, 0, [](const TConstellationOptions& o) { return !o.fAutoIllustrations.GetBoolean(); }},
      {20005, -1, [](const TConstellationOptions& o) { return Same(o.fBoundaryColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20006, -1, [](const TConstellationOptions& o) { return Same(o.fStickColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20007, -1, [](const TConstellationOptions& o) { return Same(o.fSecondStickColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20020, -1, [](const TConstellationOptions& o) { return Same(o.fSecondBoundaryColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20021, 3, [](const TConstellationOptions& o) { return o.fLabelStyle == 3; }},
      {20021, 1, [](const TConstellationOptions& o) { return o.fLabelStyle == 1; }},
      {20024, -2, [](const TConstellationOptions& o) { return o.fFigureLineWidth == 3.0; }},
      {20004, -2, [](const TConstellationOptions& o) { return o.fIllustrationBrightness == 3; }},
      {20060, 1, [](const TConstellationOptions& o) { return o.GetLabelsAppearOnToUser(); }},
      // The layer switch, which the base set obeys.
      {20000, 0, [](const TConstellationOptions& o) { return !o.GetLayerOn(); }},
      {20000, 1, [](const TConstellationOptions& o) { return o.GetLayerOn(); }},
  };
  for (const Case& c : kCases) {
    // Adds the pane number to a failure message, since the rows share the same assertions.
    SCOPED_TRACE(c.pane);
    // Counted afresh for each row, so a redraw caused by an earlier pane cannot satisfy this one.
    const int redraws = fScenes.fRedraws;
    if (c.value == -1) {
      auto* swatch = Pane<TColourSwatchControl>(dialog, c.pane);
      ASSERT_NE(swatch, nullptr);
      // No message is sent by hand here: setting the colour must by itself reach the options.
      swatch->SetSwatchColor(RGBColor{0x1234, 0x5678, 0x9ABC});
    } else if (c.value == -2) {
      auto* slider = Pane<TNeoSlider>(dialog, c.pane);
      ASSERT_NE(slider, nullptr);
      // The value is set before the message is broadcast, so the slider already stands at 3.0 when
      // its listeners hear of it.
      slider->SetRightValue(3.0, true);
      slider->BroadcastValueMessage();
    } else {
      auto* control = Pane<LControl>(dialog, c.pane);
      ASSERT_NE(control, nullptr);
      Click(control, c.value);
    }
    EXPECT_TRUE(c.check(*fOptions));
    // Pane 20060 is checked for its value only; no redraw is required of it.
    if (c.pane != 20060) {
      EXPECT_GT(fScenes.fRedraws, redraws) << "the scene redraws";
    }
  }
}

TEST_F(ConstellationSettingsDialog, TheRefreshShowsTheSetAndTheEnablingRules) {
  // The fields are written straight into the set before the dialog exists, so the pane values
  // checked below can only come from the refresh on opening.
  fOptions->fStickFigures.SetBooleanImmediate(true);
  fOptions->fIllustrations.SetBooleanImmediate(false);
  fOptions->fAutoIdentify.SetBooleanImmediate(true);
  fOptions->fStickColour = RGBColor{0x0101, 0x0202, 0x0303};
  fOptions->fFigureLineWidth = 2.5;
  fOptions->fLabelStyle = 3;
  TOptionsDialog* dialog = Open(1140);
  ASSERT_NE(dialog, nullptr);
  const int redraws = fScenes.fRedraws;
  EXPECT_EQ(Pane<LControl>(dialog, 20013)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, 20003)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, 20021)->GetValue(), 3);
  EXPECT_TRUE(Same(Pane<TColourSwatchControl>(dialog, 20006)->GetSwatchColor(), fOptions->fStickColour));
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, 20024)->GetRightValue(), 2.5);
  // Pane 20023 follows fIllustrations, which is off here, and pane 20022 follows fAutoIdentify,
  // which is on.
  EXPECT_FALSE(dialog->FindPaneByID(20023)->IsEnabled()) << "the illustration settings wait for the illustrations";
  EXPECT_TRUE(dialog->FindPaneByID(20022)->IsEnabled());
  EXPECT_EQ(fScenes.fRedraws, redraws) << "the refresh does not echo back";
  EXPECT_TRUE(fOptions->IsListening());

  // The enabling rules must also follow clicks in the open dialog. Each pane is driven to the
  // opposite of its state on opening: illustrations on enables 20023, automatic identification off
  // disables 20022.
  Click(Pane<LControl>(dialog, 20003), 1);
  EXPECT_TRUE(dialog->FindPaneByID(20023)->IsEnabled());
  Click(Pane<LControl>(dialog, 20008), 0);
  EXPECT_FALSE(dialog->FindPaneByID(20022)->IsEnabled());
}

// Dialog 1141 uses the same pane numbers as the first dialog for these switches, and the results
// are read from the same fOptions.
TEST_F(ConstellationSettingsDialog, TheAutoIdentifyDialogEditsTheSameSet) {
  TOptionsDialog* dialog = Open(1141);
  ASSERT_NE(dialog, nullptr);
  Click(Pane<LControl>(dialog, 20008), 1);
  EXPECT_TRUE(fOptions->fAutoIdentify.GetBoolean());
  Click(Pane<LControl>(dialog, 20011), 1);
  EXPECT_TRUE(fOptions->fAutoStickFigures.GetBoolean());
}

}  // namespace
