// The colour swatch and the picker it opens (answered through the modal dialogs' shown
// procedure, as a user would: typing in its fields and pressing its buttons), the colour
// spaces of the picker, and the colour table view.

#include <string>

#include "SlidersTestFixture.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "platform/Resources.h"
#include "tests/support/BuildFolders.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TColourTableView.h"
#include "ui/sliders/UColourPicker.h"

namespace slidertest {
namespace {

constexpr MessageT kColourChanged = 4300;
// Each component repeats one byte, so it matches a 0..255 field value exactly: 128 * 257 is 0x8080
// and 255 * 257 is 0xFFFF.
constexpr RGBColor kOrange{0xFFFF, 0x8080, 0x0000};

// What the picker's user does once it is up: field texts to type, then OK or Cancel.
struct PickerScript {
  // Pairs of a field's pane id and its text, typed in order; an id may occur more than once.
  std::vector<std::pair<SInt32, std::string>> typing;
  bool confirm = true;
  int shown = 0;
  std::string prompt;
};
// Global because AnswerPicker is handed nothing but the dialog: tests leave their instructions
// here and read back how often it was shown and with what prompt.
PickerScript gScript;

// Called with the picker's window once it is up. It notes the prompt, types the script's texts and
// then presses a button, so the click that opened the picker can finish.
void AnswerPicker(LWindow* dialog) {
  ++gScript.shown;
  Str255 text;
  // An empty Pascal string, so a dialog without a prompt pane records an empty prompt.
  text[0] = 0;
  if (LPane* prompt = dialog->FindPaneByID(UColourPicker::kPrompt)) prompt->GetDescriptor(text);
  // Byte 0 holds the length and the characters start at byte 1.
  gScript.prompt.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  for (const auto& [id, typed] : gScript.typing) {
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(id));
    ASSERT_NE(field, nullptr);
    // Selecting everything first makes the typed text replace the colour value the field already
    // shows.
    field->SelectAll();
    field->InsertMacRoman(typed);
  }
  auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(gScript.confirm ? 900 : 901));
  ASSERT_NE(button, nullptr);
  button->SimulateHotSpotClick(1);
}

class ColourSwatch : public SlidersFixture {
 protected:
  void SetUp() override {
    SlidersFixture::SetUp();
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
    RegisterUIClasses();
    // A fresh script sets the shown count back to 0 and the answer to OK, whatever the previous
    // test left.
    gScript = PickerScript();
    UModalDialogs::SetShownProc(&AnswerPicker);
  }
  void TearDown() override {
    // Uninstalled first, so that a dialog shown from here on is no longer answered by the script.
    UModalDialogs::SetShownProc(nullptr);
    SlidersFixture::TearDown();
    SetResourcesFolder("");
  }
  TColourSwatchControl* Make(MessageT message = kColourChanged) {
    auto* swatch = new TColourSwatchControl(PaneAt(45, 20, 20, 40, 20), message, kOrange, LStr255("Line colour"));
    swatch->PutInside(fWindow);
    swatch->AddListener(&fRecorder);
    return swatch;
  }
  // Points are given as (v, h): 20 + 20 / 2 = 30 down and 20 + 40 / 2 = 40 across. The empty list
  // releases the mouse where it was pressed.
  void Click(TColourSwatchControl* swatch) { Drag(swatch, Point{30, 40}, {}); }  // its middle
  static bool Same(const RGBColor& a, const RGBColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  }
};

TEST_F(ColourSwatch, ANewColourIsShownAndBroadcastOnce) {
  TColourSwatchControl* swatch = Make();
  // Red is not typed and keeps the swatch's 0xFFFF, so green 255 and blue 0 give yellow.
  gScript.typing = {{UColourPicker::kGreenField, "255"}, {UColourPicker::kBlueField, "0"}};
  Click(swatch);
  EXPECT_EQ(gScript.shown, 1);
  EXPECT_EQ(gScript.prompt, "Line colour");
  EXPECT_TRUE(Same(swatch->GetSwatchColor(), RGBColor{0xFFFF, 0xFFFF, 0x0000}));
  // Two fields were edited, yet listeners hear one message: the swatch reports the confirmed
  // result, not the steps inside the picker.
  ASSERT_EQ(fRecorder.fHeard.size(), 1u);
  EXPECT_EQ(fRecorder.fHeard[0].message, kColourChanged);
  EXPECT_EQ(fRecorder.fHeard[0].pane, swatch);
  EXPECT_FALSE(swatch->IsPushed());
}

