// An object's contextual menu in a real sky view: which items each edition offers, which
// are enabled and checked, how their orders group them once sorted as the popup helper
// sorts them, the two submenus, and the commands the object carries out.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SelectionActionsFixture.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "location/TStationaryLocation.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSpotSelection.h"
#include "tests/support/Text.h"

namespace scenetest {
namespace {

// An edition whose feature answers the test sets.
class MenuEdition : public TProduct {
 public:
  char GetProductChar() const override { return fChar; }
  bool AllowHourAngleDrawing() const override { return fAll; }
  bool AllowFOVIndicators() const override { return fAll; }
  bool AllowFOVChanges() const override { return true; }
  bool HasImageEditor() const override { return fAll; }
  bool HasCobaltFeatures() const override { return fAll; }
  bool HasEphemerisGenerator() const override { return fAll; }
  bool HasHorizonToggling() const override { return fAll; }
  char fChar = 'a';
  bool fAll = true;
};

// An object whose positions the present date lies outside of.
class OutOfTable : public PlacedSelection {
 public:
  using PlacedSelection::PlacedSelection;
  TSelection* Clone() const override { return new OutOfTable(*this); }
  bool IsTimeValid(TScene*) const override { return false; }
};

// The sky view's host with an observing-lists window of the given entries (an empty name
// stands for an entry that is not a list).
// The sky view's actions in a window with an info panel, as a sky window with side panels is.
class PanelHost : public TSceneSelectionActions {
 public:
  bool HasInfoPanel(TScene*) override { return fInfoPanel; }
  bool CanOpenURL() override { return fInternet; }
  bool fInfoPanel = true;
  bool fInternet = true;
};

class ListsHost : public PanelHost {
 public:
  bool HasObservingListsWindow(TScene*) override { return true; }
  long CountObservingListEntries(TScene*) override { return long(fEntries.size()); }
  bool GetObservingListEntry(TScene*, long position, LStr255& name) override {
    if (position < 1 || position > long(fEntries.size()) || fEntries[position - 1].empty()) return false;
    name = LStr255(fEntries[position - 1].c_str());
    return true;
  }
  bool AddToObservingList(TScene*, long position, TSelection*) override {
    fAdded.push_back(position);
    return true;
  }
  std::vector<std::string> fEntries;
  std::vector<long> fAdded;
};


class SelectionMenu : public SelectionActionsTest {
 protected:
  void SetUp() override {
    SelectionActionsTest::SetUp();
    // The profile's slot owns the edition until the fixture's tear-down.
    fEdition = new MenuEdition;
    TProduct::SetProduct(fEdition);
    TSelectionSceneHost::Set(&fPanel);
  }
  void TearDown() override {
    Clear();
    SelectionActionsTest::TearDown();
  }
  void Clear() {
    for (TContextualMenuItem* item : fItems) delete item;
    fItems.clear();
  }
  // The object's items, in the order made.
  const std::vector<TContextualMenuItem*>& Items(TSelection& selection, unsigned char flag = 0) {
    Clear();
    TArray<TContextualMenuItem*> array;
    selection.BuildContextualPopup(fScene, QDPoint(10, 10), array, flag);
    TContextualMenuItem* item = nullptr;
    for (ArrayIndexT i = 1; array.FetchItemAt(i, item); ++i) fItems.push_back(item);
    return fItems;
  }
  const TContextualMenuItem* Find(SInt32 command) const {
    for (const TContextualMenuItem* item : fItems)
      if (item->fCommand == command) return item;
    return nullptr;
  }
  std::vector<SInt32> Commands() const {
    std::vector<SInt32> out;
    for (const TContextualMenuItem* item : fItems) out.push_back(item->fCommand);
    std::sort(out.begin(), out.end());
    return out;
  }
  // The menu as the popup helper lays it out: by order, then by upper-cased title, a
  // separator wherever order / 1000 changes; a builder's item becomes its submenu.
  std::unique_ptr<LMenu> Lay(TContextPopupHelper& helper) {
    std::vector<TContextualMenuItem*> sorted = fItems;
    const auto upper = [](const LStr255& s) {
      std::string t = Text(s);
      for (char& c : t)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
      return t;
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](auto* a, auto* b) {
      if (a->fOrder != b->fOrder) return a->fOrder < b->fOrder;
      return upper(a->fTitle) < upper(b->fTitle);
    });
    auto menu = std::make_unique<LMenu>(1, static_cast<ConstStringPtr>(LStr255("menu")));
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      TContextualMenuItem* item = sorted[i];
      if (i > 0 && sorted[i - 1]->fOrder / 1000 != item->fOrder / 1000) menu->InsertSeparator(menu->CountItems());
      if (item->fBuilder != nullptr && !item->fBuilder->BuildHierarchicalMenu(menu.get(), &helper, item)) continue;
      menu->InsertCommand(static_cast<ConstStringPtr>(item->fTitle), item->fCommand, menu->CountItems());
      if (!item->fEnabled) menu->DisableItem(menu->CountItems());
      menu->SetItemMark(menu->CountItems(), item->fMark);
    }
    return menu;
  }
  // An item without a command of its own (a heading, a submenu's title).
  static bool IsPlain(const LMenu& menu, SInt16 index) {
    SInt16 id = 0, item = 0;
    const CommandT command = menu.CommandFromIndex(index);
    return command == cmd_Nothing || LMenu::IsSyntheticCommand(command, id, item);
  }
  // The menu's lines: a command's number, 0 for a separator, -1 for an item without one.
  static std::vector<long> Lines(const LMenu& menu) {
    std::vector<long> out;
    for (SInt16 i = 1; i <= menu.CountItems(); ++i) {
      if (menu.IsSeparator(i))
        out.push_back(0);
      else
        out.push_back(IsPlain(menu, i) ? -1 : long(menu.CommandFromIndex(i)));
    }
    return out;
  }

