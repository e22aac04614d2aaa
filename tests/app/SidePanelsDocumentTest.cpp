// A new document's sky window with its side panels, as the program makes it: the tab strip
// bound to the scene with the edition's panels, collapsed to its button column, the sky to
// its right following every width change, and the scene's commands told that there are side
// panels.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document/TCorvantisDoc.h"
#include "framework/LMultiPanelView.h"
#include "framework/LScriptedTracking.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneStandIns.h"
#include "selection/find/TFindPanel.h"
#include "ui/options/TOptionsPanel.h"
#include "ui/panels/TPanel.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/panels/TVerticalTabButton.h"

namespace {

class SidePanelsDocument : public ApplicationTest {
 protected:
  SidePanelsDocument() : ApplicationTest("side-panels") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  static SInt32 Left(LPane* pane) { return pane->GetPortLocation().h; }
  static SInt32 Right(LPane* pane) {
    SDimension16 size;
    pane->GetFrameSize(size);
    return pane->GetPortLocation().h + size.width;
  }
  static void Click(TVerticalTabButton* button) {
    const SPoint32 at = button->GetPortLocation();
    const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = inside;
    button->ClickSelf(down);
  }
};

TEST_F(SidePanelsDocument, TheStripStartsCollapsedBesideTheSkyAndATabClickOpensAndClosesIt) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  ASSERT_NE(window, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  auto* scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
  ASSERT_NE(scene, nullptr);

  EXPECT_EQ(tabs->GetScene(), scene);
  ASSERT_EQ(tabs->GetTabButtonCount(), 2);
  EXPECT_TRUE(tabs->IsCollapsed());
  EXPECT_EQ(Right(tabs), 25);
  EXPECT_EQ(Left(scene), Right(tabs));
  EXPECT_TRUE(TSceneStandIns::Get().HasSidePanel(scene));
  const SInt32 skyRight = Right(scene);

  Click(tabs->GetTabButtonByIndex(1));
  EXPECT_FALSE(tabs->IsCollapsed());
  LMultiPanelView* panels = tabs->GetMultiPanelView();
  auto* panel = dynamic_cast<TPanel*>(panels->GetCurrentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->GetTabButton(), tabs->GetTabButtonByIndex(1));
  EXPECT_EQ(Left(scene), Right(tabs));
  EXPECT_EQ(Right(scene), skyRight);
  EXPECT_GT(Right(tabs), 25);

  Click(tabs->GetTabButtonByIndex(1));
  EXPECT_TRUE(tabs->IsCollapsed());
  EXPECT_EQ(Left(scene), 25);
  EXPECT_EQ(Right(scene), skyRight);
}

TEST_F(SidePanelsDocument, TheFindAndOptionsTabsOpenTheirPanelsWhichTakeTheKeysUntilTheStripCloses) {
  if (!StartedUp()) return;
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  auto* scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
  ASSERT_NE(scene, nullptr);

  // Tab order: find, then options.
  TVerticalTabButton* find = tabs->FindTabButtonByTitle(LStr255("Find"));
  TVerticalTabButton* options = tabs->FindTabButtonByTitle(LStr255("Options"));
  ASSERT_NE(find, nullptr);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(find, tabs->GetTabButtonByIndex(1));
  EXPECT_EQ(options, tabs->GetTabButtonByIndex(2));

  Click(options);
  ASSERT_FALSE(tabs->IsCollapsed());
  auto* optionsPanel = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(optionsPanel, nullptr) << "the options tab shows the options tree";
  EXPECT_EQ(optionsPanel->GetScene(), scene);
  EXPECT_EQ(optionsPanel->GetTabButton(), options);
  EXPECT_TRUE(optionsPanel->IsVisible());
  EXPECT_EQ(LCommander::GetTarget(), optionsPanel) << "the shown panel takes the keys";

  Click(options);
  EXPECT_TRUE(tabs->IsCollapsed());
  EXPECT_EQ(LCommander::GetTarget(), scene) << "a closed strip gives the keys back to the sky";

  // The find panel's search field takes the keys while it shows.
  Click(find);
  auto* findPanel = dynamic_cast<TFindPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(findPanel, nullptr) << "the find tab shows the find panel";
  EXPECT_EQ(findPanel->GetScene(), scene);
  EXPECT_EQ(LCommander::GetTarget(), findPanel->GetTargetWeShouldUse());
}

}  // namespace
