// The planner's search on a thread of its own, in the find panel's sky (Greenwich,
// 2025-01-01 0h UT): it finds what it finds while the main thread waits for it, whatever the
// main thread does meanwhile (draws the user's sky, moves its date, searches rises and sets
// of its own); neither the user's situation nor the main thread's hidden situations move; a
// stopped search gives nothing. Built with ThreadSanitizer, these runs show any data the
// worker shares with the main thread.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/system/UMainThread.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "observing/planner/TPlannerSearchWorker.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"
#include "tests/find/FindSkyFixture.h"
#include "time/TFlowingTime.h"

namespace {

using findtest::FindSky;

class PlannerSearchWorker : public FindSky {
 protected:
  void TearDown() override {
    // The main thread's query situation was made from this test's registry.
    TSearchQuery::DisposeCalculatingSituation();
    FindSky::TearDown();
  }

  // The query as the planner makes it, hidden layers searched, the objects up above 20
  // degrees in the night's window of 18h to 6h UT around the fixture's date; but up to 16
  // objects, not 200 (each body of the solar system is a search of its rise and set).
  static TSearchQuery Query(SInt32 database, const char* name, SearchModeT mode) {
    TSearchQuery query;
    query.fMaxResults = 16;
    query.fSearchHiddenLayers = 1;
    query.SetQueryString(LStr255(name));
    query.SetQueryMode(mode);
    query.SetQueryKind(database);
    query.fUseVisibilityWindow = 1;
    query.fWindowStartJD = kJulianDate - 0.25;
    query.fWindowEndJD = kJulianDate + 0.25;
    query.fUseAltitude = 1;
    query.fAltitude = 20.0 * kDegrees;
    return query;
  }

  std::multiset<std::string> Take(TPlannerSearchWorker& worker) {
    std::vector<TSelection*> found;
    EXPECT_TRUE(worker.TakeFound(found));
    std::multiset<std::string> names;
    for (TSelection* selection : found) {
      names.insert(findtest::UpperName(selection, fSituation));
      delete selection;
    }
    return names;
  }
};

struct Case {
  const char* what;
  SInt32 database;
  const char* name;
  SearchModeT mode;
};
// The solar system is searched on the worker; the stars, whose catalogue the sky shares, on
// the main thread while the worker waits.
constexpr Case kCases[] = {
    {"the solar system by a name", kSearchSolarSystemDatabase, "M", kSearchBeginsWith},
    {"the stars by a name", kSearchStarDatabase, "S", kSearchBeginsWith},
};

TEST_F(PlannerSearchWorker, FindsTheSameWhileTheMainThreadDrawsMovesTheSkyAndSearchesRisesOfItsOwn) {
  if (!fReady) return;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const TSearchQuery query = Query(c.database, c.name, c.mode);
    std::multiset<std::string> alone;
    {
      TPlannerSearchWorker worker(fSituation, query, LStr255(), LStr255());
      worker.Wait();
      alone = Take(worker);
    }
    ASSERT_FALSE(alone.empty());

    // The worker searches from the planner's situation as it was when it started.
    TSituation* planner = NewSituation();
    planner->SynchronizeWith(fSituation);
    TPlannerSearchWorker worker(planner, query, LStr255(), LStr255());
    planner->GetTime()->SetJulianDate(kJulianDate + 100.0);
    TPlanetSelection moon(kMoonID);
    int frames = 0;
    while (!worker.IsDone()) {
      UMainThread::ServeWaiting();
      fSituation->GetTime()->SetJulianDate(kJulianDate + 0.1 * frames);
      fScene->Draw(nullptr);
      double rise = 0.0, transit = 0.0, set = 0.0;
      moon.GetRiseSetTransit(fSituation, rise, transit, set, TSelection::kOwnHorizon, 1);
      ++frames;
    }
    worker.Wait();
    EXPECT_EQ(Take(worker), alone);
    EXPECT_GT(frames, 0);
    fSituation->GetTime()->SetJulianDate(kJulianDate);
  }
}

TEST_F(PlannerSearchWorker, LeavesTheUsersSituationAndTheMainThreadsCalculatingSituationWhereTheyWere) {
  if (!fReady) return;
  TSituation* tools = TSituation::GetCalculatingSituation();
  tools->GetTime()->SetJulianDate(kJulianDate - 2000.0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TPlannerSearchWorker worker(fSituation, Query(c.database, c.name, c.mode), LStr255(), LStr255());
    worker.Wait();
    EXPECT_FALSE(Take(worker).empty());
  }
  EXPECT_EQ(fSituation->GetTime()->GetJulianDate(), kJulianDate);
  // The tools' calculating situation the worker moved is one of its own.
  EXPECT_EQ(TSituation::GetCalculatingSituation()->GetTime()->GetJulianDate(), kJulianDate - 2000.0);
}

TEST_F(PlannerSearchWorker, AStoppedSearchGivesNothingAndLeavesNoSituationBehind) {
  if (!fReady) return;
  // The main thread's query situation, kept for the run, is made before the count: a layer
  // asked on the main thread uses it.
  ASSERT_NE(TSearchQuery::GetCalculatingSituation(), nullptr);
  const std::size_t situations = TSituation::GetSituationList()->size();
  {
    TPlannerSearchWorker worker(fSituation, Query(kSearchAllDatabases, "", kSearchBeginsWith), LStr255(), LStr255());
    worker.Cancel();
    worker.Wait();
    EXPECT_TRUE(worker.IsDone());
    EXPECT_TRUE(worker.WasCancelled());
    std::vector<TSelection*> found;
    EXPECT_FALSE(worker.TakeFound(found));
    EXPECT_TRUE(found.empty());
  }
  {
    // Destroyed some way into its run: it stops and waits for itself.
    TPlannerSearchWorker worker(fSituation, Query(kSearchSolarSystemDatabase, "", kSearchBeginsWith), LStr255(),
                                LStr255());
    for (int i = 0; i < 5 && !worker.IsDone(); ++i) UMainThread::ServeWaiting();
  }
  EXPECT_EQ(TSituation::GetSituationList()->size(), situations) << "the worker's situations went with it";
}

}  // namespace
