// The editors of Barlow lenses, focal reducers and finders (shipped layouts 1009, 1012 and
// 1013) opened from the equipment dialog: the factors shown with their decimals and read
// with a point under any locale, the finder's field fixed by its kind except for the custom
// kind, whose field group shows only for it, and nothing written before OK.

#include <cmath>
#include <memory>
#include <string>

#include "EquipmentDialogFixture.h"
#include "equipment/TBarlow.h"
#include "equipment/TEquipment.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/dialogs/TAccessoryEditors.h"
#include "equipment/TEyepiece.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TEyepieceDialog.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LPopupButton.h"
#include "framework/LControl.h"
#include "tests/support/DecimalCommaLocale.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TColourSwatchControl.h"

using namespace equipmentdialogs;

namespace {

class AccessoryEditors : public EquipmentDialogTest {
 protected:
  // The editor of the kind's only item, as Edit opens it.
  TEditGenericEquipmentDialog* EditOnly(long kind) {
    TEquipmentDialog* dialog = Open(kind);
    if (dialog == nullptr || dialog->GetDataBrowser()->GetItems().GetCount() != 1) return nullptr;
    dialog->GetDataBrowser()->SelectFirstItem();
    Click(dialog, TEquipmentDialog::kEditButton);
    return Editor();
  }
  static bool Shown(LWindow* window, PaneIDT id) {
    LPane* pane = window->FindPaneByID(id);
    return pane != nullptr && pane->GetVisibleState() != triState_Off;
  }
};

TEST_F(AccessoryEditors, LensFactorsShowTheirDecimalsAndStoreWhatIsTypedOnOKOnly) {
  testsupport::DecimalCommaLocale comma;  // numbers keep their point all the same
  TBarlow::sBarlows.push_back(std::make_unique<TBarlow>(LStr255("Barlow"), 2.0));
  TFocalReducer::sFocalReducers.push_back(std::make_unique<TFocalReducer>(LStr255("Reducer"), 0.63));
  struct Case {
    long kind;
    PaneIDT pane;
    const char* shown;
    const char* typed;
    double stored;
  };
  const Case kCases[] = {
      {3, TBarlowDialog::kFactorPane, "2.0", "2.5", 2.5},
      {4, TFocalReducerDialog::kFactorPane, "0.630", "0.7", 0.7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    TEditGenericEquipmentDialog* editor = EditOnly(c.kind);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Descriptor(editor, c.pane), c.shown);
    Type(editor, c.pane, c.typed);
    Click(editor, 901);
    const auto factor = [&c]() {
      return c.kind == 3 ? TBarlow::sBarlows[0]->GetFactor() : TFocalReducer::sFocalReducers[0]->GetFactor();
    };
    EXPECT_DOUBLE_EQ(factor(), c.kind == 3 ? 2.0 : 0.63) << "Cancel writes nothing";
    editor = EditOnly(c.kind);
    ASSERT_NE(editor, nullptr);
    Type(editor, c.pane, c.typed);
    Click(editor, 900);
    EXPECT_DOUBLE_EQ(factor(), c.stored);
    editor = EditOnly(c.kind);
    ASSERT_NE(editor, nullptr);
    Type(editor, c.pane, "many");
    Click(editor, 900);
    EXPECT_TRUE(std::isnan(factor())) << "a text that is no number is stored as such";
    delete TEquipmentDialog::sSingleInstance;
  }
}

TEST_F(AccessoryEditors, AFindersFieldFollowsItsKindAndOnlyTheCustomKindReadsIt) {
  struct Case {
    SInt32 startKind, chosenKind;
    const char* typed;
    double storedDegrees;
  };
  const Case kCases[] = {
      {1, 1, "9", 4.0},    // a Telrad has 4 degrees whatever the field shows
      {3, 2, "9", 2.0},    // a Rigel QuikFinder 2
      {1, 3, "6.5", 6.5},  // the custom kind takes the typed field
      {3, 3, "1.2", 1.2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.startKind) + " to " + std::to_string(c.chosenKind));
    TFinderscope::sFinderscopes.clear();
    TFinderscope::sFinderscopes.push_back(std::make_unique<TFinderscope>(LStr255("Finder"), c.startKind, 5.0 * kRadiansPerDegree));
    TEditGenericEquipmentDialog* editor = EditOnly(5);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Shown(editor, TFinderscopeDialog::kCustomGroup), c.startKind == 3) << "opening";
    EXPECT_EQ(Descriptor(editor, TFinderscopeDialog::kFieldPane), "5.0");
    auto* kind = dynamic_cast<LControl*>(editor->FindPaneByID(TFinderscopeDialog::kKindPane));
    ASSERT_NE(kind, nullptr);
    kind->SetValue(c.chosenKind);
    EXPECT_EQ(Shown(editor, TFinderscopeDialog::kCustomGroup), c.chosenKind == 3) << "at once on choosing";
    Type(editor, TFinderscopeDialog::kFieldPane, c.typed);
    auto* swatch = dynamic_cast<TColourSwatchControl*>(editor->FindPaneByID(TFinderscopeDialog::kColourPane));
    ASSERT_NE(swatch, nullptr);
    swatch->SetSwatchColor(RGBColor{0x1234, 0x5678, 0x9ABC});
    Click(editor, 900);
    const TFinderscope& finder = *TFinderscope::sFinderscopes[0];
    EXPECT_EQ(finder.GetKind(), c.chosenKind);
    EXPECT_NEAR(finder.GetFieldOfView(), c.storedDegrees * kRadiansPerDegree, 1e-12);
    EXPECT_EQ(TEquipment::sDefaultFinderscopeIndicatorColour.green, 0x5678) << "the next finder starts with it";
    delete TEquipmentDialog::sSingleInstance;
  }
  TEquipment::SetFactoryIndicatorColours();
}

}  // namespace

