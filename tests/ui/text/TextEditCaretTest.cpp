// The caret of a text of several lines (the document's notes) drawn off screen: after typing a
// line it stands just right of the last drawn character, whatever the characters' widths.

#include <gtest/gtest.h>

#include <string>

#include "TextTestFixture.h"
#include "framework/LTextEditView.h"
#include "render/LCommander.h"

namespace {

constexpr const char* kNotes = R"(
object 'wind'
  pane id='Note' size=460,100 at=40,40
  view
  window attributes=regular,targetable title="Notes"
  begin
    object 'oglv'
      pane id=100 size=460,100
      view
      begin
        object 'txtv'
          pane id='Text' size=408,60 at=16,20
          text ""
      end
  end
)";

// The field's first line: text from row 24 (its top, 3 pixels inside the frame, and one more),
// the baseline at row 35; the caret runs on to row 38, below the characters without descenders.
constexpr int kFieldLeft = 16, kInkTop = 24, kBaseline = 35, kBelowBaseline = 37;

class NotesCaret : public texttest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    WriteResource("layouts", 3300, kNotes);
    ASSERT_NE(MakeWindow(3300), nullptr);
    fText = dynamic_cast<LTextEditView*>(fWindow->FindPaneByID('Text'));
    ASSERT_NE(fText, nullptr);
  }
  bool Dark(int x, int y) const {
    const RGB p = PixelAt(x, y);
    return p.r + p.g + p.b < 3 * 128;
  }
  // The rightmost dark column of the rows, within the field; -1 when none.
  int RightmostDark(int fromRow, int toRow) const {
    for (int x = kFieldLeft + 407; x > kFieldLeft; --x)
      for (int y = fromRow; y <= toRow; ++y)
        if (Dark(x, y)) return x;
    return -1;
  }
  LTextEditView* fText = nullptr;
};

TEST_F(NotesCaret, StandsJustRightOfTheLastCharacterTyped) {
  // Twenty characters a line, narrow, wide and mixed, none below the baseline.
  const char* kLines[] = {"WWWWWWWWWWiiiiiiiiii", "Notes to tell others", "MMMMMMMMMMMMMMMMMMMM",
                          "Saturn at its widest", "1234567890 ABCDEFGHI"};
  for (const char* line : kLines) {
    SCOPED_TRACE(line);
    LCommander::SwitchTarget(fText);
    fText->SetText("");
    // Each character as the event loop hands on typed text.
    for (const char* c = line; *c != 0; ++c) fText->TypeUTF8(std::string(1, *c));
    ASSERT_EQ(fText->GetText(), line);
    if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
    const int caret = RightmostDark(kBelowBaseline, kBelowBaseline);
    ASSERT_GT(caret, kFieldLeft) << "the caret is drawn";

    // The same line without the caret: where its characters end.
    LCommander::SwitchTarget(fWindow);
    ASSERT_TRUE(DrawNow());
    EXPECT_EQ(RightmostDark(kBelowBaseline, kBelowBaseline), -1) << "no caret";
    const int ink = RightmostDark(kInkTop, kBaseline);
    ASSERT_GT(ink, kFieldLeft);
    EXPECT_GT(caret, ink) << "the caret is right of the last character";
    EXPECT_LE(caret, ink + 3) << "and close to it";
  }
}

}  // namespace
