/*
 * Checks how a window's rectangle and its two flags are stored as text in a value list and fitted
 * to the current screens when read back. Most tests put a text into a list, read it into a record
 * and compare the edges, which come back unchanged, moved, cut or empty depending on the screens
 * and the menu bar. Those two settings are shared by the whole program, so the fixture installs
 * one screen before each test and clears both afterwards. The last tests cover the binary stream
 * form and the application's set of records, each stored under its own key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/strings/LStringBytes.h"
#include "framework/WindowPosition.h"
#include "foundation/files/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/GLContext.h"
#include "tests/support/Text.h"

namespace {

constexpr SInt16 kList = 10071, kIndex = 5;

// Edges come in the order top, left, bottom, right, so a screen 1920 wide and 1080 high is
// Screen(0, 0, 1080, 1920).
GDevice Screen(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right, bool active = true) {
  GDevice screen;
  screen.gdRect.top = top;
  screen.gdRect.left = left;
  screen.gdRect.bottom = bottom;
  screen.gdRect.right = right;
  screen.isActive = active;
  return screen;
}


std::string Stored(const TValueList& list) {
  LStr255 text;
  list.Get(kList, kIndex, text);
  return Text(text);
}

// The checks do not stop at the first mismatch, so one run reports all wrong edges.
void ExpectRect(const WindowPosition& p, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
  EXPECT_EQ(p.fRect.top, top);
  EXPECT_EQ(p.fRect.left, left);
  EXPECT_EQ(p.fRect.bottom, bottom);
  EXPECT_EQ(p.fRect.right, right);
}

// One main screen of 1920 x 1080 and, for some tests, a second one to its right; no menu bar
// unless a test gives one.
class WindowPositionTest : public ::testing::Test {
 protected:
  void SetUp() override { SetScreenDevices({Screen(0, 0, 1080, 1920)}); }
  void TearDown() override {
    WindowPosition::SetMBarHeight(0);
    SetScreenDevices({});
  }

  // The position stored as text and read back on the screens of the moment.
  WindowPosition ReadBack(const std::string& text) {
    TValueList list(false, 2);
    list.Set(kList, kIndex, LStr255(text.c_str()), false);
    WindowPosition p;
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // and the record is still returned. Texts that are meant to fail therefore build their own
    // list.
    EXPECT_TRUE(p.ReadFromValueList(list, kList, kIndex)) << text;
    return p;
  }
};

}  // namespace

TEST_F(WindowPositionTest, NewRecordIsEmptyWithNoSize) {
  WindowPosition p;
  EXPECT_TRUE(p.IsEmpty());
  ExpectRect(p, -999, -999, -1000, -1000);
  // The empty form has its right and bottom edges one less than its left and top: -1000 - (-999) =
  // -1.
  EXPECT_EQ(p.fRect.right - p.fRect.left, -1);
  EXPECT_EQ(p.fRect.bottom - p.fRect.top, -1);
  EXPECT_FALSE(p.fSaved);
  EXPECT_FALSE(p.fStandard);
}

TEST_F(WindowPositionTest, EmptyRecordWritesItsWordAndReadsBackEmpty) {
  TValueList list(false, 2);
  WindowPosition().WriteToValueList(list, kList, kIndex);
  EXPECT_EQ(Stored(list), Text(LStr255(10093, 9)));
  // Two empty strings would pass the comparison above, so this makes sure that the word exists.
  EXPECT_GT(Stored(list).size(), 0u);

  WindowPosition p;
  // Starts with a real rectangle, so that an empty result proves the read replaced it.
  p.fRect = QDRect(10, 10, 20, 20);
  EXPECT_TRUE(p.ReadFromValueList(list, kList, kIndex));
  EXPECT_TRUE(p.IsEmpty());
}

TEST_F(WindowPositionTest, ValueListFormIsFlagsThenEdges) {
  TValueList list(false, 2);
  WindowPosition p;
  p.fRect = QDRect(100, 50, 400, 650);
  p.fSaved = true;
  p.WriteToValueList(list, kList, kIndex);
  EXPECT_EQ(Stored(list), "Yes, No, 100, 50, 400, 650");
}

TEST_F(WindowPositionTest, RectangleOnTheScreenReadsBackUnchanged) {
  const WindowPosition p = ReadBack("Yes, No, 100, 50, 400, 650");
  EXPECT_TRUE(p.fSaved);
  EXPECT_FALSE(p.fStandard);
  ExpectRect(p, 100, 50, 400, 650);
}

TEST_F(WindowPositionTest, RectangleUnderTheMenuBarMovesDownBelowTwiceItsHeight) {
  WindowPosition::SetMBarHeight(22);
  // With a bar of 22 the top may not be above 44. The top moves from 5 to 44, and the same 39 is
  // added to the bottom, 400 + 39 = 439, which keeps the height.
  const WindowPosition p = ReadBack("Yes, No, 5, 50, 400, 650");
  ExpectRect(p, 44, 50, 439, 650);  // the bottom moves with the top
}

TEST_F(WindowPositionTest, RectangleCrossingTheScreenEdgeIsCutToTheScreen) {
  // The part outside is cut off and the rectangle is not shifted: 400 x 400 becomes 220 wide and
  // 180 high.
  const WindowPosition p = ReadBack("No, Yes, 900, 1700, 1300, 2100");
  EXPECT_TRUE(p.fStandard);
  ExpectRect(p, 900, 1700, 1080, 1920);
}

// In the second read 180 of the 300 columns lie on the second screen, yet the first one keeps its
// 120, so order decides and not the larger share.
TEST_F(WindowPositionTest, RectangleOnTheSecondScreenStaysThere) {
  SetScreenDevices({Screen(0, 0, 1080, 1920), Screen(0, 1920, 1200, 3840)});
  ExpectRect(ReadBack("Yes, No, 100, 2000, 500, 2600"), 100, 2000, 500, 2600);
  // Across both screens: the first screen in the system's order that meets it keeps its part.
  ExpectRect(ReadBack("Yes, No, 100, 1800, 500, 2100"), 100, 1800, 500, 1920);
}

TEST_F(WindowPositionTest, RectangleOnARemovedScreenReadsBackEmpty) {
  SetScreenDevices({Screen(0, 0, 1080, 1920), Screen(0, 1920, 1200, 3840)});
  TValueList list(false, 2);
  list.Set(kList, kIndex, LStr255("Yes, No, 100, 2000, 500, 2600"), false);
  SetScreenDevices({Screen(0, 0, 1080, 1920)});  // the second screen is gone
  WindowPosition p;
  // True only says that the text was complete. A caller must also ask IsEmpty before using the
  // rectangle.
  EXPECT_TRUE(p.ReadFromValueList(list, kList, kIndex));
  EXPECT_TRUE(p.IsEmpty());
}

TEST_F(WindowPositionTest, WithoutAnActiveScreenTheRectangleIsLeftAsItWas) {
  SetScreenDevices({Screen(0, 0, 1080, 1920, false)});
  TValueList list(false, 2);
  list.Set(kList, kIndex, LStr255("Yes, Yes, 100, 50, 400, 650"), false);
  WindowPosition p;
  // Values unlike both the stored edges and the empty form, so the check below can tell "left
  // alone" from "read" and from "reset".
  p.fRect = QDRect(1, 2, 3, 4);
  EXPECT_TRUE(p.ReadFromValueList(list, kList, kIndex));
  ExpectRect(p, 1, 2, 3, 4);
  EXPECT_TRUE(p.fSaved);
}

TEST_F(WindowPositionTest, StoredEmptyEdgesNeedNoScreen) {
  SetScreenDevices({Screen(0, 0, 1080, 1920, false)});
  ExpectRect(ReadBack("No, No, -999, -999, -1000, -1000"), -999, -999, -1000, -1000);
}

TEST_F(WindowPositionTest, IncompleteTextAnswersFalseButKeepsTheFlagsRead) {
  TValueList list(false, 2);
  // Two of the four edges are missing. The flags are set before that is noticed, so a false answer
  // does not mean an unchanged record.
  list.Set(kList, kIndex, LStr255("Yes, Yes, 100, 50"), false);
  WindowPosition p;
  EXPECT_FALSE(p.ReadFromValueList(list, kList, kIndex));
  EXPECT_TRUE(p.fSaved);
  EXPECT_TRUE(p.fStandard);
  EXPECT_TRUE(p.IsEmpty());  // the rectangle is untouched
}

// Unlike incomplete text, a missing key leaves the flags alone too, so values set before the read
// survive as defaults.
TEST_F(WindowPositionTest, MissingKeyAnswersFalseAndChangesNothing) {
  TValueList list(false, 2);
  WindowPosition p;
  p.fRect = QDRect(1, 2, 3, 4);
  p.fSaved = true;
  EXPECT_FALSE(p.ReadFromValueList(list, kList, kIndex));
  ExpectRect(p, 1, 2, 3, 4);
  EXPECT_TRUE(p.fSaved);
}

TEST_F(WindowPositionTest, StreamFormIsFourBigEndianEdgesAndTwoFlagBytes) {
  // Each edge is two bytes, high byte first: 0x0190 is 400 and 0x028A is 650. The saved flag comes
  // before the standard one.
  unsigned char bytes[] = {0x00, 0x64, 0x00, 0x32, 0x01, 0x90, 0x02, 0x8A, 0x01, 0x00};
  LDataStream stream(bytes, sizeof(bytes));
  WindowPosition p;
  p.ReadSelf(stream);
  ExpectRect(p, 100, 50, 400, 650);
  EXPECT_TRUE(p.fSaved);
  EXPECT_FALSE(p.fStandard);
}

TEST_F(WindowPositionTest, ApplicationRecordsTravelUnderTheirOwnKeys) {
  TApplicationWindowPositions saved;
  // Top and bottom differ by record, such as 103 and 403 for record 3, so two records exchanged
  // under each other's keys would be noticed.
  for (int i = 0; i < kApplicationWindowPositionCount; ++i) saved[i].fRect = QDRect(100 + i, 50, 400 + i, 650);
  TValueList list(false, 2);
  WriteWindowLocations(list, saved);
  EXPECT_EQ(list.GetNumberOfEntries(), 17);  // the eighteenth record is never saved

  TApplicationWindowPositions read;
  ReadWindowLocations(list, read);
  // Stops one short of the count. The last record had a rectangle in the saved set, so finding it
  // empty below shows that nothing was read for it.
  for (int i = 0; i + 1 < kApplicationWindowPositionCount; ++i) ExpectRect(read[i], 100 + i, 50, 400 + i, 650);
  EXPECT_TRUE(read[kApplicationWindowPositionCount - 1].IsEmpty());
}
