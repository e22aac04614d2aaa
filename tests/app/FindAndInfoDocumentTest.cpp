// The find and info tabs of a new document's sky window over the built catalogues (the
// Messier pictures, the deep-sky catalogue, the 3D galaxies and the alias file): what a user
// types into the find field is listed once an object, whatever spelling each catalogue
// gives it, and the info panel names the kind of the object found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/LScriptedTracking.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"
#include "render/TThemeManager.h"
#include "selection/TInfoAtom.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelection.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace {

constexpr UInt32 kObjectTypeAtom = 140;

class FindAndInfoDocument : public ApplicationTest {
 protected:
  FindAndInfoDocument() : ApplicationTest("find-and-info") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    for (const char* file : {"Messier.cvdata", "Deep Sky.cvdata", "Galaxies_3D.txt", "Galaxies_3D_Names.txt",
                             "Find Names en.txt"})
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data";
    TFindPanel::DisposeDatabaseMenuItems();
    fApp->Initialize();
    fDocument = fApp->MakeNewDocument();
    ASSERT_NE(fDocument, nullptr);
    fTabs = dynamic_cast<TSceneTabs*>(fDocument->GetWindow()->FindPaneByID('TabP'));
    ASSERT_NE(fTabs, nullptr);
  }

  void TearDown() override {
    ApplicationTest::TearDown();
    TFindPanel::DisposeDatabaseMenuItems();
    UOptions::ForgetFolders();
    TThemeManager::Reset();
  }

  // Opens the tab of the title, as a click on its button does, and answers its panel.
  LPane* OpenTab(const char* title) {
    TVerticalTabButton* button = fTabs->FindTabButtonByTitle(LStr255(title));
    if (button == nullptr) return nullptr;
    if (!fTabs->IsCollapsed() && fTabs->GetMultiPanelView()->GetCurrentPanel() != nullptr) {
      // Already open on this tab: a second click would close the strip.
      auto* panel = dynamic_cast<TPanel*>(fTabs->GetMultiPanelView()->GetCurrentPanel());
      if (panel != nullptr && panel->GetTabButton() == button) return panel;
    }
    const SPoint32 at = button->GetPortLocation();
    const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = inside;
    button->ClickSelf(down);
    return fTabs->GetMultiPanelView()->GetCurrentPanel();
  }

  // Types the text into the find field key by key in the mode, and searches as the field's
  // Return does.
  TFindPanel* FindText(const std::string& text, SearchModeT mode) {
    auto* find = dynamic_cast<TFindPanel*>(OpenTab("Find"));
    if (find == nullptr) return nullptr;
    if (auto* type = dynamic_cast<LControl*>(find->FindPaneByID('Type'))) type->SetValue(mode);
    TFindEditText* field = find->GetEditText();
    field->SetText("");
    for (char c : text) field->TypeUTF8(std::string(1, c));
    find->DoFind();
    return find;
  }

  static std::vector<TSelectionItem*> TopRows(TFindPanel* find) {
    std::vector<TSelectionItem*> rows;
    DataBrowserItemArray& items = find->GetResultsBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      if (auto* item = dynamic_cast<TSelectionItem*>(row)) rows.push_back(item);
    }
    return rows;
  }

  std::string Name(const TSelection* selection) {
    LStr255 name;
    selection->GetName(name, fDocument->GetSituation());
    return ToStdString(name);
  }

  TCorvantisDoc* fDocument = nullptr;
  TSceneTabs* fTabs = nullptr;
};

// The Messier pictures write "M31", the 3D galaxies and the deep-sky catalogue "M 31": one
// row each object, the other catalogue's hit below it.
TEST_F(FindAndInfoDocument, AMessierNumberIsListedOnceThoughCataloguesSpellItApart) {
  if (!StartedUp()) return;
  struct Case {
    const char* typed;
    const char* spellings[2];
  };
  const Case cases[] = {{"M31", {"M31", "M 31"}}, {"M45", {"M45", "M 45"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TFindPanel* find = FindText(c.typed, kSearchBeginsWith);
    ASSERT_NE(find, nullptr);
    const std::vector<TSelectionItem*> rows = TopRows(find);
    ASSERT_EQ(rows.size(), 1u) << "one row for the object";
    std::vector<std::string> names{Name(rows[0]->GetSelection())};
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows[0]->GetNumberOfChildren()); ++i)
      if (auto* child = dynamic_cast<TSelectionItem*>(rows[0]->GetChild(i))) names.push_back(Name(child->GetSelection()));
    for (const char* spelling : c.spellings)
      EXPECT_NE(std::find(names.begin(), names.end(), spelling), names.end()) << spelling << " is a hit of the row";
  }
}

