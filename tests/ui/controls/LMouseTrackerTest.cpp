// The mouse tracker tells panes when the mouse comes over them, moves on them and leaves them,
// across sibling panes and out of every window.

#include "ui/controls/LMouseTracker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/LCommander.h"
#include "render/LWindow.h"

namespace {

std::vector<std::string> gHeard;

class Noting : public LPane {
 public:
  explicit Noting(const char* name) : fName(name) {}
  void MouseEnter(Point, const EventRecord&) override { gHeard.push_back("enter " + fName); }
  void MouseWithin(Point, const EventRecord&) override { gHeard.push_back("within " + fName); }
  void MouseLeave() override { gHeard.push_back("leave " + fName); }
  std::string fName;
};

class TopCommander : public LCommander {
 public:
  TopCommander() : LCommander(static_cast<LCommander*>(nullptr)) { sTopCommander = this; }
  ~TopCommander() override { sTopCommander = nullptr; }
};

EventRecord At(SInt16 h, SInt16 v) {
  EventRecord e{};
  e.what = nullEvent;
  e.where = Point{v, h};
  return e;
}

}  // namespace

TEST(MouseTracker, EnterWithinAndLeaveAcrossSiblingsAndOutOfTheWindow) {
  gHeard.clear();
  TopCommander top;
  LCommander::SwitchTarget(&top);
  LWindow window(static_cast<GLContext*>(nullptr));
  window.ResizeFrameTo(200, 100, false);
  window.DoSetPosition(Point{50, 100});  // content at global (100, 50)
  window.Show();
  window.Select();
  auto* left = new Noting("left");
  auto* right = new Noting("right");
  for (auto* p : {left, right}) {
    p->PutInside(&window);
    p->ResizeFrameTo(80, 80, false);
  }
  left->PlaceInSuperImageAt(10, 10, false);
  right->PlaceInSuperImageAt(110, 10, false);
  LCommander::SwitchTarget(&top);  // the application in front
  LMouseTracker tracker;
  EXPECT_FALSE(tracker.GetSuspendable());

  tracker.SpendTime(At(120, 70));   // over left
  tracker.SpendTime(At(125, 70));   // still over left
  tracker.SpendTime(At(220, 70));   // over right
  tracker.SpendTime(At(221, 71));
  tracker.SpendTime(At(900, 700));  // outside every window
  tracker.SpendTime(At(901, 700));
  const std::vector<std::string> expected = {"enter left", "within left", "leave left", "enter right",
                                             "within right", "leave right"};
  EXPECT_EQ(gHeard, expected);
  LPane::sLastPaneMoused = nullptr;
  LCommander::ForceTargetSwitch(nullptr);
}
