// The toolbar view's slide: the toolbar and its content pane move by the same amount at each
// step, the content growing or shrinking so that it fills what the toolbar leaves; each full
// step is drawn and hooked, the last (shorter or equal) one is not. With the animation
// preference off, a scroll unit below 1 or no content pane found, the move is at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/files/LStream.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "panels/toolbar/TToolbarView.h"
#include "panels/toolbar/URegistrarToolbarViews.h"
#include "platform/Resources.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "tests/support/ScratchFolder.h"
#include "side_panels/TPanelServices.h"

namespace {

class Animating : public TPanelServices {
 public:
  bool AnimateUserInterface() override { return fOn; }
  bool fOn = true;
};

struct Frame {
  SInt32 top, height;
  bool operator==(const Frame&) const = default;
};

Frame FrameOf(const LPane* pane) {
  SPoint32 at;
  pane->GetFrameLocation(at);
  SDimension16 size;
  pane->GetFrameSize(size);
  return {at.v, size.height};
}

// Records the toolbar's and the content's frames at every hook call.
class RecordingToolbar : public TToolbarView {
 public:
  using TToolbarView::TToolbarView;
  void DoStuffDuringAnimation() override {
    LPane* content = GetTopSuperView()->FindPaneByID('Cont');
    fSteps.push_back({FrameOf(this).top, content != nullptr ? FrameOf(content).top : 0,
                      content != nullptr ? FrameOf(content).height : 0});
  }
  struct Step {
    SInt32 toolbarTop, contentTop, contentHeight;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> fSteps;
};

SPaneInfo Pane(PaneIDT id, SInt16 width, SInt16 height, SInt32 top) {
  SPaneInfo info;
  info.paneID = id;
  info.width = width;
  info.height = height;
  info.top = top;
  info.visible = info.enabled = true;
  return info;
}

class ToolbarSlide : public ::testing::Test {
 protected:
  void SetUp() override {
    TPanelServices::Set(&fServices);
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(400, 300, false);
    fWindow->Show();
  }
  void TearDown() override {
    fWindow.reset();
    TPanelServices::Set(nullptr);
  }
  // A toolbar 40 pixels high at the top, over a content pane filling the rest.
  RecordingToolbar* Make(SInt32 unit, PaneIDT contentID = 'Cont') {
    SViewInfo view;
    view.scrollUnitH = 1;
    view.scrollUnitV = unit;
    auto* toolbar = new RecordingToolbar(Pane('TolB', 400, 40, 0), view, false, false, contentID);
    toolbar->PutInside(fWindow.get());
    fContent = new LView(Pane('Cont', 400, 260, 40), SViewInfo());
    fContent->PutInside(fWindow.get());
    toolbar->FinishCreate();
    return toolbar;
  }
  Animating fServices;
  std::unique_ptr<LWindow> fWindow;
  LView* fContent = nullptr;
};

TEST_F(ToolbarSlide, EachFullStepMovesToolbarAndContentTogetherAndTheLastIsNotHooked) {
  using Step = RecordingToolbar::Step;
  struct Case {
    SInt32 unit;
    std::vector<Step> steps;  // the frames at each hook call while hiding
  };
  const Case kCases[] = {
      // 10, 10, 10 and a last 10 without the hook.
      {10, {{-10, 30, 270}, {-20, 20, 280}, {-30, 10, 290}}},
      // 15, 15 and a last 10.
      {15, {{-15, 25, 275}, {-30, 10, 290}}},
      // A step as high as the toolbar: all at once.
      {40, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.unit);
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(400, 300, false);
    fWindow->Show();
    RecordingToolbar* toolbar = Make(c.unit);
    toolbar->WidgetToggled();
    EXPECT_EQ(toolbar->fSteps, c.steps);
    EXPECT_FALSE(toolbar->IsShownSelf());
    EXPECT_EQ(FrameOf(toolbar), (Frame{-40, 40})) << "the hidden toolbar waits above the window";
    EXPECT_EQ(FrameOf(fContent), (Frame{0, 300})) << "the content fills the window";

    // Showing runs the same steps the other way: the content shrinks back under the toolbar.
    toolbar->fSteps.clear();
    toolbar->WidgetToggled();
    EXPECT_TRUE(toolbar->IsShownSelf());
    EXPECT_EQ(toolbar->fSteps.size(), c.steps.size());
    if (!toolbar->fSteps.empty()) {
      EXPECT_EQ(toolbar->fSteps.front(), (Step{-40 + c.unit, c.unit, 300 - c.unit}));
    }
    EXPECT_EQ(FrameOf(toolbar), (Frame{0, 40})) << "two toggles give the frames back";
    EXPECT_EQ(FrameOf(fContent), (Frame{40, 260}));
  }
}

TEST_F(ToolbarSlide, WithTheAnimationPreferenceOffEverythingMovesAtOnceUnhooked) {
  fServices.fOn = false;
  RecordingToolbar* toolbar = Make(10);
  toolbar->WidgetToggled();
  EXPECT_TRUE(toolbar->fSteps.empty());
  EXPECT_EQ(FrameOf(toolbar), (Frame{-40, 40}));
  EXPECT_EQ(FrameOf(fContent), (Frame{0, 300}));
}

TEST_F(ToolbarSlide, WithoutAContentPaneTheToolbarOnlyHidesAndShows) {
  for (PaneIDT content : {PaneIDT(0), PaneIDT('None')}) {
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(400, 300, false);
    fWindow->Show();
    RecordingToolbar* toolbar = Make(10, content);
    toolbar->WidgetToggled();
    EXPECT_FALSE(toolbar->IsShownSelf());
    EXPECT_TRUE(toolbar->fSteps.empty());
    EXPECT_EQ(FrameOf(toolbar), (Frame{0, 40})) << "nothing moves";
    EXPECT_EQ(FrameOf(fContent), (Frame{40, 260}));
    toolbar->WidgetToggled();
    EXPECT_TRUE(toolbar->IsShownSelf());
  }
}

TEST_F(ToolbarSlide, OnlyAToolbarThatFollowsTheWindowButtonAnswersItsEvent) {
  SViewInfo view;
  view.scrollUnitH = 1;
  view.scrollUnitV = 10;
  auto* plain = new TToolbarView(Pane('Tol1', 400, 40, 0), view, false, false, 0);
  plain->PutInside(fWindow.get());
  plain->FinishCreate();
  EXPECT_FALSE(plain->IsToolbarButtonHandlerInstalled());
  // The event reaches no toolbar that did not ask for it; it counts as handled all the same.
  EXPECT_EQ(TToolbarView::MyWidgetToggled(nullptr, nullptr, plain), 0);
  EXPECT_TRUE(plain->IsShownSelf());

  auto* following = new TToolbarView(Pane('Tol2', 400, 40, 0), view, true, false, 0);
  following->PutInside(fWindow.get());
  following->FinishCreate();
  EXPECT_TRUE(following->IsToolbarButtonHandlerInstalled());
  ASSERT_NE(TToolbarView::sEventHandlerUPP, nullptr);
  EXPECT_EQ(TToolbarView::sEventHandlerUPP(nullptr, nullptr, following), 0);
  EXPECT_FALSE(following->IsShownSelf());
  EXPECT_EQ(TToolbarView::MyWidgetToggled(nullptr, nullptr, nullptr), 0);
}

// A layout makes each toolbar view by its identifier, with the three fields after the view's.
TEST(ToolbarViewLayout, ReadsItsFlagsAndContentPaneAfterTheView) {
  RegisterAllPPClasses();
  RegisterToolbarViewClasses();
  testsupport::ScratchFolder scratch("toolbar-layout");
  std::filesystem::create_directories(scratch.Path() / "layouts");
  std::ofstream(scratch.Path() / "layouts" / "3951.txt") << R"(
object 'wind'
  pane id='Win1' size=400,300 at=50,60
  view
  window attributes=regular title="Toolbars"
  begin
    object 'xToo'
      pane id='Tol1' size=400,40 at=0,0
      view unit=1,10
      bool 0 1
      code 'Cont'
    object 'CVTo'
      pane id='Tol2' size=400,40 at=0,40
      view
      bool 1 0
      int32 0
    object 'TiTo'
      pane id='Tol3' size=400,40 at=0,80
      view
      bool 0 0
      code 'SkyV'
  end
)";
  SetResourcesFolder(scratch.String());
  std::unique_ptr<LWindow> window(UReanimator::CreateWindow(3951, nullptr));
  SetResourcesFolder("");
  ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
  struct Expected {
    PaneIDT id;
    bool button, themed;
    PaneIDT content;
  };
  for (const Expected& e : {Expected{'Tol1', false, true, 'Cont'}, Expected{'Tol2', true, false, 0},
                            Expected{'Tol3', false, false, 'SkyV'}}) {
    auto* toolbar = dynamic_cast<TToolbarView*>(window->FindPaneByID(e.id));
    ASSERT_NE(toolbar, nullptr) << e.id;
    EXPECT_EQ(toolbar->UsesWindowToolbarButton(), e.button) << e.id;
    EXPECT_EQ(toolbar->HasThemedBackground(), e.themed) << e.id;
    EXPECT_EQ(toolbar->GetContentPaneID(), e.content) << e.id;
  }
  EXPECT_EQ(dynamic_cast<TToolbarView*>(window->FindPaneByID('Tol1'))->GetScrollUnit().v, 10);
}

}  // namespace
