// The situation: what it owns and makes at construction, its layers and bodies, the
// messages it passes on with its change counter, its time and location, and the
// correction for refraction.

#include "document/TSituation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DocumentTestFixture.h"
#include "document/TOptionsList.h"
#include "document/TSituationOptions.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "projection/TLocalizer.h"
#include "projection/TObserverLocation.h"

namespace {

using SituationTest = DocumentTest;

// With no planets handler registered there is no root body, so the lookup of the Earth and the
// dynamic planet list both come back null, and the location falls back to a stationary one. Time,
// localizer and observer location are expected all the same, so callers can use them in a
// situation without bodies.
TEST_F(SituationTest, WithoutPlanetDataItStandsAtAFixedPointWithoutBodies) {
  TSituation situation;
  ASSERT_NE(situation.GetTime(), nullptr);
  // A new situation runs on its own time object. It reads another one only once it is synchronised
  // with the master time.
  EXPECT_EQ(situation.GetTime(), situation.GetOwnTime());
  EXPECT_NE(dynamic_cast<TStationaryLocation*>(situation.GetLocation()), nullptr);
  EXPECT_EQ(situation.GetRootPlanet(), nullptr);
  EXPECT_EQ(situation.FindPlanet(kEarthID), nullptr);
  EXPECT_EQ(situation.CreateDynamicPlanetList(), nullptr);
  ASSERT_NE(situation.GetLocalizer(), nullptr);
  EXPECT_EQ(situation.GetLocalizer()->GetSituation(), &situation);
  EXPECT_NE(situation.GetObserverLocation(), nullptr);
  EXPECT_FALSE(situation.GetObserverLocation()->IsPlanetLocation());
  // The lower subsystems find the situation's interfaces.
  EXPECT_EQ(TLocationSituation::From(&situation), &situation);
  EXPECT_EQ(TPlanetSituation::From(&situation), &situation);
  ASSERT_NE(situation.GetOptionsList(), nullptr);
  // The situation's own option set takes index 0, ahead of the sets that belong to layers.
  EXPECT_EQ(situation.GetOptionsList()->At(0), &situation.GetSituationOptions());
}

TEST_F(SituationTest, WithoutARegistryThereAreNoLayersAndNoOptionList) {
  // The registry is taken away before the situation is constructed, because the layers and the
  // option list are built from it at that moment. The lookup by ID must then cope with an empty
  // layer list and return null.
  TLHList::SetApplicationRegistry(nullptr);
  TSituation situation;
  EXPECT_TRUE(situation.GetLayers().empty());
  EXPECT_EQ(situation.GetOptionsList(), nullptr);
  EXPECT_EQ(situation.FindLayer(1000), nullptr);
}

// The handlers are registered out of order so that the sorting has something to do. Handlers 5500
// and 5600 share the second argument 5500, and the expected order keeps 5500 in front. The last
// argument, given for two handlers only, affects the search order and not the drawing order.
TEST_F(SituationTest, HasOneLayerPerHandlerInDrawingOrderAndSearchesThemBySearchOrder) {
  std::vector<std::string> log;
  fRegistry->AddLayerHandler(new OptionsHandler(9000, 9000, "Stars", &log, 10000));
  fRegistry->AddLayerHandler(new OptionsHandler(5500, 5500, "Galactic Guides", &log));
  fRegistry->AddLayerHandler(new OptionsHandler(1000, 1000, "Background", &log));
  fRegistry->AddLayerHandler(new OptionsHandler(5600, 5500, "Extragalactic Guides", &log));
  fRegistry->AddLayerHandler(new OptionsHandler(6000, 6000, "Constellations", &log, 2000));
  TSituation situation;

  std::vector<SInt32> order;
  for (TLayer* layer : situation.GetLayers()) order.push_back(layer->GetLayerID());
  EXPECT_EQ(order, (std::vector<SInt32>{1000, 5500, 5600, 6000, 9000}));
  std::vector<SInt32> search;
  for (TLayer* layer : situation.GetLayerSearchOrder()) search.push_back(layer->GetLayerID());
  // The layer given 2000 moves from fourth place to the front, and the one given 10000 stays last.
  // The three without a value keep their drawing order between those two.
  EXPECT_EQ(search, (std::vector<SInt32>{6000, 1000, 5500, 5600, 9000}));

  // Five layers give five sets, and with the situation's own set and the hour-angle set that makes
  // seven.
  EXPECT_EQ(situation.GetOptionsList()->GetCount(), 7u) << "its own set, the hour-angle set and one per layer";
  EXPECT_EQ(situation.GetBackgroundLayer(), situation.FindLayer(1000));
  EXPECT_EQ(situation.GetStarLayer(), situation.FindLayer(9000));
  EXPECT_EQ(situation.GetConstellationLayer(), situation.FindLayer(6000));
  EXPECT_EQ(situation.GetPlanetLayer(), nullptr);
  EXPECT_EQ(situation.FindLayer(0), nullptr);
  EXPECT_EQ(situation.FindLayerByName(LStr255("Star")), situation.FindLayer(9000));
  // The search matches part of a name. The capital G keeps "Galactic Guides" from matching, while
  // "Extragalactic Guides" contains the lower-case word, so layer 5600 is found although 5500
  // comes earlier in both orders.
  EXPECT_EQ(situation.FindLayerByName(LStr255("galactic")), situation.FindLayer(5600)) << "case-sensitive";
  EXPECT_EQ(situation.FindLayerByName(LStr255("Planet")), nullptr);
}

TEST_F(SituationTest, AFrameRunsTheCalculationPassThenTheDrawingPassInLayerOrder) {
  std::vector<std::string> log;
  fRegistry->AddLayerHandler(new OptionsHandler(10000, 10000, "Planets", &log));
  fRegistry->AddLayerHandler(new OptionsHandler(9000, 9000, "Stars", &log));
  fRegistry->AddLayerHandler(new OptionsHandler(1000, 1000, "Background", &log));
  TSituation situation;
  // The two loops stay separate so that the whole calculation pass ends before the first layer
  // draws. Merging them would interleave the log as calculate 1000, draw 1000 and so on, and the
  // comparison would fail.
  for (TLayer* layer : situation.GetLayers()) layer->CalculateLayer(nullptr, QDRect(), 0);
  for (TLayer* layer : situation.GetLayers()) layer->DrawLayer(nullptr, VRect(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"calculate 1000", "calculate 9000", "calculate 10000", "draw 1000",
                                           "draw 9000", "draw 10000"}));
}

