// The edit-indicator dialog over a sky view, driven through its controls as a user would:
// text typed into the fields, the place pop-up and the aligned box set, a colour picked on
// the swatch, and OK, Cancel and Delete clicked. It works on a copy (Cancel changes
// nothing but the default colour of new indicators), confirms into the indicator with the
// layer's announcement, keeps the indicator where it is on the sky when its place mode
// changes, and stores an azimuth as 2 pi less the longitude.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "equipment/TEquipment.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LMultiPanelView.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TEditIndicatorServices.h"
#include "layers/background/TRectangleIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "layers/background/TTelradLayer.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "layers/background/TTelradLH.h"
#include "tests/scene/fov/IndicatorSceneFixture.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TColourSwatchControl.h"


namespace scenetest {
namespace {

constexpr RGBColor kBlue = {0, 0, 65535};

// The announcements of the indicator layer.
class Announcements : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override { fCodes.push_back(message->GetMessage()); }
  std::vector<SInt32> fCodes;
};

class EditIndicatorDialog : public IndicatorScene {
 protected:
  void SetUp() override {
    IndicatorScene::SetUp();
    // The dialogs need no window of the window system (whose context would become the
    // current one under the sky view's).
    LWindow::sMakeSystemWindows = false;
    static bool registered = false;
    if (!registered) {
      RegisterAllPPClasses();
      RegisterUIClasses();
      TEditIndicatorDialog::RegisterClass();
      UReanimator::InstallWindowMaker();
      registered = true;
    }
    fSavedColour = TEquipment::sDefaultUserIndicatorColour;
    TEditIndicatorServices::Get().GetNewIndicatorSize(fSavedWidth, fSavedHeight);
    Show(J2000Direction(90, 30), 20.0);
    fLayer->AddListener(&fHeard);
  }
  void TearDown() override {
    TEquipment::sDefaultUserIndicatorColour = fSavedColour;
    TEditIndicatorServices::Get().SetNewIndicatorSize(fSavedWidth, fSavedHeight);
    LWindow::sMakeSystemWindows = true;
    IndicatorScene::TearDown();
  }

  // The calling order every caller keeps: EditIndicator, then FinishCreateEditIndicator on
  // the indicator itself.
  TEditIndicatorDialog* Edit(TUserIndicator* indicator, bool existing) {
    TEditIndicatorDialog* dialog =
        indicator->EditIndicator(fScene, &fLayer->GetUserIndicators(),
                                 existing ? reinterpret_cast<TUserIndicatorItem*>(&fRow) : nullptr);
    if (dialog != nullptr) indicator->FinishCreateEditIndicator(dialog, fScene);
    return dialog;
  }

  static std::string Text(TEditIndicatorDialog* dialog, PaneIDT id) {
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(id));
    return field != nullptr ? field->GetText() : std::string("<no field>");
  }
  // Types the text over the field's whole text, as the user would.
  static void Type(TEditIndicatorDialog* dialog, PaneIDT id, const std::string& text) {
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(id));
    ASSERT_NE(field, nullptr);
    field->SelectAll();
    field->TypeUTF8(text);
  }
  static void Choose(TEditIndicatorDialog* dialog, PaneIDT id, SInt32 value) {
    auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(id));
    ASSERT_NE(control, nullptr);
    control->SetValue(value);
  }
  static void Click(TEditIndicatorDialog* dialog, PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(id));
    ASSERT_NE(button, nullptr);
    button->SimulateHotSpotClick(1);
  }

  Announcements fHeard;
  int fRow = 0;  // stands for the indicator's panel row
  RGBColor fSavedColour{};
  double fSavedWidth = 0.0, fSavedHeight = 0.0;
};

