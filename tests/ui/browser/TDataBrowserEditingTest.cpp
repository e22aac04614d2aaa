// Editing a cell in place: the field that opens over a selected row's editable cell, how
// Return and a click elsewhere end it, its limit of 25 characters, and rows that keep or
// refuse the text.

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "render/LWindow.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TInlineEditText.h"

using namespace browsertest;

namespace {

// A row whose name can be edited; it refuses names starting with a digit, and may refuse
// editing altogether.
class EditableRow : public TestRow {
 public:
  using TestRow::TestRow;
  bool AllowsEditing() const override { return fAllowsEditing; }
  OSStatus SetItemDescriptor(DataBrowserPropertyID column, const LStr255& text) override {
    fOffered.emplace_back(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
    if (column != kNameColumn || (text.Length() > 0 && text[1] >= '0' && text[1] <= '9')) return kNotSupported;
    fName = fOffered.back();
    return kSupplied;
  }
  bool fAllowsEditing = true;
  std::vector<std::string> fOffered;
};

class DataBrowserEditing : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    fBrowser->FindColumn(kNameColumn)->fEditable = true;
    for (const char* name : {"alpha", "beta", "gamma"}) {
      fEditable.push_back(std::make_unique<EditableRow>(name));
      fBrowser->InsertItem(fEditable.back().get(), nullptr);
    }
  }
  void TearDown() override {
    BrowserFixture::TearDown();
    fEditable.clear();
  }
  EditableRow* RowAt(int i) { return fEditable[std::size_t(i)].get(); }
  std::string EditorText() const { return fBrowser->GetEditor() != nullptr ? fBrowser->GetEditor()->GetText() : "(none)"; }

  std::vector<std::unique_ptr<EditableRow>> fEditable;
};

}  // namespace

TEST_F(DataBrowserEditing, AClickOnTheSelectedRowsEditableCellOpensTheFieldOverIt) {
  ClickAt(100, 30);  // beta: selects
  EXPECT_EQ(fBrowser->GetEditor(), nullptr) << "the first click only selects";
  ClickAt(100, 30);
  TInlineEditText* editor = fBrowser->GetEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(fBrowser->GetEditItem(), RowAt(1));
  EXPECT_EQ(fBrowser->GetEditColumn(), fBrowser->FindColumn(kNameColumn));
  EXPECT_EQ(editor->GetPaneID(), PaneIDT('TdLe'));
  EXPECT_EQ(editor->GetSuperView(), fBrowser);
  EXPECT_EQ(LCommander::GetTarget(), editor);
  EXPECT_EQ(editor->GetText(), "beta");
  EXPECT_EQ(editor->GetSelectionStart(), 0);
  EXPECT_EQ(editor->GetSelectionEnd(), 4) << "all the text is selected";
  EXPECT_EQ(editor->GetMaxChars(), 25);
  // The name cell's text starts 7 + 10 + 7 pixels in (margin, triangle, gap); grown back by
  // the 7-pixel margin that is 17, and the field leaves the first 21 pixels of that free.
  SPoint32 at;  // in the browser's image
  editor->GetFrameLocation(at);
  SDimension16 size;
  editor->GetFrameSize(size);
  EXPECT_EQ(at.h, 17 + 21);
  EXPECT_EQ(at.v, 20) << "the second row's top";
  EXPECT_EQ(size.height, 20);
  EXPECT_EQ(at.h + size.width, 200) << "to the column's right edge";
}

TEST_F(DataBrowserEditing, ReturnCommitsTheTextAndLeavesNoEditor) {
  for (const UInt8 key : {UInt8(13), UInt8(3)}) {  // Return, then Enter
    fBrowser->SelectItem(RowAt(0));
    fBrowser->EditItemColumn(RowAt(0), kNameColumn);
    ASSERT_NE(fBrowser->GetEditor(), nullptr);
    fBrowser->GetEditor()->TypeUTF8(key == 13 ? "Vega" : "Deneb");  // replaces the selected text
    EXPECT_TRUE(Key(key));
    EXPECT_EQ(fBrowser->GetEditor(), nullptr);
    EXPECT_EQ(fBrowser->GetEditItem(), nullptr);
    EXPECT_EQ(RowAt(0)->fName, key == 13 ? "Vega" : "Deneb");
    EXPECT_EQ(LCommander::GetTarget(), fBrowser) << "the keyboard goes back to the browser";
  }
}