TEST_F(SituationTest, ItsBodiesComeFromThePlanetsHandler) {
  fRegistry->AddLayerHandler(new CountingPlanetHandler());
  TSituation situation;
  ASSERT_NE(situation.GetRootPlanet(), nullptr);
  EXPECT_EQ(situation.GetRootPlanet()->GetPlanetID(), kSunID);
  ASSERT_NE(situation.FindPlanet(kMoonID), nullptr);
  // Bodies point back to the situation that owns them, which shows that they were made for this
  // one and are not shared.
  EXPECT_EQ(situation.FindPlanet(kMoonID)->GetSituation(), &situation);
  EXPECT_EQ(situation.FindPlanet(999), nullptr);
  EXPECT_EQ(situation.FindPlanetByNameAndType(LStr255("Earth"), kAnyPlanetType), situation.FindPlanet(kEarthID));

  auto* planets = dynamic_cast<CountingPlanetLayer*>(situation.GetPlanetLayer());
  ASSERT_NE(planets, nullptr);
  ASSERT_NE(planets->fList, nullptr);
  std::vector<PlanetID> ids;
  for (TDynamicPlanet* body : *planets->fList) ids.push_back(body->GetPlanetID());
  // The order matters here as well as the content: the Sun, the Earth and then the Moon, so a body
  // comes after the one it orbits.
  EXPECT_EQ(ids, (std::vector<PlanetID>{kSunID, kEarthID, kMoonID}));
  EXPECT_EQ(situation.GetPlanetDisplay(), planets);
  EXPECT_NE(dynamic_cast<TPlanetLocation*>(situation.GetLocation()), nullptr) << "it starts on the Earth";
}

// Messages fall into three groups: those that raise the change counter and are passed on, those
// that are only passed on, and those that are ignored. None of the cases counts without also being
// passed on.
TEST_F(SituationTest, PassesOnItsMessagesAndCountsTheChangesOfWhatIsSeen) {
  TSituation situation;
  MessageRecorder listener;
  situation.AddListener(&listener);
  struct Case {
    SInt32 message;
    bool counts;
    bool passed;
  };
  // Neighbouring numbers can behave differently. 9700 counts while 9701 is only passed on, and
  // 10114 counts while 10199 is dropped, so a plain range test on the message number would not
  // meet these expectations.
  const Case cases[] = {
      {9600, true, true},    {9601, true, true},    {9602, true, true},  {9700, true, true},
      {10114, true, true},   {9701, false, true},   {9710, false, true}, {10011, false, true},
      {10021, false, true},  {10022, false, true},  {4242, false, false}, {10199, false, false},
  };
  for (const Case& c : cases) {
    const SInt32 before = situation.GetChangeCount();
    // Clearing the record for each case lets the count below be exactly one or zero, whatever
    // earlier cases sent.
    listener.fMessages.clear();
    const TMessage message(c.message);
    situation.ListenToMessage(&message);
    EXPECT_EQ(situation.GetChangeCount(), before + (c.counts ? 1 : 0)) << c.message;
    EXPECT_EQ(listener.Count(c.message), c.passed ? 1 : 0) << c.message;
  }
}