  MenuEdition* fEdition = nullptr;
  PanelHost fPanel;  // installed for every test
  ListsHost fLists;  // installed by the tests that need an observing-lists window
  std::vector<TContextualMenuItem*> fItems;
};

TEST_F(SelectionMenu, TheLockedObjectsItemIsCheckedAndDisabled) {
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  Items(vega);
  const TContextualMenuItem* lock = Find(1003);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->fEnabled, 1);
  EXPECT_EQ(lock->fMark, 0);
  EXPECT_EQ(Text(lock->fTitle), "Centre and Lock on Vega");

  vega.DoContextualPopup(fScene, 1003);
  ASSERT_TRUE(fScene->IsLocked());
  Items(vega);
  lock = Find(1003);
  EXPECT_EQ(lock->fEnabled, 0);
  EXPECT_EQ(lock->fMark, kMenuCheckMark);
  // Another object's item is not checked.
  PlacedSelection deneb("Deneb", DirectionAt(120, 120), 1.25);
  Items(deneb);
  EXPECT_EQ(Find(1003)->fMark, 0);
  EXPECT_EQ(Find(1003)->fEnabled, 1);
}

TEST_F(SelectionMenu, AnObjectOutsideItsTablesSpanHasItsPositionItemsDisabled) {
  OutOfTable probe("Probe", DirectionAt(100, 100), 5.0);
  Items(probe);
  for (SInt32 command : {1003, 1005, 1061}) {
    ASSERT_NE(Find(command), nullptr) << command;
    EXPECT_EQ(Find(command)->fEnabled, 0) << command;
  }
  EXPECT_EQ(Find(1006)->fEnabled, 1);
}

TEST_F(SelectionMenu, EachEditionOffersItsItems) {
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  PlacedSelection other("Deneb", DirectionAt(120, 120), 1.25);
  fSituation->SetDrawHourAngleViaValueList(&other, true);
  ASSERT_TRUE(fSituation->IsDrawingAnyHourAngles());

  Items(vega);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1005, 1006, 1016, 1017, 1049, 1051, 1061}));
  // Without an internet object (the render machines) the page cannot be opened.
  fPanel.fInternet = false;
  Items(vega);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1005, 1006, 1016, 1017, 1049, 1061}));
  fPanel.fInternet = true;
  fEdition->fChar = 'k';
  Items(vega);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1005, 1006, 1016, 1017, 1049, 1051, 1061}));
  fEdition->fChar = 'i';
  Items(vega);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1005, 1016, 1017, 1049}));
  // The popup helper's flag takes the indicator submenu away.
  Items(vega, 1);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1005, 1016, 1017}));
  // An edition without the features.
  fEdition->fChar = 'a';
  fEdition->fAll = false;
  Items(vega);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1005, 1006}));
  // A window without an info panel to show the object in is not offered it.
  fPanel.fInfoPanel = false;
  Items(vega);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1005}));
}

