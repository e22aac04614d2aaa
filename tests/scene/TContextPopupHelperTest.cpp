// The contextual menu of the sky view: the sky section (select or deselect the object or its
// constellation, and the objects near the click grouped by kind, at most ten of a kind, the
// brightest first), the object's own items sorted by order and text with separators between
// order groups, and where a chosen command goes. The user's choices come from the pop-up
// menus' scripted answer; the right click itself comes as the scene receives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TMenuBuilderMixin.h"
#include "selection/TSelectionList.h"
#include "platform/EventLoop.h"
#include "tests/platform/SDLEventTestSupport.h"
#include "tests/support/selection/NamedSelection.h"

using testsupport::NamedSelection;

namespace scenetest {
namespace {

// An object of a kind and a magnitude that offers the items it is given and notes the
// commands it is handed.
class MenuObject : public NamedSelection {
 public:
  MenuObject(std::string name, ObjectType type, double magnitude, bool selectable = true)
      : NamedSelection(std::move(name), false, selectable), fType(type), fMagnitude(magnitude) {}
  TSelection* Clone() const override { return new MenuObject(*this); }
  ObjectType GetObjectTypeID() const override { return fType; }
  void GetObjectType(LStr255& out) override {
    out = fType == 'Sxxx' ? LStr255("Stars") : fType == 'Pxxx' ? LStr255("Planets") : LStr255("Objects");
  }
  bool GetCentreFloat(const TSituation*, TCartesian& out) const override {
    if (!fHasDirection) return false;
    out = fDirection;
    return true;
  }
  bool GetMagnitude(const TSituation*, double& magnitude) const override {
    magnitude = fMagnitude;
    return true;
  }
  void BuildContextualPopup(TScene*, QDPoint, TArray<TContextualMenuItem*>& items, unsigned char outsideSky) override {
    fOutsideSkyAsked = outsideSky;
    for (const TContextualMenuItem& item : fItems) items.AddItem(new TContextualMenuItem(item));
  }
  bool DoContextualPopup(TScene*, long command) override {
    fCommands->push_back(command);
    return fCarriesOut;
  }

  ObjectType fType;
  double fMagnitude;
  std::vector<TContextualMenuItem> fItems;
  std::shared_ptr<std::vector<long>> fCommands = std::make_shared<std::vector<long>>();
  bool fCarriesOut = true;
  bool fHasDirection = false;
  TCartesian fDirection;  // J2000
  unsigned char fOutsideSkyAsked = 0xFF;

 protected:
  MenuObject(const MenuObject&) = default;
};

TContextualMenuItem Item(const char* text, SInt32 command, SInt32 order, UInt8 enabled = 1, UInt16 mark = 0,
                         TMenuBuilderMixin* builder = nullptr) {
  TContextualMenuItem item;
  item.fTitle = LStr255(text);
  item.fCommand = command;
  item.fOrder = order;
  item.fEnabled = enabled;
  item.fMark = mark;
  item.fBuilder = builder;
  return item;
}

// The texts of a menu's items, "-" for a separator, "[x]" after a disabled one, "*" after a
// marked one, " >" after one that opens a submenu.
std::vector<std::string> Texts(const LMenu* menu) {
  std::vector<std::string> out;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    if (menu->IsSeparator(i)) {
      out.push_back("-");
      continue;
    }
    std::string text = menu->GetItemText(i);
    if (!menu->IsItemEnabled(i)) text += " [x]";
    if (menu->GetItemMark(i) != 0) text += " *";
    if (menu->GetSubmenuID(i) != 0) text += " >";
    out.push_back(text);
  }
  return out;
}

std::vector<SInt32> Commands(const LMenu* menu) {
  std::vector<SInt32> out;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i)
    if (!menu->IsSeparator(i)) {
      // Items without a command of their own (headings) answer a made-up one: 0 here.
      SInt16 id = 0, index = 0;
      const SInt32 command = menu->CommandFromIndex(i);
      out.push_back(LMenu::IsSyntheticCommand(command, id, index) ? 0 : command);
    }
  return out;
}

