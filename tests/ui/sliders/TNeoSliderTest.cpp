// The textured slider: values and their clamps, drags scripted as mouse events, the linked
// fields both ways, ticks, the layout record and the drawing.

#include <cmath>
#include <string>

#include "SlidersTestFixture.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LEditText.h"
#include "ui/sliders/TNeoSlider.h"

namespace slidertest {
namespace {

constexpr MessageT kMoved = 4100;
constexpr PaneIDT kLeftField = 41, kRightField = 42;

// A slider of 200 pixels at (10, 10) whose track spans 182 pixels (one knob, insets 9 and 9)
// from local h = 19 to 201: over 0..182 one unit a pixel, value = h - 19.
class NeoSlider : public SlidersFixture {
 protected:
  TNeoSlider* Make(TNeoSlider::SSliderInfo info, SInt16 width = 200) {
    auto* slider = new TNeoSlider(PaneAt(40, 10, 10, width, 24), info);
    slider->PutInside(fWindow);
    slider->AddListener(&fRecorder);
    slider->FinishCreate();
    return slider;
  }
  static TNeoSlider::SSliderInfo OneKnob(double value, PaneIDT field = 0) {
    TNeoSlider::SSliderInfo info;
    info.valueMessage = kMoved;
    info.minimum = 0.0;
    info.maximum = 182.0;
    info.rightValue = value;
    info.rightFieldID = field;
    return info;
  }
  // Two knobs over 0..178: insets 12 and 10 leave 178 pixels, value = h - 22.
  static TNeoSlider::SSliderInfo TwoKnobs(double left, double right) {
    TNeoSlider::SSliderInfo info;
    info.valueMessage = kMoved;
    info.minimum = 0.0;
    info.maximum = 178.0;
    info.hasLeftKnob = true;
    info.leftValue = left;
    info.rightValue = right;
    info.leftFieldID = kLeftField;
    info.rightFieldID = kRightField;
    return info;
  }
  // The middle of a knob's rectangle.
  static Point KnobCentre(TNeoSlider* slider, SInt16 spot) {
    Rect r;
    if (spot == 1) {
      slider->GetLeftKnobRect(slider->GetLeftValue(), r);
    } else {
      slider->GetRightKnobRect(slider->GetRightValue(), r);
    }
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }
  static Point Moved(Point p, SInt16 dh) { return Point{p.v, SInt16(p.h + dh)}; }
  static std::string Text(LEditText* field) { return field->GetText(); }
};

TEST_F(NeoSlider, ValuesMapToPixelsAlongTheTrackAndBack) {
  TNeoSlider* slider = Make(OneKnob(0.0));
  EXPECT_EQ(slider->ValueToPixel(0.0), 19);
  EXPECT_EQ(slider->ValueToPixel(182.0), 201);
  EXPECT_EQ(slider->ValueToPixel(50.7), 69);  // truncated
  EXPECT_EQ(slider->ValueToPixel(-10.0), 19);
  EXPECT_EQ(slider->ValueToPixel(500.0), 201);
  EXPECT_DOUBLE_EQ(slider->PixelToValue(69), 50.0);
  EXPECT_DOUBLE_EQ(slider->PixelToValue(0), 0.0);
  EXPECT_DOUBLE_EQ(slider->PixelToValue(400), 182.0);
}

TEST_F(NeoSlider, SettingValuesClampsAndPushesTheOtherKnob) {
  LEditText* leftField = Field(kLeftField, 10, 50);
  LEditText* rightField = Field(kRightField, 100, 50);
  TNeoSlider* slider = Make(TwoKnobs(20.0, 60.0));
  EXPECT_EQ(Text(leftField), "20.00");
  EXPECT_EQ(Text(rightField), "60.00");

  // Past the right knob and the maximum: the right knob is clamped first, the left one
  // takes that clamped value.
  slider->SetLeftValue(250.0, true);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 178.0);
  EXPECT_DOUBLE_EQ(slider->GetLeftValue(), 178.0);
  EXPECT_EQ(Text(rightField), "178.00");
  EXPECT_EQ(Text(leftField), "178.00");

  // Below the left knob and the minimum, the mirror.
  slider->SetRightValue(-3.0, true);
  EXPECT_DOUBLE_EQ(slider->GetLeftValue(), 0.0);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 0.0);

  // NaN leaves both knobs where they are; without update the fields keep their text.
  slider->SetRightValue(50.0, false);
  slider->SetLeftValue(std::nan(""), true);
  slider->SetRightValue(std::nan(""), true);
  EXPECT_DOUBLE_EQ(slider->GetLeftValue(), 0.0);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 50.0);
  EXPECT_EQ(Text(rightField), "0.00");
  EXPECT_TRUE(fRecorder.fHeard.empty());  // setting values from code broadcasts nothing
}

