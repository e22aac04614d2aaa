// A bare direction of the sky and a field to zoom to travel in change lists: each comes back
// from its value-list form as the same kind, with its direction, frame, sizes and lock
// settings, beside other numbered selections in the same list.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/geometry/TPolar.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"

namespace {

TEST(SpotSelectionValueList, ComesBackWithDirectionFrameSizesAndLockSettings) {
  struct Case {
    TPolar direction;
    CoordinateSystemEnum system;
    double width, height;
  };
  const Case cases[] = {
      {TPolar(0.0, 0.4363323129985824, 1.0), kLocalCoordinates, -1.0, -1.0},
      {TPolar(4.71238898038469, -1.2, 1.0), kJ2000Coordinates, 2.5, 1.25},
      {TPolar(1.0, 1.5707863267948965, 1.0), kGalacticCoordinates, 0.01, 0.02},  // next to the pole
  };
  for (const Case& c : cases) {
    TValueList list(1, 2);
    TSpotSelection written(c.direction, c.system, c.width, c.height);
    written.SetZoomState(kZoomStateZoom);
    written.SetAnimate(true);
    written.WriteToValueList(&list, 0);
    TSpotSelection other(TPolar(2.0, 0.1, 1.0), kEclipticCoordinates);
    other.WriteToValueList(&list, 3);

    std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 0));
    auto* spot = dynamic_cast<TSpotSelection*>(read.get());
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetSystem(), c.system);
    EXPECT_NEAR(spot->GetDirection().phi, written.GetDirection().phi, 1e-12);
    EXPECT_NEAR(spot->GetDirection().theta, written.GetDirection().theta, 1e-12);
    EXPECT_EQ(spot->GetZoomState(), kZoomStateZoom);
    EXPECT_TRUE(spot->GetAnimate());
    TSpotSelection expected(spot->GetDirection(), c.system, c.width, c.height);
    EXPECT_TRUE(expected.AreEqual(spot)) << "sizes " << c.width << " x " << c.height;
    // The spot that went through the list is still the one written, so that a selected
    // spot is found selected after its change list ran.
    EXPECT_TRUE(written.AreEqual(spot) && spot->AreEqual(&written));
    const TPolar beside(c.direction.phi + 1e-9, c.direction.theta + 1e-9, 1.0);  // about a nanoradian away
    EXPECT_FALSE(TSpotSelection(beside, c.system, c.width, c.height).AreEqual(spot));

    std::unique_ptr<TSelection> third(TSelection::CreateSelection(&list, 3));
    auto* ecliptic = dynamic_cast<TSpotSelection*>(third.get());
    ASSERT_NE(ecliptic, nullptr);
    EXPECT_EQ(ecliptic->GetSystem(), kEclipticCoordinates);
  }
}

TEST(ZoomSelectionValueList, ComesBackWithItsField) {
  TValueList list(1, 2);
  TZoomSelection written(12.5, 0.125);
  written.WriteToValueList(&list, 0);
  std::unique_ptr<TSelection> read(TSelection::CreateSelection(&list, 0));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(written.AreEqual(read.get()));
}

}  // namespace