TEST_F(SituationTest, SettingTheDateIsAChange) {
  TSituation situation;
  const SInt32 before = situation.GetComputationStamp();
  situation.GetTime()->SetJulianDate(2451545.0);
  // The test asks only for a larger stamp, not for a step of one, so a date change may advance it
  // more than once.
  EXPECT_GT(situation.GetComputationStamp(), before);
}

TEST_F(SituationTest, ASwitchOfLocationIsAnnouncedAndReleasesTheOldOne) {
  TSituation situation;
  MessageRecorder listener;
  situation.AddListener(&listener);
  TLocation* first = situation.GetLocation();
  // Without this extra reference the old location could be destroyed by the switch, and reading
  // its situation afterwards would touch freed memory.
  first->Retain();  // kept alive to see that the situation let go
  const SInt32 before = situation.GetChangeCount();

  auto* next = new TStationaryLocation();
  situation.SetLocation(next, false, false);
  EXPECT_EQ(situation.GetLocation(), next);
  EXPECT_EQ(next->GetSituation(), &situation);
  // The old location's link back to the situation must be cut, since a location that outlives the
  // switch would otherwise still refer to a situation it no longer belongs to.
  EXPECT_EQ(first->GetSituation(), nullptr);
  EXPECT_GT(situation.GetChangeCount(), before);
  EXPECT_TRUE(situation.IsModified());
  // Only the last two messages are compared, so others may come before them. The move is announced
  // first and the change of location after it.
  const std::vector<SInt32> announced(listener.fMessages.end() - 2, listener.fMessages.end());
  EXPECT_EQ(announced, (std::vector<SInt32>{msg_LocationMoved, msg_SituationLocationChanged}));
  first->Release();
}

// Synchronised situations share one master time object, so a date set through the first one also
// raises the change counter of the second. Switching synchronisation off returns a situation to
// its own time object.
TEST_F(SituationTest, FollowsTheMasterTimeWhileSynchronised) {
  TSituation first;
  TSituation second;
  first.SyncTime(true);
  second.SyncTime(true);
  EXPECT_EQ(first.GetTime(), TSituation::GetMasterTime());
  EXPECT_EQ(second.GetTime(), first.GetTime());
  const SInt32 before = second.GetChangeCount();
  first.GetTime()->SetJulianDate(2451000.5);
  EXPECT_GT(second.GetChangeCount(), before) << "the shared date reaches both";
  second.SyncTime(false);
  EXPECT_EQ(second.GetTime(), second.GetOwnTime());
  first.SyncTime(false);
}

TEST_F(SituationTest, SynchronisesWithAnotherSituationButNotWithItself) {
  TSituation first;
  TSituation second;
  first.GetTime()->SetJulianDate(2450000.5);
  second.GetTime()->SetJulianDate(2460000.5);
  TLocation* own = second.GetLocation();
  // Synchronising with itself must change nothing: the location stays the same object and the date
  // stays 2460000.5.
  second.SynchronizeWith(&second);
  EXPECT_EQ(second.GetLocation(), own);
  EXPECT_EQ(second.GetTime()->GetJulianDate(), 2460000.5);
  second.SynchronizeWith(&first);
  EXPECT_EQ(second.GetTime()->GetJulianDate(), 2450000.5);
  // The two situations end up with equal locations held in separate objects, so a later change to
  // one does not move the other.
  EXPECT_NE(second.GetLocation(), first.GetLocation());
  EXPECT_TRUE(second.GetLocation()->CompareLocationTo(first.GetLocation()));
}

// The list of situations is static and lives only while at least one situation exists. It keeps
// them in order of construction, becomes null rather than empty when the last one is destroyed,
// and is made again by the next constructor.
TEST_F(SituationTest, TheLastSituationTakesTheListOfSituationsWithIt) {
  {
    TSituation first;
    TSituation second;
    ASSERT_NE(TSituation::GetSituationList(), nullptr);
    EXPECT_EQ(*TSituation::GetSituationList(), (std::vector<TSituation*>{&first, &second}));
  }
  EXPECT_EQ(TSituation::GetSituationList(), nullptr);
  TSituation again;
  ASSERT_NE(TSituation::GetSituationList(), nullptr);
  EXPECT_EQ(TSituation::GetSituationList()->size(), 1u);
}

