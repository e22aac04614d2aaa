// The find panel's searching over the real sky of the built data folder: proper names through
// the alias file, the constellations, the results against a brute-force match of the same
// objects in every mode and database, and the rules of refining while the user types.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "document/TSituation.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/TLayer.h"
#include "layers/constellations/TConstellationSelection.h"
#include "layers/stars/THTSelection.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSearchQuery.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "tests/find/FindSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tools/StellariumStarNames.h"
#include "ui/browser/TDataBrowser.h"

namespace findtest {
namespace {

struct ProperName {
  std::string name;
  std::string hip;  // "HIP n"
};

// The IAU's proper names of stars (the alias file's source: stellarium-data's western sky
// culture, read as the data builders read it), ASCII only, by Hipparcos number, with the
// star's Hipparcos designation.
std::vector<ProperName> ProperNames() {
  const std::string culture = testsupport::SourcesFolder() + "/stellarium-data/usr/share/stellarium/skycultures/western/";
  IAUStarNames iau;
  std::string error;
  std::vector<ProperName> names;
  if (!ReadIAUStarNames(culture + "star_names.fab", culture + "reference.fab", iau, error)) return names;
  for (const auto& [hip, star] : iau.byHip) {
    bool ascii = !star.utf8.empty();
    for (unsigned char c : star.utf8) ascii = ascii && c < 0x80;
    if (ascii) names.push_back({star.utf8, "HIP " + std::to_string(hip)});
  }
  return names;
}

std::string Catalogue(const TSelection* selection) {
  LStr255 text;
  selection->GetCatalogName(text);
  return ToStdString(text);
}

using FindPanelSearch = FindSky;

TEST_F(FindPanelSearch, ProperNamesFindTheirHipparcosStarThroughTheAliasFile) {
  std::vector<ProperName> names = ProperNames();
  ASSERT_GE(names.size(), 103u) << "stellarium-data's star names are not in the sources folder";
  // Polaris, Sirius and Betelgeuse, then a hundred more.
  std::vector<ProperName> cases;
  for (const ProperName& p : names)
    if (p.name == "Polaris" || p.name == "Sirius" || p.name == "Betelgeuse") cases.push_back(p);
  ASSERT_EQ(cases.size(), 3u);
  for (std::size_t i = 0; i < names.size() && cases.size() < 103; i += names.size() / 100 + 1) cases.push_back(names[i]);
  for (const ProperName& p : cases) {
    Search(p.name, kSearchEquals);
    bool found = false;
    for (TSelectionItem* row : TopRows()) {
      std::vector<TSelection*> hits{row->GetSelection()};
      for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i)
        hits.push_back(static_cast<TSelectionItem*>(row->GetChild(i))->GetSelection());
      for (TSelection* hit : hits)
        if (dynamic_cast<THTSelection*>(hit) != nullptr && Catalogue(hit) == p.hip) found = true;
    }
    EXPECT_TRUE(found) << p.name << " should find " << p.hip;
  }
}

TEST_F(FindPanelSearch, OrionFindsTheConstellation) {
  Search("Orion", kSearchEquals);
  std::vector<TSelectionItem*> rows = TopRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(dynamic_cast<TConstellationSelection*>(rows[0]->GetSelection()), nullptr);
  EXPECT_EQ(UpperName(rows[0]->GetSelection(), fSituation), "ORION");
}

// Designations of the deep-sky catalogues name no star by their digits: the sky has no
// deep-sky catalogue, so they find nothing, while a Flamsteed number with its constellation
// still finds its star.
TEST_F(FindPanelSearch, ADeepSkyDesignationFindsNoStarByItsDigits) {
  for (const char* typed : {"M31", "m31", "M 31", "NGC224", "NGC 224", "IC434"}) {
    SCOPED_TRACE(typed);
    Search(typed);
    EXPECT_TRUE(TopRows().empty()) << "found " << TopRows().size();
  }
  for (const char* typed : {"31 Men", "31 Mensae", "61 Cyg"}) {
    SCOPED_TRACE(typed);
    Search(typed);
    std::vector<TSelectionItem*> rows = TopRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(dynamic_cast<THTSelection*>(rows[0]->GetSelection()), nullptr);
  }
}

// Every object the layers find by a name in the database, each once: the layers asked for
// every letter and digit with no limit (a star is found by its proper name only).
std::map<std::string, std::string> Universe(TSituation* situation, SInt32 kind) {
  std::map<std::string, std::string> objects;  // identity (layer, key, name) -> upper-cased name
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'-")) {
    TSearchQuery query(LStr255(std::string(1, c).c_str()), kSearchContains, kind);
    query.fMaxResults = 0x7FFFFFFF;
    query.fSearchHiddenLayers = 1;
    for (TLayer* layer : situation->GetLayers()) {
      std::vector<TSelection*> found;
      layer->SearchFor(query, &found);
      for (TSelection* s : found) {
        const std::string name = UpperName(s, situation);
        objects[std::to_string(s->GetLayerID()) + "/" + std::to_string(s->GetKey(situation)) + "/" + name] = name;
        delete s;
      }
    }
  }
  return objects;
}

