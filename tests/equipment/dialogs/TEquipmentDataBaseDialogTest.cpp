// The catalogue sheet (shipped layout 1014) over the equipment dialog: what it lists for each
// kind and in which order, OK adding the selected item to the user's list once, Cancel and an
// empty selection adding nothing, and a double-click opening no editor.

#include <memory>
#include <string>
#include <vector>

#include "EquipmentDialogFixture.h"
#include "equipment/TBarlow.h"
#include "equipment/TCCD.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEquipmentDataBaseDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "foundation/system/TMessage.h"
#include "tests/support/Text.h"
#include "ui/browser/TDataBrowser.h"

using namespace equipmentdialogs;

namespace {

// Each test fills a static catalogue list, opens the equipment dialog on one kind and presses its
// catalogue button, so the sheet comes up by the route a user takes. The test then works the
// sheet's browser and buttons and looks for the effect in the user's static list, in the dialog's
// rows and in the sListsChanged counter. fDialog keeps the parent dialog at hand after the sheet
// has closed, for checking its rows or opening the sheet again.
class CatalogueSheet : public EquipmentDialogTest {
 protected:
  TEquipmentDataBaseDialog* OpenSheet(long kind) {
    fDialog = Open(kind);
    if (fDialog == nullptr) return nullptr;
    Click(fDialog, TEquipmentDialog::kAddButton);
    return Sheet();
  }
  TEquipmentDialog* fDialog = nullptr;
};

TEST_F(CatalogueSheet, BarlowLensesSortByNameWithTheirNotesAndTelescopesKeepCatalogueOrder) {
  // The lower-case "alpha 3x" tells the orders apart: by plain character codes it would come last,
  // after "Zeta 2x", but the sheet has to list it first.
  for (const char* name : {"Zeta 2x", "alpha 3x", "Mid 2.5x"}) {
    TBarlow::sBarlowsDB.push_back(std::make_unique<TBarlow>(LStr255(name), 2.0));
    TBarlow::sBarlowsDB.back()->SetNotes(std::string("notes of ") + name);
  }
  TEquipmentDataBaseDialog* sheet = OpenSheet(3);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->IsVisible());
  EXPECT_EQ(sheet->GetSheetParent(), fDialog);
  EXPECT_EQ(Descriptor(sheet, TEquipmentDataBaseDialog::kKindTextPane), "Barlow Lenses");
  EXPECT_EQ(Names(sheet->GetDataBrowser()), (std::vector<std::string>{"alpha 3x", "Mid 2.5x", "Zeta 2x"}));
  EXPECT_FALSE(Enabled(sheet, TEquipmentDataBaseDialog::kOKButton)) << "nothing selected yet";
  Click(sheet, TEquipmentDataBaseDialog::kCancelButton);
  EXPECT_EQ(Sheet(), nullptr);

  for (const char* name : {"Zulu", "Alpha", "Mike"})
    TTelescope::sTelescopesDB.push_back(std::make_unique<TTelescope>(LStr255(name)));
  // The same dialog goes on to the telescopes. The kind is set after the catalogue list is filled
  // and before the press, because the button acts for the dialog's current kind.
  fDialog->SetKind(1);
  Click(fDialog, TEquipmentDialog::kAddButton);
  sheet = Sheet();
  ASSERT_NE(sheet, nullptr);
  TDataBrowser* browser = sheet->GetDataBrowser();
  // Zulu, Alpha, Mike is neither ascending nor descending, so a sort in either direction would
  // show up here.
  EXPECT_EQ(Names(browser), (std::vector<std::string>{"Zulu", "Alpha", "Mike"})) << "catalogue order";
  EXPECT_EQ(browser->GetComparator(), nullptr) << "the headers do not sort";
  // A double-click on a catalogue row opens no editor.
  Row(browser, "Alpha")->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(CatalogueSheet, OKAddsTheSelectedCameraToTheUsersListOnce) {
  TCCD::sCCDsDB.push_back(std::make_unique<TCCD>(LStr255("ST-8"), 13.8, 9.2));
  // The offset and the notes are not constructor arguments, so the checks on the added camera also
  // catch a copy that carries over only the name and chip size.
  TCCD::sCCDsDB.back()->SetGuideChipOffset(9.2);
  TCCD::sCCDsDB.back()->SetNotes("dual chip");
  TCCD::sCCDsDB.push_back(std::make_unique<TCCD>(LStr255("ST-7"), 6.9, 4.6));
  TEquipmentDataBaseDialog* sheet = OpenSheet(6);
  ASSERT_NE(sheet, nullptr);
  TDataBrowser* browser = sheet->GetDataBrowser();
  browser->SelectItem(Row(browser, "ST-8"));
  EXPECT_TRUE(Enabled(sheet, TEquipmentDataBaseDialog::kOKButton));
  Click(sheet, TEquipmentDataBaseDialog::kOKButton);
  EXPECT_EQ(Sheet(), nullptr) << "the sheet closes";
  EXPECT_EQ(sListsChanged, 1);
  ASSERT_EQ(TCCD::sCCDs.size(), 1u);
  const TCCD& added = *TCCD::sCCDs[0];
  EXPECT_EQ(Text(added.GetName()), "ST-8");
  EXPECT_DOUBLE_EQ(added.GetChipWidth(), 13.8);
  EXPECT_DOUBLE_EQ(added.GetChipHeight(), 9.2);
  EXPECT_DOUBLE_EQ(added.GetGuideChipOffset(), 9.2);
  EXPECT_EQ(added.GetNotes(), "dual chip");
  EXPECT_NE(&added, TCCD::sCCDsDB[0].get()) << "the user's own copy: the catalogue keeps its item";
  EXPECT_EQ(TCCD::sCCDsDB.size(), 2u);
  EXPECT_EQ(Names(fDialog->GetDataBrowser()), (std::vector<std::string>{"ST-8"}));
  EXPECT_EQ(fDialog->GetChangedKind(), 6);
}

TEST_F(CatalogueSheet, CancelOrOKWithoutASelectionAddsNothing) {
  // The catalogue needs an item even though nothing is to be added: without one the dialog's
  // button would be off and no sheet would open.
  TCCD::sCCDsDB.push_back(std::make_unique<TCCD>(LStr255("ST-8"), 13.8, 9.2));
  for (PaneIDT button : {TEquipmentDataBaseDialog::kCancelButton, TEquipmentDataBaseDialog::kOKButton}) {
    TEquipmentDataBaseDialog* sheet = OpenSheet(6);
    ASSERT_NE(sheet, nullptr);
    // The Cancel pass selects a row, so there is something that could wrongly be added; the OK
    // pass leaves the selection empty.
    if (button == TEquipmentDataBaseDialog::kCancelButton)
      sheet->GetDataBrowser()->SelectItem(Row(sheet->GetDataBrowser(), "ST-8"));
    // OK is disabled without a selection; its message is sent as a script would.
    TMessage message(button);
    sheet->ListenToMessage(&message);
    EXPECT_EQ(Sheet(), nullptr) << button;
    EXPECT_TRUE(TCCD::sCCDs.empty()) << button;
    EXPECT_EQ(sListsChanged, 0) << button;
    // Each pass opens its own dialog, so this one goes first. The catalogue list is static and
    // still holds ST-8 for the second pass.
    delete fDialog;
  }
}

// Kinds without a catalogue list nothing: the button is off, and a sheet shown anyway is empty.
TEST_F(CatalogueSheet, FiltersHaveNoCatalogue) {
  TEquipmentDialog* dialog = Open(9);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(Enabled(dialog, TEquipmentDialog::kAddButton));
}

}  // namespace
