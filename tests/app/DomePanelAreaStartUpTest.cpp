// The dome controller's panel area: left of the sky, under the toolbar, a chooser pop-up over
// the panels' view. The program opens its window showing the chooser's panel, bound to the
// window's scene; choosing another item with the mouse shows that panel in its place; the
// choice is kept in the preferences for the next window.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LPopupButton.h"
#include "framework/PopUpMenus.h"
#include "info/TInfoPanel.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "observing/favourites/TGoFilePanel.h"
#include "platform/Image.h"
#include "presentation/lessons/TConductorPanel.h"
#include "presentation/movies/TMoviesCache.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "render/TThemeManager.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/ThemeFolders.h"

namespace {

class DomePanelArea : public ApplicationTest {
 protected:
  DomePanelArea() : ApplicationTest("dome-panel-area") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    TMoviesCache::Dispose();  // the program deletes it after the application object
    TThemeManager::Reset();
  }

  void StartDomeController() {
    TProduct::SetProduct(MakeEditionProfile('d').release());
    fApp->Initialize();
    fApp->StartUp();
  }
};

struct Box {
  SInt32 left, top, right, bottom;
};

Box PortBox(LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  const SPoint32 at = pane->GetPortLocation();
  return {at.h, at.v, at.h + size.width, at.v + size.height};
}

// Clicks the chooser as the mouse does, the pop-up menu answering with the given item.
void Choose(LPopupButton* chooser, SInt16 item) {
  UPopUpMenus::SetScriptedAnswer([chooser, item](LMenu*, Point, SInt16) {
    return UPopUpMenus::MakeAnswer(chooser->GetMenuID(), item);
  });
  const SPoint32 at = chooser->GetPortLocation();
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = Point{SInt16(at.v + 5), SInt16(at.h + 5)};
  chooser->ClickSelf(down);
  UPopUpMenus::SetScriptedAnswer(nullptr);
}

TEST_F(DomePanelArea, ShowsTheChosenPanelBesideTheSkyAndSwitchesWhenAnotherIsChosen) {
  if (!StartedUp()) return;
  StartDomeController();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  LWindow* window = scene->GetWindow();
  ASSERT_NE(window, nullptr);

  LPane* area = window->FindPaneByID('Pan1');
  auto* chooser = dynamic_cast<LPopupButton*>(window->FindPaneByID('Pop1'));
  auto* panels = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(window->FindPaneByID('Mul1'));
  ASSERT_NE(area, nullptr);
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(panels, nullptr);
  EXPECT_TRUE(area->IsVisible());
  EXPECT_TRUE(TProduct::GetProduct(true)->IsUIVisible(window));
  const Box room = PortBox(area);
  const Box sky = PortBox(scene);
  EXPECT_GE(sky.left, room.right) << "the sky lies right of the panel area";
  EXPECT_EQ(chooser->CountMenuItems(), SInt16(panels->GetPanelCount())) << "one item a panel";
  // The window opens on the chooser's panel.
  ASSERT_GE(chooser->GetValue(), 1);
  EXPECT_EQ(panels->GetCurrentIndex(), chooser->GetValue());
  ASSERT_NE(panels->GetCurrentPanel(), nullptr);
  EXPECT_TRUE(panels->GetCurrentPanel()->IsVisible());

  // The info panel chosen with the mouse shows, bound to the window's scene, filling the
  // area under the chooser.
  Choose(chooser, 6);
  EXPECT_EQ(chooser->GetValue(), 6);
  EXPECT_EQ(panels->GetCurrentIndex(), 6);
  auto* info = dynamic_cast<TInfoPanel*>(panels->GetCurrentPanel());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsVisible());
  auto* infoBound = dynamic_cast<TSceneAssociationMixin*>(info);
  ASSERT_NE(infoBound, nullptr);
  EXPECT_EQ(infoBound->GetScene(), scene);
  const Box shown = PortBox(info);
  EXPECT_TRUE(shown.left >= room.left && shown.right <= room.right && shown.top >= PortBox(chooser).bottom &&
              shown.bottom <= room.bottom)
      << "the panel fills the area under the chooser";

  // Each item chosen with the mouse brings its panel, the one before it hidden.
  struct Case {
    SInt16 item;
    bool (*is)(LView*);
  };
  const Case kCases[] = {
      {11, [](LView* v) { return dynamic_cast<TGoFilePanel*>(v) != nullptr; }},
      {7, [](LView* v) { return dynamic_cast<TSolarWeatherPanel*>(v) != nullptr; }},
  };
  LView* before = info;
  for (const Case& c : kCases) {
    Choose(chooser, c.item);
    EXPECT_EQ(chooser->GetValue(), c.item);
    EXPECT_EQ(panels->GetCurrentIndex(), c.item);
    LView* now = panels->GetCurrentPanel();
    ASSERT_NE(now, nullptr) << "item " << c.item;
    EXPECT_TRUE(c.is(now)) << "item " << c.item;
    EXPECT_TRUE(now->IsVisible()) << "item " << c.item;
    if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(now)) EXPECT_EQ(bound->GetScene(), scene) << "item " << c.item;
    EXPECT_FALSE(before->IsVisible()) << "item " << c.item;
    before = now;
  }

  // The choice and the area's width go into the preferences the next window starts from.
  TProduct::GetProduct(true)->SaveUserPrefs(scene);
  const TPreferences& preferences = fApp->GetPreferences();
  EXPECT_EQ(preferences.popupPaneSize1, 7);
  EXPECT_EQ(preferences.dividerOne, PortBox(panels).right - PortBox(panels).left);
}

