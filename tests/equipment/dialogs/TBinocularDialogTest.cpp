// The binoculars' editor (shipped layout 1010) opened from the equipment dialog: the two
// fields of the true field coupled one way at a time (300 feet give 5.7 degrees, 5.7 degrees
// give 298 feet), nothing fed back into the field being typed, the exit pupil following the
// typing, and OK storing the angle the editor shows.

#include <cmath>
#include <memory>
#include <string>

#include "EquipmentDialogFixture.h"
#include "equipment/TBinoculars.h"
#include "equipment/TEquipment.h"
#include "equipment/dialogs/TBinocularDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "foundation/geometry/MathUtilities.h"
#include "tests/support/DecimalCommaLocale.h"
#include "ui/browser/TDataBrowser.h"

using namespace equipmentdialogs;

namespace {

using B = TBinocularDialog;

class BinocularEditor : public EquipmentDialogTest {
 protected:
  void SetUp() override {
    EquipmentDialogTest::SetUp();
    TBinoculars::sBinoculars.push_back(std::make_unique<TBinoculars>(LStr255("7x50"), 7.5 * kRadiansPerDegree, 7.0, 50.0));
    // The list owns the pair; the pointer holds until the base TearDown empties the lists.
    fPair = TBinoculars::sBinoculars[0].get();
  }
  // OK in an editor can change the static default colours for new items, so they are put back for
  // the tests that follow.
  void TearDown() override {
    TEquipment::SetFactoryIndicatorColours();
    EquipmentDialogTest::TearDown();
  }
  // Null when the dialog did not open, when no editor came up or when it is of another class, so
  // tests assert on the result before using it.
  B* Edit() {
    TEquipmentDialog* dialog = Open(8);
    if (dialog == nullptr) return nullptr;
    dialog->GetDataBrowser()->SelectFirstItem();
    Click(dialog, TEquipmentDialog::kEditButton);
    return dynamic_cast<B*>(Editor());
  }
  TBinoculars* fPair = nullptr;
};

TEST_F(BinocularEditor, TheTwoFieldsOfTheFieldOfViewFollowEachOtherOneWayAtATime) {
  testsupport::DecimalCommaLocale comma;
  B* editor = Edit();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Descriptor(editor, B::kAnglePane), "7.5");
  EXPECT_EQ(Descriptor(editor, B::kFeetPane), "392");  // 3000 sin 7.5 degrees
  EXPECT_EQ(Descriptor(editor, B::kPowerPane), "7");
  EXPECT_EQ(Descriptor(editor, B::kAperturePane), "50.0");
  // Aperture over power: 50 / 7 is 7.14, shown with one decimal.
  EXPECT_EQ(Descriptor(editor, B::kExitPupilText), "Exit pupil: 7.1 mm");
  // 300 / 3000 is 0.1, whose arcsine is 5.739 degrees, shown as 5.7. Were that rounded angle fed
  // back, the width would turn into 298 while the user was still typing.
  Type(editor, B::kFeetPane, "300");
  EXPECT_EQ(Descriptor(editor, B::kAnglePane), "5.7") << "asin 0.1 in degrees";
  EXPECT_EQ(Descriptor(editor, B::kFeetPane), "300") << "nothing fed back into the field typed in";
  EXPECT_TRUE(editor->IsListening()) << "listening again after writing the partner";
  // The same pair the other way: 3000 sin 5.7 degrees is 297.96, shown as 298.
  Type(editor, B::kAnglePane, "5.7");
  EXPECT_EQ(Descriptor(editor, B::kFeetPane), "298");
  EXPECT_EQ(Descriptor(editor, B::kAnglePane), "5.7");
  // 50 / 10 is 5.0, worked out from the panes; the pair itself still has power 7.
  Type(editor, B::kPowerPane, "10");
  EXPECT_EQ(Descriptor(editor, B::kExitPupilText), "Exit pupil: 5.0 mm") << "before OK";
  Type(editor, B::kAperturePane, "many");
  EXPECT_EQ(Descriptor(editor, B::kExitPupilText), "") << "no number: no pupil, never \"nan\"";
  Click(editor, 901);
  EXPECT_DOUBLE_EQ(fPair->GetPower(), 7.0) << "Cancel writes nothing";
}

TEST_F(BinocularEditor, OKStoresTheAngleShownAfterOnlyTheWidthWasTyped) {
  B* editor = Edit();
  ASSERT_NE(editor, nullptr);
  Type(editor, B::kFeetPane, "300");
  Type(editor, B::kPowerPane, "10");
  Type(editor, B::kAperturePane, "42");
  Click(editor, 900);
  // The exact angle for 300 feet would be 5.739 degrees. The tolerance is far smaller than that
  // difference, so the check passes only if OK reads the rounded text of the angle pane.
  EXPECT_NEAR(fPair->GetFieldOfView(), 5.7 * kRadiansPerDegree, 1e-15) << "the angle as shown, with its one decimal";
  EXPECT_DOUBLE_EQ(fPair->GetPower(), 10.0);
  EXPECT_DOUBLE_EQ(fPair->GetAperture(), 42.0);
}

}  // namespace
