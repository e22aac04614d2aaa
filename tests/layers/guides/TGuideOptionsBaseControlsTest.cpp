// The guide settings dialogs (layouts 1118 to 1121 and 1124): opened for a guide's option
// set, every guide of the situation joins the dialog; each pane changes its field of the
// layer's own set at once, without undo and without 13000, and the scene redraws; the refresh
// shows the set without echoing back into it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TDocumentSceneServices.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "framework/URegistrar.h"
#include "layers/TLayer.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TLocalLH.h"
#include "layers/guides/TLocalOptions.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "tests/support/situation/SettingsDialogs.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using settingsdialogs::Click;
using settingsdialogs::Pane;
using settingsdialogs::Same;

namespace {

// Counts 13000 from an option set.
class ChangeCounter : public LListener {
 public:
  // A null message is ignored, and messages other than 13000 are not counted, so a count of zero
  // says nothing about other broadcasts.
  void ListenToMessage(const TMessage* message) override {
    if (message != nullptr && message->GetMessage() == 13000) ++fChanges;
  }
  int fChanges = 0;
};

class GuideSettingsDialog : public OptionsInASituationTest {
 protected:
  // The order matters: the base class comes first because its registry is used here, and the
  // handlers are added before the situation is made, so that it has a layer for each guide. Start
  // comes last because it is given the situation.
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    fRegistry->AddLayerHandler(new TLocalLH);
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fRegistry->AddLayerHandler(new TGalacticLH);
    fRegistry->AddLayerHandler(new TExtragalacticLH);
    fRegistry->AddLayerHandler(new TEclipticLH);
    fSituation = std::make_unique<TSituation>();
    settingsdialogs::Start(fScenes, fSituation.get());
  }
  // Goes in the reverse order of SetUp: the dialog support is finished while the situation it was
  // given still exists, and the base class goes last.
  void TearDown() override {
    settingsdialogs::Finish();
    fSituation.reset();
    OptionsInASituationTest::TearDown();
  }

  // The id must belong to a layer of the situation whose option set is a T, because neither the
  // lookup nor the cast is checked. The reference refers to the layer's own set, so it must not be
  // used after the situation is reset.
  template <typename T>
  T& Options(SInt32 id) {
    return *dynamic_cast<T*>(fSituation->FindLayer(id)->GetOptions());
  }
  // The settings command of the guide opens its dialog; the dialog made.
  TOptionsDialog* Open(TGuideOptionsBase& options, SInt32 settingsCommand) {
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning
    // void. Callers therefore check the returned dialog for null themselves.
    EXPECT_TRUE(options.ObeyCommand(fSituation.get(), settingsCommand));
    return settingsdialogs::OpenDialog();
  }

  // Held by pointer so that SetUp can make it after the handlers are registered and TearDown can
  // destroy it before the base class cleans up.
  std::unique_ptr<TSituation> fSituation;
  settingsdialogs::CountingScenes fScenes;
};

