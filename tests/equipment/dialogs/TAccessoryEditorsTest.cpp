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
#include "equipment/dialogs/TEquipmentDialog.h"
#include "framework/LControl.h"
#include "tests/support/DecimalCommaLocale.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TColourSwatchControl.h"

using namespace equipmentdialogs;

namespace {

constexpr double kDegree = 0.017453292519943295;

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
    TFinderscope::sFinderscopes.push_back(std::make_unique<TFinderscope>(LStr255("Finder"), c.startKind, 5.0 * kDegree));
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
    EXPECT_NEAR(finder.GetFieldOfView(), c.storedDegrees * kDegree, 1e-12);
    EXPECT_EQ(TEquipment::sDefaultFinderscopeIndicatorColour.green, 0x5678) << "the next finder starts with it";
    delete TEquipmentDialog::sSingleInstance;
  }
  TEquipment::SetFactoryIndicatorColours();
}

}  // namespace
