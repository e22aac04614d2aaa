// The side tabs of a sky window the size of a 1280 x 800 screen, in every edition that has
// them: each tab lies inside the window, nothing else covers it, and a click on it opens its
// panel.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/strings/LString.h"
#include "framework/LScriptedTracking.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "render/TOpenGLView.h"
#include "tests/support/render/ViewReadBack.h"

namespace {

class SideTabsFit : public ApplicationTest {
 protected:
  SideTabsFit() : ApplicationTest("side-tabs-fit") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // Starts the application as the edition and opens one document.
  TCorvantisDoc* Open(char edition) {
    ReplaceApplicationAs(edition);
    // The edition's own preferences folder knows the home place: no question at start.
    AnswerTheHomeQuestion();
    fApp->Initialize();
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().empty() ? nullptr : TCorvantisDoc::GetDocuments().back();
  }
};

std::string Title(TVerticalTabButton* button) {
  Str255 title;
  button->GetDescriptor(title);
  return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

TEST_F(SideTabsFit, EveryTabOfEveryEditionIsOnA1280By800ScreenAndOpensItsPanelWhenClicked) {
  if (!StartedUp()) return;
  bool cobaltHasTabs = false;
  for (char edition : std::string("yplkiamsdgo")) {
    SCOPED_TRACE(std::string("edition ") + edition);
    TCorvantisDoc* document = Open(edition);
    ASSERT_NE(document, nullptr);
    LWindow* window = document->GetWindow();
    ASSERT_NE(window, nullptr);
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    if (tabs == nullptr || !tabs->IsVisible()) continue;  // an edition whose sky window has no strip
    if (edition == 'p') cobaltHasTabs = true;
    window->DoSetBounds(Rect{0, 0, 800, 1280});
    Rect content;
    window->GetContentRect(content);
    ASSERT_EQ(content.bottom - content.top, 800);
    ASSERT_GE(tabs->GetTabButtonCount(), 1);
    for (SInt32 index = 1; index <= tabs->GetTabButtonCount(); ++index) {
      TVerticalTabButton* button = tabs->GetTabButtonByIndex(index);
      ASSERT_NE(button, nullptr);
      const std::string title = Title(button);
      SDimension16 size;
      button->GetFrameSize(size);
      const SPoint32 at = button->GetPortLocation();
      EXPECT_LE(at.v + size.height, 800) << title << " ends below the window";
      EXPECT_GE(size.height, 20) << title << " is too short to click";
      const Point middle{SInt16(size.height / 2), SInt16(size.width / 2)};
      const Point port{SInt16(at.v + middle.v), SInt16(at.h + middle.h)};
      EXPECT_EQ(window->FindDeepSubPaneContaining(port.h, port.v), button) << title << " is covered";

      // The click as the window hands it to the pane under the mouse.
      EventRecord press{};
      press.what = mouseDown;
      press.where = port;
      // A panel that loads in the background (the calendars) answers once it is ready.
      for (int attempt = 0; attempt < 50 && (attempt == 0 || tabs->GetCurrentTabIndex() != index); ++attempt) {
        if (attempt > 0) RunEventLoopFor(0.1);
        LScriptedTracking held({{port, 1}});
        window->HandleClick(press, port, 1, 1);
      }
      EXPECT_EQ(tabs->GetCurrentTabIndex(), index) << title << " is selected by its click";
      EXPECT_FALSE(tabs->IsCollapsed()) << title << " opens the strip";
      // Closed again for the next tab, as a second click on it (beside the open panel) does.
      const SPoint32 moved = button->GetPortLocation();
      const Point there{SInt16(moved.v + middle.v), SInt16(moved.h + middle.h)};
      ASSERT_EQ(window->FindDeepSubPaneContaining(there.h, there.v), button) << title << " is covered by its panel";
      press.where = there;
      LScriptedTracking again({{there, 1}});
      window->HandleClick(press, there, 1, 1);
      EXPECT_TRUE(tabs->IsCollapsed()) << title << " closes the strip";
    }
  }
  EXPECT_TRUE(cobaltHasTabs) << "the default edition's sky window has its side tabs";
}

// A window smaller than the tabs need (900 x 600): the tabs are shortened to stay on screen,
// and their titles with them, but never below a size that reads at a glance: a title that
// does not fit at that size is cut instead. The title's letters run down the button, so the
// width of its ink across the button is the letters' height.
TEST_F(SideTabsFit, InASmallWindowTheTabTitlesStayReadable) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = Open('p');
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  auto* view = dynamic_cast<TOpenGLView*>(window->FindPaneByID('SidG'));
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(view, nullptr);
  window->DoSetBounds(Rect{0, 0, 600, 900});
  RunEventLoopFor(0);
  SDimension16 size;
  view->GetFrameSize(size);
  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(view, size.width, size.height, pixels, {1.0f, 0.0f, 1.0f}, 2)) return;
  const SPoint32 origin = view->GetPortLocation();
  int shortened = 0;
  for (SInt32 index = 1; index <= tabs->GetTabButtonCount(); ++index) {
    TVerticalTabButton* button = tabs->GetTabButtonByIndex(index);
    ASSERT_NE(button, nullptr);
    const std::string title = Title(button);
    SDimension16 frame;
    button->GetFrameSize(frame);
    if (frame.height < 60) ++shortened;
    const SPoint32 at = button->GetPortLocation();
    int left = frame.width, right = -1;
    for (int v = 3; v < frame.height - 3; ++v)
      for (int h = 2; h < frame.width - 2; ++h) {
        const int x = int(at.h - origin.h) + h, y = int(at.v - origin.v) + v;
        if (x < 0 || y < 0 || x >= size.width || y >= size.height) continue;
        const std::size_t i = testsupport::PixelIndexFromTop(size.width, size.height, x, y);
        // The title's ink: dark or dimmed grey, darker than every tab face and edge.
        if (pixels[i] < 0x70 && pixels[i + 1] < 0x70 && pixels[i + 2] < 0x70) {
          left = std::min(left, h);
          right = std::max(right, h);
        }
      }
    ASSERT_GE(right, left) << title << " shows no title";
    EXPECT_GE(right - left + 1, 7) << title << "'s letters are too small to read";
  }
  EXPECT_GT(shortened, 0) << "the window is small enough to shorten some tabs";
}

}  // namespace