TEST_F(SelectionMenu, TheOrdersGroupTheSortedItems) {
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  fLists.fEntries = {"Tonight"};
  TSelectionSceneHost::Set(&fLists);
  PlacedSelection other("Deneb", DirectionAt(120, 120), 1.25);
  fSituation->SetDrawHourAngleViaValueList(&other, true);
  Items(vega);
  TContextPopupHelper helper(0, 0, QDPoint{}, fScene, 0, nullptr, nullptr);
  std::unique_ptr<LMenu> menu = Lay(helper);
  // 3000 and 3100 share a block; 10500 stands alone here (no graph view); the indicator
  // (11200) and observing-list (11340) submenus share one; 21000 and 21001 one; the two
  // items of 27000 one.
  EXPECT_EQ(Lines(*menu), (std::vector<long>{1003, 1005, 0, 1061, 0, -1, -1, 0, 1016, 1017, 0, 1051, 1006}));
  ASSERT_EQ(helper.GetSubmenus().size(), 2u);
  EXPECT_EQ(helper.GetSubmenus()[0]->GetMenuID(), 1330);
  EXPECT_EQ(helper.GetSubmenus()[1]->GetMenuID(), 1363);
}

TEST_F(SelectionMenu, TheIndicatorSubmenuListsThisWindowsThenAllWindowsIndicators) {
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  Items(vega);
  const TContextualMenuItem* item = Find(1049);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->fBuilder, static_cast<TMenuBuilderMixin*>(&vega));
  TContextPopupHelper helper(0, 0, QDPoint{}, fScene, 0, nullptr, nullptr);
  LMenu parent(1, static_cast<ConstStringPtr>(LStr255("parent")));
  EXPECT_FALSE(vega.BuildHierarchicalMenu(&parent, &helper, const_cast<TContextualMenuItem*>(item)));
  ASSERT_EQ(helper.GetSubmenus().size(), 1u);
  const LMenu& sub = *helper.GetSubmenus()[0];
  EXPECT_EQ(Lines(sub), (std::vector<long>{-1, 1058, 1059, 1056, 1057, 0, -1, 1054, 1055, 1052, 1053}));
  EXPECT_FALSE(sub.IsItemEnabled(1)) << "a heading";
  EXPECT_FALSE(sub.IsItemEnabled(7)) << "a heading";
  EXPECT_EQ(sub.GetItemText(2), "    Circle");
  EXPECT_EQ(parent.GetItemText(parent.CountItems()), Text(item->fTitle));
  // Any other item builds nothing.
  TContextualMenuItem plain;
  plain.fCommand = 1003;
  EXPECT_FALSE(vega.BuildHierarchicalMenu(&parent, &helper, &plain));
  EXPECT_EQ(helper.GetSubmenus().size(), 1u);
}

TEST_F(SelectionMenu, TheObservingListsSubmenuShowsEveryListButCommandsStopAt14199) {
  for (int i = 1; i <= 120; ++i) fLists.fEntries.push_back(i == 3 ? std::string() : "List " + std::to_string(i));
  TSelectionSceneHost::Set(&fLists);
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  Items(vega);
  const TContextualMenuItem* item = Find(1031);
  ASSERT_NE(item, nullptr);
  TContextPopupHelper helper(0, 0, QDPoint{}, fScene, 0, nullptr, nullptr);
  LMenu parent(1, static_cast<ConstStringPtr>(LStr255("parent")));
  vega.BuildHierarchicalMenu(&parent, &helper, const_cast<TContextualMenuItem*>(item));
  ASSERT_EQ(helper.GetSubmenus().size(), 1u);
  const LMenu& sub = *helper.GetSubmenus()[0];
  ASSERT_EQ(sub.CountItems(), 2 + 119);
  EXPECT_EQ(sub.CommandFromIndex(1), 1071);
  EXPECT_TRUE(sub.IsSeparator(2));
  EXPECT_EQ(sub.CommandFromIndex(3), 14101);
  EXPECT_EQ(sub.CommandFromIndex(4), 14102);
  EXPECT_EQ(sub.CommandFromIndex(5), 14104) << "the entry that is not a list is skipped, its number kept";
  EXPECT_EQ(sub.CommandFromIndex(sub.CountItems()), 14220);

  EXPECT_TRUE(vega.DoContextualPopup(fScene, 14150));
  EXPECT_FALSE(vega.DoContextualPopup(fScene, 14200));
  EXPECT_EQ(fLists.fAdded, (std::vector<long>{50}));
}

