// The data browser from the keyboard: navigation keys, opening and closing with the arrows,
// type-ahead, and keys it does not use travelling up the commander chain.

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "ui/browser/TNavTableTypingTimeout.h"

using namespace browsertest;

namespace {

enum : UInt8 { kHome = 1, kEnd = 4, kTab = 9, kReturn = 13, kPageUp = 11, kPageDown = 12 };
enum : UInt8 { kLeft = 28, kRight = 29, kUp = 30, kDown = 31 };

class DataBrowserKeyboard : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    LCommander::SwitchTarget(fBrowser);
  }
  // n top-level rows r1 .. rn.
  void Rows(int n) {
    for (int i = 1; i <= n; ++i) fBrowser->InsertItem(Row("r" + std::to_string(i)), nullptr);
  }
};

// Notes the keys that reach the window.
class KeyNoter : public LAttachment {
 public:
  KeyNoter() : LAttachment(msg_KeyPress, true) {}
  void ExecuteSelf(MessageT, void* param) override { keys.push_back(static_cast<EventRecord*>(param)->message & 0xFF); }
  std::vector<UInt32> keys;
};

}  // namespace

TEST_F(DataBrowserKeyboard, ArrowsAndPagesMoveBySownRows) {
  Rows(30);  // the frame shows ten rows: a page is nine
  struct Case {
    SInt32 selectedBefore;  // 0: none
    UInt8 key;
    const char* after;
  };
  const Case cases[] = {
      {0, kDown, "r1"},   {1, kDown, "r2"},    {30, kDown, "r30"},  {0, kUp, "r1"},     {2, kUp, "r1"},
      {5, kUp, "r4"},     {5, kHome, "r1"},    {5, kEnd, "r30"},    {1, kPageDown, "r10"}, {25, kPageDown, "r30"},
      {21, kPageDown, "r30"}, {12, kPageUp, "r3"}, {10, kPageUp, "r1"}, {5, kPageUp, "r1"},
  };
  for (const Case& c : cases) {
    fBrowser->SetSelectedRow(c.selectedBefore);
    EXPECT_TRUE(Key(c.key));
    EXPECT_EQ(SelectedName(), c.after) << "from row " << c.selectedBefore << " key " << int(c.key);
  }
}

TEST_F(DataBrowserKeyboard, PageDownOnAShortListSelectsTheLastRow) {
  Rows(3);
  fBrowser->SetSelectedRow(1);
  Key(kPageDown);
  EXPECT_EQ(SelectedName(), "r3");
}

TEST_F(DataBrowserKeyboard, DownScrollsTheSelectionIntoView) {
  Rows(30);
  fBrowser->SetSelectedRow(10);
  Key(kDown);
  EXPECT_EQ(fBrowser->GetFrameInImage().v, 20) << "row 11 brought up to the frame's bottom";
  Key(kHome);
  EXPECT_EQ(fBrowser->GetFrameInImage().v, 0);
  Key(kEnd);
  EXPECT_EQ(fBrowser->GetFrameInImage().v, 30 * 20 - 200);
}

TEST_F(DataBrowserKeyboard, RightOpensThenEntersLeftClosesThenLeaves) {
  TestRow* planets = Row("planets", true);
  TestRow* mars = Row("mars");
  fBrowser->InsertItem(planets, nullptr);
  fBrowser->InsertItem(mars, planets);
  fBrowser->InsertItem(Row("stars"), nullptr);
  fBrowser->SelectItem(planets);
  Key(kRight);
  EXPECT_TRUE(planets->IsExpanded());
  EXPECT_EQ(SelectedName(), "planets");
  Key(kRight);
  EXPECT_EQ(SelectedName(), "mars");
  Key(kLeft);  // a leaf: its parent is selected and closed
  EXPECT_EQ(SelectedName(), "planets");
  EXPECT_FALSE(planets->IsExpanded());
  Key(kRight);
  Key(kLeft);  // an open container closes
  EXPECT_FALSE(planets->IsExpanded());
  EXPECT_EQ(SelectedName(), "planets");
}

TEST_F(DataBrowserKeyboard, KeysTheBrowserDoesNotUseTravelUpTheChain) {
  Rows(3);
  KeyNoter* noter = new KeyNoter;
  fWindow->AddAttachment(noter);
  // Right on a leaf, left without a disclosure column, Tab and Return: not the browser's.
  fBrowser->SelectItem(fBrowser->GetShownRow(1));
  Key(kRight);
  Key(kTab);
  Key(kReturn);
  fBrowser->SetDisclosureColumn(0);
  Key(kLeft);
  Key(kDown);  // the browser's: not passed on
  EXPECT_EQ(noter->keys, (std::vector<UInt32>{kRight, kTab, kReturn, kLeft}));
  // Printable keys without type-ahead, and with the command key, go up too.
  fBrowser->fTypeAheadEnabled = true;
  Key('x', cmdKey);
  EXPECT_EQ(noter->keys.back(), UInt32('x'));
}

TEST_F(DataBrowserKeyboard, TypeAheadSearchesTheWholeStringOnceAfterThePause) {
  NameComparator names;
  fBrowser->SetComparator(&names, false);
  for (const char* name : {"mars", "mercury", "moon", "venus"}) fBrowser->InsertItem(Row(name), nullptr);
  fBrowser->fTypeAheadEnabled = true;
  Key('m');
  Key('o');
  TNavTableTypingTimeout* timeout = fBrowser->GetTypingTimeout();
  ASSERT_NE(timeout, nullptr);
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr) << "nothing before the pause";
  const UInt32 deadline = timeout->GetDeadline();
  EventRecord tick;
  tick.when = deadline - 1;
  timeout->SpendTime(tick);
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr) << "one tick early";
  tick.when = deadline;
  timeout->SpendTime(tick);
  EXPECT_EQ(SelectedName(), "moon") << "\"mo\", not \"m\" then \"o\"";
  EXPECT_EQ(timeout->GetString().Length(), 0);
  EXPECT_FALSE(timeout->IsRepeating());
  fBrowser->SetComparator(nullptr, false);
}
