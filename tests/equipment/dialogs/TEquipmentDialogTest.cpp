// The equipment dialog (shipped layout 1005) driven as a user drives it: its kind popup, its
// rows and columns, the buttons following the selection, New, Edit, Delete, the catalogue
// button of the advanced editions, the web page, Done, and its place kept between openings.

#include <memory>
#include <string>
#include <vector>

#include "EquipmentDialogFixture.h"
#include "equipment/TBarlow.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEditGenericEquipmentDialog.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TGenericEquipmentItem.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "foundation/strings/LStringBytes.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/Text.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "framework/PopUpMenus.h"
#include "equipment/TFocalReducer.h"
#include "render/LWindow.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

using namespace equipmentdialogs;

namespace {

using D = TEquipmentDialog;

// SetUp gives the user's static lists three telescopes and two eyepieces, and each test then opens
// the dialog on a kind by its number and works its controls. Effects are read back from the
// browser's rows, the static lists, the editor or sheet that came up, and the sListsChanged
// counter. The names are added out of alphabetical order, so an item's index in its list differs
// from its row: Dob is sTelescopes[0] but the last row. Tests that index the lists depend on the
// order used in SetUp.
class EquipmentDialog : public EquipmentDialogTest {
 protected:
  void SetUp() override {
    EquipmentDialogTest::SetUp();
    for (const char* name : {"Dob", "C8", "Apo"})
      TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255(name), 120.0, 8.0));
    for (const char* name : {"Plossl 25", "Nagler 9"})
      TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(LStr255(name)));
  }
  // Gathers the column ids from left to right, so comparing the result checks the order as well as
  // the set. Browser positions count from 1, hence the loop up to and including the count.
  std::vector<DataBrowserPropertyID> Columns(TDataBrowser* browser) {
    std::vector<DataBrowserPropertyID> ids;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(browser->GetColumns().GetCount()); ++i) ids.push_back(browser->GetColumnAt(i)->fID);
    return ids;
  }
};

TEST_F(EquipmentDialog, ListsTheKindsItemsSortedByNameWithTheKindsColumns) {
  TEquipmentDialog* dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsVisible());
  TDataBrowser* browser = dialog->GetDataBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(Names(browser), (std::vector<std::string>{"Apo", "C8", "Dob"}));
  EXPECT_EQ(Columns(browser), (std::vector<DataBrowserPropertyID>{'Name', 'Aper', 'FocR', 'FocL', 'TTyp', 'Moun', 'Dawe',
                                                                  'MagR', 'LimM', 'Note'}));
  EXPECT_EQ(browser->GetDisclosureColumn(), DataBrowserPropertyID('Name')) << "telescopes open to their eyepieces";
  // The popup's other kinds, each with its own columns and no disclosure triangles.
  struct Case {
    long kind;
    std::vector<DataBrowserPropertyID> columns;
  };
  // The kind numbers are also the popup's item values. Together with kind 1 above, these eight
  // make up the nine menu items counted below.
  const Case kCases[] = {
      {2, {'Name', 'FocL', 'AppF', 'BarS', 'EyeT', 'InCo', 'Note'}},
      {3, {'Name', 'Magn', 'Note'}},
      {4, {'Name', 'FoRe', 'Note'}},
      {5, {'Name', 'fKin', 'fovC', 'InCo', 'Note'}},
      {6, {'Name', 'imAr', 'piAr', 'CoBW', 'InCo', 'Note'}},
      {7, {'Name', 'imAr', 'piAr', 'CoBW', 'InCo', 'Note'}},
      {8, {'Name', 'poAp', 'fovC', 'FieF', 'Exit', 'InCo', 'Note'}},
      {9, {'Name', 'Note'}},
  };
  auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(D::kKindPopup));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CountMenuItems(), 9);
  for (const Case& c : kCases) {
    // Only the popup is touched here; the dialog has to pick up the new kind and rebuild its
    // columns from the popup's own message.
    popup->SetValue(SInt32(c.kind));  // as the user's choice in the popup
    EXPECT_EQ(dialog->GetKind(), c.kind);
    EXPECT_EQ(Columns(browser), c.columns) << c.kind;
    // A disclosure column of 0 means there is none. It must be cleared when leaving the
    // telescopes, which set it to 'Name'.
    EXPECT_EQ(browser->GetDisclosureColumn(), 0u) << c.kind;
    EXPECT_EQ(browser->GetSortColumn(), DataBrowserPropertyID('Name'));
  }
  dialog->SetKind(2);
  EXPECT_EQ(Names(browser), (std::vector<std::string>{"Nagler 9", "Plossl 25"}));
}

