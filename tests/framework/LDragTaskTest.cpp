// In-process drag and drop: a drag's items and flavours, and what the drop areas under the
// mouse are told as the drag moves over them, leaves them and is dropped.

#include "framework/LDragTask.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/LStream.h"
#include "framework/LDragAndDrop.h"
#include "render/LPane.h"
#include "render/LWindow.h"

namespace {

constexpr FlavorType kText = 'TEXT';
constexpr FlavorType kOther = 'othr';

// An area that accepts items with the 'TEXT' flavour and notes what it is told.
class NotingArea : public LDragAndDrop {
 public:
  NotingArea(LPane* pane, std::string name) : LDragAndDrop(pane), fName(std::move(name)) {}
  // Asked item by item, yet one refused item is enough to refuse the whole drag, as the test with
  // a 'TEXT' and an 'othr' item shows.
  bool ItemIsAcceptable(LDragTask* drag, DragItemRef item) override { return drag->HasFlavor(item, kText); }
  void EnterDropArea(LDragTask*, bool canAccept) override { fHeard.push_back(fName + (canAccept ? ":enter" : ":enter-refused")); }
  void InsideDropArea(LDragTask*) override { fHeard.push_back(fName + ":inside"); }
  void LeaveDropArea(LDragTask*) override { fHeard.push_back(fName + ":leave"); }
  void ReceiveDragItem(LDragTask* drag, DragItemRef item, UInt16 flavours, const Rect&) override {
    char text[16] = {};
    // The size goes in as the room available, one byte less than the buffer, so that the zeroed
    // last byte still ends the string.
    UInt32 size = sizeof text - 1;
    drag->GetFlavorData(item, kText, text, size);
    fHeard.push_back(fName + ":receive " + std::to_string(item) + " " + text + " " + std::to_string(flavours));
  }
  std::string fName;
  // Shared by all areas, so that the order of events between two areas can be checked. It outlives
  // each test, hence the clearing in SetUp.
  static std::vector<std::string> fHeard;
};
std::vector<std::string> NotingArea::fHeard;

class DragTask : public ::testing::Test {
 protected:
  void SetUp() override {
    // A static switch that outlasts the test, so TearDown has to put it back to true.
    LWindow::sMakeSystemWindows = false;
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(400, 200, false);
    // The panes lie side by side: h from 0 to 200 is the left one and 200 to 400 the right one,
    // which fills the 400-pixel window.
    fLeft = MakePane(0);
    fRight = MakePane(200);
    fWindow->Show();
    NotingArea::fHeard.clear();
  }
  void TearDown() override {
    // The areas were made on the panes, so they go before the window that holds those panes is
    // deleted.
    fLeftArea.reset();
    fRightArea.reset();
    delete fWindow;
    LWindow::sMakeSystemWindows = true;
  }
  LPane* MakePane(SInt32 left) {
    SPaneInfo info;
    info.width = 200;
    info.height = 200;
    info.left = left;
    info.visible = info.enabled = 1;
    auto* pane = new LPane(info);
    pane->PutInside(fWindow);
    return pane;
  }
  // The global point of a port point of the window.
  Point Global(SInt16 h, SInt16 v) const {
    // A Point lists v before h, the reverse of this method's parameters. The left pane serves only
    // to convert the point, which is changed in place.
    Point p{v, h};
    fLeft->PortToGlobalPoint(p);
    return p;
  }
  static EventRecord Press(Point global) {
    EventRecord event{};
    event.what = mouseDown;
    event.where = global;
    return event;
  }

  LWindow* fWindow = nullptr;
  LPane* fLeft = nullptr;
  LPane* fRight = nullptr;
  std::unique_ptr<NotingArea> fLeftArea, fRightArea;
};

}  // namespace

TEST_F(DragTask, ItemsKeepTheirFlavoursData) {
  LDragTask drag(Press(Global(10, 10)));
  EXPECT_EQ(LDragTask::GetCurrentDrag(), &drag);
  drag.AddFlavor(7, kText, "hello", 5);
  drag.AddFlavor(7, kOther, "x", 1);
  drag.AddFlavor(9, kOther, "yz", 2);
  // The second 'TEXT' of item 7 takes the place of "hello", so the item still has two flavours and
  // its data is now three bytes long.
  drag.AddFlavor(7, kText, "bye", 3);  // replaces
  EXPECT_EQ(drag.CountItems(), 2);
  // Items are numbered from 1 in the order they were first added, and an index past the last gives
  // 0.
  EXPECT_EQ(drag.GetItemReference(1), 7u);
  EXPECT_EQ(drag.GetItemReference(2), 9u);
  EXPECT_EQ(drag.GetItemReference(3), 0u);
  EXPECT_EQ(drag.CountFlavors(7), 2);
  EXPECT_FALSE(drag.HasFlavor(9, kText));
  char out[8] = {};
  // The size is room on the way in and full length on the way out: with 2 given, "by" is copied
  // and 3 comes back. The zeroed buffer ends the string.
  UInt32 size = 2;  // room for two bytes only
  ASSERT_TRUE(drag.GetFlavorData(7, kText, out, size));
  EXPECT_EQ(size, 3u) << "the whole size is reported";
  EXPECT_EQ(std::string(out), "by");
  EXPECT_FALSE(drag.GetFlavorData(9, kText, out, size));
  EXPECT_FALSE(drag.GetFlavorData(5, kOther, out, size));
}

