// What the selections' actions change beyond the view, in a sky view whose observer stands
// on the Earth: the rise, transit and set commands of an object's menu move the window's
// time to their event as one undo step, and an event that does not happen (a circumpolar
// star's rise, anything of a star that never rises, an observer off the ground) leaves the
// time alone; a lock from a spaceship asks for the ship to be pointed again.

#include <gtest/gtest.h>

#include <memory>

#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "location/TStationaryLocation.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TSelectionHost.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSpotSelection.h"
#include "tests/scene/planets/SelectionSkyFixture.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

constexpr long kRiseCommand = 1025;
constexpr long kTransitCommand = 1026;
constexpr long kSetCommand = 1027;
constexpr double kStart = 2461109.75;  // 2026 March 12, 06:00 UT

class SelectionEventCommands : public SelectionSky {
 protected:
  void SetUp() override {
    SelectionSky::SetUp();
    if (!fReady) return;
    TSceneSelectionServices::Install();
    // An observer at sea level at 45 degrees north, 10 degrees east.
    fSituation = ObserverAt(45.0, 10.0, kStart);
    fScene = NewScene(fSituation);
  }
  void TearDown() override {
    TSelectionSceneHost::Set(nullptr);
    TSelectionHost::Set(nullptr);
    SelectionSky::TearDown();
  }
  double Now() const { return fSituation->GetTime()->GetJulianDate(); }

  // The events as the object computes them for the window's present state.
  TSelection::Result Events(TSelection& object, double& rise, double& transit, double& set) {
    return object.GetRiseSetTransit(fSituation, rise, transit, set, TSelection::kOwnHorizon, 0);
  }

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TSpotSelection StarAt(double raDegrees, double decDegrees) {
  return TSpotSelection(TPolar(raDegrees * M_PI / 180.0, decDegrees * M_PI / 180.0, 1.0), kJ2000Coordinates, -1.0,
                        -1.0);
}

TEST_F(SelectionEventCommands, EachCommandMovesTheTimeToItsEventAsOneUndoStep) {
  TSpotSelection sirius = StarAt(101.287, -16.716);
  double rise = 0.0, transit = 0.0, set = 0.0;
  ASSERT_EQ(Events(sirius, rise, transit, set), TSelection::kRisesAndSets);
  const struct {
    long command;
    double expected;
  } cases[] = {{kRiseCommand, rise}, {kTransitCommand, transit}, {kSetCommand, set}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_EQ(Now(), kStart);
    EXPECT_TRUE(sirius.DoContextualPopup(fScene, c.command));
    EXPECT_NEAR(Now(), c.expected, 1e-9);
    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
    EXPECT_NEAR(Now(), kStart, 1e-9) << "one undo step brings the time back";
    fSituation->GetTime()->SetJulianDate(kStart);
  }
}

TEST_F(SelectionEventCommands, EventsThatDoNotHappenLeaveTheTimeAlone) {
  // Kochab (declination +74) never sets at 45 degrees north: it transits, but has no rise
  // and no set; a point at declination -80 never rises there.
  TSpotSelection circumpolar = StarAt(222.676, 74.156);
  TSpotSelection southern = StarAt(30.0, -80.0);
  double rise, transit, set;
  ASSERT_EQ(Events(circumpolar, rise, transit, set), TSelection::kAlwaysUp);
  ASSERT_EQ(Events(southern, rise, transit, set), TSelection::kNeverRises);

  const struct {
    TSpotSelection* object;
    long command;
    bool moves;
  } cases[] = {
      {&circumpolar, kRiseCommand, false}, {&circumpolar, kTransitCommand, true}, {&circumpolar, kSetCommand, false},
      {&southern, kRiseCommand, false},    {&southern, kTransitCommand, false},   {&southern, kSetCommand, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    fSituation->GetTime()->SetJulianDate(kStart);
    EXPECT_TRUE(c.object->DoContextualPopup(fScene, c.command));
    if (c.moves)
      EXPECT_NE(Now(), kStart);
    else
      EXPECT_EQ(Now(), kStart);
  }
}

TEST_F(SelectionEventCommands, AnObserverInSpaceHasNoEventsToGoTo) {
  fSituation->SetLocation(new TStationaryLocation(), false, false);
  TSpotSelection sirius = StarAt(101.287, -16.716);
  for (long command : {kRiseCommand, kTransitCommand, kSetCommand}) {
    EXPECT_TRUE(sirius.DoContextualPopup(fScene, command));
    EXPECT_EQ(Now(), kStart);
  }
}

TEST_F(SelectionEventCommands, LockingFromASpaceshipPointsTheShipAgainOnceTheViewArrives) {
  TSpotSelection sirius = StarAt(101.287, -16.716);
  // On the ground, nothing is asked of a ship.
  sirius.DoCentreAndLock(fScene, 0);
  EXPECT_FALSE(fSituation->GetResumeSpaceShip());

  fScene->Draw(nullptr);
  ASSERT_TRUE(fSituation->SetSpaceShipMode(true, false));
  // Centring alone leaves the ship as it is; locking and magnifying ask for the reset.
  sirius.DoCentre(fScene, 0);
  EXPECT_FALSE(fSituation->GetResumeSpaceShip());
  sirius.DoCentreAndLock(fScene, 0);
  EXPECT_TRUE(fSituation->GetResumeSpaceShip());
  fSituation->SetResumeSpaceShip(false);
  sirius.DoMagnify(fScene, 0);
  EXPECT_TRUE(fSituation->GetResumeSpaceShip());

  // The frames carry the view to its goal; then the ship is pointed again and stays a ship.
  for (int frame = 0; frame < 600 && fSituation->GetResumeSpaceShip(); ++frame) fScene->Draw(nullptr);
  EXPECT_FALSE(fSituation->GetResumeSpaceShip());
  EXPECT_TRUE(fSituation->IsSpaceShipMode());
}

}  // namespace
}  // namespace scenetest