TEST_F(NeoSlider, AValueAboveTheMaximumIsKeptOnlyWhenUnbounded) {
  TNeoSlider* slider = Make(OneKnob(10.0));
  slider->SetRightValue(500.0, true);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 182.0);
  slider->fUnbounded = true;
  slider->SetRightValue(500.0, true);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 500.0);
  // Drawn at the end of the track.
  Rect knob;
  slider->GetRightKnobRect(slider->GetRightValue(), knob);
  EXPECT_EQ((knob.left + knob.right) / 2, 201);
}

TEST_F(NeoSlider, TheMinimumOfAOneKnobSliderCarriesItsLeftValue) {
  TNeoSlider* slider = Make(OneKnob(10.0));
  slider->SetMinValueDouble(5.0);
  EXPECT_DOUBLE_EQ(slider->GetLeftValue(), 5.0);
  EXPECT_DOUBLE_EQ(slider->GetMinValueDouble(), 5.0);
}

// Drags of a one-knob slider over 0..182 starting at value 50, as (mouse travel of each
// step) -> (value after the release). The knob follows the mouse's travel since the press.
struct DragCase {
  const char* what;
  std::vector<SInt16> steps;  // horizontal travel from the press, pixels
  bool sticky;
  double expected;
};

TEST_F(NeoSlider, DragsFollowTheMouseSnapToTheStickyPointAndStopAtTheEnds) {
  const DragCase cases[] = {
      {"right by 30", {10, 20, 30}, false, 80.0},
      {"left by 20", {-5, -20}, false, 30.0},
      {"past the maximum", {100, 200}, false, 182.0},
      {"past the minimum", {-80}, false, 0.0},
      {"within 5 pixels of the sticky point at 100", {30, 54}, true, 100.0},
      {"6 pixels from the sticky point", {56}, true, 106.0},
      {"there and back", {40, 0}, false, 50.0},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    fRecorder.fHeard.clear();
    TNeoSlider::SSliderInfo info = OneKnob(50.0);
    info.hasStickyPoint = c.sticky;
    info.stickyValue = 100.0;
    TNeoSlider* slider = Make(info);
    const Point press = KnobCentre(slider, 2);
    std::vector<Point> through;
    for (SInt16 dh : c.steps) through.push_back(Moved(press, dh));
    Drag(slider, press, through);
    EXPECT_DOUBLE_EQ(slider->GetRightValue(), c.expected);
    EXPECT_FALSE(slider->IsTracking());
    delete slider;
  }
}

TEST_F(NeoSlider, EveryDragStepBroadcastsWhileTrackingAndTheReleaseOnceMore) {
  TNeoSlider* slider = Make(OneKnob(50.0));
  const Point press = KnobCentre(slider, 2);
  Drag(slider, press, {Moved(press, 5), Moved(press, 5), Moved(press, 12), Moved(press, 20)});
  // Three steps changed the value (the repeated point did not), then the release.
  ASSERT_EQ(fRecorder.fHeard.size(), 4u);
  const double values[] = {55.0, 62.0, 70.0, 70.0};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Heard& h = fRecorder.fHeard[i];
    EXPECT_EQ(h.message, kMoved);
    EXPECT_EQ(h.value, 0);
    EXPECT_EQ(h.pane, slider);
    EXPECT_DOUBLE_EQ(h.right, values[i]);
    EXPECT_EQ(h.tracking, i < 3);
  }
}

TEST_F(NeoSlider, AClickOnTheBareTrackChangesAndBroadcastsNothing) {
  TNeoSlider* slider = Make(OneKnob(50.0));
  Drag(slider, Point{20, 150}, {Point{20, 170}});
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 50.0);
  EXPECT_TRUE(fRecorder.fHeard.empty());
}

TEST_F(NeoSlider, AZeroValueMessageIsNeverBroadcast) {
  LEditText* field = Field(kRightField, 10, 50);
  TNeoSlider::SSliderInfo info = OneKnob(50.0, kRightField);
  info.valueMessage = 0;
  TNeoSlider* slider = Make(info);
  const Point press = KnobCentre(slider, 2);
  Drag(slider, press, {Moved(press, 10)});
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 60.0);
  Type(field, "12");
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 12.0);
  EXPECT_TRUE(fRecorder.fHeard.empty());
}

