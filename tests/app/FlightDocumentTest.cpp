// A flight in a document's sky window: going to a point of the Moon's surface from the
// Earth flies there over the window's frames, lands on the point with the Earth in the sky,
// and is one undoable step that puts the observer back on the Earth.
//
// With CORVANTIS_FLIGHT_SHOT_DOCUMENT naming a file, the document at the Moon is saved there,
// looking at the Earth, with the keys that make the program fly there when it opens the file
// (the change animated, no total reset): a screenshot of the program shows the arrival.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "bodies/TDynamicPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TFlightSceneServices.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "tests/support/scene/FixedFrameFlights.h"
#include "time/TFlowingTime.h"

namespace {

class FlightDocument : public ApplicationTest {
 protected:
  FlightDocument() : ApplicationTest("flight-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
  }
};

// The Moon's point under the Earth (longitude, latitude of the Moon's own frame).
TPolar SubEarthPoint(TSituation* situation) {
  TDynamicPlanet* earth = situation->FindPlanet(kEarthID);
  TDynamicPlanet* moon = situation->FindPlanet(kMoonID);
  earth->ValidatePlanetLocation(0.0);
  moon->ValidatePlanetLocation(0.0);
  TCartesian e, m;
  earth->GetPlanetCentre(e);
  moon->GetPlanetCentre(m);
  TMatrix moonToDate;
  moon->GetPlanetCoordsToJNowMatrix(moonToDate, situation->GetTime()->GetDynamicDecimalCenturies());
  TMatrix dateToMoon;
  dateToMoon.AssignTranspose(moonToDate);
  return TPolar(dateToMoon * (e - m));
}

TEST_F(FlightDocument, GoingToAPointOfTheMoonFliesThereLandsWithTheEarthInTheSkyAndUndoesInOneStep) {
  fApp->MakeNewDocument();
  TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
  TSituation* situation = document->GetSituation();
  TScene* scene = document->GetScene();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2460388.375, true);
  auto* greenwich = new TPlanetLocation(kEarthID);
  greenwich->SetLatitude(51.4769 * kRadiansPerDegree, false, false);
  greenwich->SetLongitude(-0.0005 * kRadiansPerDegree, false, false, false);
  greenwich->SetElevation(46.0, false);
  situation->SetLocation(greenwich, false, false);
  scene->SpendTime(EventRecord{});

  // A one-shot trip to the ground, 20 degrees from the point under the Earth.
  const TPolar under = SubEarthPoint(situation);
  TPlanetSelection moon(kMoonID);
  moon.SetSurfaceLocation(TPolar(under.phi + 0.2, under.theta + 0.25, 0.0), 3.0);
  moon.SetGoToSurface(true);
  TMultiUndoer* undoer = situation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  const SInt32 steps = undoer->GetPosition();
  moon.DoGoThere(scene);
  EXPECT_EQ(undoer->GetPosition(), steps + 1) << "one undoable step";
  ASSERT_NE(situation->GetGoalLocation(), nullptr);
  EXPECT_EQ(situation->GetLocation()->GetPlanetID(), kEarthID);

  // The frames carry the observer there: stepped by hand at 1/60 s, the view at its lock.
  testsupport::FixedFrameFlights flights;
  TFlightSceneServices::Set(&flights);
  int frames = 0;
  bool leftTheGround = false;
  while (situation->GetGoalLocation() != nullptr && frames < 20000) {
    situation->AnimateLocationIfRequired(scene);
    leftTheGround = leftTheGround || situation->GetLocation()->GetLocationKind() != kPlanetLocationKind;
    ++frames;
  }
  TSceneFlightServices::Install();
  EXPECT_TRUE(leftTheGround);
  EXPECT_GT(frames, 50);
  auto* there = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(there, nullptr);
  EXPECT_EQ(there->GetPlanetID(), kMoonID);
  EXPECT_DOUBLE_EQ(there->GetElevation(), 3.0);
  EXPECT_NEAR(there->GetLatitude(), under.theta + 0.25, 1e-12);

  // The Earth stands in the Moon's sky.
  TPlanetSelection earth(kEarthID);
  TCartesian toEarth;
  ASSERT_TRUE(earth.GetCentreFloat(situation, toEarth));
  situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, toEarth, toEarth);
  EXPECT_GT(TPolar(toEarth).theta, 20.0 * kRadiansPerDegree);

  if (const char* shot = std::getenv("CORVANTIS_FLIGHT_SHOT_DOCUMENT")) {
    // Looking at the Earth: a gaze in the local horizon frame, which the flight keeps.
    scene->SetLocked(nullptr, kZoomStateKeep, false, false);
    scene->SetFieldOfView(70.0 * kRadiansPerDegree, 50.0 * kRadiansPerDegree);
    TCartesian earthNow;
    ASSERT_TRUE(earth.GetCentreFloat(situation, earthNow));
    scene->GetProjector()->SetGazeVector(kJ2000Coordinates, earthNow, false);
    scene->SpendTime(EventRecord{});
    LFile file(shot);
    EXPECT_TRUE(document->DoAESaveCopy(file, '****'));
    // Opening it is a change of place, animated, not a fresh start.
    TValueList list(static_cast<unsigned char>(1), 2L);
    list.fAllowNewEntries = true;
    list.SetBoolean(kLocationKeyStrings, kKeyNewLocation, true, 0);
    list.SetBoolean(10086, 13, false, 0);
    LFile keys((std::string(shot) + ".keys").c_str());
    list.WriteToFile(keys);
  }

  // Undo puts the observer back on the Earth at once.
  undoer->Execute(cmd_Undo, nullptr);
  ASSERT_NE(situation->GetLocation(), nullptr);
  EXPECT_EQ(situation->GetLocation()->GetPlanetID(), kEarthID);
  EXPECT_EQ(situation->GetGoalLocation(), nullptr);
}

}  // namespace