// A builder that puts a submenu of its own in place of its item, or lets the item in.
class Builder : public TMenuBuilderMixin {
 public:
  explicit Builder(bool insertItem) : fInsertItem(insertItem) {}
  bool BuildHierarchicalMenu(LMenu* menu, TContextMenuHost* popup, TContextualMenuItem* item) override {
    ++fCalls;
    if (fInsertItem) return true;
    auto* sub = new LMenu(1330, nullptr);
    sub->InsertCommand(static_cast<ConstStringPtr>(LStr255("Inside")), 1058, 0);
    menu->InsertCommand(static_cast<ConstStringPtr>(item->fTitle), 0, menu->CountItems());
    menu->SetItemSubmenu(menu->CountItems(), sub);
    popup->AddSubmenu(sub);
    return false;
  }
  bool fInsertItem;
  int fCalls = 0;
};

// A layer of menu objects at window points: the nearest within the tolerance is the object
// under the pointer; every one within the tolerance is near it.
class MenuObjectLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  TSelection* GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char) override {
    const MenuObject* best = nullptr;
    double bestRadians = 0.0;
    for (const auto& [where, object] : fObjects) {
      const double radians = Pixels(where, point) * scene->GetProjector()->GetRadiansPerPixel();
      if (radians <= tolerance && (best == nullptr || radians < bestRadians)) {
        best = object.get();
        bestRadians = radians;
      }
    }
    if (best == nullptr) return nullptr;
    TSelection* copy = best->Clone();
    copy->SetAngularDistance(bestRadians);
    return copy;
  }
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double tolerance) override {
    for (const auto& [where, object] : fObjects)
      if (Pixels(where, point) * scene->GetProjector()->GetRadiansPerPixel() <= tolerance) list->AddItem(object->Clone());
  }
  static double Pixels(FPoint a, FPoint b) { return std::hypot(a.v - b.v, a.h - b.h); }
  std::vector<std::pair<FPoint, std::unique_ptr<MenuObject>>> fObjects;
};

class MenuObjectHandler : public TLayerHandler {
 public:
  MenuObjectHandler() : TLayerHandler(7300, 3200) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new MenuObjectLayer(situation, this); }
};

// The constellation layer as the menu asks it: the constellation under any point.
class ConstellationLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  TSelection* GetClosest(TScene*, FPoint, double, unsigned char) override {
    auto* lyra = new MenuObject("Lyra", 'Cxxx', 0.0, true);
    lyra->SetLayerID(kConstellationLayerID);
    return lyra;
  }
};

class ConstellationHandler : public TLayerHandler {
 public:
  ConstellationHandler() : TLayerHandler(kConstellationLayerID, 6000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new ConstellationLayer(situation, this); }
};

class AllowsListEdition : public TestEdition {
 public:
  bool AllowSelectionListInContextPopup() const override { return true; }
};

const FPoint kVega(150.0f, 200.0f);

class ContextMenu : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(InitEventLoop());
    NamedSelection::Register();
    fEdition = new AllowsListEdition;
    TProduct::SetProduct(fEdition);
    fRegistry->AddLayerHandler(new MenuObjectHandler);
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    TSceneSelectionServices::Install();
    for (TLayer* layer : fSituation->GetLayers())
      if (auto* objects = dynamic_cast<MenuObjectLayer*>(layer)) fLayer = objects;
  }
  void TearDown() override {
    UPopUpMenus::SetScriptedAnswer(nullptr);
    TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
    SceneTest::TearDown();
  }
  MenuObject* AddObject(FPoint where, std::string name, ObjectType type, double magnitude, bool selectable = true) {
    fLayer->fObjects.emplace_back(where, std::make_unique<MenuObject>(std::move(name), type, magnitude, selectable));
    MenuObject* object = fLayer->fObjects.back().second.get();
    object->fCarriesOut = false;  // selecting is left to the scene's own handling
    return object;
  }
  // A list of objects of the kinds and magnitudes, named by kind and position.
  static TSelectionList* List(const std::vector<std::pair<ObjectType, double>>& objects) {
    auto* list = new TSelectionList;
    int n = 0;
    for (const auto& [type, magnitude] : objects)
      list->AddItem(new MenuObject("o" + std::to_string(++n) + " m" + std::to_string(int(magnitude)), type, magnitude));
    return list;
  }
  // The right click as the scene receives it, answered by the scripted choice.
  void RightClick(FPoint where) {
    SMouseDownEvent press;
    press.whereLocal = Point{SInt16(where.v), SInt16(where.h)};
    press.wherePort = press.whereLocal;
    fScene->LocalToPortPoint(press.wherePort);
    press.macEvent.what = mouseDown;
    press.macEvent.when = TickCount();
    press.button = 2;
    // The mouse is still where it was pressed.
    Point global = press.wherePort;
    fScene->PortToGlobalPoint(global);
    sdltest::PushMouse(SDL_MOUSEMOTION, global.h, global.v);
    fScene->RightClickSelf(press);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  AllowsListEdition* fEdition = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  MenuObjectLayer* fLayer = nullptr;
};

}  // namespace

