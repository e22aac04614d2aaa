// The sky window's Hide Controls item in the running program: View > Hide Controls takes the
// side panels and the toolbar away, the sky filling their place, and the item then reads Show
// Controls and brings them back; a window narrowed to 790 pixels or less hides them by itself
// and widened again shows them.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMenu.h"
#include "render/LCommander.h"
#include "render/LPane.h"
#include "render/LWindow.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "side_panels/TDividerControl.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

constexpr CommandT kShowHideControls = 4491;

class HideControlsDocument : public ApplicationTest {
 protected:
  HideControlsDocument() : ApplicationTest("hide-controls") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    LCommander::SwitchTarget(fScene);
    fWindow = fScene->GetWindow();
    ASSERT_NE(fWindow, nullptr);
    fTabs = fWindow->FindPaneByID('TabP');
    fToolbar = fWindow->FindPaneByID('TolB');
    ASSERT_NE(fTabs, nullptr);
    ASSERT_NE(fToolbar, nullptr);
  }

  static bool Shown(LPane* pane) { return pane->GetVisibleState() == triState_On; }

  // The text of the item as the menu shows it when it opens.
  static std::string ItemText() {
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(kShowHideControls, item);
    return menu != nullptr ? menu->GetItemText(item) : std::string();
  }

  // Chooses View > Hide (or Show) Controls; the window reports the command handled, so the
  // menu bar lets go of the View menu's title.
  static void ChooseShowHideControls() {
    SInt16 item = 0;
    ASSERT_NE(testsupport::FindMenuItem(kShowHideControls, item, true), nullptr);
    EXPECT_TRUE(testsupport::ChooseMenuItem(kShowHideControls)) << "the command came back not handled";
  }

  // Where the sky view begins, from the window's left edge.
  SInt32 SkyLeft() const { return fScene->GetPortLocation().h; }

  TScene* fScene = nullptr;
  LWindow* fWindow = nullptr;
  LPane* fTabs = nullptr;
  LPane* fToolbar = nullptr;
};

TEST_F(HideControlsDocument, TheMenuItemHidesAndShowsThePanelsAndTheToolbar) {
  ASSERT_TRUE(Shown(fTabs));
  ASSERT_TRUE(Shown(fToolbar));
  const SInt32 skyLeft = SkyLeft();
  EXPECT_EQ(ItemText(), "Hide Controls");

  ChooseShowHideControls();
  EXPECT_FALSE(Shown(fTabs));
  EXPECT_FALSE(Shown(fToolbar));
  EXPECT_LT(SkyLeft(), skyLeft) << "the sky takes the panels' place";
  EXPECT_EQ(ItemText(), "Show Controls");

  ChooseShowHideControls();
  EXPECT_TRUE(Shown(fTabs));
  EXPECT_TRUE(Shown(fToolbar));
  EXPECT_EQ(SkyLeft(), skyLeft);
  EXPECT_EQ(ItemText(), "Hide Controls");
}

// Hiding and showing the controls, once or several times, leaves the sky's field as it was;
// a field the user changed while they were hidden stays as the user left it.
TEST_F(HideControlsDocument, ShowingTheControlsAgainBringsBackTheFieldTheSkyHad) {
  TProjector* projector = fScene->GetProjector();
  ASSERT_NE(projector, nullptr);
  auto field = [projector] {
    double width = 0.0, height = 0.0;
    projector->GetFieldOfView(width, height, false);
    return std::pair(width, height);
  };
  const auto before = field();
  for (int round = 1; round <= 3; ++round) {
    ChooseShowHideControls();
    ASSERT_FALSE(Shown(fTabs));
    ChooseShowHideControls();
    ASSERT_TRUE(Shown(fTabs));
    EXPECT_NEAR(field().first, before.first, 1e-9) << "round " << round;
    EXPECT_NEAR(field().second, before.second, 1e-9) << "round " << round;
  }
  ChooseShowHideControls();
  fScene->SetFieldOfView(0.5, 0.3);  // zoomed in while the controls are away
  const auto zoomed = field();
  ChooseShowHideControls();
  EXPECT_LT(field().first, 0.75 * before.first) << "the user's zoom is kept";
  EXPECT_NE(field(), zoomed) << "though the sky shrank back";
}

TEST_F(HideControlsDocument, ANarrowWindowHidesTheControlsAndAWideOneShowsThemAgain) {
  SDimension16 size;
  fWindow->GetFrameSize(size);
  ASSERT_GT(size.width, 790);
  ASSERT_GT(size.height, 200);
  // As the window system reports a new size of the window's content.
  fWindow->ContentResized(790, size.height);
  EXPECT_FALSE(Shown(fTabs));
  fWindow->ContentResized(780, size.height);
  EXPECT_FALSE(Shown(fTabs)) << "still small: nothing changes";
  fWindow->ContentResized(791, size.height);
  EXPECT_TRUE(Shown(fTabs));
  EXPECT_TRUE(Shown(fToolbar));
}

TEST_F(HideControlsDocument, TheDividerDarkensOnlyInFullScreenWithoutMenuBarOrPanels) {
  auto* divider = dynamic_cast<TDividerControl*>(fWindow->FindPaneByID('Divi'));
  ASSERT_NE(divider, nullptr);
  constexpr CommandT kFullScreen = 8101;
  // Full screen with the panels: the divider beside them stays light.
  fWindow->ProcessCommand(kFullScreen);
  EXPECT_FALSE(divider->IsDark());
  fWindow->ProcessCommand(kFullScreen);
  ChooseShowHideControls();
  EXPECT_FALSE(divider->IsDark()) << "windowed";
  fWindow->ProcessCommand(kFullScreen);
  EXPECT_TRUE(divider->IsDark());
  fWindow->ProcessCommand(kFullScreen);
  EXPECT_FALSE(divider->IsDark());
  // Showing the controls while full screen lightens it; hiding them again darkens it.
  fWindow->ProcessCommand(kFullScreen);
  EXPECT_TRUE(divider->IsDark());
  ChooseShowHideControls();
  EXPECT_FALSE(divider->IsDark());
  ChooseShowHideControls();
  EXPECT_TRUE(divider->IsDark());
  fWindow->ProcessCommand(kFullScreen);
}

// The editions whose sky window has no side panels, toolbar or panel area (the render machine,
// the planetarium's show window) have nothing for the item to hide: it is greyed there.
class HideControlsWithoutControls : public ApplicationTest, public ::testing::WithParamInterface<char> {
 protected:
  HideControlsWithoutControls() : ApplicationTest("hide-controls-none") {}
};

TEST_P(HideControlsWithoutControls, TheItemIsGreyed) {
  if (!StartedUp()) return;
  ReplaceApplicationAs(GetParam());
  AnswerTheHomeQuestion();
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  LCommander::SwitchTarget(scene);
  LWindow* window = scene->GetWindow();
  ASSERT_EQ(window->FindPaneByID('TabP'), nullptr);
  ASSERT_EQ(window->FindPaneByID('TolB'), nullptr);
  SInt16 item = 0;
  EXPECT_NE(testsupport::FindMenuItem(kShowHideControls, item), nullptr) << "the item is on the menu";
  EXPECT_EQ(testsupport::FindMenuItem(kShowHideControls, item, true), nullptr) << "and greyed";
}

INSTANTIATE_TEST_SUITE_P(Beaconry, HideControlsWithoutControls, ::testing::Values('a'));
INSTANTIATE_TEST_SUITE_P(Lumenvault, HideControlsWithoutControls, ::testing::Values('s'));

}  // namespace
