// Rows of the data browser: walking the shown rows, tool tips, tracking results, and the
// ready-made row kinds.

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TGroupHeading.h"
#include "ui/browser/TSeparatorItem.h"
#include "ui/browser/TStatusItem.h"
#include "foundation/files/TCVString.h"

using namespace browsertest;

namespace {

// Checks which row the browser's rows name as next, previous or last while containers are open or
// closed, using one tree of eight rows built afresh for each test. The nesting, tool tip and
// tracking tests reuse that tree. The last two tests need no browser: they make separator, heading
// and status rows directly and read their answers. The expected names depend on the order of
// insertion and on which containers SetUp leaves open, so a change there shifts many of them.
class DataBrowserItemWalk : public BrowserFixture {
 protected:
  // top1 (open: mid (open: g1, g2), leaf), top2, top3 (open, no children array), top4
  void SetUp() override {
    BrowserFixture::SetUp();
    fTop1 = Row("top1", true);
    fMid = Row("mid", true);
    fG1 = Row("g1");
    fG2 = Row("g2");
    fLeaf = Row("leaf");
    fTop2 = Row("top2");
    fTop3 = Row("top3", true);
    fTop4 = Row("top4");
    // Parents go in before their children, and siblings in the order the cases expect: mid before
    // leaf, g1 before g2.
    for (TestRow* r : {fTop1, fTop2, fTop3, fTop4}) fBrowser->InsertItem(r, nullptr);
    fBrowser->InsertItem(fMid, fTop1);
    fBrowser->InsertItem(fLeaf, fTop1);
    fBrowser->InsertItem(fG1, fMid);
    fBrowser->InsertItem(fG2, fMid);
    fTop1->SetContainerOpen(true);
    fMid->SetContainerOpen(true);
    fTop3->SetContainerOpen(true);
  }
  // An unknown name gives null, which the loop over the cases dereferences, so a case may only
  // name one of these eight rows.
  TestRow* ByName(const std::string& name) {
    for (TestRow* r : {fTop1, fMid, fG1, fG2, fLeaf, fTop2, fTop3, fTop4})
      if (r->fName == name) return r;
    return nullptr;
  }
  // The cast is unchecked and holds only because the rows of this tree are all TestRow. A null row
  // becomes "(none)", so the end of a walk compares as text like any other result.
  static const char* NameOf(TDataBrowserItem* row) {
    return row != nullptr ? static_cast<TestRow*>(row)->fName.c_str() : "(none)";
  }
  TestRow *fTop1, *fMid, *fG1, *fG2, *fLeaf, *fTop2, *fTop3, *fTop4;
};

}  // namespace

TEST_F(DataBrowserItemWalk, NextPreviousAndBottom) {
  struct Case {
    const char* row;
    const char* walk;
    bool descend;
    const char* expected;
  };
  // The rows show in the order top1, mid, g1, g2, leaf, top2, top3, top4. Next does not simply
  // follow it: from top1 with descend it gives g1, passing over mid, and without descend it gives
  // top2, passing over all the contents.
  const Case cases[] = {
      // An open container whose first child is itself open with children: the grandchild.
      {"top1", "next", true, "g1"},
      // ... a first child that is a leaf: that child.
      {"mid", "next", true, "g1"},
      {"top1", "next", false, "top2"},
      {"g2", "next", true, "leaf"},  // last child: the parent's next
      {"leaf", "next", true, "top2"},
      {"top4", "next", true, "(none)"},
      // The first child's previous row is its parent.
      {"mid", "previous", true, "top1"},
      {"g1", "previous", true, "mid"},
      // A top-level row after an open container: the last row shown inside it.
      {"top2", "previous", false, "leaf"},
      {"leaf", "previous", false, "g2"},
      {"top1", "previous", true, "(none)"},
      {"top1", "bottom", false, "leaf"},
      {"top3", "bottom", false, "top3"},  // no children
  };
  for (const Case& c : cases) {
    TestRow* row = ByName(c.row);
    // The words are wrapped in std::string because == on two char pointers would compare
    // addresses. Any word other than "next" and "previous" runs GetBottomItem.
    TDataBrowserItem* got = std::string(c.walk) == "next"       ? row->GetNextItem(c.descend)
                            : std::string(c.walk) == "previous" ? row->GetPreviousItem(c.descend)
                                                                : row->GetBottomItem(c.descend);
    EXPECT_STREQ(NameOf(got), c.expected) << row->fName << " " << c.walk;
  }
  // A closed container: bottom is itself unless descending.
  fMid->SetContainerOpen(false);
  EXPECT_STREQ(NameOf(fMid->GetBottomItem(false)), "mid");
  EXPECT_STREQ(NameOf(fMid->GetBottomItem(true)), "g2");
  EXPECT_STREQ(NameOf(fTop1->GetNextItem(true)), "mid") << "a closed first child is not passed over";
}