TEST_F(ContextMenu, TheSkySectionSelectsOrDeselectsTheObjectAndThenComeItsOwnItems) {
  MenuObject vega("Vega", 'Sxxx', 0.03);
  vega.fItems = {Item("Centre", 1003, 3000)};
  {
    TContextPopupHelper popup(0, 1, QDPoint(150, 200), fScene, 0, &vega, nullptr);
    popup.BuildPopup(popup.GetMenu());
    EXPECT_EQ(Texts(popup.GetMenu()), (std::vector<std::string>{"Select Vega", "-", "Centre"}));
    EXPECT_EQ(Commands(popup.GetMenu()), (std::vector<SInt32>{1000, 1003}));
    EXPECT_EQ(vega.fOutsideSkyAsked, 0);
  }
  fSituation->SetSelectedViaValueList(&vega, false, true);
  TContextPopupHelper popup(0, 1, QDPoint(150, 200), fScene, 0, &vega, nullptr);
  popup.BuildPopup(popup.GetMenu());
  EXPECT_EQ(Texts(popup.GetMenu()).front(), "Deselect Vega");
}

TEST_F(ContextMenu, FromAPanelRowTheMenuHasNoSkySection) {
  MenuObject vega("Vega", 'Sxxx', 0.03);
  vega.fItems = {Item("Centre", 1003, 3000)};
  std::unique_ptr<TSelectionList> list(List({{'Sxxx', 1.0}, {'Sxxx', 2.0}}));  // not the helper's
  TContextPopupHelper popup(0, 1, QDPoint(0, 0), fScene, 1, &vega, list.get());
  popup.BuildPopup(popup.GetMenu());
  EXPECT_EQ(Texts(popup.GetMenu()), std::vector<std::string>{"Centre"});
  EXPECT_EQ(vega.fOutsideSkyAsked, 1);
  EXPECT_TRUE(popup.GetSubmenus().empty());
}

TEST_F(ContextMenu, TwelveStarsNearTheClickShowAHeadingAndTheTenBrightest) {
  std::vector<std::pair<ObjectType, double>> objects;
  for (int i = 12; i >= 1; --i) objects.push_back({'Sxxx', double(i)});  // faintest first
  objects.push_back({'Pxxx', -4.0});
  std::unique_ptr<TSelectionList> list(List(objects));
  MenuObject vega("Vega", 'Sxxx', 0.03);
  TContextPopupHelper popup(0, 1, QDPoint(150, 200), fScene, 0, &vega, list.get());
  popup.BuildPopup(popup.GetMenu());

  const LMenu* menu = popup.GetMenu();
  EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Select Vega", "Objects nearby >", "-"}));
  const LMenu* nearby = menu->GetItemSubmenu(2);
  ASSERT_NE(nearby, nullptr);
  EXPECT_EQ(nearby->GetMenuID(), 253);
  ASSERT_EQ(popup.GetSubmenus().size(), 1u);
  EXPECT_EQ(popup.GetSubmenus()[0], nearby);

  // Planets ('P') sort before stars ('S'); within a kind the brightest first. The eleventh
  // and twelfth stars keep their positions (12412 and 12413) and are never offered.
  std::vector<std::string> expected{"Planets [x]", "    o13 m-4", "-", "Stars [x]"};
  for (int m = 1; m <= 10; ++m) expected.push_back("    o" + std::to_string(13 - m) + " m" + std::to_string(m));
  EXPECT_EQ(Texts(nearby), expected);
  std::vector<SInt32> commands{0, 12401, 0};
  for (int p = 2; p <= 11; ++p) commands.push_back(12400 + p);
  EXPECT_EQ(Commands(nearby), commands);
}

