// Path trails: a ring of positions that keeps the newest up to its capacity, skips a
// repeated time, clears; and the planets handler makes them for bodies while it lives.

#include "layers/solar_system/TPlanetPath.h"

#include <gtest/gtest.h>

#include <memory>

#include "layers/solar_system/TPlanetLH.h"

namespace {

TEST(TPlanetPath, KeepsTheNewestPointsOldestFirst) {
  TPlanetPath path(3);
  for (int k = 0; k < 5; ++k) path.AddPosition(TCartesian(k, 0.0, 0.0), 2460000.0 + k);
  ASSERT_EQ(path.GetCount(), 3);
  EXPECT_EQ(path.GetPoint(0).fTime, 2460002.0);
  EXPECT_EQ(path.GetPoint(1).fTime, 2460003.0);
  EXPECT_EQ(path.GetPoint(2).fTime, 2460004.0);
  EXPECT_EQ(path.GetPoint(2).fPosition.x, 4.0);

  path.AddPosition(TCartesian(9.0, 0.0, 0.0), 2460004.0);
  EXPECT_EQ(path.GetPoint(2).fPosition.x, 4.0) << "the same time adds nothing";

  path.ClearAll();
  EXPECT_EQ(path.GetCount(), 0);
  path.AddPosition(TCartesian(1.0, 0.0, 0.0), 1.0);
  path.AddPosition(TCartesian(1.0, 0.0, 0.0), 1.0);
  EXPECT_EQ(path.GetCount(), 2) << "the repeated-time check needs two points";
}

TEST(TPlanetPath, ThePlanetsHandlerMakesTrailsWhileItLives) {
  EXPECT_EQ(TPlanetDrawingServices::Get().NewTrail(nullptr, 10), nullptr);
  {
    TPlanetLH handler;
    std::unique_ptr<TPlanetTrail> trail(TPlanetDrawingServices::Get().NewTrail(nullptr, 10));
    auto* path = dynamic_cast<TPlanetPath*>(trail.get());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetCapacity(), 10);
  }
  EXPECT_EQ(TPlanetDrawingServices::Get().NewTrail(nullptr, 10), nullptr);
}

}  // namespace
