// The controls' tracking loop in ticks of 1/60 s, driven by a scripted clock and mouse: what
// the control is told while the button is held, as the mouse goes in and out of it, and
// whether the release counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LControl.h"
#include "framework/LScriptedTracking.h"
#include "foundation/files/LStream.h"

namespace {

// A control 40 x 20 at the origin of its port that notes what the loop tells it.
class NotingControl : public LControl {
 public:
  NotingControl() : LControl(Info(), 'note', 0, 0, 1) {}
  static SPaneInfo Info() {
    SPaneInfo info;
    info.width = 40;
    info.height = 20;
    info.visible = info.enabled = 1;
    return info;
  }
  void HotSpotAction(SInt16, bool now, bool before) override {
    actions.push_back(std::string(now ? "in" : "out") + (before ? "<in" : "<out"));
  }
  void HotSpotTick(SInt16, Point where, bool inside) override {
    ticks.push_back(TrackingTicks());
    insideTicks += inside ? 1 : 0;
    lastWhere = where;
  }
  std::vector<std::string> actions;
  std::vector<UInt32> ticks;
  int insideTicks = 0;
  Point lastWhere;
};

constexpr Point kIn{10, 10};
constexpr Point kOut{10, 100};

}  // namespace

TEST(ControlTracking, EveryHeldTickIsToldWithTheClockMovingByOne) {
  NotingControl control;
  LScriptedTracking script({{kIn, 5}}, 200);
  EXPECT_TRUE(control.TrackHotSpotByTicks(1));
  // Five ticks pass; the last one is the release, which is not a held tick.
  EXPECT_EQ(control.ticks, (std::vector<UInt32>{201, 202, 203, 204}));
  EXPECT_EQ(control.actions, (std::vector<std::string>{"in<out"}));
  EXPECT_EQ(script.TicksWaited(), 5u);
}

TEST(ControlTracking, LeavingAndComingBackIsToldOnceEachWay) {
  NotingControl control;
  LScriptedTracking script({{kIn, 3}, {kOut, 4}, {kIn, 2}});
  EXPECT_TRUE(control.TrackHotSpotByTicks(1));
  EXPECT_EQ(control.actions, (std::vector<std::string>{"in<out", "out<in", "in<out"}));
  EXPECT_EQ(control.insideTicks, 3 + 1);  // the first hold's and one of the last
  EXPECT_EQ(control.lastWhere.h, kIn.h);
}

TEST(ControlTracking, ReleasedOutsideDoesNotCount) {
  NotingControl control;
  LScriptedTracking script({{kIn, 2}, {kOut, 3}});
  EXPECT_FALSE(control.TrackHotSpotByTicks(1));
  EXPECT_EQ(control.actions.back(), "out<in");
}

TEST(ControlTracking, AClickAlreadyReleasedCountsWhereItWasMade) {
  NotingControl control;
  LScriptedTracking script({});
  EXPECT_TRUE(control.TrackHotSpotByTicks(1));
  EXPECT_TRUE(control.ticks.empty());
}

TEST(ControlTracking, TheScriptGoesAwayWithItsScope) {
  const UInt32 before = LControl::TrackingTicks();
  {
    LScriptedTracking script({{kIn, 1}}, 5);
    EXPECT_EQ(LControl::TrackingTicks(), 5u);
  }
  EXPECT_GE(LControl::TrackingTicks(), before) << "the platform's clock is back";
}