namespace {

class EyepieceEditor : public EquipmentDialogTest {};

// A barrel or design the popups do not hold opens on the fallback item, which OK stores; the
// numbers go through with a point, the field in degrees held in radians.
TEST_F(EyepieceEditor, PopupsShowTheNamesTheyHoldAndFallBackOtherwise) {
  testsupport::DecimalCommaLocale comma;
  struct Case {
    const char* barrel;
    const char* design;
    const char* barrelShown;
    const char* designShown;
  };
  const Case kCases[] = {
      {"2 in", "Nagler", "2 in", "Nagler"},
      {"1.25in", "nagler", "Other", "Other"},  // byte for byte: no spaces dropped, no case folded
      {"", "", "Other", "Other"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.barrel);
    TEyepiece::sEyepieces.clear();
    TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(LStr255("Eyepiece"), 13.0, 82.0 * kRadiansPerDegree));
    TEyepiece& eyepiece = *TEyepiece::sEyepieces[0];
    eyepiece.SetBarrelSize(LStr255(c.barrel));
    eyepiece.SetEyepieceType(LStr255(c.design));
    TEquipmentDialog* dialog = Open(2);
    ASSERT_NE(dialog, nullptr);
    dialog->GetDataBrowser()->SelectFirstItem();
    Click(dialog, TEquipmentDialog::kEditButton);
    TEditGenericEquipmentDialog* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Descriptor(editor, TEyepieceDialog::kFocalLengthPane), "13.0");
    EXPECT_EQ(Descriptor(editor, TEyepieceDialog::kApparentFieldPane), "82.0");
    EXPECT_EQ(ToStdString(TEyepieceDialog::ChosenName(dynamic_cast<LPopupButton*>(
                  editor->FindPaneByID(TEyepieceDialog::kBarrelPane)))),
              c.barrelShown);
    EXPECT_EQ(ToStdString(TEyepieceDialog::ChosenName(dynamic_cast<LPopupButton*>(
                  editor->FindPaneByID(TEyepieceDialog::kDesignPane)))),
              c.designShown);
    Type(editor, TEyepieceDialog::kFocalLengthPane, "9.5");
    Type(editor, TEyepieceDialog::kApparentFieldPane, "68");
    Click(editor, 900);
    EXPECT_DOUBLE_EQ(eyepiece.GetFocalLength(), 9.5);
    EXPECT_NEAR(eyepiece.GetApparentField(), 68.0 * kRadiansPerDegree, 1e-15);
    EXPECT_EQ(ToStdString(eyepiece.GetBarrelSize()), c.barrelShown);
    EXPECT_EQ(ToStdString(eyepiece.GetEyepieceType()), c.designShown);
    delete dialog;
  }
  TEquipment::SetFactoryIndicatorColours();
}

}  // namespace