TEST_F(EditIndicatorDialog, EachKindOpensItsOwnLayoutFilledFromTheIndicator) {
  auto* rectangle = new TRectangleIndicator(2.0 * kRadiansPerDegree, 1.0 * kRadiansPerDegree);
  rectangle->SetIndicatorName(LStr255("Finder box"));
  rectangle->SetIndicatorColour(kRed);
  rectangle->SetOffsets(10, -20);
  fLayer->GetUserIndicators().push_back(rectangle);
  TEditIndicatorDialog* dialog = Edit(rectangle, true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog, 'Name'), "Finder box");
  EXPECT_EQ(Text(dialog, 'DelH'), "10");
  EXPECT_EQ(Text(dialog, 'DelV'), "-20");
  LStr255 width;
  UStrings::Angle2StringAccurate(2.0 * kRadiansPerDegree, width, 3, true);
  EXPECT_EQ(Text(dialog, 'Widt'), std::string(reinterpret_cast<const char*>(&width[1]), width[0]));
  auto* swatch = dynamic_cast<TColourSwatchControl*>(dialog->FindPaneByID('Colo'));
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->GetSwatchColor().red, 65535);
  EXPECT_EQ(swatch->GetSwatchColor().blue, 0);
  // (The dialog itself is not shown here: its panes are latent when shown.)
  EXPECT_NE(dialog->FindPaneByID('Dele')->GetVisibleState(), triState_Off) << "Delete shows for an existing indicator";
  EXPECT_FALSE(dialog->FindPaneByID('Roll')->IsEnabled()) << "Roll only for an aligned rectangle";
  auto* panels = dynamic_cast<LMultiPanelView*>(dialog->FindPaneByID('Mult'));
  ASSERT_NE(panels, nullptr);
  EXPECT_EQ(panels->GetCurrentIndex(), 1) << "a centred indicator shows the offsets";
  Click(dialog, 901);

  // Each kind its layout; a new indicator's dialog hides Delete. Cancel deletes the new one.
  struct Case {
    TUserIndicator* indicator;
    bool hasWidth;
  };
  for (const Case& c : {Case{new TCircleIndicator(1.0 * kRadiansPerDegree), true}, Case{new TTelradIndicator, false}}) {
    TEditIndicatorDialog* opened = Edit(c.indicator, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FindPaneByID('Widt') != nullptr, c.hasWidth);
    EXPECT_EQ(opened->FindPaneByID('Dele')->GetVisibleState(), triState_Off);
    EXPECT_TRUE(opened->OwnsIndicator());
    Click(opened, 901);
  }
  EXPECT_EQ(fLayer->GetUserIndicators().size(), 1u);
  EXPECT_TRUE(fHeard.fCodes.empty());
}

TEST_F(EditIndicatorDialog, CancellingChangesNothingButTheDefaultColourOfNewIndicators) {
  auto* circle = new TCircleIndicator(1.0 * kRadiansPerDegree);
  circle->SetIndicatorName(LStr255("Eyepiece"));
  circle->SetIndicatorColour(kRed);
  fLayer->GetUserIndicators().push_back(circle);
  TEquipment::sDefaultUserIndicatorColour = kRed;
  TEditIndicatorServices::Get().SetNewIndicatorSize(5.0 * kRadiansPerDegree, 3.0 * kRadiansPerDegree);
  TEditIndicatorDialog* dialog = Edit(circle, true);
  ASSERT_NE(dialog, nullptr);
  Type(dialog, 'Name', "Changed");
  Type(dialog, 'Widt', "3");
  Type(dialog, 'DelH', "40");
  dynamic_cast<TColourSwatchControl*>(dialog->FindPaneByID('Colo'))->SetSwatchColor(kBlue);
  EXPECT_EQ(dialog->GetEditCopy()->GetIndicatorName(), LStr255("Changed")) << "the copy follows the controls";
  Click(dialog, 901);

  EXPECT_EQ(circle->GetIndicatorName(), LStr255("Eyepiece"));
  EXPECT_DOUBLE_EQ(circle->GetDiameter(), 1.0 * kRadiansPerDegree);
  EXPECT_EQ(circle->GetHorizontalOffset(), 0);
  RGBColor colour;
  circle->GetIndicatorColour(colour);
  EXPECT_EQ(colour.red, 65535);
  EXPECT_EQ(colour.blue, 0);
  double width = 0, height = 0;
  TEditIndicatorServices::Get().GetNewIndicatorSize(width, height);
  EXPECT_DOUBLE_EQ(width, 5.0 * kRadiansPerDegree);
  EXPECT_TRUE(fHeard.fCodes.empty());
  // The one change that stays: the colour chosen is the default of new user indicators.
  EXPECT_EQ(TEquipment::sDefaultUserIndicatorColour.blue, 65535);
  EXPECT_EQ(TEquipment::sDefaultUserIndicatorColour.red, 0);
}

