// The ground in a total eclipse of the Sun: on 2024 April 8 at 19:50 UT the Moon's shadow
// axis crosses the North Atlantic at 49.11145 N, 43.16129 W (PyEphem,
// tests/fixtures/scene/planets/find_eclipse_2024_central_line.py) with the Sun 16 degrees up;
// the ground there is dark, an hour earlier and an hour later it is day.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "horizon/TBodyHorizon.h"
#include "render/CRGBColor.h"
#include "tests/support/view/SkyWindow.h"

namespace {

using namespace testsupport;

TEST(BodyHorizonEclipse, TheMoonsUmbraDarkensTheGroundByDay) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  SkyWindow window(Place{"central line", 49.11145, -43.16129, 0.0}, 640, 480, 60.0);
  const double totality = 2460409.32638889;
  TDynamicPlanet& earth = window.Body(kEarthID);
  struct Case {
    double jd;
    bool dark;
  };
  const Case cases[] = {{totality - 1.0 / 24.0, false}, {totality, true}, {totality + 1.0 / 24.0, false}};
  for (const Case& c : cases) {
    window.AtUT(c.jd);
    window.Viewed(kEarthID);  // the Earth's Sun and viewer vectors for this instant
    const double sunAltitude = std::asin(window.LocalOf(kSunID).z);
    EXPECT_GT(sunAltitude, 0.05) << "the Sun is up";
    EXPECT_EQ(TBodyHorizon::IsDark(earth), c.dark) << c.jd;
    CRGBColor ground;
    EXPECT_EQ(TBodyHorizon::SetHorizonColour(earth, nullptr, ground), c.dark);
    EXPECT_EQ(ground.green, c.dark ? 4369 : 17476) << "night or day green";
  }
}

}  // namespace