TEST_F(ColourSwatch, TheHueSliderTurnsTheColour) {
  TColourSwatchControl* swatch = Make();
  // Orange has saturation 1 (its smallest component is 0) and value 1 (its largest is full), so
  // hue 240 gives pure blue.
  gScript.typing = {{UColourPicker::kHueField, "240"}};  // orange's saturation and value, blue's hue
  Click(swatch);
  EXPECT_TRUE(Same(swatch->GetSwatchColor(), RGBColor{0x0000, 0x0000, 0xFFFF}));
}

TEST_F(ColourSwatch, TheSameColourOrACancelledPickerBroadcastsNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<SInt32, std::string>> typing;
    bool confirm;
  };
  // The last case edits red to 12 and back to 255: what counts is whether the final colour differs
  // from the swatch's, not whether a field was touched.
  const Case cases[] = {
      {"confirmed unchanged", {}, true},
      {"cancelled after a change", {{UColourPicker::kRedField, "0"}}, false},
      {"typed back to the same", {{UColourPicker::kRedField, "12"}, {UColourPicker::kRedField, "255"}}, true},
  };
  TColourSwatchControl* swatch = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the instructions are replaced, not the whole script, so the shown count adds up to 3
    // over the cases.
    gScript.typing = c.typing;
    gScript.confirm = c.confirm;
    Click(swatch);
    EXPECT_TRUE(Same(swatch->GetSwatchColor(), kOrange));
  }
  EXPECT_EQ(gScript.shown, 3);
  EXPECT_TRUE(fRecorder.fHeard.empty());
}

TEST_F(ColourSwatch, WithoutAValueMessageThePickedColourIsShownButNotBroadcast) {
  TColourSwatchControl* swatch = Make(0);
  gScript.typing = {{UColourPicker::kRedField, "0"}};
  Click(swatch);
  // The untouched green comes through the picker as exactly 0x8080, which depends on the
  // repeated-byte form of the components.
  EXPECT_TRUE(Same(swatch->GetSwatchColor(), RGBColor{0x0000, 0x8080, 0x0000}));
  EXPECT_TRUE(fRecorder.fHeard.empty());
}

TEST_F(ColourSwatch, ReleasedOutsideItOpensNoPickerAndShowsUnpushed) {
  TColourSwatchControl* swatch = Make();
  // The swatch covers h 20 to 60 and v 20 to 40, so the first step is still inside it and the
  // second, where the button is released, is well outside.
  Drag(swatch, Point{30, 40}, {Point{30, 50}, Point{80, 250}});
  EXPECT_EQ(gScript.shown, 0);
  EXPECT_FALSE(swatch->IsPushed());
  EXPECT_TRUE(fRecorder.fHeard.empty());
}

TEST_F(ColourSwatch, SettingTheColourFromCodeBroadcastsOnlyAChange) {
  TColourSwatchControl* swatch = Make();
  swatch->SetSwatchColor(kOrange);
  EXPECT_TRUE(fRecorder.fHeard.empty());
  swatch->SetSwatchColor(RGBColor{1, 2, 3});
  ASSERT_EQ(fRecorder.fHeard.size(), 1u);
}

// A listener that reads the colour from the message by its type.
class ColourReader : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    // A message of another type leaves fColour as it was.
    if (auto* colour = dynamic_cast<const TColourMessage*>(message)) fColour = colour->GetColour();
  }
  RGBColor fColour{0, 0, 0};
};

TEST_F(ColourSwatch, ListenersReadTheColourFromTheMessage) {
  TColourSwatchControl* swatch = Make();
  ColourReader reader;
  swatch->AddListener(&reader);
  // High and low bytes differ in each component, so a colour cut down to 8 bits on the way would
  // not compare equal.
  swatch->SetSwatchColor(RGBColor{0x1234, 0x5678, 0x9ABC});
  EXPECT_TRUE(Same(reader.fColour, RGBColor{0x1234, 0x5678, 0x9ABC}));
}

TEST(ColourSpaces, HueSaturationAndValueOfKnownColours) {
  struct Case {
    RGBColor rgb;
    double hue, saturation, value;
  };
  // Hue has no meaning for grey and black, and 0 is expected there; black also needs saturation 0
  // without a division by its largest component, which is 0. Magenta's hue is expected as 300, not
  // -60.
  const Case cases[] = {
      {{0xFFFF, 0, 0}, 0.0, 1.0, 1.0},        {{0, 0xFFFF, 0}, 120.0, 1.0, 1.0},
      {{0, 0, 0xFFFF}, 240.0, 1.0, 1.0},      {{0xFFFF, 0xFFFF, 0}, 60.0, 1.0, 1.0},
      {{0x8080, 0x8080, 0x8080}, 0.0, 0.0, 0x8080 / 65535.0}, {{0, 0, 0}, 0.0, 0.0, 0.0},
      {{0xFFFF, 0, 0xFFFF}, 300.0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    // Starting at -1, outside the valid ranges, makes an output that was never written fail the
    // checks.
    double h = -1, s = -1, v = -1;
    UColourPicker::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.hue, 1e-9);
    EXPECT_NEAR(s, c.saturation, 1e-9);
    EXPECT_NEAR(v, c.value, 1e-9);
    // The way back must restore the 16-bit components exactly, although the values in between are
    // compared to within 1e-9.
    const RGBColor back = UColourPicker::HSVToRGB(h, s, v);
    EXPECT_EQ(back.red, c.rgb.red);
    EXPECT_EQ(back.green, c.rgb.green);
    EXPECT_EQ(back.blue, c.rgb.blue);
  }
}

