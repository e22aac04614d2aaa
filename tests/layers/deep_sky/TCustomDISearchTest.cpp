// The searches of a custom catalogue: by designation (a prefix and the leading digits of the
// number) through every chunk, by name through the objects' texts, and all objects; each
// stops at the query's number of results. The layer hands the find panel's queries on only
// when they ask every database or this catalogue's, and never for solar-system kinds.

#include "layers/deep_sky/custom/TCustomDI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomLayer.h"
#include "layers/deep_sky/custom/TCustomSelection.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSearchQuery.h"
#include "tests/layers/deep_sky/DeepSkyFixture.h"
#include "tests/support/Text.h"

using deep_sky_test::DataFolder;
using deep_sky_test::Keyword;
using deep_sky_test::Line;

namespace {

// NGC 22, 220, 224, 2200 and 3220, IC 22 and 224, spread over the sky.
std::string Catalogue() {
  std::string text = Keyword("Name", {"Search Test"}) + Keyword("Records", {"7"}) + Keyword("FieldPrefix", {"1", "NGC"}) +
                     Keyword("FieldPrefix", {"2", "IC"}) + Keyword("TypeName", {"0", "Galaxy"}) +
                     Keyword("TypeName", {"1", "Open Cluster"});
  struct Object {
    const char* number;
    const char* field;
    const char* type;
    const char* ra;
    const char* dec;
    const char* name;
  };
  const Object objects[] = {{"22", "1", "0", "2.2", "27.8", "NGC 22"},       {"220", "1", "1", "10.2", "-73.4", "NGC 220"},
                            {"224", "1", "0", "10.7", "41.3", "NGC 224"},    {"2200", "1", "0", "94.1", "-43.6", "NGC 2200"},
                            {"3220", "1", "0", "155.4", "57.0", "NGC 3220"}, {"22", "2", "0", "9.0", "-13.2", "IC 22"},
                            {"224", "2", "0", "34.0", "-30.6", "IC 224"}};
  for (Object const& o : objects) text += Line({o.number, o.field, "12", o.type, o.ra, o.dec, o.name});
  return text;
}

class CustomSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    fData.Convert(Catalogue(), "search.cvdata");
    fData.Load();
    fHandler = fData.FirstCustomHandler();
    ASSERT_NE(fHandler, nullptr);
    fDI = fHandler->GetDataInterface();
  }
  void TearDown() override {
    for (TSelection* s : fFound) delete s;
    fFound.clear();
  }
  // The names of what the search found, sorted.
  std::vector<std::string> FoundNames() {
    std::vector<std::string> names;
    for (TSelection* s : fFound) {
      LStr255 name;
      s->GetName(name, nullptr);
      names.push_back(Text(name));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Designation(const char* text, long most = 50) {
    TearDown();
    TSearchQuery query(LStr255(text), kSearchContains, kSearchAllDatabases);
    query.fMaxResults = static_cast<SInt32>(most);
    fDI->SearchForCatalogue(query, &fFound, nullptr);
    return FoundNames();
  }

  DataFolder fData;
  TCustomLH* fHandler = nullptr;
  TCustomDI* fDI = nullptr;
  std::vector<TSelection*> fFound;
};

using NameList = std::vector<std::string>;

TEST_F(CustomSearch, ADesignationFindsTheObjectsOfItsCatalogueWhoseNumbersBeginWithItsDigits) {
  struct Case {
    const char* text;
    NameList found;
  };
  const Case cases[] = {
      {"NGC 22", {"NGC 22", "NGC 220", "NGC 2200", "NGC 224"}},
      {"ngc 224", {"NGC 224"}},
      {"IC 22", {"IC 22", "IC 224"}},
      {"NGC 2 2 4", {"NGC 224"}},  // every digit of the text counts; spaces do not
      {"NGC", {}},                 // no digits
      {"NGC 0", {}},               // the digits read as 0
      {"M 22", {}},                // no catalogue has that prefix
  };
  for (Case const& c : cases) EXPECT_EQ(Designation(c.text), c.found) << c.text;
  // The results carry their designations as their names.
  Designation("IC 224");
  ASSERT_EQ(fFound.size(), 1u);
  EXPECT_NE(fFound[0]->GetStoredName(), nullptr);
}

TEST_F(CustomSearch, SearchesStopAtTheQuerysNumberOfResults) {
  EXPECT_EQ(Designation("NGC 22", 2).size(), 2u);
  // An empty text lists every object, as all objects do, up to the number.
  EXPECT_EQ(Designation("").size(), 7u);
  EXPECT_EQ(Designation("", 3).size(), 3u);
  TearDown();
  TSearchQuery all(LStr255(""), kSearchContains, kSearchAllDatabases);
  all.fMaxResults = 5;
  fDI->AddAllItems(all, &fFound, nullptr);
  EXPECT_EQ(fFound.size(), 5u);
}

TEST_F(CustomSearch, TheNameSearchMatchesTheFirstFieldOfTheObjectsTexts) {
  TSearchQuery query(LStr255("ngc 22"), kSearchBeginsWith, kSearchAllDatabases);
  fDI->SearchFor(query, &fFound, nullptr);
  EXPECT_EQ(FoundNames(), (NameList{"NGC 22", "NGC 220", "NGC 2200", "NGC 224"}));
  // A name result keeps no name of its own.
  for (TSelection* s : fFound) EXPECT_EQ(s->GetStoredName(), nullptr);
  // The type filter: only the open cluster.
  TearDown();
  query.SetObjectType(fDI->GetTypeCode(1));
  fDI->SearchFor(query, &fFound, nullptr);
  EXPECT_EQ(FoundNames(), (NameList{"NGC 220"}));
}

TEST_F(CustomSearch, TheLayerSearchesOnlyForEveryDatabaseOrItsOwn) {
  SInt32 counter = 2000;
  TCustomLH::sSearchableKindCounter = &counter;
  std::vector<TDatabaseMenuItem*> databases;
  fHandler->AddSearchableDatabases(databases);
  TCustomLH::sSearchableKindCounter = nullptr;
  ASSERT_EQ(databases.size(), 1u);
  EXPECT_EQ(databases[0]->fKind, 2000);
  EXPECT_EQ(fHandler->GetSearchableKind(), 2000);
  EXPECT_EQ(counter, 2001);
  delete databases[0];

  TCustomLayer layer(nullptr, fHandler, fDI);
  struct Case {
    SInt32 kind;
    ObjectType type;
    std::size_t found;
  };
  const Case cases[] = {{kSearchAllDatabases, kAnyObjectType, 4},
                        {2000, kAnyObjectType, 4},
                        {2001, kAnyObjectType, 0},
                        {kSearchStarDatabase, kAnyObjectType, 0},
                        {kSearchAllDatabases, 'sPxx', 0}};
  for (Case const& c : cases) {
    TearDown();
    TSearchQuery query(LStr255("NGC 22"), kSearchContains, c.kind);
    query.SetObjectType(c.type);
    layer.SearchForCatalogue(query, &fFound);
    EXPECT_EQ(fFound.size(), c.found) << c.kind;
  }
}

}  // namespace
