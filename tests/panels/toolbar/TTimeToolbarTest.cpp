// The time toolbar: its left edge follows the side tabs' right edge (their left edge while
// hidden) with its right edge kept, and 'Cent' moves by half of every width change.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "panels/toolbar/TTimeToolbar.h"
#include "render/LWindow.h"

namespace {

// Only left is set of the two position fields. The unset ones keep their SPaneInfo defaults.
SPaneInfo Pane(PaneIDT id, SInt16 width, SInt16 height, SInt32 left) {
  SPaneInfo info;
  info.paneID = id;
  info.width = width;
  info.height = height;
  info.left = left;
  info.visible = info.enabled = true;
  return info;
}

struct Edges {
  SInt32 left, right;
  bool operator==(const Edges&) const = default;
};

// Reads the position in port coordinates, so the toolbar in the window and 'Cent' nested inside it
// are measured on one scale.
Edges EdgesOf(const LPane* pane) {
  const SPoint32 at = pane->GetPortLocation();
  SDimension16 size;
  pane->GetFrameSize(size);
  return {at.h, at.h + size.width};
}

class TimeToolbar : public ::testing::Test {
 protected:
  void SetUp() override {
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(600, 400, false);
    fWindow->Show();
    // The tabs span 20 to 120 and the toolbar 200 to 600. 'Cent', 100 wide at 150, starts in the
    // middle of the toolbar's 400.
    fTabs = new LPane(Pane('TabP', 100, 400, 20));
    fTabs->PutInside(fWindow.get());
    fToolbar = new TTimeToolbar(Pane('TolB', 400, 40, 200), SViewInfo(), false, false, 0);
    fToolbar->PutInside(fWindow.get());
    fCentre = new LPane(Pane('Cent', 100, 30, 150));
    fCentre->PutInside(fToolbar);
    fToolbar->FinishCreate();
  }
  // Hands the message straight to the toolbar, with the pane as its parameter, so no broadcaster
  // has to be linked up.
  void Send(SInt32 code, LPane* pane) {
    const TMessage message(code, 0, pane);
    fToolbar->ListenToMessage(&message);
  }
  std::unique_ptr<LWindow> fWindow;
  LPane* fTabs = nullptr;
  TTimeToolbar* fToolbar = nullptr;
  LPane* fCentre = nullptr;
};

TEST_F(TimeToolbar, ItsLeftEdgeMeetsTheTabsAndItsRightEdgeStays) {
  // The left edge goes from 200 to 120 while the right stays at 600, so the width grows from 400
  // to 480.
  Send(TTimeToolbar::kSideTabsMoved, fTabs);
  EXPECT_EQ(EdgesOf(fToolbar), (Edges{120, 600}));
  // Hidden tabs: the toolbar reaches their left edge.
  fTabs->Hide();
  Send(TTimeToolbar::kSideTabsMoved, fTabs);
  EXPECT_EQ(EdgesOf(fToolbar), (Edges{20, 600}));
  // The tabs' own value message and a move without tabs change nothing.
  fTabs->Show();
  // With the tabs shown again, a move acted on would bring the left edge back to 120. Staying at
  // 20 proves that both messages were ignored.
  Send('TabP', fTabs);
  Send(TTimeToolbar::kSideTabsMoved, nullptr);
  EXPECT_EQ(EdgesOf(fToolbar), (Edges{20, 600}));
}

TEST_F(TimeToolbar, TheCentrePaneMovesByHalfTheWidthChangeTruncatedTowardZero) {
  struct Case {
    SInt16 change;
    SInt32 moved;
  };
  // The changes add up on one toolbar (405, 400, 500, 499 wide), so the starting edge is read
  // afresh each time. Rounding down would give -3 for -5 and -1 for -1.
  for (const Case c : {Case{5, 2}, Case{-5, -2}, Case{100, 50}, Case{-1, 0}}) {
    const SInt32 before = EdgesOf(fCentre).left;
    fToolbar->ResizeFrameBy(c.change, 0, false);
    EXPECT_EQ(EdgesOf(fCentre).left - before, c.moved) << c.change;
  }
}

TEST(TimeToolbarWithoutCentre, ResizesAlone) {
  LWindow window(static_cast<GLContext*>(nullptr));
  auto* toolbar = new TTimeToolbar(Pane('TolB', 400, 40, 0), SViewInfo(), false, false, 0);
  toolbar->PutInside(&window);
  toolbar->ResizeFrameBy(10, 0, false);
  SDimension16 size;
  toolbar->GetFrameSize(size);
  EXPECT_EQ(size.width, 410);
}

}  // namespace
