// Every step of the strip's animations reaches the screen: in a window of the window system
// (off-screen GL), each step's drawing is composited once, and nothing is composited inside
// a resize without animation. Composites are counted, never timed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/UReanimator.h"
#include "platform/GLContext.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "render/TOpenGLView.h"
#include "tests/side_panels/PanelsTestFixture.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TTabSlideMessage.h"

namespace panelstest {
namespace {

constexpr SInt16 kWindowLayout = 520;

class TabsOnScreen : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    std::ofstream(fScratch->Path() / "layouts" / (std::to_string(kWindowLayout) + ".txt")) << R"(object 'wind'
  pane id='Win1' size=400,300 at=50,50 visible
  view
  window attributes=regular,titleBar title="Tabs"
  begin
    object 'oglv'
      pane id='GLvw' size=400,300 at=0,0 bind=1,1,1,1
      view image=400,300
      begin
        object 'tabS'
          pane id='TabP' size=225,300 at=0,0 bind=1,1,0,1
          view image=225,300 unit=30,1
          begin
            object 'MuSc'
              pane id='Mult' size=200,300 at=0,0 bind=1,1,1,1
              view image=200,300 unit=30,1
              code 'TabP'
              int16 0
          end
      end
  end
)";
    // The drawers find their panes' windows, so that what they draw is composited.
    TOpenGLDrawer::SetHooks(&fHooks);
    LWindow::sMakeSystemWindows = true;
    fScreenWindow = UReanimator::CreateWindow(kWindowLayout, nullptr);
    ASSERT_NE(fScreenWindow, nullptr);
    fScreenWindow->Show();
    auto* view = dynamic_cast<TOpenGLView*>(fScreenWindow->FindPaneByID('GLvw'));
    if (view == nullptr || !view->GetDrawer().OpenGLAvailable()) GTEST_SKIP() << "no OpenGL window";
    fStrip = dynamic_cast<TSceneTabs*>(fScreenWindow->FindPaneByID('TabP'));
    ASSERT_NE(fStrip, nullptr);
    AddTabs(fStrip, 1, 100);
    fStrip->SetSelectedTabButtonByIndex(1, true);
    fStrip->ResizeTo(false, 125);
    fScreenWindow->UpdatePort();
  }
  void TearDown() override {
    delete fScreenWindow;
    TOpenGLDrawer::SetHooks(nullptr);
    PanelsFixture::TearDown();
  }
  TPaneDrawerHooks fHooks;
  LWindow* fScreenWindow = nullptr;
  TSceneTabs* fStrip = nullptr;
};

TEST_F(TabsOnScreen, EachAnimationStepIsCompositedOnce) {
  struct Case {
    const char* what;
    bool animate;
    UInt64 composites;  // 100 pixels at 30: three drawn steps, the last short one is not
  };
  for (const Case& c : {Case{"collapse", true, 3}, Case{"expand", true, 3}, Case{"collapse", false, 0},
                        Case{"expand", false, 0}}) {
    Recorder recorder;
    fStrip->AddListener(&recorder);
    const UInt64 before = GLContext::GetCompositeCount();
    if (std::string(c.what) == "collapse") fStrip->Collapse(c.animate);
    else fStrip->Expand(c.animate);
    EXPECT_EQ(GLContext::GetCompositeCount() - before, c.composites) << c.what << " " << c.animate;
    EXPECT_EQ(recorder.Of(msg_TabsAnimationStep).size(), c.composites) << c.what << " " << c.animate;
    fStrip->RemoveListener(&recorder);
    fScreenWindow->UpdatePort();
  }
}

}  // namespace
}  // namespace panelstest