TEST_F(DragTask, AreasUnderTheMouseAreToldAndHighlightedOnlyWhenTheyAccept) {
  fLeftArea = std::make_unique<NotingArea>(fLeft, "left");
  fRightArea = std::make_unique<NotingArea>(fRight, "right");
  {
    // The inner scope ends the drag before the last check, which expects no current drag.
    LDragTask drag(Press(Global(10, 10)));
    drag.AddFlavor(1, kText, "one", 4);
    drag.MoveTo(Global(20, 20));
    EXPECT_TRUE(fLeftArea->IsHilited());
    drag.MoveTo(Global(30, 20));
    drag.MoveTo(Global(250, 20));
    EXPECT_FALSE(fLeftArea->IsHilited()) << "the highlight goes with the drag";
    EXPECT_TRUE(fRightArea->IsHilited());
    EXPECT_TRUE(drag.Drop(Global(260, 30)));
    EXPECT_FALSE(fRightArea->IsHilited());
  }
  // The first move gives enter and inside, the second inside, the third leave on the left with
  // enter and inside on the right. The drop counts as a move first, so inside comes again before
  // receive and leave.
  const std::vector<std::string> expected{"left:enter", "left:inside", "left:inside", "left:leave", "right:enter",
                                          "right:inside", "right:inside", "right:receive 1 one 1", "right:leave"};
  EXPECT_EQ(NotingArea::fHeard, expected);
  EXPECT_EQ(LDragTask::GetCurrentDrag(), nullptr);
}

TEST_F(DragTask, ADragWithAnItemTheAreaRefusesIsNeitherHighlightedNorReceived) {
  fRightArea = std::make_unique<NotingArea>(fRight, "right");
  LDragTask drag(Press(Global(10, 10)));
  drag.AddFlavor(1, kText, "one", 4);
  drag.AddFlavor(2, kOther, "two", 4);
  drag.MoveTo(Global(250, 20));
  EXPECT_FALSE(fRightArea->IsHilited());
  EXPECT_FALSE(fRightArea->GetCanAcceptCurrentDrag());
  EXPECT_FALSE(drag.Drop(Global(250, 20)));
  // A refused area hears that the drag came and went, but neither inside nor receive.
  EXPECT_EQ(NotingArea::fHeard, (std::vector<std::string>{"right:enter-refused", "right:leave"}));
  // Outside every area, and on a hidden pane: no area.
  EXPECT_EQ(LDragAndDrop::FindDropArea(Global(10, 10)), nullptr);
  fRight->Hide();
  EXPECT_EQ(LDragAndDrop::FindDropArea(Global(250, 20)), nullptr);
}

TEST_F(DragTask, CancellingLeavesTheAreaAndAnAreaThatGoesIsForgotten) {
  fLeftArea = std::make_unique<NotingArea>(fLeft, "left");
  fRightArea = std::make_unique<NotingArea>(fRight, "right");
  {
    LDragTask drag(Press(Global(10, 10)));
    drag.AddFlavor(1, kText, "one", 4);
    drag.MoveTo(Global(20, 20));
    // The leave comes from Cancel itself. The list is compared after the drag has ended, so it
    // also shows that neither the drop nor the drag's end adds a second one.
    drag.Cancel();
    EXPECT_FALSE(fLeftArea->IsHilited());
    EXPECT_FALSE(drag.Drop(Global(20, 20))) << "a cancelled drag drops nothing";
  }
  EXPECT_EQ(NotingArea::fHeard, (std::vector<std::string>{"left:enter", "left:inside", "left:leave"}));
  NotingArea::fHeard.clear();
  LDragTask drag(Press(Global(10, 10)));
  drag.AddFlavor(1, kText, "one", 4);
  drag.MoveTo(Global(250, 20));
  // The drag must let go of its pointer to the area here, or the drop below would call a deleted
  // object.
  fRightArea.reset();  // the pane's area goes while the drag is over it
  EXPECT_EQ(drag.GetCurrentArea(), nullptr);
  EXPECT_FALSE(drag.Drop(Global(250, 20)));
}

TEST_F(DragTask, ADragThatEndsBeforeTheNextOneIsNoLongerCurrentAfterIt) {
  auto first = std::make_unique<LDragTask>(Press(Global(10, 10)));
  auto second = std::make_unique<LDragTask>(Press(Global(10, 10)));
  EXPECT_EQ(LDragTask::GetCurrentDrag(), second.get());
  // The older drag may clear the current one only if it is the current one itself; clearing it
  // regardless would lose the second drag.
  first.reset();  // the first drag ends while the second goes on
  EXPECT_EQ(LDragTask::GetCurrentDrag(), second.get());
  second.reset();
  EXPECT_EQ(LDragTask::GetCurrentDrag(), nullptr);
  // An area that goes now walks no drag.
  fLeftArea = std::make_unique<NotingArea>(fLeft, "left");
  fLeftArea.reset();
}
