// The whole data folder a user has, drawn where the faint catalogues once had copies of the
// star file's own stars: a star of magnitude 10.15 in Orion, alone in a field of a tenth of
// a degree, is drawn once, by the star file; the faint catalogue the data folder describes
// (USNO, its chunks from the catalogue server) starts where the star file ends.

#include <gtest/gtest.h>

#include <cmath>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLHList.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TUSNOChunkedDI.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

class FaintStarsOnce : public ApplicationTest {
 protected:
  FaintStarsOnce() : ApplicationTest("faint-stars-once") {}
};

TEST_F(FaintStarsOnce, AStarOfTheStarFileIsDrawnOnceWithTheWholeDataFolder) {
  if (!StartedUp()) return;
  TakeTheWholeDataFolder();
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  auto* stars = dynamic_cast<TStarLH*>(fApp->GetLayerHandlerList()->FindLayerHandler(TStarLH::kStarHandlerID));
  ASSERT_NE(stars, nullptr);
  const TUSNOChunkedDI* usno = nullptr;
  for (TChunkedDI* di : stars->GetDataInterfaces())
    if (auto* found = dynamic_cast<TUSNOChunkedDI*>(di)) usno = found;
  ASSERT_NE(usno, nullptr) << "the data folder describes the faint catalogue";

  TSituation* situation = scene->GetSituation();
  // Orion high in a dark sky: 15 December 2026, 21:00 UT.
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2461390.375, true);
  auto* layer = dynamic_cast<TStarLayer*>(situation->FindLayer(TStarLayer::kStarLayerID));
  ASSERT_NE(layer, nullptr);
  layer->GetStarOptions()->SetMagnitudeOffset(2000);
  // Tycho-2's star at RA 83.22062, Dec -5.15632 (V 10.15); the nearest other star of the
  // star file lies 0.19 degrees away.
  const double ra = 83.22062 * kRadiansPerDegree, dec = -5.15632 * kRadiansPerDegree;
  const TCartesian star(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
  TProjector* projector = scene->GetProjector();
  projector->SetFieldOfView(0.1 * kRadiansPerDegree, 0.075 * kRadiansPerDegree, false);
  projector->SetGazeVector(kJ2000Coordinates, star, false);
  SInt32 drawn = 0;
  for (int i = 0; i < 3; ++i) {
    scene->Draw(nullptr);
    RunEventLoopOnce(0.01);
    drawn = std::max(drawn, layer->fStarsDrawn);
  }
  EXPECT_EQ(drawn, 1) << "drawn once, not again by a faint catalogue";
}

}  // namespace