TEST_F(NeoSlider, TheLeftKnobStopsAtTheRightOneAndEachDragMovesItsOwnField) {
  LEditText* leftField = Field(kLeftField, 10, 50);
  LEditText* rightField = Field(kRightField, 100, 50);
  TNeoSlider* slider = Make(TwoKnobs(20.0, 60.0));
  Point press = KnobCentre(slider, 1);
  Drag(slider, press, {Moved(press, 10), Moved(press, 80)});
  EXPECT_DOUBLE_EQ(slider->GetLeftValue(), 60.0);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 60.0);
  EXPECT_EQ(Text(leftField), "60.00");
  EXPECT_EQ(Text(rightField), "60.00");

  // The right knob (hit first where both overlap) below the left one stops at it too.
  slider->SetLeftValue(30.0, true);
  press = KnobCentre(slider, 2);
  Drag(slider, press, {Moved(press, -50)});
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 30.0);
  slider->SetRightValue(100.0, true);
  press = KnobCentre(slider, 2);
  Drag(slider, press, {Moved(press, 25)});
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 125.0);
  EXPECT_EQ(Text(rightField), "125.00");
  EXPECT_EQ(Text(leftField), "30.00");
}

// Typing in a linked field, as (text) -> (knob after it, whether the slider broadcast).
struct TypedCase {
  const char* text;
  double expected;
  bool broadcast;
};

TEST_F(NeoSlider, TypingInALinkedFieldMovesTheKnob) {
  LEditText* field = Field(kRightField, 10, 50);
  TNeoSlider* slider = Make(OneKnob(50.0, kRightField));
  const TypedCase cases[] = {
      {"42", 42.0, true},
      {"42.0", 42.0, false},  // the same number does nothing
      {"", 0.0, true},
      {"abc", 0.0, true},     // not a number: the knob stays, the message still goes
      {"7.5 light", 7.5, true},
      {"500", 182.0, true},
      {"-4", -4.0, true},    // one knob: the value itself has no lower clamp
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.text);
    fRecorder.fHeard.clear();
    Type(field, c.text);
    EXPECT_DOUBLE_EQ(slider->GetRightValue(), c.expected);
    ASSERT_EQ(fRecorder.fHeard.size(), c.broadcast ? 1u : 0u);
    if (c.broadcast) {
      EXPECT_FALSE(fRecorder.fHeard[0].tracking);
    }
    // Typing never rewrites the field under the user's fingers.
    EXPECT_EQ(field->GetText(), c.text);
  }
}

TEST_F(NeoSlider, AFieldIdNamingNoPaneLeavesTheKnobWithoutAField) {
  TNeoSlider* slider = Make(OneKnob(50.0, 999));
  EXPECT_EQ(slider->GetRightField(), nullptr);
  slider->SetRightValue(20.0, true);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 20.0);
}

TEST_F(NeoSlider, AFieldDeletedBeforeTheSliderIsForgotten) {
  LEditText* field = Field(kRightField, 10, 50);
  TNeoSlider* slider = Make(OneKnob(50.0, kRightField));
  ASSERT_EQ(slider->GetRightField(), field);
  delete field;
  EXPECT_EQ(slider->GetRightField(), nullptr);
  slider->SetRightValue(20.0, true);  // no text goes to the deleted field
  slider->Disable();
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 20.0);
}

TEST_F(NeoSlider, DisablingTheSliderDisablesItsFields) {
  LEditText* leftField = Field(kLeftField, 10, 50);
  LEditText* rightField = Field(kRightField, 100, 50);
  TNeoSlider* slider = Make(TwoKnobs(20.0, 60.0));
  slider->Disable();
  EXPECT_FALSE(leftField->IsEnabled());
  EXPECT_FALSE(rightField->IsEnabled());
  slider->Enable();
  EXPECT_TRUE(leftField->IsEnabled());
  EXPECT_TRUE(rightField->IsEnabled());
}

TEST_F(NeoSlider, TextFollowsTheFormatStyle) {
  TNeoSlider* slider = Make(OneKnob(0.0));
  LStr255 text;
  slider->ValueToString(3.14159, text);
  EXPECT_EQ(ToStdString(text), "3.14");
  slider->SetFloatStyle(1, -3);  // a negative count counts as 0
  slider->ValueToString(3.7, text);
  EXPECT_EQ(ToStdString(text), "4");
  EXPECT_DOUBLE_EQ(slider->StringToValue(LStr255("")), 0.0);
  EXPECT_TRUE(std::isnan(slider->StringToValue(LStr255("x1"))));
  EXPECT_DOUBLE_EQ(slider->StringToValue(LStr255("  2.5")), 2.5);
}

// Tick marks: (count, sticky point or not) -> local pixels. The marks run from one pixel
// left of the minimum's pixel (18) to the maximum's (201).
struct TickCase {
  SInt16 count;
  bool sticky;
  std::vector<SInt32> expected;
};

