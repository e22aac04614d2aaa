// The dial: angles kept in 0..2π, turns scripted as mouse events, the sticky angle, and the
// linked field.

#include <cmath>
#include <numbers>

#include "SlidersTestFixture.h"
#include "foundation/geometry/MathUtilities.h"
#include "framework/LEditText.h"
#include "ui/sliders/TCircularSlider.h"

namespace slidertest {
namespace {
constexpr MessageT kTurned = 4200;
constexpr PaneIDT kField = 43;

// A dial of 80 pixels at (10, 10): its centre is at local (50, 50), the knob 28 pixels out.
class CircularSlider : public SlidersFixture {
 protected:
  // The listener is attached before FinishCreate, so a broadcast made there would be recorded too.
  // A linked field is created before the dial, since its text is expected to show the angle as
  // soon as this returns.
  TCircularSlider* Make(double angle, bool sticky = false, double stickyAngle = 0.0, PaneIDT field = 0) {
    TCircularSlider::SDialInfo info;
    info.valueMessage = kTurned;
    info.value = angle;
    info.hasStickyPoint = sticky;
    info.stickyValue = stickyAngle;
    info.fieldID = field;
    auto* dial = new TCircularSlider(PaneAt(44, 10, 10, 80, 80), info);
    dial->PutInside(fWindow);
    dial->AddListener(&fRecorder);
    dial->FinishCreate();
    return dial;
  }
  // Integer halves round down: left 42 and right 57 give h = 49, one pixel short of the centre 50
  // but still on the knob.
  static Point Knob(TCircularSlider* dial) {
    Rect r;
    dial->GetRightKnobRect(dial->GetAngle(), r);
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }
};

TEST_F(CircularSlider, TheKnobSitsOnItsCircleUpForZeroAndCounterClockwise) {
  TCircularSlider* dial = Make(0.0);
  double h = 0.0, v = 0.0;
  dial->GetCentre(h, v);
  EXPECT_DOUBLE_EQ(h, 50.0);
  EXPECT_DOUBLE_EQ(v, 50.0);
  Rect r;
  // 50 - 28 puts the knob's centre at v = 22; half of 15 is 7.5, so the left edge 42.5 becomes 42
  // and the top 14.5 becomes 14.
  dial->GetRightKnobRect(0.0, r);  // the 15-pixel knob centred on (50, 22)
  EXPECT_EQ(r.left, 42);
  EXPECT_EQ(r.top, 14);
  EXPECT_EQ(r.right, 57);
  dial->GetRightKnobRect(kPi / 2, r);  // at the left: centre (22, 50)
  EXPECT_EQ(r.left, 14);
  EXPECT_EQ(r.top, 42);
}

TEST_F(CircularSlider, AnglesAreKeptWithinAFullTurn) {
  struct Case {
    double set, stored;
  };
  // Values outside the turn are clamped, not wrapped: 7.0 ends at 2π (about 6.283), not at 0.717.
  // NaN becomes the middle of the range.
  const Case cases[] = {{7.0, 2 * kPi}, {-1.0, 0.0}, {std::nan(""), kPi}, {1.25, 1.25}};
  TCircularSlider* dial = Make(0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    dial->SetRightValue(c.set, true);
    EXPECT_DOUBLE_EQ(dial->GetAngle(), c.stored);
  }
}

// Turns from the knob at 0 to a mouse position -> the angle after the release.
TEST_F(CircularSlider, TurningTheKnobGivesTheMousesDirectionFromTheCentre) {
  struct Case {
    const char* what;
    Point to;  // local (v, h)
    bool sticky;
    double expected;
  };
  // The angle is that of (50 - h, 50 - v) measured from straight up: {50, 80} gives (-30, 0),
  // which is -π/2, kept as 3π/2. The sticky knob's centre is at h = 22, v = 50, so h = 27 is 5
  // pixels off and h = 28 is 6; v is 5 off in both, so the limit applies per axis, not to the
  // diagonal.
  const Case cases[] = {
      {"left of the centre", {50, 20}, false, kPi / 2},
      {"below", {85, 50}, false, kPi},
      {"right", {50, 80}, false, 3 * kPi / 2},
      {"up again", {15, 50}, false, 0.0},
      {"within 5 pixels of the sticky knob at the left", {45, 27}, true, kPi / 2},
      {"6 pixels from it", {45, 28}, true, std::atan2(22.0, 5.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCircularSlider* dial = Make(0.0, c.sticky, kPi / 2);
    const Point press = Knob(dial);
    // The halfway point adds a tracking step before the target; the angle checked is the one left
    // by the last point.
    Drag(dial, press, {Point{SInt16((press.v + c.to.v) / 2), SInt16((press.h + c.to.h) / 2)}, c.to});
    EXPECT_DOUBLE_EQ(dial->GetAngle(), c.expected);
    // Removed so that the next case's dial, made at the same place, does not lie over this one.
    delete dial;
  }
}

TEST_F(CircularSlider, EachStepBroadcastsWhileTrackingAndTheReleaseOnceMore) {
  TCircularSlider* dial = Make(0.0);
  // Pressed straight above the centre: the press itself keeps the angle at 0.
  Drag(dial, Point{22, 50}, {Point{50, 20}, Point{85, 50}});
  // Two drag steps and the release make three; the press adds none because it leaves the angle
  // unchanged.
  ASSERT_EQ(fRecorder.fHeard.size(), 3u);
  EXPECT_TRUE(fRecorder.fHeard[0].tracking);
  EXPECT_DOUBLE_EQ(fRecorder.fHeard[0].right, kPi / 2);
  EXPECT_TRUE(fRecorder.fHeard[1].tracking);
  EXPECT_FALSE(fRecorder.fHeard[2].tracking);
  EXPECT_DOUBLE_EQ(fRecorder.fHeard[2].right, kPi);
  for (const Heard& h : fRecorder.fHeard) EXPECT_EQ(h.message, kTurned);
}

TEST_F(CircularSlider, AClickOffTheKnobDoesNothing) {
  TCircularSlider* dial = Make(0.0);
  // (80, 80) is inside the dial's frame, which runs from 10 to 90, but away from the knob at the
  // top.
  Drag(dial, Point{80, 80}, {Point{50, 20}});
  EXPECT_DOUBLE_EQ(dial->GetAngle(), 0.0);
  EXPECT_TRUE(fRecorder.fHeard.empty());
}

TEST_F(CircularSlider, TheLinkedFieldShowsAndSetsTheAngle) {
  LEditText* field = Field(kField, 100, 10);
  TCircularSlider* dial = Make(1.5, false, 0.0, kField);
  EXPECT_EQ(field->GetText(), "1.50");
  const Point press = Knob(dial);
  Drag(dial, press, {Point{85, 50}});
  EXPECT_EQ(field->GetText(), "3.14");

  // Drops what the drag broadcast, so that the count below covers the typing alone.
  fRecorder.fHeard.clear();
  Type(field, "0.5");
  EXPECT_DOUBLE_EQ(dial->GetAngle(), 0.5);
  Type(field, "abc");  // not a number: the middle of the turn
  EXPECT_DOUBLE_EQ(dial->GetAngle(), kPi);
  // The dial clamps 9 to 2π but does not write that back, so the field keeps the text as typed.
  Type(field, "9");
  EXPECT_DOUBLE_EQ(dial->GetAngle(), 2 * kPi);
  EXPECT_EQ(fRecorder.fHeard.size(), 3u);
  EXPECT_EQ(field->GetText(), "9");
}

}  // namespace
}  // namespace slidertest
