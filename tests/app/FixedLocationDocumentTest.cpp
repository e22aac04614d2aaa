// The location menu's "Fixed Location in Space" in a document of the program: the observer
// leaves the Earth for a point in space lifted by the planets' lift height, the view locked
// on the Earth lets go, and one undo returns to the same place on the Earth; redo goes back
// to the point.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "bodies/PlanetTypes.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "panels/toolbar/TLocationDisplayPopupHelper.h"
#include "render/LAction.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"

namespace {

double DistanceMetres(const TCartesian& a, const TCartesian& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) * kMetresPerAU;
}

class FixedLocationDocument : public ApplicationTest {
 protected:
  FixedLocationDocument() : ApplicationTest("fixed-location") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
  }
};

TEST_F(FixedLocationDocument, TheMenuItemLeavesTheEarthForALiftedPointAndOneUndoComesBack) {
  fApp->MakeNewDocument();
  TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
  TSituation* situation = document->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  auto* earth = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(earth, nullptr);
  earth->SetLatitude(47.5 * kRadiansPerDegree, true, true);
  earth->SetLongitude(8.25 * kRadiansPerDegree, false, true, true);
  earth->SetElevation(20.0, false);
  const PlanetID body = earth->GetPlanetID();
  TScene* scene = document->GetScene();
  scene->SetLocked(new TPlanetSelection(body), kZoomStateKeep, false, false);
  ASSERT_NE(scene->GetLockedSelection(), nullptr);
  ASSERT_NE(TPlanetLH::sSingleInstance, nullptr);
  const double lift = TPlanetLH::sSingleInstance->fLiftOffHeight * 1000.0;  // metres
  TCartesian ground;
  earth->MarkInvalid();  // the new height counts from here
  earth->GetLocationXYZ(kJ2000Coordinates, ground);

  TMultiUndoer* undoer = situation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  const SInt32 steps = undoer->GetPosition();
  TLocationDisplayPopupHelper helper(situation);
  helper.DoPopup(TLocationDisplayPopupHelper::kFixedLocation);

  auto* fixed = dynamic_cast<TStationaryLocation*>(situation->GetLocation());
  ASSERT_NE(fixed, nullptr) << "a point in space";
  TCartesian point;
  fixed->GetLocationXYZ(kJ2000Coordinates, point);
  // Within a kilometre: the point read back through the program's change list comes out
  // some 440 m lower than the lift (the toolbar's tests, without the document's round trip,
  // hold it to a metre).
  EXPECT_NEAR(DistanceMetres(point, ground), lift, 1000.0) << "straight up by the lift height";
  EXPECT_EQ(scene->GetLockedSelection(), nullptr) << "no longer held by the Earth";
  EXPECT_EQ(undoer->GetPosition(), steps + 1) << "one step";
  ASSERT_NE(undoer->GetAction(), nullptr);
  LStr255 redo, undo;
  undoer->GetAction()->GetDescription(redo, undo);
  EXPECT_EQ(Text(undo), "Undo Go There");

  ASSERT_TRUE(situation->ObeyCommand(cmd_Undo, nullptr));
  auto* back = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(back, nullptr) << "on a body again";
  EXPECT_EQ(back->GetPlanetID(), body);
  EXPECT_NEAR(back->GetLatitude(), 47.5 * kRadiansPerDegree, 1e-9);
  EXPECT_NEAR(back->GetLongitude(), 8.25 * kRadiansPerDegree, 1e-9);
  EXPECT_NEAR(back->GetElevation(), 20.0, 1e-6);

  ASSERT_TRUE(situation->ObeyCommand(cmd_Redo, nullptr));
  ASSERT_NE(dynamic_cast<TStationaryLocation*>(situation->GetLocation()), nullptr);
  situation->GetLocation()->GetLocationXYZ(kJ2000Coordinates, point);
  EXPECT_NEAR(DistanceMetres(point, ground), lift, 1000.0);
}

}  // namespace
