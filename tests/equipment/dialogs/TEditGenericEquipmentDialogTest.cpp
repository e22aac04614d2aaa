// The editor of an item's common fields (shipped layout 1006) over the equipment dialog:
// the item changes only on OK, Cancel leaves an edited item as it was whatever was typed,
// OK on an edited item tells only the item's listeners, empty fields give an empty name and
// notes, and the editor's numbers read and show a decimal point whatever the locale.

#include <cmath>
#include <memory>
#include <string>

#include "EquipmentDialogFixture.h"
#include "equipment/TFilters.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "foundation/geometry/FRect.h"
#include "framework/LTextEditView.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/Text.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/sliders/TColourSwatchControl.h"

using namespace equipmentdialogs;

namespace {

using E = TEditGenericEquipmentDialog;

// Each test starts with one filter in the list and the dialog open on the filters' page, while the
// editor itself is opened by EditFilter.
class EquipmentEditor : public EquipmentDialogTest {
 protected:
  void SetUp() override {
    EquipmentDialogTest::SetUp();
    TFilters::sFilters.push_back(std::make_unique<TFilters>(LStr255("UHC")));
    // The list holds owning pointers, so the filter stays at its address even when New adds a
    // second item and the list grows.
    fFilter = TFilters::sFilters.back().get();
    fFilter->SetNotes("for nebulae");
    fFilter->SetIndicatorColour(RGBColor{0x1111, 0x2222, 0x3333});
    // Added after the notes and the colour are set, so the recorder hears only what the editor
    // causes.
    fFilter->AddListener(&fHeard);
    fDialog = Open(9);
  }
  // Finds the row by its original name, so it works only until an OK renames the filter.
  E* EditFilter() {
    if (fDialog == nullptr) return nullptr;
    fDialog->GetDataBrowser()->SelectItem(Row(fDialog->GetDataBrowser(), "UHC"));
    Click(fDialog, TEquipmentDialog::kEditButton);
    return Editor();
  }
  // Changes the name, the notes and the colour, each through a different class of pane. A failed
  // ASSERT ends only this helper and not the test that called it.
  void TypeEverything(E* editor) {
    Type(editor, E::kNamePane, "OIII");
    auto* notes = dynamic_cast<LTextEditView*>(editor->FindPaneByID(E::kNotesPane));
    ASSERT_NE(notes, nullptr);
    // The length is passed separately: "narrow band" has 11 characters.
    notes->SetTextPtr("narrow band", 11);
    auto* swatch = dynamic_cast<TColourSwatchControl*>(editor->FindPaneByID(E::kColourPane));
    ASSERT_NE(swatch, nullptr);
    swatch->SetSwatchColor(RGBColor{0xFFFF, 0, 0});
  }
  TFilters* fFilter = nullptr;
  TEquipmentDialog* fDialog = nullptr;
  MessageRecorder fHeard;
};

TEST_F(EquipmentEditor, ShowsTheItemsCommonFields) {
  E* editor = EditFilter();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Descriptor(editor, E::kNamePane), "UHC");
  auto* notes = dynamic_cast<LTextEditView*>(editor->FindPaneByID(E::kNotesPane));
  ASSERT_NE(notes, nullptr);
  SInt32 length = 0;
  const char* text = notes->GetTextPtr(&length);
  // The text comes with a length, so the string is built from that and does not count on a closing
  // zero.
  EXPECT_EQ(std::string(text, std::size_t(length)), "for nebulae");
  auto* swatch = dynamic_cast<TColourSwatchControl*>(editor->FindPaneByID(E::kColourPane));
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->GetSwatchColor().green, 0x2222);
}

TEST_F(EquipmentEditor, CancelLeavesTheItemAsItWasAfterEveryFieldWasTyped) {
  E* editor = EditFilter();
  ASSERT_NE(editor, nullptr);
  TypeEverything(editor);
  Click(editor, 901);
  // The editor closes itself on Cancel as on OK.
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Text(fFilter->GetName()), "UHC");
  EXPECT_EQ(fFilter->GetNotes(), "for nebulae");
  RGBColor colour;
  fFilter->GetIndicatorColour(colour);
  EXPECT_EQ(colour.red, 0x1111);
  EXPECT_TRUE(fHeard.fMessages.empty());
  EXPECT_EQ(sListsChanged, 0);
  // An edited item stays in the list on Cancel, unlike one just made with New, which is taken out
  // again.
  EXPECT_EQ(TFilters::sFilters.size(), 1u);
}