TEST_F(EquipmentDialog, TheButtonsFollowTheSelectionAndAnEyepieceUnderATelescopeCannotBeDeleted) {
  TEquipmentDialog* dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  TDataBrowser* browser = dialog->GetDataBrowser();
  EXPECT_FALSE(Enabled(dialog, D::kEditButton));
  EXPECT_FALSE(Enabled(dialog, D::kDeleteButton));
  TDataBrowserItem* c8 = Row(browser, "C8");
  ASSERT_NE(c8, nullptr);
  browser->SelectItem(c8);
  EXPECT_TRUE(Enabled(dialog, D::kEditButton));
  EXPECT_TRUE(Enabled(dialog, D::kDeleteButton));
  // Opened, the telescope lists the user's eyepieces, without check boxes, once.
  c8->SetContainerOpen(true);
  ASSERT_EQ(c8->GetNumberOfChildren(), 2u);
  c8->SetContainerOpen(false);
  c8->SetContainerOpen(true);
  ASSERT_EQ(c8->GetNumberOfChildren(), 2u) << "reopening adds no second set";
  // Children count from 1 in sorted order, while the static list keeps the order of adding. The
  // first child is therefore Nagler 9, at index 1 of sEyepieces.
  auto* child = dynamic_cast<TGenericEquipmentItem*>(c8->GetChild(1));
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(child->ShowsCheckbox());
  EXPECT_EQ(child->GetEquipment(), TEyepiece::sEyepieces[1].get()) << "Nagler 9, sorted first";
  // An eyepiece shown under a telescope is the user's own item, so it can be edited from here, but
  // it can be deleted only where the eyepieces themselves are listed.
  browser->SelectItem(child);
  EXPECT_TRUE(Enabled(dialog, D::kEditButton));
  EXPECT_FALSE(Enabled(dialog, D::kDeleteButton));
  Click(dialog, D::kDeleteButton);
  EXPECT_EQ(TEyepiece::sEyepieces.size(), 2u) << "a disabled Delete deletes nothing";
  browser->DeselectItem(child);
  EXPECT_FALSE(Enabled(dialog, D::kEditButton));
}

TEST_F(EquipmentDialog, DeleteTakesTheItemOutAtOnceAndTellsTheIndicatorsOnce) {
  TEquipmentDialog* dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  TDataBrowser* browser = dialog->GetDataBrowser();
  // The pointer is taken before the deletion and read again afterwards, which works only because
  // deleting takes the telescope out of the list without destroying it.
  TTelescope* c8 = TTelescope::sTelescopes[1].get();
  browser->SelectItem(Row(browser, "C8"));
  Click(dialog, D::kDeleteButton);
  EXPECT_EQ(sListsChanged, 1);
  EXPECT_EQ(Names(browser), (std::vector<std::string>{"Apo", "Dob"}));
  ASSERT_EQ(TTelescope::sTelescopes.size(), 2u);
  for (const auto& scope : TTelescope::sTelescopes) EXPECT_NE(scope.get(), c8);
  EXPECT_EQ(Text(c8->GetName()), "C8") << "the item itself lives on for whatever still points at it";
  EXPECT_EQ(dialog->GetChangedKind(), 1);
  // The one window is the dialog itself; a confirmation would have added a second.
  EXPECT_EQ(LWindow::GetWindowList().size(), 1u) << "no question asked";
  Click(dialog, D::kDeleteButton);
  EXPECT_EQ(sListsChanged, 1) << "nothing selected: nothing deleted";
}

