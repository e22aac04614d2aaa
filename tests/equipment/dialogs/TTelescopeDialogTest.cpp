// The telescope editor (shipped layout 1007) opened from the equipment dialog: the five
// computed values follow the typed aperture and focal ratio before OK, once for each
// message, with the optics' numbers (limiting magnitude 12.5 at 100 mm, 14.0 at 200 mm, 7.5
// up to 1 mm and for a text that is no number, when the other values go empty); the type
// popup and the mount; Cancel leaves the telescope as it was.

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "EquipmentDialogFixture.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TTelescopeDialog.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "tests/support/DecimalCommaLocale.h"
#include "ui/browser/TDataBrowser.h"

using namespace equipmentdialogs;

namespace {

using T = TTelescopeDialog;

class TelescopeEditor : public EquipmentDialogTest {
 protected:
  void SetUp() override {
    EquipmentDialogTest::SetUp();
    TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255("Newton"), 200.0, 5.0, false));
    fScope = TTelescope::sTelescopes[0].get();
    fScope->SetTelescopeType(LStr255("Newtonian"));
  }
  T* Edit() {
    TEquipmentDialog* dialog = Open(1);
    if (dialog == nullptr) return nullptr;
    dialog->GetDataBrowser()->SelectFirstItem();
    Click(dialog, TEquipmentDialog::kEditButton);
    return dynamic_cast<T*>(Editor());
  }
  static std::string ChosenType(T* editor) {
    auto* popup = dynamic_cast<LPopupButton*>(editor->FindPaneByID(T::kTypePane));
    Str255 text;
    text[0] = 0;
    if (popup != nullptr) popup->GetMenuItemText(SInt16(popup->GetValue()), text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  TTelescope* fScope = nullptr;
};

TEST_F(TelescopeEditor, TheComputedValuesFollowTheTypedApertureBeforeOK) {
  testsupport::DecimalCommaLocale comma;
  T* editor = Edit();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Descriptor(editor, T::kAperturePane), "200.0");
  EXPECT_EQ(Descriptor(editor, T::kFocalRatioPane), "5.0");
  EXPECT_EQ(Descriptor(editor, T::kFocalLengthText), "Focal length: 1000.0 mm");
  EXPECT_EQ(Descriptor(editor, T::kLimitingMagnitudeText), "Limiting magnitude: 14.0");
  struct Case {
    const char* aperture;
    const char* limit;
    bool others;  // the four other values are shown
  };
  const Case kCases[] = {{"100", "12.5", true}, {"200", "14.0", true}, {"1", "7.5", true}, {"0.5", "7.5", true},
                         {"0", "7.5", true},     {"", "7.5", true},      {"wide", "7.5", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.aperture);
    Type(editor, T::kAperturePane, c.aperture);
    EXPECT_EQ(Descriptor(editor, T::kLimitingMagnitudeText), std::string("Limiting magnitude: ") + c.limit);
    for (PaneIDT pane : {T::kFocalLengthText, T::kMagnificationText, T::kDawesText, T::kLightGraspText})
      EXPECT_EQ(Descriptor(editor, pane).empty(), !c.others) << pane;
  }
  Type(editor, T::kAperturePane, "100");
  EXPECT_EQ(Descriptor(editor, T::kFocalLengthText), "Focal length: 500.0 mm") << "from the field, not the telescope";
  // 100 mm: 3.5 and 60 per inch, 4.56" over 3.94 inches, (100 / 7)^2 the eye's light.
  EXPECT_EQ(Descriptor(editor, T::kMagnificationText), "Useful magnification: 14x to 236x");
  EXPECT_EQ(Descriptor(editor, T::kDawesText), "Dawes limit: 1.2\"");
  EXPECT_EQ(Descriptor(editor, T::kLightGraspText), "Light grasp: 204x the naked eye");
  Click(editor, 901);
  EXPECT_DOUBLE_EQ(fScope->GetAperture(), 200.0) << "Cancel writes nothing";
}

// Each control message computes the values once, not once for each field.
TEST_F(TelescopeEditor, OneKeyComputesTheValuesOnce) {
  T* editor = Edit();
  ASSERT_NE(editor, nullptr);
  auto* field = dynamic_cast<LEditText*>(editor->FindPaneByID(T::kAperturePane));
  ASSERT_NE(field, nullptr);
  field->SelectAll();
  const long before = editor->GetRecomputeCount();
  field->TypeUTF8("9");
  EXPECT_EQ(editor->GetRecomputeCount(), before + 1);
}

TEST_F(TelescopeEditor, OKStoresTheFieldsTheTypeAndTheMount) {
  T* editor = Edit();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(ChosenType(editor), "Newtonian");
  auto* equatorial = dynamic_cast<LControl*>(editor->FindPaneByID(T::kEquatorialRadio));
  auto* altAzimuth = dynamic_cast<LControl*>(editor->FindPaneByID(T::kAltAzimuthRadio));
  ASSERT_NE(equatorial, nullptr);
  ASSERT_NE(altAzimuth, nullptr);
  EXPECT_EQ(altAzimuth->GetValue(), 1);
  EXPECT_EQ(equatorial->GetValue(), 0);
  equatorial->SetValue(1);
  Type(editor, T::kAperturePane, "254");
  Type(editor, T::kFocalRatioPane, "4.7");
  dynamic_cast<LPopupButton*>(editor->FindPaneByID(T::kTypePane))->SetValue(3);
  Click(editor, 900);
  EXPECT_DOUBLE_EQ(fScope->GetAperture(), 254.0);
  EXPECT_DOUBLE_EQ(fScope->GetFocalRatio(), 4.7);
  EXPECT_TRUE(fScope->AlignsFramesWithEquator());
  EXPECT_EQ(ToStdString(fScope->GetTelescopeType()), ToStdString(LStr255(10181, 3)));

  // A type the popup does not hold opens on its item 14, which OK stores.
  fScope->SetTelescopeType(LStr255("Homemade"));
  editor = Edit();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(ChosenType(editor), ToStdString(LStr255(10181, 14)));
  dynamic_cast<LControl*>(editor->FindPaneByID(T::kAltAzimuthRadio))->SetValue(1);
  Click(editor, 900);
  EXPECT_EQ(ToStdString(fScope->GetTelescopeType()), ToStdString(LStr255(10181, 14)));
  EXPECT_FALSE(fScope->AlignsFramesWithEquator());
}

// A telescope stored with values that are no number opens with its computed values empty
// (the limit at its floor), never "nan", and OK without a change keeps them no number.
TEST_F(TelescopeEditor, ATelescopeHoldingNoNumberOpensWithEmptyValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (bool apertureToo : {false, true}) {
    SCOPED_TRACE(apertureToo);
    fScope->SetFocalRatio(nan);
    fScope->SetAperture(apertureToo ? nan : 200.0);
    T* editor = Edit();
    ASSERT_NE(editor, nullptr);
    for (PaneIDT pane : {T::kFocalLengthText, T::kMagnificationText})
      EXPECT_EQ(Descriptor(editor, pane), "") << pane;
    if (apertureToo) {
      EXPECT_EQ(Descriptor(editor, T::kLimitingMagnitudeText), "Limiting magnitude: 7.5");
      EXPECT_EQ(Descriptor(editor, T::kDawesText), "");
      EXPECT_EQ(Descriptor(editor, T::kLightGraspText), "");
    }
    Click(editor, 900);
    EXPECT_TRUE(std::isnan(fScope->GetFocalRatio()));
    EXPECT_EQ(std::isnan(fScope->GetAperture()), apertureToo);
  }
}

}  // namespace