TEST_F(EquipmentEditor, OKWritesTheFieldsAndTellsOnlyTheItemsListeners) {
  E* editor = EditFilter();
  ASSERT_NE(editor, nullptr);
  TypeEverything(editor);
  Click(editor, 900);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Text(fFilter->GetName()), "OIII");
  EXPECT_EQ(fFilter->GetNotes(), "narrow band");
  RGBColor colour;
  fFilter->GetIndicatorColour(colour);
  EXPECT_EQ(colour.red, 0xFFFF);
  // One message for the whole OK, although three fields changed.
  EXPECT_EQ(fHeard.Count(4552), 1);
  EXPECT_EQ(sListsChanged, 0) << "no list changed";
  // The row is read again through its item, so the one row there shows the new name.
  EXPECT_EQ(Names(fDialog->GetDataBrowser()), (std::vector<std::string>{"OIII"})) << "no second row";
  EXPECT_EQ(fDialog->GetChangedKind(), 9);
}

TEST_F(EquipmentEditor, EmptyFieldsGiveAnEmptyNameAndNoNotes) {
  E* editor = EditFilter();
  ASSERT_NE(editor, nullptr);
  // Set directly, since the aim is an empty text and not the typing of one.
  editor->FindPaneByID(E::kNamePane)->SetDescriptor(LStr255());
  dynamic_cast<LTextEditView*>(editor->FindPaneByID(E::kNotesPane))->SetTextPtr("", 0);
  Click(editor, 900);
  EXPECT_EQ(fFilter->GetName().Length(), 0);
  EXPECT_EQ(fFilter->GetNotes().size(), 0u);
}

// Closing the dialog takes its editor with it, as Cancel: a new item goes again.
TEST_F(EquipmentEditor, ClosingTheDialogCancelsItsEditor) {
  ASSERT_NE(fDialog, nullptr);
  Click(fDialog, TEquipmentDialog::kNewButton);
  ASSERT_NE(Editor(), nullptr);
  // New puts the item into the list at once, before OK, which is why cancelling has to remove it.
  EXPECT_EQ(TFilters::sFilters.size(), 2u);
  // TearDown deletes the dialog's static instance pointer again, so the destructor must have set
  // it to null by then.
  delete fDialog;
  fDialog = nullptr;
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(TFilters::sFilters.size(), 1u);
}

// Numbers are written and read with a point under a locale that writes a comma.
TEST(EquipmentTexts, NumbersUseAPointWhateverTheLocale) {
  testsupport::DecimalCommaLocale comma;
  // The second argument is the number of decimals: 0.63 with 3 is filled up to "0.630", and with 0
  // the point goes too.
  EXPECT_EQ(Text(UEquipmentTexts::Fixed(2.5, 1)), "2.5");
  EXPECT_EQ(Text(UEquipmentTexts::Fixed(0.63, 3)), "0.630");
  EXPECT_EQ(Text(UEquipmentTexts::Fixed(1200.0, 0)), "1200");
  struct Case {
    const char* text;
    double value;
  };
  // Reading skips leading spaces and stops at the first character that does not belong to the
  // number, so "12 mm" is 12. An empty or blank text is 0 and not an error; too large a number
  // becomes infinity and too small a one 0.
  const Case kCases[] = {{"2.5", 2.5}, {" 0.63", 0.63}, {"+7", 7.0}, {"-1.5e2", -150.0}, {"12 mm", 12.0}, {"", 0.0},
                         {"   ", 0.0}, {"1e999", HUGE_VAL}, {"1e-999", 0.0}};
  for (const Case& c : kCases) EXPECT_DOUBLE_EQ(UEquipmentTexts::ReadNumber(LStr255(c.text)), c.value) << c.text;
  // Text that is there but does not begin with a number gives NaN. That needs isnan, because NaN
  // is not equal even to itself.
  for (const char* text : {"abc", ",5", "x2", "+-3"}) EXPECT_TRUE(std::isnan(UEquipmentTexts::ReadNumber(LStr255(text)))) << text;
  // Here a digit stands before the comma, so there is a number to return; ",5" above has none and
  // gives NaN.
  EXPECT_DOUBLE_EQ(UEquipmentTexts::ReadNumber(LStr255("2,5")), 2.0) << "a comma ends the number";
}

}  // namespace