TEST_F(EquipmentDialog, NewStartsFromTheKindsDefaultsAndOnlyOKKeepsIt) {
  TEquipmentDialog* dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  Click(dialog, D::kNewButton);
  TEditGenericEquipmentDialog* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsNew());
  EXPECT_EQ(editor->GetSheetParent(), dialog);
  auto* made = dynamic_cast<TTelescope*>(editor->GetItem());
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(made->GetAperture(), 200.0);
  EXPECT_DOUBLE_EQ(made->GetFocalRatio(), 10.0);
  EXPECT_TRUE(made->AlignsFramesWithEquator());
  EXPECT_EQ(Descriptor(editor, TEditGenericEquipmentDialog::kNamePane), "Untitled");
  // In the editor 901 is Cancel and 900 is OK.
  Click(editor, 901);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(TTelescope::sTelescopes.size(), 3u) << "Cancel leaves the list as before New";
  EXPECT_EQ(sListsChanged, 0);
  EXPECT_EQ(Names(dialog->GetDataBrowser()).size(), 3u);

  dialog->SetKind(2);
  Click(dialog, D::kNewButton);
  editor = Editor();
  ASSERT_NE(editor, nullptr);
  auto* eyepiece = dynamic_cast<TEyepiece*>(editor->GetItem());
  ASSERT_NE(eyepiece, nullptr);
  EXPECT_DOUBLE_EQ(eyepiece->GetFocalLength(), 25.0);
  // The apparent field is held in radians: 50 degrees is 50 * pi / 180 = 0.87266.
  EXPECT_NEAR(eyepiece->GetApparentField(), 0.8726646259971648, 1e-15);
  // This name sorts between the two existing ones, so the new item lands in the middle of the rows
  // but at the end of the static list, and the two places can be checked apart.
  Type(editor, TEditGenericEquipmentDialog::kNamePane, "Ortho 12");
  Click(editor, 900);
  EXPECT_EQ(sListsChanged, 1);
  EXPECT_EQ(Names(dialog->GetDataBrowser()), (std::vector<std::string>{"Nagler 9", "Ortho 12", "Plossl 25"}))
      << "one row, in its sorted place";
  ASSERT_EQ(TEyepiece::sEyepieces.size(), 3u);
  // Comparing pointers shows that the very object the editor worked on is kept, not a copy of it.
  EXPECT_EQ(TEyepiece::sEyepieces.back().get(), eyepiece) << "appended to the list";
  EXPECT_EQ(dialog->GetChangedKind(), 2);
}

TEST_F(EquipmentDialog, EditAndDoubleClickOpenTheSelectedItemsEditorInPlace) {
  TEquipmentDialog* dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  TDataBrowser* browser = dialog->GetDataBrowser();
  Click(dialog, D::kEditButton);
  EXPECT_EQ(Editor(), nullptr) << "nothing selected";
  browser->SelectItem(Row(browser, "Dob"));
  Click(dialog, D::kEditButton);
  TEditGenericEquipmentDialog* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->IsNew());
  EXPECT_EQ(editor->GetItem(), TTelescope::sTelescopes[0].get());
  // The first editor is closed so that the one found after the double-click can only be the new
  // one.
  Click(editor, 901);
  // The notification goes to Apo's row although Dob was the row selected for the Edit button, so
  // the editor must follow the row that was double-clicked.
  Row(browser, "Apo")->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetItem(), TTelescope::sTelescopes[2].get());
  EXPECT_EQ(TTelescope::sTelescopes.size(), 3u);
}

TEST_F(EquipmentDialog, TheCatalogueButtonNeedsTheAdvancedEditionAndACatalogueOfTheKind) {
  TTelescope::sTelescopesDB.push_back(std::make_unique<TTelescope>(LStr255("Catalogue scope")));
  TEquipmentDialog* dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  // Two conditions are at work: the edition decides whether the button is visible, and the kind's
  // catalogue decides whether it is enabled.
  EXPECT_TRUE(dialog->FindPaneByID(D::kAddButton)->IsVisible());
  EXPECT_TRUE(Enabled(dialog, D::kAddButton));
  dialog->SetKind(2);
  EXPECT_FALSE(Enabled(dialog, D::kAddButton)) << "no eyepieces in the catalogue";
  dialog->SetKind(9);
  EXPECT_FALSE(Enabled(dialog, D::kAddButton)) << "filters have no catalogue";
  delete dialog;

  // The edition is changed between two dialogs, so the new one opens under it. The catalogue still
  // holds its telescope, which leaves the edition as the only reason for the button to be hidden.
  fEdition->fAdvanced = false;
  dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->FindPaneByID(D::kAddButton)->IsVisible());
  Click(dialog, D::kAddButton);
  EXPECT_EQ(Sheet(), nullptr) << "the hidden button is not listened to";
}

// RecordURL is handed over as a plain function and can capture nothing, so the addresses go into
// this shared list, which a test has to clear before it counts them.
std::vector<std::string> sOpened;
bool RecordURL(const std::string& url) {
  sOpened.push_back(url);
  return true;
}