TEST_F(EditIndicatorDialog, ConfirmingANewRectangleAppendsItAnnouncesAndSetsTheNewSize) {
  auto* rectangle = new TRectangleIndicator(5.0 * kRadiansPerDegree, 3.0 * kRadiansPerDegree);
  TEditIndicatorDialog* dialog = Edit(rectangle, false);
  ASSERT_NE(dialog, nullptr);
  Type(dialog, 'Widt', "2");
  Type(dialog, 'Heig', "1");
  Click(dialog, 900);
  ASSERT_EQ(fLayer->GetUserIndicators().size(), 1u);
  EXPECT_EQ(fLayer->GetUserIndicators()[0], rectangle);
  double width = 0, height = 0;
  rectangle->GetFOV(width, height);
  EXPECT_NEAR(width, 2.0 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(height, 1.0 * kRadiansPerDegree, 1e-12);
  EXPECT_EQ(fHeard.fCodes, std::vector<SInt32>{msg_IndicatorListsChanged});
  TEditIndicatorServices::Get().GetNewIndicatorSize(width, height);
  EXPECT_NEAR(width, 2.0 * kRadiansPerDegree, 1e-12) << "the next rectangle's width, and the next circle's diameter";
  EXPECT_NEAR(height, 1.0 * kRadiansPerDegree, 1e-12);

  // Editing it again announces a change of settings, not of the lists.
  fHeard.fCodes.clear();
  dialog = Edit(rectangle, true);
  ASSERT_NE(dialog, nullptr);
  Type(dialog, 'Name', "Camera box");
  Click(dialog, 900);
  EXPECT_EQ(rectangle->GetIndicatorName(), LStr255("Camera box"));
  EXPECT_EQ(fHeard.fCodes, std::vector<SInt32>{msg_IndicatorSettingsChanged});
}

TEST_F(EditIndicatorDialog, FieldEditsApplyOnlyWhatParses) {
  // Field, text typed, and what the copy then holds (the J2000 position's polar parts, or
  // the rectangle's sizes, in degrees); text that does not parse leaves the field alone.
  auto* rectangle = new TRectangleIndicator(2.0 * kRadiansPerDegree, 1.0 * kRadiansPerDegree);
  rectangle->SetSkyPosition(TCartesian(TPolar(30.0 * kRadiansPerDegree, 10.0 * kRadiansPerDegree, 1.0)), kJ2000Coordinates);
  fLayer->GetUserIndicators().push_back(rectangle);
  TEditIndicatorDialog* dialog = Edit(rectangle, true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dynamic_cast<LMultiPanelView*>(dialog->FindPaneByID('Mult'))->GetCurrentIndex(), 2);
  struct Case {
    PaneIDT pane;
    const char* text;
    double raDegrees, decDegrees, widthDegrees;
  };
  const Case cases[] = {
      {'Righ', "nonsense", 30.0, 10.0, 2.0},  // unparsable: unchanged
      {'Decl', "-15", 30.0, -15.0, 2.0},
      {'Widt', "wide", 30.0, -15.0, 2.0},
      {'Widt', "3.5", 30.0, -15.0, 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Type(dialog, c.pane, c.text);
    const TPolar place(dialog->GetEditCopy()->GetSkyPosition());
    EXPECT_NEAR(place.phi / kRadiansPerDegree, c.raDegrees, 1e-9);
    EXPECT_NEAR(place.theta / kRadiansPerDegree, c.decDegrees, 1e-9);
    double width = 0, height = 0;
    dialog->GetEditCopy()->GetFOV(width, height);
    EXPECT_NEAR(width / kRadiansPerDegree, c.widthDegrees, 1e-9);
  }
  // Unchecking 'Alig' disables 'Roll'; the roll angle stays stored.
  Choose(dialog, 'Alig', 1);
  EXPECT_TRUE(dialog->FindPaneByID('Roll')->IsEnabled());
  Type(dialog, 'Roll', "20");
  Choose(dialog, 'Alig', 0);
  EXPECT_FALSE(dialog->FindPaneByID('Roll')->IsEnabled());
  auto* copy = dynamic_cast<TRectangleIndicator*>(dialog->GetEditCopy());
  EXPECT_FALSE(copy->IsAligned());
  EXPECT_NEAR(copy->GetRollAngle(), 20.0 * kRadiansPerDegree, 1e-9);
  Click(dialog, 901);
}

TEST_F(EditIndicatorDialog, ChangingThePlaceModeKeepsTheIndicatorWhereItIsOnTheSky) {
  auto* circle = new TCircleIndicator(1.0 * kRadiansPerDegree);
  circle->SetOffsets(10, -20);
  fLayer->GetUserIndicators().push_back(circle);
  TEditIndicatorDialog* dialog = Edit(circle, true);
  ASSERT_NE(dialog, nullptr);
  auto* panels = dynamic_cast<LMultiPanelView*>(dialog->FindPaneByID('Mult'));

  // Centred to fixed in right ascension and declination: the direction under its point.
  Choose(dialog, 'Posi', TEditIndicatorDialog::kFixedEquatorial);
  TUserIndicator* copy = dialog->GetEditCopy();
  EXPECT_FALSE(copy->IsCentredInView());
  EXPECT_EQ(copy->GetPositionSystem(), kJ2000Coordinates);
  EXPECT_EQ(panels->GetCurrentIndex(), 2);
  ASSERT_EQ(panels->GetPanelCount(), 3) << "the layout's three position panels";
  EXPECT_NE(panels->GetPanel(2)->GetVisibleState(), triState_Off) << "the equatorial fields show";
  EXPECT_EQ(panels->GetPanel(1)->GetVisibleState(), triState_Off) << "the offsets hide";
  TCartesian under;
  ASSERT_TRUE(fScene->GetProjector()->Window2CoordSphere(kJ2000Coordinates, FPoint(150 - 20, 200 + 10), under));
  EXPECT_LT(TCartesian::AngleBetweenPoints(copy->GetSkyPosition(), under, false), 1e-6);
  LStr255 ra;
  UStrings::RA2String(TPolar(under).phi, ra, true);
  EXPECT_EQ(Text(dialog, 'Righ'), std::string(reinterpret_cast<const char*>(&ra[1]), ra[0]));

  // Equatorial to horizon: the same direction, now in the local horizon system.
  const TCartesian j2000 = copy->GetSkyPosition();
  Choose(dialog, 'Posi', TEditIndicatorDialog::kFixedHorizon);
  EXPECT_EQ(copy->GetPositionSystem(), kLocalCoordinates);
  TCartesian back;
  fSituation->CoordSystem2CoordSystemFloat(kLocalCoordinates, kJ2000Coordinates, copy->GetSkyPosition(), back);
  EXPECT_LT(TCartesian::AngleBetweenPoints(back, j2000, false), 1e-9);

  // An azimuth of 90 degrees is stored as the longitude 270 degrees.
  Type(dialog, 'Azim', "90");
  EXPECT_NEAR(TPolar(copy->GetSkyPosition()).phi / kRadiansPerDegree, 270.0, 1e-9);

  // Back to centred: the old offsets.
  Choose(dialog, 'Posi', TEditIndicatorDialog::kCentredInView);
  EXPECT_TRUE(copy->IsCentredInView());
  EXPECT_EQ(copy->GetHorizontalOffset(), 10);
  EXPECT_EQ(copy->GetVerticalOffset(), -20);
  Click(dialog, 901);
  EXPECT_TRUE(circle->IsCentredInView()) << "nothing reached the indicator";
}

TEST_F(EditIndicatorDialog, DeleteRemovesAnExistingIndicatorAndAnnouncesTheLists) {
  auto* keep = new TTelradIndicator;
  auto* gone = new TCircleIndicator(1.0 * kRadiansPerDegree);
  fLayer->GetUserIndicators().push_back(keep);
  fLayer->GetUserIndicators().push_back(gone);
  TEditIndicatorDialog* dialog = Edit(gone, true);
  ASSERT_NE(dialog, nullptr);
  Click(dialog, 'Dele');
  ASSERT_EQ(fLayer->GetUserIndicators().size(), 1u);
  EXPECT_EQ(fLayer->GetUserIndicators()[0], keep);
  EXPECT_EQ(fHeard.fCodes, std::vector<SInt32>{msg_IndicatorListsChanged});
}

TEST_F(EditIndicatorDialog, AddingAnIndicatorAtAnObjectEditsACircleAndAddsAReticleAtOnce) {
  TSceneSelectionActions actions;
  const TCartesian star = J2000Direction(92, 31);
  // A circle for this window: its dialog opens with the new-indicator size; OK adds it,
  // fixed on the object.
  TEditIndicatorServices::Get().SetNewIndicatorSize(1.5 * kRadiansPerDegree, 1.0 * kRadiansPerDegree);
  ASSERT_TRUE(actions.AddNewIndicator(fScene, 1058, star));
  TEditIndicatorDialog* dialog = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TEditIndicatorDialog*>(window)) dialog = found;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(fLayer->GetUserIndicators().empty()) << "not added before OK";
  EXPECT_EQ(dynamic_cast<LMultiPanelView*>(dialog->FindPaneByID('Mult'))->GetCurrentIndex(), 2);
  Click(dialog, 900);
  ASSERT_EQ(fLayer->GetUserIndicators().size(), 1u);
  auto* circle = dynamic_cast<TCircleIndicator*>(fLayer->GetUserIndicators()[0]);
  ASSERT_NE(circle, nullptr);
  EXPECT_NEAR(circle->GetDiameter(), 1.5 * kRadiansPerDegree, 1e-12);
  EXPECT_FALSE(circle->IsCentredInView());
  EXPECT_LT(TCartesian::AngleBetweenPoints(circle->GetSkyPosition(), star, false), 1e-9);

  // A Telrad for every window: straight into the handler's list, announced.
  fHeard.fCodes.clear();
  const std::size_t shared = fHandler->GetAllChartsIndicators().size();
  ASSERT_TRUE(actions.AddNewIndicator(fScene, 1052, star));
  EXPECT_EQ(fHandler->GetAllChartsIndicators().size(), shared + 1);
  EXPECT_EQ(fHeard.fCodes, std::vector<SInt32>{msg_IndicatorListsChanged});
  EXPECT_FALSE(actions.AddNewIndicator(fScene, 1060, star));
}

}  // namespace
}  // namespace scenetest