TEST_F(DataBrowserEditing, AClickOnAnotherRowCommitsAndThenSelectsIt) {
  fBrowser->SelectItem(RowAt(0));
  fBrowser->EditItemColumn(RowAt(0), kNameColumn);
  fBrowser->GetEditor()->TypeUTF8("Altair");
  ClickAt(100, 50);  // gamma
  EXPECT_EQ(RowAt(0)->fName, "Altair");
  EXPECT_EQ(SelectedName(), "gamma");
  EXPECT_EQ(fBrowser->GetEditor(), nullptr);
  EXPECT_EQ(LCommander::GetTarget(), fBrowser);
}

TEST_F(DataBrowserEditing, TheTwentySixthCharacterIsRefused) {
  fBrowser->SelectItem(RowAt(0));
  fBrowser->EditItemColumn(RowAt(0), kNameColumn);
  TInlineEditText* editor = fBrowser->GetEditor();
  static int alerts;
  alerts = 0;
  LEditText::SetAlertProc([] { ++alerts; });
  editor->TypeUTF8("abcdefghijklmnopqrstuvwxy");  // 25
  EXPECT_EQ(editor->GetText().size(), 25u);
  EXPECT_TRUE(Key('z'));  // the key itself is taken; its text follows
  editor->TypeUTF8("z");
  EXPECT_EQ(editor->GetText(), "abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(alerts, 1) << "one alert sound for the refused character";
  LEditText::SetAlertProc(nullptr);
  // Replacing a selection is not adding: the field takes it.
  editor->SetSelection(24, 25);
  editor->TypeUTF8("Z");
  EXPECT_EQ(editor->GetText(), "abcdefghijklmnopqrstuvwxZ");
  // Control characters never enter the field.
  editor->SetSelection(0, 25);
  editor->TypeUTF8("a\tb");
  EXPECT_EQ(editor->GetText(), "ab");
}

TEST_F(DataBrowserEditing, TypedTextReachesTheRowAsMacRoman) {
  fBrowser->SelectItem(RowAt(2));
  fBrowser->EditItemColumn(RowAt(2), kNameColumn);
  fBrowser->GetEditor()->TypeUTF8("Ca\xC3\xAF");  // "Ca" and i with diaeresis, from UTF-8
  Key(13);
  EXPECT_EQ(RowAt(2)->fName, "Ca\x95") << "the Mac Roman i with diaeresis";
}

TEST_F(DataBrowserEditing, ARowThatRefusesTheTextKeepsItsValueAndTheEditStillEnds) {
  fBrowser->SelectItem(RowAt(1));
  fBrowser->EditItemColumn(RowAt(1), kNameColumn);
  fBrowser->GetEditor()->TypeUTF8("3C 273");
  Key(13);
  EXPECT_EQ(RowAt(1)->fOffered, (std::vector<std::string>{"3C 273"})) << "the text is always offered";
  EXPECT_EQ(RowAt(1)->fName, "beta");
  EXPECT_EQ(fBrowser->GetEditor(), nullptr);
}

TEST_F(DataBrowserEditing, NoEditStartsWhereTheRowOrColumnForbidsIt) {
  RowAt(2)->fAllowsEditing = false;
  fBrowser->EditItemColumn(RowAt(2), kNameColumn);
  EXPECT_EQ(fBrowser->GetEditor(), nullptr) << "a row that forbids editing";
  fBrowser->FindColumn(kNameColumn)->SetVisible(false);
  fBrowser->EditItemColumn(RowAt(0), kNameColumn);
  EXPECT_EQ(fBrowser->GetEditor(), nullptr) << "a hidden column";
  fBrowser->FindColumn(kNameColumn)->SetVisible(true);
  fBrowser->EditItemColumn(RowAt(0), 'none');
  EXPECT_EQ(fBrowser->GetEditor(), nullptr) << "an unknown column";
  EditableRow outside("outside");
  fBrowser->EditItemColumn(&outside, kNameColumn);
  fBrowser->EditItemColumn(nullptr, kNameColumn);
  EXPECT_EQ(fBrowser->GetEditor(), nullptr) << "a row outside the tree, or none";
}

TEST_F(DataBrowserEditing, ChangesToTheTreeEndTheEditFirst) {
  fBrowser->SelectItem(RowAt(0));
  fBrowser->EditItemColumn(RowAt(0), kNameColumn);
  fBrowser->GetEditor()->TypeUTF8("Mira");
  fBrowser->SelectItem(RowAt(2));  // a selection change commits
  EXPECT_EQ(RowAt(0)->fName, "Mira");
  EXPECT_EQ(fBrowser->GetEditor(), nullptr);
  fBrowser->EditItemColumn(RowAt(2), kNameColumn);
  fBrowser->GetEditor()->TypeUTF8("Rigel");
  fBrowser->RemoveItem(RowAt(2));  // committed, then removed
  EXPECT_EQ(RowAt(2)->fName, "Rigel");
  EXPECT_EQ(fBrowser->GetEditor(), nullptr);
  // An edit still open when the window closes ends with it (TearDown).
  fBrowser->EditItemColumn(RowAt(1), kNameColumn);
  EXPECT_NE(fBrowser->GetEditor(), nullptr);
}

TEST_F(DataBrowserEditing, HidingTheFieldHandsTheKeyboardBack) {
  fBrowser->EditItemColumn(RowAt(0), kNameColumn);
  TInlineEditText* editor = fBrowser->GetEditor();
  ASSERT_EQ(LCommander::GetTarget(), editor);
  editor->Hide();
  EXPECT_EQ(LCommander::GetTarget(), fBrowser);
  EXPECT_EQ(fBrowser->GetEditor(), nullptr) << "losing the keyboard commits";
  EXPECT_EQ(RowAt(0)->fOffered.size(), 1u);
}

TEST_F(DataBrowserEditing, TheFieldCoversTheCellAlsoWhenTheListIsScrolled) {
  std::vector<std::unique_ptr<EditableRow>> more;
  for (int i = 0; i < 20; ++i) {
    more.push_back(std::make_unique<EditableRow>("row" + std::to_string(i)));
    fBrowser->InsertItem(more.back().get(), nullptr);
  }
  fBrowser->SetDataBrowserScrollPosition(100, 0);
  ASSERT_EQ(fBrowser->GetFrameInImage().v, 100);
  EditableRow* row = more[6].get();  // the tenth row (after alpha, beta, gamma): image top 180
  fBrowser->SelectItem(row);
  fBrowser->EditItemColumn(row, kNameColumn);
  ASSERT_NE(fBrowser->GetEditor(), nullptr);
  // The field is placed in the browser's image: on the port it is where the row is.
  const SPoint32 port = fBrowser->GetEditor()->GetPortLocation();
  EXPECT_EQ(port.v, fBrowser->GetImageLocation().v + 180);
  EXPECT_EQ(port.v, 80) << "the tenth row, 100 pixels scrolled";
  // Scrolling moves the field with its cell.
  fBrowser->SetDataBrowserScrollPosition(120, 0);
  EXPECT_EQ(fBrowser->GetEditor()->GetPortLocation().v, 60);
  fBrowser->StopEditing();
  fBrowser->RemoveAllRows();
}

namespace {

class EditingDrawing : public DrawingFixture {};

}  // namespace

TEST_F(EditingDrawing, TheFieldIsDrawnOverItsCellInTheScrolledList) {
  fBrowser->FindColumn(kNameColumn)->fEditable = true;
  std::vector<std::unique_ptr<EditableRow>> rows;
  for (int i = 0; i < 20; ++i) {
    rows.push_back(std::make_unique<EditableRow>("row" + std::to_string(i)));
    fBrowser->InsertItem(rows.back().get(), nullptr);
  }
  fBrowser->SetDataBrowserScrollPosition(100, 0);
  fBrowser->SelectItem(rows[9].get());  // image 180..200: the view's 100..120 (browser at 10, 20)
  fBrowser->EditItemColumn(rows[9].get(), kNameColumn);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const auto white = [](RGB p) { return p.r == 255 && p.g == 255 && p.b == 255; };
  EXPECT_TRUE(white(PixelAt(150, 110))) << "the field's face over the selected row";
  EXPECT_FALSE(white(PixelAt(30, 110))) << "the row's highlight left of the field";
  fBrowser->StopEditing();
  ASSERT_TRUE(DrawNow());
  EXPECT_FALSE(white(PixelAt(150, 110))) << "the field is gone";
  fBrowser->RemoveAllRows();
}