TEST_F(DataBrowserItemWalk, NestingLevelsAndTopItem) {
  EXPECT_EQ(fG1->GetNestingLevel(), 2);
  EXPECT_EQ(fG1->GetTopItem(), fTop1);
  EXPECT_EQ(fTop2->GetTopItem(), fTop2);
  // top1 and mid are open one inside the other, which puts the deepest shown rows, g1 and g2, at
  // level 2.
  EXPECT_EQ(TDataBrowser::FindDeepestDisclosure(&fBrowser->GetItems()), 2);
}

TEST_F(DataBrowserItemWalk, ToolTipsAreTheColumnTitleOrMenuTitle) {
  fBrowser->AddColumn(new TColumnInfo('menu', "", "Menu only", 40, 40, 40, false, 0, false, false, true), false);
  LStr255 tip;
  fTop2->GetToolTipForColunn(kNameColumn, tip);
  EXPECT_EQ(ToStdString(tip), "Name");
  fTop2->GetToolTipForColunn('menu', tip);
  EXPECT_EQ(ToStdString(tip), "Menu only");
  // No column has this identifier. The tip still holds "Menu only" from the call before, so length
  // 0 shows that it gets emptied.
  fTop2->GetToolTipForColunn('none', tip);
  EXPECT_EQ(tip.Length(), 0);
}

TEST_F(DataBrowserItemWalk, ASecondClickOnAnEditableCellOfTheSelectedRowStartsEditing) {
  fBrowser->FindColumn(kNameColumn)->fEditable = true;
  const FRect r;
  EXPECT_EQ(fTop2->TrackingResult(kNameColumn, r, Point{}, 0), TDataBrowserItem::kPlainClick);
  fBrowser->SelectItem(fTop2);
  EXPECT_EQ(fTop2->TrackingResult(kNameColumn, r, Point{}, 0), TDataBrowserItem::kStartEditing);
  // The row is still selected, but only the name column was made editable above, so selection
  // alone does not start editing.
  EXPECT_EQ(fTop2->TrackingResult(kSizeColumn, r, Point{}, 0), TDataBrowserItem::kPlainClick);
}

TEST(DataBrowserRowKinds, SeparatorAndHeadingAnswerForThemselves) {
  // This row lives on the stack although it asks to be deleted when removed, so it must not be
  // inserted into a browser.
  TSeparatorItem separator(9, 0);
  EXPECT_EQ(separator.GetLineHeight(FRect()), 9);
  LStr255 text;
  SInt16 font = 3, truncation = 0, justification = 0;
  FRect textRect;
  EXPECT_EQ(separator.GetItemDescriptor(kNameColumn, text, font, truncation, textRect, justification), -1);
  EXPECT_TRUE(separator.GetDeleteWhenRemoved());

  TGroupHeading heading(LStr255("Planets"), kNameColumn);
  EXPECT_TRUE(heading.IsContainer());
  EXPECT_EQ(heading.GetLineHeight(FRect()), 22);
  // Set to 1 first, so that the 0 read afterwards must have been written by the heading.
  justification = 1;
  EXPECT_EQ(heading.GetItemDescriptor(kNameColumn, text, font, truncation, textRect, justification), 0);
  EXPECT_EQ(justification, 0);
  EXPECT_EQ(text.Length(), 7);
  EXPECT_EQ(heading.GetItemDescriptor(kSizeColumn, text, font, truncation, textRect, justification), -4979);
}

TEST(DataBrowserRowKinds, StatusTextFromTheGrowableBufferBecomesUnicode) {
  TCVString text("Caf\x8E open");  // Mac Roman e acute
  TStatusItem status(LStr255("State"), text, 3);
  EXPECT_FALSE(status.fPascalText);
  // Nine bytes give nine UTF-16 units, the accented letter being one of each. ASSERT stops the
  // test before index 3 is read from a shorter string.
  ASSERT_EQ(status.fUnicodeText.size(), 9u);
  EXPECT_EQ(status.fUnicodeText[3], u'\u00E9');
  TStatusItem empty(LStr255("State"), TCVString(""), 3);
  EXPECT_TRUE(empty.fUnicodeText.empty());
  TStatusItem pascal(LStr255("State"), LStr255("ok"), 3);
  EXPECT_TRUE(pascal.fPascalText);
}