TEST_F(SituationTest, RecentLocationsHoldNoDuplicatesAndKeepTheLimit) {
  // The recent list is static and may hold entries from earlier tests. The references it holds are
  // released before it is cleared, since clearing a vector of pointers frees none of the objects.
  for (TLocation* location : TLocation::sRecentLocations) location->Release();
  TLocation::sRecentLocations.clear();
  gXApplication->fRecentLocationsLimit = 2;
  TSituation situation;
  auto place = [](double longitude) {
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLongitude(longitude * kRadiansPerDegree, false, false, false);
    return location;
  };
  // With a limit of two, 10 and 20 fill the list, the second 10 is a duplicate and adds no entry,
  // and 30 goes to the front and pushes one out. Two entries remain, with 30 at index 0.
  for (double longitude : {10.0, 20.0, 10.0, 30.0}) {
    TLocation* location = place(longitude);
    situation.AddLocationToRecentList(location);
    // The caller gives up its own reference here, so the entry read back later must be kept alive
    // by the list itself.
    location->Release();
  }
  ASSERT_EQ(TLocation::sRecentLocations.size(), 2u);
  auto* newest = dynamic_cast<TPlanetLocation*>(TLocation::sRecentLocations[0]);
  ASSERT_NE(newest, nullptr);
  EXPECT_NEAR(newest->GetLongitude(), 30.0 * kRadiansPerDegree, 1e-12);
  for (TLocation* location : TLocation::sRecentLocations) location->Release();
  TLocation::sRecentLocations.clear();
  // The limit belongs to the shared application object, so it is set to 10 again for the tests
  // that follow.
  gXApplication->fRecentLocationsLimit = 10;
}

TEST_F(SituationTest, RefractionLiftsLowDirectionsOnTheEarthOnly) {
  // Saemundsson's formula at the horizon at sea level: 28.95 arc minutes, times the
  // standard atmosphere's factor 0.9864 there.
  fRegistry->AddLayerHandler(new CountingPlanetHandler());
  TSituation situation;
  auto* onEarth = new TPlanetLocation(kEarthID);
  onEarth->SetElevation(0.0, false);
  situation.SetLocation(onEarth, false, false);

  struct Case {
    double altitude;   // degrees
    double elevation;  // metres
    double lift;       // degrees
  };
  // The expected lift at the horizon is 28.95 times 0.9864, about 28.56 arc minutes, which divided
  // by 60 gives 0.476 degrees. The second altitude, -0.6 degrees, is -36 arc minutes and so just
  // past the limit of 35.
  const Case cases[] = {
      {0.0, 0.0, 0.476},
      {-0.6, 0.0, 0.0},       // below the 35' limit: unchanged
      {45.0, 0.0, 0.0163},    // about one arc minute
      {0.0, 43001.0, 0.0},    // too high up
  };
  for (const Case& c : cases) {
    // The pointer remains usable after SetLocation because this location stays the current one
    // until the switch below the loop.
    onEarth->SetElevation(c.elevation, false);
    const TPolar in(1.0, c.altitude * kRadiansPerDegree, 1.0);
    TPolar out;
    situation.DoAtmosphericRefractionCorrection(kLocalCoordinates, in, out);
    // The altitude travels in theta. The tolerance of 0.002 degrees is 0.12 arc minutes, well
    // under the smallest lift in the table, so a missing correction would still be noticed.
    EXPECT_NEAR((out.theta - in.theta) / kRadiansPerDegree, c.lift, 0.002) << c.altitude << " at " << c.elevation << " m";
    EXPECT_NEAR(out.phi, in.phi, 1e-12);
  }

  // The switch makes the situation let go of the Earth location, so onEarth is not used from here
  // on. Away from the Earth the direction must come back exactly unchanged, hence the comparison
  // without a tolerance.
  situation.SetLocation(new TStationaryLocation(), false, false);
  const TPolar in(1.0, 0.0, 1.0);
  TPolar out;
  situation.DoAtmosphericRefractionCorrection(kLocalCoordinates, in, out);
  EXPECT_EQ(out.theta, in.theta);
}

TEST_F(SituationTest, ARefreshAsksTheScenesToRedraw) {
  TSituation situation;
  MessageRecorder scenes;
  situation.AddListener(&scenes);
  situation.RefreshScenes(false);
  situation.RefreshScenes(true);
  // Comparing the whole list shows that a call sends exactly one message, and that the flag
  // selects the full refresh in place of the plain one, not in addition to it.
  EXPECT_EQ(scenes.fMessages, (std::vector<SInt32>{msg_SituationRefresh, msg_SituationFullRefresh}));
}

}  // namespace
