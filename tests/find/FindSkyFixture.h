#pragma once
// The sky of the find panel's tests, as the program puts it together from the built data
// folder: the planets, the star catalogue (with the proper names of d3-celestial), the
// constellations and the alias file; an observer at Greenwich at 2025-01-01 0h UT; a sky
// view of that situation; and the find window made from its layout, its panel given the
// scene. Skips a test while the data folder is not built.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "selection/TSearchQuery.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/planets/PlanetsDataFolder.h"

class LWindow;
class TFindPanel;
class TSelection;
class TSelectionItem;

namespace findtest {

// A catalogue of 400 objects named "Nebula 001" to "Nebula 400" at spread directions, in
// every database: more name hits than a search lists.
class ManyNamesLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  // Whether the searcher's busy arrows were turning during the last search (the walk turns
  // them, as long catalogue walks do).
  static bool sArrowsTurnedDuringSearch;
};

class ManyNamesHandler : public TLayerHandler {
 public:
  ManyNamesHandler() : TLayerHandler(7700, 7700) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new ManyNamesLayer(situation, this); }
};

class FindSky : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Types the text into the search field as the user would (each character a change).
  void Type(const std::string& text);
  // Replaces the field's text without a change message and searches (as the trigger does).
  void Search(const std::string& text, SearchModeT mode = kSearchBeginsWith, SInt32 kind = kSearchAllDatabases);
  // The names of every row (top level and below), upper-cased, sorted.
  std::multiset<std::string> RowNames();
  // The top-level rows.
  std::vector<TSelectionItem*> TopRows();
  // The text of a static text pane of the panel.
  std::string PaneText(SInt32 id);

  static constexpr double kDegrees = 0.017453292519943295;
  static constexpr double kJulianDate = 2460676.5;  // 2025-01-01 0h UT

  // Set before SetUp: the registry also holds the catalogue of 400 names.
  bool fWithManyNames = false;
  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  LWindow* fFindWindow = nullptr;
  TFindPanel* fPanel = nullptr;
};

// The name of a selection for the situation, upper-cased.
std::string UpperName(const TSelection* selection, const TSituation* situation);

}  // namespace findtest
