// The LCD display: its text changes only when it differs, its text box's insets, its
// stream form, and drawing the background without a text box.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "panels/toolbar/TLCDDisplay.h"
#include "tests/panels/toolbar/ToolbarFixture.h"

namespace toolbartest {
namespace {

SPaneInfo LCDInfo(SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.paneID = 'lcdT';
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  return info;
}

// Counts the refreshes the display asks for.
class CountingDisplay : public TLCDDisplay {
 public:
  using TLCDDisplay::TLCDDisplay;
  void Refresh() override { ++fRefreshes; }
  int fRefreshes = 0;
};

TEST(LCDDisplay, TheSameTextChangesNothingAndADifferentOneRefreshesOnce) {
  CountingDisplay display(LCDInfo(120, 32), false);
  display.SetDescriptor(LStr255("Geneva"));
  EXPECT_EQ(display.fRefreshes, 1);
  display.SetDescriptor(LStr255("Geneva"));
  EXPECT_EQ(display.fRefreshes, 1);
  display.SetDescriptor(LStr255("geneva"));  // bytes, not letters
  EXPECT_EQ(display.fRefreshes, 2);
  Str255 out{};
  display.GetDescriptor(out);
  EXPECT_EQ(LStr255(out).CompareTo(LStr255("geneva")), 0);
  display.SetDescriptor(LStr255(""));
  EXPECT_EQ(display.fRefreshes, 3);
}

TEST(LCDDisplay, TheTextBoxEndsNineteenPixelsBeforeTheEdgeWithAPopupAndFourWithout) {
  const Rect frame{0, 0, 32, 200};
  TLCDDisplay plain(LCDInfo(200, 32), false);
  TLCDDisplay popup(LCDInfo(200, 32), true);
  EXPECT_EQ(plain.TextBox(frame).right, 196);
  EXPECT_EQ(popup.TextBox(frame).right, 181);
  EXPECT_EQ(plain.TextBox(frame).left, 8);
  EXPECT_EQ(plain.TextBox(frame).top, 10);  // the edition's LCD text offset
}

TEST(LCDDisplay, ItIsMadeFromItsStreamWithThePopupFlag) {
  for (bool flag : {false, true}) {
    TFastHandleStream stream(128);
    const SPaneInfo info = LCDInfo(90, 32);
    stream.WriteInt32(info.paneID);
    stream.WriteInt16(info.width);
    stream.WriteInt16(info.height);
    for (Boolean b : {info.visible, info.enabled, info.bindLeft, info.bindTop, info.bindRight, info.bindBottom})
      stream.WriteBoolean(b != 0);
    stream.WriteInt32(0);
    stream.WriteInt32(0);
    stream.WriteInt32(0);
    stream.WriteInt32(0);
    stream.WriteBoolean(flag);
    stream.SetMarker(0, streamFrom_Start);
    TLCDDisplay display(&stream);
    EXPECT_EQ(display.HasPopup(), flag);
    EXPECT_EQ(display.GetText().Length(), 0);
  }
}

// Drawn in a sky view's window: a frame narrower than the insets draws the background and
// no text; a wide one counts its drawings, and the same text drawn again is counted as
// unchanged.
TEST_F(ToolbarTest, AFrameNarrowerThanItsInsetsDrawsNoTextAndRedrawsAreCounted) {
  auto* narrow = new TLCDDisplay(LCDInfo(10, 32), true);
  narrow->PutInside(fWindow.get());
  narrow->SetDescriptor(LStr255("A long name that cannot fit"));
  EXPECT_GT(narrow->TextBox(Rect{0, 0, 32, 10}).left, narrow->TextBox(Rect{0, 0, 32, 10}).right);
  narrow->Draw(nullptr);
  EXPECT_EQ(narrow->GetDrawCount(), 1u);
  narrow->Draw(nullptr);
  EXPECT_EQ(narrow->GetUnchangedDrawCount(), 1u);
  narrow->SetDescriptor(LStr255("Other"));
  narrow->Draw(nullptr);
  EXPECT_EQ(narrow->GetUnchangedDrawCount(), 1u);
}

}  // namespace
}  // namespace toolbartest