TEST_F(GuideSettingsDialog, EachPaneOfTheSectionSetsItsFieldAtOnceAndRedrawsTheScene) {
  auto& equatorial = Options<TEquatorialOptions>(kEquatorialOptionsID);
  TOptionsDialog* dialog = Open(equatorial, TEquatorialOptions::kCommands.fSettings);
  ASSERT_NE(dialog, nullptr);
  ChangeCounter counter;
  equatorial.AddListener(&counter);
  // The table's lambdas capture nothing, so that they convert to the plain function pointer Check;
  // their rows therefore repeat these three numbers instead of using kPicked.
  const RGBColor kPicked{0x1234, 0x5678, 0x9ABC};
  using Check = bool (*)(const TEquatorialOptions&);
  struct Case {
    PaneIDT pane;
    SInt32 value;  // a control's value, or -1: the swatch picks kPicked
    Check check;
  };
  // The rows share one dialog and one set, so their order counts. Pane 20107 maps item to
  // resolution as value plus 2: 1 gives 3, 3 gives 5 and 2 gives 4. As 4 is the factory value,
  // item 2 comes last, where it is a real change. Likewise 20112 follows 20111, which has switched
  // the iconic figure on, and 20113 to 20115 step through axes, plane and both.
  const Case kCases[] = {
      {20101, 1, [](const TEquatorialOptions& o) { return o.fPoles.GetBoolean() && o.fPoles.GetFadeLevel() == 1.0; }},
      {20102, 1, [](const TEquatorialOptions& o) { return o.fEquator.GetBoolean(); }},
      {20103, 1, [](const TEquatorialOptions& o) { return o.fMeridian.GetBoolean(); }},
      {20104, -1, [](const TEquatorialOptions& o) { return Same(o.fLineColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20105, -1, [](const TEquatorialOptions& o) { return Same(o.fLineColourOnWhite, {0x1234, 0x5678, 0x9ABC}); }},
      {20106, 1, [](const TEquatorialOptions& o) { return o.fGrid.GetBoolean(); }},
      {20107, 1, [](const TEquatorialOptions& o) { return o.fGridResolution == 3; }},
      {20107, 3, [](const TEquatorialOptions& o) { return o.fGridResolution == 5; }},
      {20107, 2, [](const TEquatorialOptions& o) { return o.fGridResolution == 4; }},
      {20108, -1, [](const TEquatorialOptions& o) { return Same(o.fGridColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20109, -1, [](const TEquatorialOptions& o) { return Same(o.fGridColourOnWhite, {0x1234, 0x5678, 0x9ABC}); }},
      {20110, 1, [](const TEquatorialOptions& o) { return o.f3DGuides.GetBoolean(); }},
      {20111, 1, [](const TEquatorialOptions& o) { return o.fIconic3DGuides; }},
      {20112, 1, [](const TEquatorialOptions& o) { return !o.fIconic3DGuides; }},
      {20113, 1, [](const TEquatorialOptions& o) { return o.fDraw3DCoordSystem && !o.fDrawPlaneOfGuide; }},
      {20114, 1, [](const TEquatorialOptions& o) { return !o.fDraw3DCoordSystem && o.fDrawPlaneOfGuide; }},
      {20115, 1, [](const TEquatorialOptions& o) { return o.fDraw3DCoordSystem && o.fDrawPlaneOfGuide; }},
      {20116, -1, [](const TEquatorialOptions& o) { return Same(o.fPlaneColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20117, -1, [](const TEquatorialOptions& o) { return Same(o.fPlaneColourOnWhite, {0x1234, 0x5678, 0x9ABC}); }},
      {20118, 0, [](const TEquatorialOptions& o) { return !o.fDraw3DSelections; }},
      {20119, 0, [](const TEquatorialOptions& o) { return !o.fLabelEquatorAndMeridian; }},
      {20161, 1, [](const TEquatorialOptions& o) { return o.fCircumpolarBoundary.GetBoolean(); }},
      {20162, -1, [](const TEquatorialOptions& o) { return Same(o.fCircumpolarColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20159, 1, [](const TEquatorialOptions& o) { return o.fPrecessionCircle.GetBoolean(); }},
      {20160, -1, [](const TEquatorialOptions& o) { return Same(o.fPrecessionColour, {0x1234, 0x5678, 0x9ABC}); }},
      {20163, 1, [](const TEquatorialOptions& o) { return o.fEquinoxHourAngle.GetBoolean(); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pane);
    // Taken anew for each row, so a redraw caused by an earlier pane cannot satisfy this one.
    const int redraws = fScenes.fRedraws;
    if (c.value < 0) {
      auto* swatch = Pane<TColourSwatchControl>(dialog, c.pane);
      ASSERT_NE(swatch, nullptr);
      swatch->SetSwatchColor(kPicked);
    } else {
      auto* control = Pane<LControl>(dialog, c.pane);
      ASSERT_NE(control, nullptr);
      Click(control, c.value);
    }
    // No time passes between the click and this check, so the field has to change within the click
    // itself. The poles row also asks for a fade level of 1.0, which rules out a fade still under
    // way.
    EXPECT_TRUE(c.check(equatorial));
    EXPECT_GT(fScenes.fRedraws, redraws) << "the scene redraws";
  }
  EXPECT_EQ(counter.fChanges, 0) << "the dialog path broadcasts no 13000";
  // Starts as true, so the false expected below has to come from the status query.
  Boolean canUndo = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fSituation->FindCommandStatus(cmd_Undo, canUndo, usesMark, mark, name);
  EXPECT_FALSE(canUndo) << "nothing to undo";
  // The counter is a local variable while the set lives until TearDown, so it is taken off before
  // it goes out of scope.
  equatorial.RemoveListener(&counter);
}

TEST_F(GuideSettingsDialog, TheGridChoiceShowsOneGuidesGridAndTheLineWidthFollowsTheSlider) {
  auto& local = Options<TLocalOptions>(kLocalOptionsID);
  auto& equatorial = Options<TEquatorialOptions>(kEquatorialOptionsID);
  auto& ecliptic = Options<TEclipticOptions>(kEclipticOptionsID);
  TOptionsDialog* dialog = Open(local, TLocalOptions::kCommands.fSettings);
  ASSERT_NE(dialog, nullptr);
  auto* choice = Pane<LPopupButton>(dialog, 20120);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->GetValue(), 1) << "no grid is on: none";
  // The popup reaches beyond the guide whose dialog is open: the dialog is the local guide's, yet
  // this switches the ecliptic set. Item 1 is none, 3 equatorial, 4 ecliptic and, in the next
  // test, 5 galactic.
  choice->SetValue(4);  // the ecliptic grid
  EXPECT_TRUE(ecliptic.fGrid.GetBoolean());
  EXPECT_FALSE(local.fGrid.GetBoolean());
  EXPECT_FALSE(equatorial.fGrid.GetBoolean());
  choice->SetValue(3);
  EXPECT_TRUE(equatorial.fGrid.GetBoolean());
  EXPECT_FALSE(ecliptic.fGrid.GetBoolean()) << "one grid at a time";
  choice->SetValue(1);
  EXPECT_FALSE(equatorial.fGrid.GetBoolean()) << "none";

  auto* width = Pane<TNeoSlider>(dialog, 20153);
  ASSERT_NE(width, nullptr);
  width->SetRightValue(2.5, true);
  // The value is set first and then announced, and the field is checked after both steps.
  width->BroadcastValueMessage();
  EXPECT_DOUBLE_EQ(local.fLineWidth, 2.5) << "the slider is the section's guide's";
  EXPECT_DOUBLE_EQ(equatorial.fLineWidth, 1.0) << "other guides have no section here";
}

TEST_F(GuideSettingsDialog, TheRefreshShowsTheSetWithoutEchoingBack) {
  auto& galactic = Options<TGuideOptionsBase>(5500);
  // The set is filled in before the dialog opens, so the pane values checked below have to come
  // from the refresh and not from clicks.
  galactic.fPoles.SetBooleanImmediate(true);
  galactic.fGrid.SetBooleanImmediate(true);
  galactic.fGridResolution = 7;  // halved: shown as the fine item
  galactic.fIconic3DGuides = true;
  galactic.fDraw3DCoordSystem = true;
  galactic.fDrawPlaneOfGuide = false;
  galactic.fLineWidth = 3.0;
  galactic.fGridColour = RGBColor{0x1111, 0x2222, 0x3333};
  TOptionsDialog* dialog = Open(galactic, 5055);
  ASSERT_NE(dialog, nullptr);
  // Taken once the dialog is open, so redraws during the opening do not count.
  const int redraws = fScenes.fRedraws;
  EXPECT_EQ(Pane<LControl>(dialog, 20101)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, 20102)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, 20106)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, 20107)->GetValue(), 3);
  // 20111 and 20112 are the two sides of the iconic choice, and 20113 and 20115 belong to the
  // choice of axes, plane or both, so one of each pair has to be on and the other off.
  EXPECT_EQ(Pane<LControl>(dialog, 20111)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, 20112)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, 20113)->GetValue(), 1);
  EXPECT_EQ(Pane<LControl>(dialog, 20115)->GetValue(), 0);
  EXPECT_EQ(Pane<LControl>(dialog, 20120)->GetValue(), 5) << "the galactic grid is the one shown";
  EXPECT_TRUE(Same(Pane<TColourSwatchControl>(dialog, 20108)->GetSwatchColor(), galactic.fGridColour));
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(dialog, 20153)->GetRightValue(), 3.0);
  EXPECT_TRUE(Same(Pane<TColourSwatchControl>(dialog, 20064)->GetSwatchColor(), galactic.GetLabelColour()))
      << "the label swatch shows the set's colour, not the layout's";
  EXPECT_FALSE(dialog->FindPaneByID('LVie')->IsEnabled()) << "the axes and plane wait while the figure is iconic";
  EXPECT_FALSE(dialog->FindPaneByID(20152)->IsEnabled()) << "the 3D settings wait for the 3D guides";
  // The popup shows item 3, which stands for resolution 5 when picked. An echo would therefore
  // have replaced the 7 with 5.
  EXPECT_EQ(galactic.fGridResolution, 7) << "the refresh did not echo back into the set";
  EXPECT_EQ(fScenes.fRedraws, redraws);
  EXPECT_TRUE(galactic.IsListening()) << "listening again afterwards";

  // Set through the control, not the field, so the enabling below is the dialog's answer to a
  // changed pane.
  Pane<LControl>(dialog, 20110)->SetValue(1);
  EXPECT_TRUE(dialog->FindPaneByID(20152)->IsEnabled()) << "switching the 3D guides on enables their settings";
}

TEST_F(GuideSettingsDialog, EveryGuideHasItsDialogWithItsOwnSection) {
  struct Case {
    SInt32 layer, command;
    SInt16 dialog;
    PaneIDT section, labels;
  };
  // The sections 20130 to 20134 and the label panes 20154 to 20158 run in the order of these rows,
  // while the dialog numbers jump from 1121 to 1124.
  const Case kCases[] = {{3000, 5025, 1118, 20130, 20154},
                         {5000, 5035, 1119, 20131, 20155},
                         {7000, 5045, 1120, 20132, 20156},
                         {5500, 5055, 1121, 20133, 20157},
                         {5600, 5085, 1124, 20134, 20158}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dialog);
    auto& options = Options<TGuideOptionsBase>(c.layer);
    EXPECT_EQ(options.GetSettingsDialogID(), c.dialog);
    TOptionsDialog* dialog = Open(options, c.command);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->FindPaneByID(c.section), nullptr);
    // Pane 20060 has the same number in the five dialogs, whereas the label pane in the table
    // differs by guide.
    auto* labels = Pane<LControl>(dialog, 20060);
    ASSERT_NE(labels, nullptr);
    EXPECT_NE(dialog->FindPaneByID(c.labels), nullptr);
    labels->SetValue(0);
    EXPECT_FALSE(options.GetLabelsAppearOnToUser()) << "the label panes are the guide's";
    // The dialog is removed before the next row opens its own. The option set belongs to the layer
    // and stays.
    delete dialog;
  }
}

}  // namespace
