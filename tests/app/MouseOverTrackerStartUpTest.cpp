// The mouse-over tracker of the running program: the start-up makes it (not on the render
// machines), and with the pointer over the Moon's disc in the sky window it holds the Moon
// as the object under the mouse, whose surface-point rows (the nearest named place, the
// latitude and the longitude of the point under the pointer) then show; off the disc they
// do not.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <map>
#include <string>

#include "ApplicationTest.h"
#include "app/NCursor.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "bodies/TDynamicPlanet.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TInfoAtom.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"

namespace {

class MouseOverTrackerStartUp : public ApplicationTest {
 protected:
  MouseOverTrackerStartUp() : ApplicationTest("mouse-over-tracker") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
  }

  void TearDown() override {
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    ApplicationTest::TearDown();
  }

  // The pointer moved to the local point of the sky view, then one tick of the tracker.
  void PointAt(FPoint local) {
    Point where{SInt16(local.v), SInt16(local.h)};
    fScene->LocalToPortPoint(where);
    fScene->PortToGlobalPoint(where);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = where.h;
    motion.motion.y = where.v;
    SDL_PushEvent(&motion);
    gMouseTracker->SpendTime(EventRecord{});
  }

  // The surface-point rows of the object under the mouse, by row type.
  std::map<AtomTypeT, std::string> SurfaceRows() {
    std::map<AtomTypeT, std::string> rows;
    auto* body = dynamic_cast<TPlanetSelection*>(gMouseTracker->GetCurrentObject());
    if (body == nullptr) return rows;
    TArray<TInfoAtom*> atoms;
    for (AtomTypeT type : {110, 115, 120}) body->MakeInfoAtom(type, fSituation, &atoms);
    TInfoAtom* atom = nullptr;
    for (ArrayIndexT i = 1; atoms.FetchItemAt(i, atom); ++i) {
      LStr255 text;
      atom->GetDescriptorString(text, fScene, true);
      rows[AtomTypeT(atom->GetType())] = Text(text);
      delete atom;
    }
    return rows;
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
};

TEST_F(MouseOverTrackerStartUp, ThePointerOverTheMoonsDiscShowsTheSurfacePointRows) {
  ASSERT_NE(gMouseTracker, nullptr) << "the start-up makes the tracker";
  fSituation->GetTime()->SetFlowState(kFlowStopped);
  fSituation->GetTime()->SetJulianDirect(2460391.375, true);
  // Aimed at the Moon in a 1-degree field: its disc (about half a degree) fills the middle.
  TPlanetSelection moon(kMoonID);
  TCartesian j2000;
  ASSERT_TRUE(moon.GetCentreFloat(fSituation, j2000));
  TProjector* projector = fScene->GetProjector();
  projector->SetFieldOfView(1.0 * kRadiansPerDegree, 0.75 * kRadiansPerDegree, false);
  projector->SetGazeVector(kJ2000Coordinates, j2000, false);
  fScene->Draw(nullptr);
  fScene->Draw(nullptr);
  FPoint centre;
  ASSERT_TRUE(projector->CoordSphere2Window(kJ2000Coordinates, j2000, centre));
  // A whole pixel: the pointer's place is in whole pixels, and a fraction of one moves the
  // surface point under it by minutes of arc.
  const FPoint overDisc(std::floor(centre.v) - 40, std::floor(centre.h) + 30);
  FRect extent;
  fScene->GetFExtent(extent);

  PointAt(overDisc);
  ASSERT_EQ(gMouseTracker->GetMouseScene(), fScene);
  auto* body = dynamic_cast<TPlanetSelection*>(gMouseTracker->GetCurrentObject());
  ASSERT_NE(body, nullptr) << "the Moon is the object under the mouse";
  EXPECT_EQ(body->GetPlanetID(), kMoonID);
  std::map<AtomTypeT, std::string> rows = SurfaceRows();
  ASSERT_EQ(rows.count(115), 1u) << "the latitude row";
  ASSERT_EQ(rows.count(120), 1u) << "the longitude row";
  // The rows give the point that the pick of the pointer's point finds.
  TPolar surface;
  ASSERT_TRUE(body->MakeSurfaceLatLong(fScene, overDisc, surface));
  LStr255 latitude;
  UStrings::Angle2String(modpi(surface.theta), latitude, 1);
  EXPECT_EQ(rows[115], Text(latitude));

  // A corner of the view, far off the disc: the rows go.
  PointAt(FPoint(extent.top + 5, extent.left + 5));
  EXPECT_TRUE(SurfaceRows().empty());
}

}  // namespace