// The panel areas are drawn: they lie in an OpenGL view of the window, so that a panel
// chosen there shows its own pixels rather than the window's black, each part where it lies.
// The lessons chosen in the first area show their white page under their button bar, with
// the button that takes every slide off the dome, and the bar leaves the chooser above it
// alone.
TEST_F(DomePanelArea, APanelChosenInAnAreaIsDrawnThere) {
  if (!StartedUp()) return;
  // A theme whose bar picture (the lessons' button bar) is a plain dark blue.
  TThemeManager::Reset();
  const std::string theme =
      testsupport::WriteThemeFolder(fFolders->DataPath(""), "A Light", testsupport::ThemeFileText("Light", 1));
  std::vector<UInt8> blue;
  for (int i = 0; i < 8 * 32; ++i) blue.insert(blue.end(), {30, 60, 150, 255});
  ASSERT_TRUE(WritePNG(theme + "/ToolbarBackground.png", blue.data(), 8, 32));
  testsupport::ReloadThemes();
  StartDomeController();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetScene()->GetWindow();
  ASSERT_NE(window, nullptr);
  auto* chooser = dynamic_cast<LPopupButton*>(window->FindPaneByID('Pop1'));
  auto* panels = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(window->FindPaneByID('Mul1'));
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(panels, nullptr);
  constexpr SInt16 kLessonsItem = 8;
  Choose(chooser, kLessonsItem);
  auto* lessons = dynamic_cast<TConductorPanel*>(panels->GetCurrentPanel());
  ASSERT_NE(lessons, nullptr);
  EXPECT_TRUE(lessons->IsVisible());
  LPane* removeSlides = lessons->FindPaneByID(TConductorPanel::kKillSlidesPane);
  ASSERT_NE(removeSlides, nullptr);
  EXPECT_TRUE(removeSlides->IsVisible()) << "a dome edition offers to take every slide off";
  EXPECT_TRUE(removeSlides->IsEnabled());

  TOpenGLView* glView = nullptr;
  for (LView* view = panels->GetSuperView(); view != nullptr && glView == nullptr; view = view->GetSuperView())
    glView = dynamic_cast<TOpenGLView*>(view);
  ASSERT_NE(glView, nullptr) << "the panel areas draw into an OpenGL view of the window";
  SDimension16 size;
  glView->GetFrameSize(size);
  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(glView, size.width, size.height, pixels, {}, 2)) GTEST_SKIP() << "no OpenGL";
  // Whether the spot (dh pixels right of the rectangle's left, half-way down) is at least
  // that light in every channel.
  auto lightAt = [&](LView* inside, const Rect& local, int dh, int least, const char* what) {
    const Rect inGL = testsupport::RectInOpenGLView(inside, local, glView);
    const int x = inGL.left + dh, y = (inGL.top + inGL.bottom) / 2;
    ASSERT_TRUE(x >= 0 && x < size.width && y >= 0 && y < size.height) << what;
    const std::size_t at = testsupport::PixelIndexFromTop(size.width, size.height, x, y);
    EXPECT_GE(pixels[at], least) << what;
    EXPECT_GE(pixels[at + 1], least) << what;
    EXPECT_GE(pixels[at + 2], least) << what;
  };
  auto* page = dynamic_cast<LView*>(lessons->FindPaneByID(TConductorPanel::kViewPane));
  ASSERT_NE(page, nullptr);
  Rect local;
  ASSERT_TRUE(page->CalcLocalFrameRect(local));
  // A spot of the page's margin, left of any text: the page's white.
  lightAt(page, local, 3, 250, "the lesson page");
  // The button bar's picture lies behind the buttons, above them; the chooser
  // above keeps its pale face where a misplaced bar would cover it.
  auto* bar = dynamic_cast<LView*>(lessons->FindPaneByID(TConductorPanel::kButtonBarPane));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->CalcLocalFrameRect(local));
  {
    const Rect inGL = testsupport::RectInOpenGLView(bar, local, glView);
    const std::size_t at =
        testsupport::PixelIndexFromTop(size.width, size.height, (inGL.left + inGL.right) / 2, inGL.top + 2);
    EXPECT_LT(std::abs(int(pixels[at]) - 30) + std::abs(int(pixels[at + 1]) - 60) + std::abs(int(pixels[at + 2]) - 150),
              12)
        << "the bar's blue above the buttons";
  }
  ASSERT_TRUE(chooser->CalcLocalFrameRect(local));
  lightAt(chooser->GetSuperView(), local, (local.right - local.left) * 3 / 4, 236, "the chooser's face");
  // The divider between the top strip and the sky, inside the strip's view, shows its face
  // where it lies rather than the window's black.
  LPane* divider = window->FindPaneByID('RigD');
  ASSERT_NE(divider, nullptr);
  ASSERT_TRUE(divider->CalcLocalFrameRect(local));
  const Rect inGL = testsupport::RectInOpenGLView(divider->GetSuperView(), local, glView);
  const std::size_t at = testsupport::PixelIndexFromTop(size.width, size.height, inGL.right - 20, inGL.top + 1);
  EXPECT_GT(int(pixels[at]) + pixels[at + 1] + pixels[at + 2], 150) << "the divider's face";
}

}  // namespace