// The names of the universe that the query matches in the mode.
std::multiset<std::string> BruteForce(const std::map<std::string, std::string>& universe, const std::string& text,
                                      SearchModeT mode) {
  std::multiset<std::string> names;
  LStr255 query(text.c_str());
  query.ToUppercase();
  for (const auto& [identity, name] : universe)
    if (TSearchQuery::Matches(query, LStr255(name.c_str()), mode, nullptr, false)) names.insert(name);
  return names;
}

TEST_F(FindPanelSearch, NameHitsEqualABruteForceMatchInEveryModeAndDatabase) {
  // Texts with hits among the bodies, the constellations and the stars' proper names, and
  // none of the alias file's names: the rows are the name hits alone.
  const char* texts[] = {"MA", "ER", "AN", "US", "URN", "Q"};
  const SInt32 kinds[] = {kSearchAllDatabases, kConstellationDatabase, kSearchStarDatabase,
                          kSearchSolarSystemDatabase};
  int compared = 0;
  for (SInt32 kind : kinds) {
    const std::map<std::string, std::string> universe = Universe(fSituation, kind);
    for (const char* text : texts)
      for (SearchModeT mode : {kSearchBeginsWith, kSearchEquals, kSearchContains, kSearchEndsWith}) {
        Search("~", mode, kind);  // a different text first: the next search is a full one
        Search(text, mode, kind);
        const std::multiset<std::string> expected = BruteForce(universe, text, mode);
        // A search that reached the limit stopped asking the layers: nothing to compare.
        if (fPanel->GetNameResults().size() + fPanel->GetCatalogueResults().size() >= std::size_t(kFindMaxResults))
          continue;
        std::multiset<std::string> names;
        for (TSelection* s : fPanel->GetNameResults()) names.insert(UpperName(s, fSituation));
        EXPECT_EQ(names, expected) << text << " mode " << int(mode) << " database " << kind;
        ++compared;
      }
  }
  EXPECT_GT(compared, 80);
}

TEST_F(FindPanelSearch, AFourthLetterRefinesWithoutAskingTheLayersForNames) {
  Search("Al");
  ASSERT_GT(fPanel->GetNameResults().size(), 5u);
  const std::size_t previousHits = fPanel->GetNameResults().size();
  fPanel->fLayersAskedForNames = 0;
  Search("Ald");
  EXPECT_EQ(fPanel->fLayersAskedForNames, 0u);
  // The query keeps the text of the last full search; the name hits stay whole.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fPanel->GetQuery().fQueryString.ConstTextPtr()),
                        fPanel->GetQuery().fQueryString.Length()),
            "AL");
  EXPECT_EQ(fPanel->GetNameResults().size(), previousHits);
  // The rows: the earlier name hits that begin with the three letters, and fresh catalogue
  // hits (none for these letters).
  std::multiset<std::string> expected;
  for (TSelection* s : fPanel->GetNameResults()) {
    const std::string name = UpperName(s, fSituation);
    if (name.rfind("ALD", 0) == 0) expected.insert(name);
  }
  EXPECT_EQ(RowNames(), expected);
  EXPECT_EQ(RowNames().count("ALDEBARAN"), 1u);
}

// Typed on and deleted back to the text of the last full search: the rows are that text's
// again, not those of the longer text refined last.
TEST_F(FindPanelSearch, DeletingBackToTheSearchedTextListsItsRowsAgain) {
  Search("Alde");
  const std::multiset<std::string> rows = RowNames();
  ASSERT_EQ(rows.count("ALDEBARAN"), 1u);
  Search("Aldex");
  EXPECT_TRUE(RowNames().empty());
  Search("Alde");
  EXPECT_EQ(RowNames(), rows);
}