TEST_F(EquipmentDialog, TheWebPageOfTheKindOpensOnlyWithAConnection) {
  TEquipmentDialog* dialog = Open(8);
  ASSERT_NE(dialog, nullptr);
  sOpened.clear();
  testsupport::DisconnectInternet();
  Click(dialog, D::kShopButton);
  EXPECT_TRUE(sOpened.empty());
  testsupport::ConnectInternet(&RecordURL);
  Click(dialog, D::kShopButton);
  // The recorder is disconnected before the assertions, since a failing ASSERT leaves the test at
  // once and would otherwise leave it connected for later tests.
  testsupport::DisconnectInternet();
  ASSERT_EQ(sOpened.size(), 1u);
  const std::string expected = Text(LStr255(10031, 21));
  // The string resource has "@1" where the kind belongs. The expected address is the text before
  // that mark followed by 8, the kind the dialog was opened on.
  EXPECT_EQ(sOpened[0], expected.substr(0, expected.find("@1")) + "8");
}

TEST_F(EquipmentDialog, DoneClosesAndTheWindowComesBackWhereItWas) {
  TEquipmentDialog* dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  Rect first;
  dialog->GetContentRect(first);
  dialog->GetDataBrowser()->SelectItem(Row(dialog->GetDataBrowser(), "C8"));
  Click(dialog, D::kDoneButton);
  EXPECT_EQ(TEquipmentDialog::sSingleInstance, nullptr);
  EXPECT_EQ(fSaved.fRect.top, first.top);
  EXPECT_EQ(fSaved.fRect.left, first.left);
  EXPECT_EQ(fSaved.fRect.bottom, first.bottom);
  EXPECT_EQ(fSaved.fRect.right, first.right);
  // Moved and resized, then closed: the next opening takes that place and size.
  fSaved.fRect = QDRect{SInt16(first.top + 30), SInt16(first.left + 40), SInt16(first.top + 430), SInt16(first.left + 740)};
  dialog = Open(1);
  ASSERT_NE(dialog, nullptr);
  Rect second;
  dialog->GetContentRect(second);
  EXPECT_EQ(second.top, first.top + 30);
  EXPECT_EQ(second.left, first.left + 40);
  // The saved rectangle ran from 30 to 430 below the old top and from 40 to 740 right of the old
  // left edge, so the height is 430 - 30 = 400 and the width 740 - 40 = 700.
  EXPECT_EQ(second.bottom - second.top, 400);
  EXPECT_EQ(second.right - second.left, 700);
}

}  // namespace

namespace {

TEST_F(EquipmentDialog, AnEyepiecesAccessoryMenuOffersTheUsersOwnLenses) {
  TBarlow::sBarlows.push_back(std::make_unique<TBarlow>(LStr255("Powermate"), 2.5));
  TFocalReducer::sFocalReducers.push_back(std::make_unique<TFocalReducer>(LStr255("Reducer"), 0.63));
  TEquipmentDialog* dialog = Open(2);
  ASSERT_NE(dialog, nullptr);
  TDataBrowserItem* row = Row(dialog->GetDataBrowser(), "Plossl 25");
  ASSERT_NE(row, nullptr);
  // The user right-clicks the row and chooses the Barlow lens in the menu that comes up.
  std::vector<std::string> offered;
  // The scripted answer stands in for the user at the menu, so it must be set before the
  // right-click. It holds references to this test's locals and is taken away again right after the
  // click.
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
    SInt16 chosen = 0;
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
      // Only items the user could choose are counted, so separators and disabled lines stay out of
      // the three expected below.
      if (menu->IsSeparator(i) || !menu->IsItemEnabled(i)) continue;
      std::string text = menu->GetItemText(i);
      // Leading spaces are dropped before the text is recorded. A text of nothing but spaces
      // becomes empty, because erasing up to npos removes everything.
      text.erase(0, text.find_first_not_of(' '));
      offered.push_back(text);
      if (menu->GetItemText(i).find("Powermate") != std::string::npos) chosen = i;
    }
    // The answer joins the menu's ID and the item number, which counts from 1; chosen stays 0 if
    // no enabled item names the Powermate.
    return UPopUpMenus::MakeAnswer(menu->GetMenuID(), chosen);
  });
  row->DoRightClickItem(Point{0, 0}, 0);
  UPopUpMenus::SetScriptedAnswer(nullptr);
  ASSERT_EQ(offered.size(), 3u) << ::testing::PrintToString(offered);
  EXPECT_NE(offered[1].find("Powermate"), std::string::npos) << offered[1];
  EXPECT_NE(offered[2].find("Reducer"), std::string::npos) << offered[2];
  // The eyepiece refers to the user's own Barlow lens itself, not to a copy. Index 0 is Plossl 25,
  // the row that was clicked.
  EXPECT_EQ(TEyepiece::sEyepieces[0]->GetBarlow(), TBarlow::sBarlows[0].get());
}

}  // namespace