// ---------------------------------------------------------------------------------------
// Drawing

class ColourDrawing : public DrawingFixture {
 protected:
  // The resources folder is needed for the colour tables; no picker opens in these tests, so no
  // shown procedure is installed.
  void SetUp() override {
    DrawingFixture::SetUp();
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
  }
  void TearDown() override {
    DrawingFixture::TearDown();
    SetResourcesFolder("");
  }
};

TEST_F(ColourDrawing, APushedBlackSwatchShowsAWhiteFace) {
  auto* swatch = new TColourSwatchControl(PaneAt(45, 20, 20, 40, 24), kColourChanged, RGBColor{0, 0, 0}, nullptr);
  swatch->PutInside(fContent);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // (40, 32) is the middle of the face: 20 + 40 / 2 across and 20 + 24 / 2 down.
  EXPECT_EQ(PixelAt(40, 32).r, 0);  // black face
  swatch->SetPushedState(true);
  // The pixels are a copy from the previous draw, so the new state shows only after drawing again.
  // The first draw succeeded, so a failure here is an error and not a reason to skip.
  ASSERT_TRUE(DrawNow());
  const RGB face = PixelAt(40, 32);
  EXPECT_EQ(face.r, 255);
  EXPECT_EQ(face.g, 255);
  EXPECT_EQ(face.b, 255);
}

TEST_F(ColourDrawing, TheColourTableIsAGridOfItsEntries) {
  const auto table = TColourTableView::GetCTable(1000);
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->size, 255);
  // 145 is 16 cells of 9 pixels plus the closing grid line.
  auto* view = new TColourTableView(PaneAt(46, 10, 10, 145, 145));
  view->PutInside(fContent);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // Value 0's cell is left as it was; value 1 (row 0, column 1) and 200 (row 12, column 8)
  // are painted with their colours; the grid lines are black.
  EXPECT_EQ(PixelAt(14, 14).r, 51);
  // Each cell starts with its line and repeats every 9 pixels; the added 4 lands near its middle,
  // here at (23, 14).
  const RGB one = PixelAt(10 + 9 + 4, 10 + 4);
  EXPECT_EQ(one.r, 255);
  EXPECT_EQ(one.b, 0xCC);
  const RGBColor expected = table->entries[200].second;
  // 200 is 12 * 16 + 8, so the pixel read is (86, 122).
  const RGB two = PixelAt(10 + 8 * 9 + 4, 10 + 12 * 9 + 4);
  // Table colours have 16 bits per component; the high byte is what an 8-bit pixel shows.
  EXPECT_EQ(two.r, expected.red >> 8);
  EXPECT_EQ(two.g, expected.green >> 8);
  EXPECT_EQ(two.b, expected.blue >> 8);
  // The first, second and last vertical lines, at 10, 10 + 9 and 10 + 16 * 9. Row 80 is 7 pixels
  // into a cell, so no horizontal line can supply the black.
  for (int x : {10, 19, 154}) {
    const RGB line = PixelAt(x, 80);
    EXPECT_EQ(line.r + line.g + line.b, 0) << x;
  }
}

TEST_F(ColourDrawing, AMissingColourTableDrawsNothingAtAll) {
  auto* view = new TColourTableView(PaneAt(46, 10, 10, 145, 145));
  // Set before the first draw, so the default table is not drawn.
  view->SetTableID(999);
  view->PutInside(fContent);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The samples reach 168, past the view's edge at 155, so drawing just outside it is looked for
  // as well. ASSERT stops at the first wrong pixel instead of reporting up to 57 * 57 of them.
  for (int y = 0; y < 170; y += 3) {
    for (int x = 0; x < 170; x += 3) {
      const RGB p = PixelAt(x, y);
      ASSERT_EQ(p.r, 51) << x << "," << y;
      ASSERT_EQ(p.b, 153) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace slidertest