TEST_F(FindPanelSearch, FullSearchesWhereRefiningIsNotSafe) {
  // Deleting a character: the new text no longer holds the old one.
  Search("Bete");
  fPanel->fLayersAskedForNames = 0;
  Search("Bet");
  EXPECT_GT(fPanel->fLayersAskedForNames, 0u);
  // A change of mode with the same text.
  fPanel->fLayersAskedForNames = 0;
  fPanel->GetQuery().SetQueryMode(kSearchContains);
  TMessage mode(msg_FindModeChanged, SInt32(kSearchContains));
  fPanel->ListenToMessage(&mode);
  EXPECT_GT(fPanel->fLayersAskedForNames, 0u);
}

class FindManyNames : public FindSky {
 protected:
  void SetUp() override {
    fWithManyNames = true;
    FindSky::SetUp();
  }
};

// One object found in two databases (the star layer, id 9000, and the catalogue of the many
// names, id 7700): one top-level row, owned by the database that sorts last (the smaller
// layer id), the other hit below it; whichever order the hits come in.
TEST_F(FindManyNames, OneObjectFoundInTwoDatabasesIsOneRowWithTheOtherHitBelow) {
  Search("Sirius", kSearchEquals);
  ASSERT_FALSE(TopRows().empty());
  std::unique_ptr<TSelection> star(TopRows()[0]->GetSelection()->Clone());
  std::unique_ptr<TSelection> other(star->Clone());
  other->SetLayerID(fSituation->GetLayers().back()->GetLayerID());
  ASSERT_NE(other->GetLayerID(), star->GetLayerID());
  for (int order = 0; order < 2; ++order) {
    fPanel->GetResultsBrowser()->RemoveAllRows();
    fPanel->AddSelectionToResultsListView(order == 0 ? star.get() : other.get());
    fPanel->AddSelectionToResultsListView(order == 0 ? other.get() : star.get());
    std::vector<TSelectionItem*> rows = TopRows();
    ASSERT_EQ(rows.size(), 1u) << "order " << order;
    EXPECT_EQ(rows[0]->GetNumberOfChildren(), 1u);
    EXPECT_TRUE(rows[0]->GetIsResultsContainer());
    const SInt32 top = rows[0]->GetSelection()->GetLayerID();
    const SInt32 below = static_cast<TSelectionItem*>(rows[0]->GetChild(1))->GetSelection()->GetLayerID();
    EXPECT_EQ(top, std::min(star->GetLayerID(), other->GetLayerID())) << "order " << order;
    EXPECT_NE(top, below);
  }
}

TEST_F(FindManyNames, ASearchThatFilledTheLimitIsNeverRefined) {
  Search("Nebula", kSearchBeginsWith);
  EXPECT_EQ(long(fPanel->GetNameResults().size()), kFindMaxResults);
  EXPECT_EQ(long(fPanel->GetResultsBrowser()->GetItemCount(3, true)), kFindMaxResults);
  fPanel->fLayersAskedForNames = 0;
  Search("Nebula 3", kSearchBeginsWith);
  EXPECT_GT(fPanel->fLayersAskedForNames, 0u);
  // Asked again, the catalogue answers its hundred from 300 to 399.
  EXPECT_EQ(RowNames().count("NEBULA 350"), 1u);
  EXPECT_EQ(RowNames().size(), 100u);
}

TEST_F(FindPanelSearch, TheDatabasesAreListedByGroupThenName) {
  const auto& databases = TFindPanel::GetDatabaseMenuItems();
  std::vector<SInt32> kinds;
  for (TDatabaseMenuItem* d : databases) kinds.push_back(d->fKind);
  // Stars (group 0), the solar system (2000), then the constellations (5000) by name:
  // "Asterisms", "Constellations", "Constellations and Asterisms".
  EXPECT_EQ(kinds, (std::vector<SInt32>{kSearchStarDatabase, kSearchSolarSystemDatabase, kAsterismDatabase,
                                        kConstellationDatabase, kConstellationAndAsterismDatabase}));
}

}  // namespace
}  // namespace findtest
