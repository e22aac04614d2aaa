// What the editions do with a new document's sky window: the desktop editions restore the
// saved rectangle or zoom, the render machines go full screen by the number of displays; and
// the dome controller keeps its panel sizes when the document goes.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "app/TBaseWindow.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LStream.h"
#include "framework/LControl.h"
#include "scene/TScene.h"

namespace {

class EditionSkyWindows : public ApplicationTest {
 protected:
  EditionSkyWindows() : ApplicationTest("edition-sky-windows") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    // The scratch data folder is gone: later tests must not find it cached.
    UOptions::ForgetFolders();
  }

  // Starts the application as the edition and opens one document.
  TCorvantisDoc* Open(char edition, bool restore, const QDRect& saved = QDRect{}) {
    // The application before goes as the fixture's tear-down would take it.
    ReplaceApplicationAs(edition);
    fApp->Initialize();
    TPreferences& preferences = fApp->GetPreferences();
    preferences.restoreSkyWindowPosition = restore;
    preferences.skyWindowPosition.fRect = saved;
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().empty() ? nullptr : TCorvantisDoc::GetDocuments().back();
  }
};

TEST_F(EditionSkyWindows, ADesktopSkyWindowTakesTheSavedRectangleOnlyWhenAskedElseItIsZoomed) {
  if (!StartedUp()) return;
  const QDRect saved{120, 90, 520, 730};
  TCorvantisDoc* document = Open('p', true, saved);
  ASSERT_NE(document, nullptr);
  Rect content;
  document->GetWindow()->GetContentRect(content);
  EXPECT_EQ(content.top, saved.top);
  EXPECT_EQ(content.left, saved.left);
  EXPECT_EQ(content.bottom, saved.bottom);
  EXPECT_EQ(content.right, saved.right);
  EXPECT_FALSE(document->GetWindow()->IsZoomed());

  document = Open('p', false, saved);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->GetWindow()->IsZoomed());
}

TEST_F(EditionSkyWindows, TheRenderMachinesGoFullScreenByTheNumberOfDisplays) {
  if (!StartedUp()) return;
  // Edition, state with one display; with more the second display's state.
  const std::pair<char, SInt32> cases[] = {{'s', TBaseWindow::kFullScreenNoMenuBar}, {'m', TBaseWindow::kWindowed}};
  for (const auto& [edition, oneDisplay] : cases) {
    SCOPED_TRACE(edition);
    TCorvantisDoc* document = Open(edition, false);
    ASSERT_NE(document, nullptr);
    auto* window = dynamic_cast<TBaseWindow*>(document->GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    // Counted once the window system is up, as the set-up counted them.
    const bool one = TBaseWindow::CountMonitors() == 1;
    EXPECT_EQ(window->GetScreenState(), one ? oneDisplay : SInt32(TBaseWindow::kFullScreenSecondDisplay));
  }
}

// A pane of the window's layout, as the dome controller's panel areas are.
LPane* AddPane(LWindow* window, PaneIDT id, SInt16 width, SInt16 height, SInt32 value = -1) {
  SPaneInfo info;
  info.paneID = id;
  info.width = width;
  info.height = height;
  info.visible = true;
  LPane* pane = value >= 0 ? new LControl(info, 0, value, 0, 10) : new LPane(info);
  pane->PutInside(window);
  return pane;
}

TEST_F(EditionSkyWindows, TheDomeControllerKeepsItsPanelSizesAndSkipsTheRightColumnWhenItIsCollapsed) {
  if (!StartedUp()) return;
  // Height of the right column 'RigT'; whether its height and the third area's width are kept.
  for (const auto& [rightHeight, kept] : {std::pair<SInt16, bool>{0, false}, {150, true}}) {
    SCOPED_TRACE(rightHeight);
    TCorvantisDoc* document = Open('d', false);
    ASSERT_NE(document, nullptr);
    LWindow* window = document->GetWindow();
    // The window's own panel chooser and first panels' view.
    auto* chooser = dynamic_cast<LControl*>(window->FindPaneByID('Pop1'));
    LPane* firstPanels = window->FindPaneByID('Mul1');
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(firstPanels, nullptr);
    chooser->SetValue(3);
    SDimension16 firstSize;
    firstPanels->GetFrameSize(firstSize);
    ASSERT_GT(firstSize.width, 0);
    AddPane(window, 'Mul2', 0, 400);  // collapsed: its width is not kept
    AddPane(window, 'RigT', 200, rightHeight);
    AddPane(window, 'Mul3', 220, 300);
    AddPane(window, 'Pop3', 80, 20, 2);
    TPreferences& preferences = fApp->GetPreferences();
    preferences.dividerTwo = 77;
    preferences.dividerRight = 66;
    preferences.dividerThree = 55;
    delete document;
    EXPECT_EQ(preferences.popupPaneSize1, 3);
    EXPECT_EQ(preferences.dividerOne, firstSize.width);
    EXPECT_EQ(preferences.dividerTwo, 77);
    EXPECT_EQ(preferences.popupPaneSize3, 2);
    EXPECT_EQ(preferences.dividerRight, kept ? 150 : 66);
    EXPECT_EQ(preferences.dividerThree, kept ? 220 : 55);
  }
}

}  // namespace