TEST_F(ContextMenu, AnObjectOfAnyKindAtTheHeadOfTheListStartsWithoutAHeading) {
  std::unique_ptr<TSelectionList> list(List({{'xxxx', 3.0}, {'xxxx', 1.0}}));
  MenuObject vega("Vega", 'Sxxx', 0.03);
  TContextPopupHelper popup(0, 1, QDPoint(150, 200), fScene, 0, &vega, list.get());
  popup.BuildPopup(popup.GetMenu());
  const LMenu* nearby = popup.GetMenu()->GetItemSubmenu(2);
  ASSERT_NE(nearby, nullptr);
  EXPECT_EQ(Texts(nearby), (std::vector<std::string>{"    o2 m1", "    o1 m3"}));
}

TEST_F(ContextMenu, ItemsAreSortedByOrderThenTextAndGroupsArePartedBySeparators) {
  MenuObject vega("Vega", 'Sxxx', 0.03);
  Builder replacing(false), passing(true);
  vega.fItems = {
      Item("zeta", 10, 2000),
      Item("Banana", 11, 1999),
      Item("apple", 12, 1999),
      Item("First", 13, 1000),
      Item("Locked", 14, 3000, 0, 0x12),
      Item("Indicators", 1049, 4000, 1, 0, &replacing),
      Item("Passed", 15, 4001, 1, 0, &passing),
  };
  TContextPopupHelper popup(0, 1, QDPoint(150, 200), fScene, 1, &vega, nullptr);
  popup.BuildPopup(popup.GetMenu());
  // 1000 and 1999 share a group; 1999 and 2000 do not. Equal orders by text, case ignored.
  EXPECT_EQ(Texts(popup.GetMenu()),
            (std::vector<std::string>{"First", "apple", "Banana", "-", "zeta", "-", "Locked [x] *", "-",
                                      "Indicators >", "Passed"}));
  EXPECT_EQ(replacing.fCalls, 1);
  EXPECT_EQ(passing.fCalls, 1);
}

TEST_F(ContextMenu, AnObjectThatCannotBeSelectedOffersItsConstellation) {
  fRegistry->AddLayerHandler(new ConstellationHandler);
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);
  MenuObject spot("spot", 'Zxxx', 5.0, false);
  spot.fHasDirection = scene->Window2CoordSphere(kJ2000Coordinates, kVega, spot.fDirection);
  ASSERT_TRUE(spot.fHasDirection);
  {
    // Nothing near: the constellation, then no submenu.
    TContextPopupHelper popup(0, 1, QDPoint(150, 200), scene, 0, &spot, nullptr);
    popup.BuildPopup(popup.GetMenu());
    EXPECT_EQ(Texts(popup.GetMenu()), (std::vector<std::string>{"Select the constellation Lyra", "-"}));
    EXPECT_EQ(Commands(popup.GetMenu()), std::vector<SInt32>{1004});
  }
  std::unique_ptr<TSelectionList> list(List({{'Sxxx', 1.0}}));
  TContextPopupHelper popup(0, 1, QDPoint(150, 200), scene, 0, &spot, list.get());
  popup.BuildPopup(popup.GetMenu());
  EXPECT_EQ(Texts(popup.GetMenu()),
            (std::vector<std::string>{"Select the constellation Lyra", "Objects nearby >", "-"}));
}

TEST_F(ContextMenu, TheHarborviewEditionListsNoObjectsNearby) {
  fEdition->fProductChar = 'i';
  std::unique_ptr<TSelectionList> list(List({{'Sxxx', 1.0}}));
  MenuObject vega("Vega", 'Sxxx', 0.03);
  TContextPopupHelper popup(0, 1, QDPoint(150, 200), fScene, 0, &vega, list.get());
  popup.BuildPopup(popup.GetMenu());
  EXPECT_EQ(Texts(popup.GetMenu()), (std::vector<std::string>{"Select Vega", "-"}));
  EXPECT_TRUE(popup.GetSubmenus().empty());
}

