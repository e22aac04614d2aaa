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
#include "presentation/movies/TMoviesCache.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"

namespace {

class DomePanelArea : public ApplicationTest {
 protected:
  DomePanelArea() : ApplicationTest("dome-panel-area") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    TMoviesCache::Dispose();  // the program deletes it after the application object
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

}  // namespace