TEST_F(SelectionMenu, TheHourAngleCommandTurnsTheObjectsLineOnAndOff) {
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  ASSERT_FALSE(fSituation->IsDrawingHourAngle(&vega));
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1016));
  EXPECT_TRUE(fSituation->IsDrawingHourAngle(&vega));
  Items(vega);
  EXPECT_EQ(Find(1016)->fMark, kMenuCheckMark);
  EXPECT_NE(Find(1017), nullptr);
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1016));
  EXPECT_FALSE(fSituation->IsDrawingHourAngle(&vega));
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1016));
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1017));
  EXPECT_FALSE(fSituation->IsDrawingAnyHourAngles());
}

TEST_F(SelectionMenu, TheSelectionCommandsAddAndRemoveTheObject) {
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1000));
  EXPECT_TRUE(fSituation->IsSelected(&vega));
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1000));
  EXPECT_FALSE(fSituation->IsSelected(&vega));
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1000));
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1001));
  EXPECT_FALSE(fSituation->IsSelected(&vega));
  // Commands whose panel or window is missing answer true and do nothing; others false.
  for (long command : {1006L, 1028L, 1029L, 1051L, 1061L, 1071L, 1025L, 1004L})
    EXPECT_TRUE(vega.DoContextualPopup(fScene, command)) << command;
  EXPECT_FALSE(vega.DoContextualPopup(fScene, 1099));
  EXPECT_FALSE(fScene->IsLocked());
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1005));
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_EQ(fScene->GetLockedSelection()->GetZoomState(), kZoomStateZoom);
}

TEST_F(SelectionMenu, AnObserverRotatingAboutAnotherPointIsOfferedTheSun) {
  auto* location = new TStationaryLocation();
  location->SetHelio(kJ2000Coordinates, TCartesian(0.0, 0.0, 30.0));
  location->SetRotationCentre(kJ2000Coordinates, TCartesian(5.0, 0.0, 30.0));
  fSituation->SetLocation(location, false, false);
  PlacedSelection vega("Vega", DirectionAt(100, 100), 0.03);
  Items(vega);
  ASSERT_NE(Find(1020), nullptr);
  EXPECT_EQ(Find(1020)->fOrder, 13000);
  EXPECT_TRUE(vega.DoContextualPopup(fScene, 1020));
  EXPECT_EQ(location->GetRotationCentreJ2000().x, 0.0);
  Items(vega);
  EXPECT_EQ(Find(1020), nullptr) << "the Sun is the centre now";
  fEdition->fChar = 'k';
  location->SetRotationCentre(kJ2000Coordinates, TCartesian(5.0, 0.0, 30.0));
  Items(vega);
  EXPECT_EQ(Find(1020), nullptr);
}

TEST_F(SelectionMenu, ABarePositionOffersItsPlaceAndTheSkysSwitches) {
  TSpotSelection spot(TPolar(1.0, 0.5, 1.0), kJ2000Coordinates);
  Items(spot);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003, 1049, 5001, 5015, 5016, 5040, 5201, 5204, 6011}));
  const std::string title = Text(Find(1003)->fTitle);
  EXPECT_EQ(title.rfind("Centre on RA ", 0), 0u) << title;
  EXPECT_NE(title.find(", Dec "), std::string::npos) << title;
  for (const TContextualMenuItem* item : fItems) EXPECT_EQ(item->fEnabled, 1) << item->fCommand;
  fEdition->fChar = 'k';
  Items(spot);
  EXPECT_EQ(Commands(), (std::vector<SInt32>{1003}));
}

}  // namespace
}  // namespace scenetest