TEST_F(NeoSlider, TicksSitAtTheMiddleTheEndsAndTheStickyPoint) {
  const TickCase cases[] = {
      {0, false, {}},
      {1, false, {109}},
      {1, true, {119}},
      {2, false, {18, 201}},
      {3, true, {18, 119, 201}},
      {3, false, {18, 109, 201}},
      {4, false, {18, 79, 140, 201}},
  };
  TNeoSlider* slider = Make(OneKnob(50.0));
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.count);
    slider->SetStickyPoint(c.sticky, 100.0, c.count);
    EXPECT_EQ(slider->GetTickPositions(), c.expected);
  }
  EXPECT_EQ(slider->GetKnobType(), 2);
}

TEST_F(NeoSlider, ALayoutRecordMakesTheSlider) {
  LHandleStream stream;
  SPaneInfo pane = PaneAt(40, 10, 10, 200, 24);
  stream.WriteInt32(pane.paneID);
  stream.WriteInt16(pane.width);
  stream.WriteInt16(pane.height);
  for (int i = 0; i < 6; ++i) stream.WriteUInt8(i < 2 ? 1 : 0);  // visible, enabled, bindings
  stream.WriteInt32(pane.left);
  stream.WriteInt32(pane.top);
  stream.WriteInt32(0);
  stream.WriteInt32(0);
  auto number = [&](const char* text) { stream.WritePString(LStr255(text)); };
  stream.WriteInt32(kMoved);
  number("-10");
  number("10");
  number("-2.5");
  number("4");
  stream.WriteUInt8(1);
  stream.WriteUInt8(1);
  stream.WriteInt32(0);
  stream.WriteInt32(kRightField);
  stream.WriteUInt8(0);  // floating
  stream.WriteInt16(3);
  stream.WriteInt16(5);
  stream.WriteUInt8(1);
  number("0");
  stream.SetMarker(0, streamFrom_Start);
  LEditText* field = Field(kRightField, 10, 50);
  auto* slider = new TNeoSlider(&stream);
  slider->PutInside(fWindow);
  slider->FinishCreate();
  EXPECT_DOUBLE_EQ(slider->GetMinValueDouble(), -10.0);
  EXPECT_DOUBLE_EQ(slider->GetMaxValueDouble(), 10.0);
  EXPECT_DOUBLE_EQ(slider->GetLeftValue(), -2.5);
  EXPECT_DOUBLE_EQ(slider->GetRightValue(), 4.0);
  EXPECT_TRUE(slider->HasLeftKnob());
  EXPECT_EQ(slider->GetRightField(), field);
  EXPECT_EQ(slider->GetTickPositions().size(), 5u);
  EXPECT_EQ(slider->GetPaneID(), 40);
}

// ---------------------------------------------------------------------------------------
// Drawing

class NeoSliderDrawing : public DrawingFixture {};

TEST_F(NeoSliderDrawing, TheKnobTheGrooveAndTheTicksAreDrawn) {
  TNeoSlider::SSliderInfo info;
  info.valueMessage = kMoved;
  info.maximum = 182.0;
  info.rightValue = 40.0;
  info.tickCount = 3;
  info.hasStickyPoint = true;
  info.stickyValue = 100.0;
  auto* slider = new TNeoSlider(PaneAt(40, 10, 10, 200, 30), info);
  slider->PutInside(fContent);
  slider->FinishCreate();
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The ticks: grey columns 5 pixels high ending at the frame's bottom (v 35..39).
  for (int x : {18, 119, 201}) {
    SCOPED_TRACE(x);
    const RGB tick = PixelAt(x, 37);
    EXPECT_NEAR(tick.r, 0x77, 6);
    const RGB beside = PixelAt(x + 3, 37);
    EXPECT_NEAR(beside.r, 0xEE, 6);
  }
  // The pointed knob over value 40 (h 59): not the background, and the groove beyond it.
  const RGB knob = PixelAt(59, 14);
  EXPECT_FALSE(knob.r == 0xEE && knob.g == 0xEE && knob.b == 0xEE);
  const RGB groove = PixelAt(150, 18);
  EXPECT_NEAR(groove.r, 0xBB, 8);
  // Nothing outside the frame.
  const RGB outside = PixelAt(250, 20);
  EXPECT_EQ(outside.r, 51);  // the clear colour
}

TEST_F(NeoSliderDrawing, TheMiniSliderPutsItsThumbAtTheFraction) {
  const Rect cell{0, 0, 10, 100};
  EXPECT_EQ(TNeoSlider::MiniThumbLeft(cell, 0.0, 8), 0);
  EXPECT_EQ(TNeoSlider::MiniThumbLeft(cell, 1.0, 8), 92);
  EXPECT_EQ(TNeoSlider::MiniThumbLeft(cell, 0.5, 8), 46);
  EXPECT_EQ(TNeoSlider::MiniThumbLeft(cell, 1.5, 8), 138);  // not clamped
}

}  // namespace
}  // namespace slidertest