TEST_F(ContextMenu, AChosenNearbyEntryTogglesItsSelectionAndOtherCommandsGoToTheObject) {
  std::unique_ptr<TSelectionList> list(List({{'Sxxx', 3.0}, {'Sxxx', 1.0}, {'Sxxx', 2.0}}));
  MenuObject vega("Vega", 'Sxxx', 0.03);
  vega.fItems = {Item("Centre", 1003, 3000)};
  TContextPopupHelper popup(0, 1, QDPoint(150, 200), fScene, 0, &vega, list.get());
  const NamedSelection brightest("o2 m1"), second("o3 m2");

  // Submenu 253, item 3: the second entry of the sorted list (12402).
  UPopUpMenus::SetScriptedAnswer([](LMenu*, Point, SInt16) { return (SInt32(253) << 16) | 3; });
  popup.ShowAndTrack(fScene, Point{140, 190});
  EXPECT_EQ(popup.GetChosenCommand(), 12402);
  EXPECT_TRUE(fSituation->IsSelected(&second));
  EXPECT_FALSE(fSituation->IsSelected(&brightest));

  // Again: deselected. Positions past the list's end, and 12400 itself, do nothing.
  popup.DoPopup(12402);
  EXPECT_FALSE(fSituation->IsSelected(&second));
  popup.DoPopup(12400);
  popup.DoPopup(12404);
  popup.DoPopup(12699);
  EXPECT_FALSE(fSituation->AreSelections());
  EXPECT_TRUE(vega.fCommands->empty());

  // The object's own command (main menu, item 4 after the sky section and separator),
  // with the scene as the target.
  LCommander::SwitchTarget(nullptr);
  UPopUpMenus::SetScriptedAnswer([](LMenu* menu, Point, SInt16) { return (SInt32(menu->GetMenuID()) << 16) | 4; });
  popup.ShowAndTrack(fScene, Point{140, 190});
  EXPECT_EQ(*vega.fCommands, std::vector<long>{1003});
  EXPECT_EQ(LCommander::GetTarget(), fScene);
  popup.DoPopup(12300);  // below the range: the object's
  popup.DoPopup(12700);  // above it
  EXPECT_EQ(*vega.fCommands, (std::vector<long>{1003, 12300, 12700}));
}

TEST_F(ContextMenu, ARightClickOnAnObjectShowsItsMenuAndTheChosenItemSelectsIt) {
  AddObject(kVega, "Vega", 'Sxxx', 0.03);
  AddObject(FPoint(kVega.v + 6.0f, kVega.h), "Epsilon Lyrae", 'Sxxx', 4.7);
  AddObject(FPoint(kVega.v + 60.0f, kVega.h), "Far away", 'Sxxx', 1.0);
  std::vector<std::string> shown;
  std::vector<std::string> nearby;
  Point where{};
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point at, SInt16) {
    shown = Texts(menu);
    if (menu->GetItemSubmenu(2) != nullptr) nearby = Texts(menu->GetItemSubmenu(2));
    where = at;
    return (SInt32(menu->GetMenuID()) << 16) | 1;  // "Select Vega"
  });
  RightClick(FPoint(kVega.v + 1.0f, kVega.h + 1.0f));
  EXPECT_EQ(shown, (std::vector<std::string>{"Select Vega", "Objects nearby >", "-"}));
  EXPECT_EQ(nearby, (std::vector<std::string>{"Stars [x]", "    Vega", "    Epsilon Lyrae"}));
  // Ten pixels up and left of the press, in global coordinates.
  Point press{SInt16(kVega.v + 1.0f - 10), SInt16(kVega.h + 1.0f - 10)};
  fScene->LocalToPortPoint(press);
  fScene->PortToGlobalPoint(press);
  EXPECT_EQ(where.v, press.v);
  EXPECT_EQ(where.h, press.h);
  const NamedSelection vega("Vega");
  EXPECT_TRUE(fSituation->IsSelected(&vega));
}

TEST_F(ContextMenu, ARightClickOnBareSkyOpensTheMenuOfTheSkyPoint) {
  int menus = 0;
  std::vector<SInt32> commands;
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
    ++menus;
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) commands.push_back(menu->CommandFromIndex(i));
    return 0;
  });
  RightClick(FPoint(100.0f, 100.0f));
  // A bare sky point cannot be selected and no constellation layer is loaded: nothing in
  // the sky section; the menu holds only what every position offers (centring on it …).
  EXPECT_EQ(menus, 1);
  EXPECT_FALSE(commands.empty());
  EXPECT_EQ(std::count(commands.begin(), commands.end(), TContextPopupHelper::kSelectCommand), 0);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), TContextPopupHelper::kConstellationCommand), 0);
  EXPECT_FALSE(fSituation->AreSelections());
}

}  // namespace scenetest