// The kind the info panel shows for objects found by name: the Crab nebula (M1) is a
// supernova remnant, however the Messier list's kinds are named.
TEST_F(FindAndInfoDocument, TheInfoPanelNamesTheKindOfTheObjectFound) {
  if (!StartedUp()) return;
  struct Case {
    const char* typed;
    const char* kind;
  };
  const Case cases[] = {{"M1", "Nova or Supernova Remnant"}, {"M42", "Diffuse Nebula"}, {"M13", "Globular Cluster"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TFindPanel* find = FindText(c.typed, kSearchEquals);
    ASSERT_NE(find, nullptr);
    const std::vector<TSelectionItem*> rows = TopRows(find);
    TSelection* messier = nullptr;
    for (TSelectionItem* row : rows)
      if (Name(row->GetSelection()) == c.typed) messier = row->GetSelection();
    ASSERT_NE(messier, nullptr);
    auto* info = dynamic_cast<TInfoPanel*>(OpenTab("Info"));
    ASSERT_NE(info, nullptr);
    info->ShowInfo(messier, false);
    std::string kind;
    TArray<TInfoAtom*>* atoms = info->GetInfoBrowser()->GetInfoAtoms();
    TInfoAtom* atom = nullptr;
    for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
      if (atom->GetType() != kObjectTypeAtom) continue;
      LStr255 value;
      atom->GetDescriptorString(value, fDocument->GetScene(), false);
      kind = ToStdString(value);
    }
    EXPECT_EQ(kind, c.kind);
  }
}

}  // namespace

// Our own galaxy is found by its name, and found from the Earth it lies toward the galactic
// centre (Sgr A*, RA 266.405, Dec -28.936 degrees J2000, from ERFA's g2icrs of l = b = 0).
TEST_F(FindAndInfoDocument, TheMilkyWayIsFoundByNameTowardTheGalacticCentre) {
  if (!StartedUp()) return;
  for (const char* typed : {"Milky Way", "milky"}) {
    SCOPED_TRACE(typed);
    TFindPanel* find = FindText(typed, kSearchBeginsWith);
    ASSERT_NE(find, nullptr);
    TSelection* galaxy = nullptr;
    // The galaxies' search names its hits by the upper-cased name it matched.
    for (TSelectionItem* row : TopRows(find))
      if (Name(row->GetSelection()) == "MILKY WAY") galaxy = row->GetSelection();
    ASSERT_NE(galaxy, nullptr) << "a row named Milky Way";
    TPolar place;
    ASSERT_TRUE(galaxy->GetPlaceIn(fDocument->GetSituation(), kJ2000Coordinates, place));
    double ra = place.phi * 180.0 / M_PI;
    if (ra < 0) ra += 360.0;
    EXPECT_NEAR(ra, 266.405, 0.05);
    EXPECT_NEAR(place.theta * 180.0 / M_PI, -28.936, 0.05);
  }
}

// A common name of the alias file finds its object only: "Andromeda Galaxy" maps to NGC 224,
// and every hit listed under the name lies at M31's place (RA 10.685, Dec 41.269 degrees
// J2000, OpenNGC), not at NGC 2240 to 2249, whose designations begin with the same digits.
TEST_F(FindAndInfoDocument, ACommonNameFindsItsObjectAndNoOtherWhoseNumberBeginsTheSame) {
  if (!StartedUp()) return;
  TFindPanel* find = FindText("Andromeda Galaxy", kSearchBeginsWith);
  ASSERT_NE(find, nullptr);
  std::vector<TSelection*> hits;
  for (TSelectionItem* row : TopRows(find)) {
    hits.push_back(row->GetSelection());
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i)
      if (auto* child = dynamic_cast<TSelectionItem*>(row->GetChild(i))) hits.push_back(child->GetSelection());
  }
  ASSERT_FALSE(hits.empty());
  const TCartesian m31(TPolar(10.685 * M_PI / 180.0, 41.269 * M_PI / 180.0, 1.0));
  for (TSelection* hit : hits) {
    TPolar place;
    ASSERT_TRUE(hit->GetPlaceIn(fDocument->GetSituation(), kJ2000Coordinates, place)) << Name(hit);
    const double apart = std::acos(std::clamp(TCartesian(place).GetDotProduct(m31), -1.0, 1.0)) * 180.0 / M_PI;
    EXPECT_LT(apart, 0.5) << Name(hit);
  }
}
