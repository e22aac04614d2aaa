// Moons on fixed Keplerian elements from the solar-system description's ini text.

#include "bodies/MoonElementsSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "time/orbits/TKeplerianElements.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

// Each moon covers one case. Amalthea is complete, with keys in mixed case. Puck has an albedo in
// place of an absolute magnitude, no pole of its own and a negative period. Io has a coord_func
// and no orbit keys. Lost has a full orbit, but no section is named Nowhere.
constexpr const char* kIni = R"(# a comment
[jupiter]
name=Jupiter
rot_pole_ra=268.056595
rot_pole_de=64.495303
rot_pole_w1=870.270

[uranus]
name=Uranus
rot_pole_ra=257.311
rot_pole_de=-15.175
rot_pole_w1=-501.1600928

[amalthea]
name=Amalthea
parent=Jupiter
type=moon
color=1., 0.5, 0.25
radius=83.5
absolute_magnitude=7.4
Orbit_SemiMajorAxis=181994.2
orbit_Eccentricity=0.0032
orbit_Epoch=2454619.5
orbit_Inclination=0.38
orbit_Ascendingnode=108.9
orbit_LongOfPericenter=155.9
orbit_MeanLongitude=351.2
orbit_Period=0.4981791
rot_pole_ra=268.05
rot_pole_de=64.49
rot_pole_w0=231.67
rot_pole_w1=722.6314560

[puck]
name=Puck
parent=Uranus
type=moon
radius=81
albedo=0.1
orbit_SemiMajorAxis=86077.3
orbit_Eccentricity=0.0008
orbit_Epoch=2458796.5
orbit_Inclination=0.146
orbit_AscendingNode=167.9
orbit_LongOfPericenter=257.4
orbit_MeanLongitude=606.1
orbit_Period=-0.7629777576817924

[io]
name=Io
parent=Jupiter
type=moon
coord_func=io_special
radius=1821

[lost]
name=Lost
parent=Nowhere
type=moon
radius=10
orbit_SemiMajorAxis=1000
orbit_Eccentricity=0
orbit_Epoch=2451545
orbit_Inclination=0
orbit_AscendingNode=0
orbit_LongOfPericenter=0
orbit_MeanLongitude=0
orbit_Period=1
)";

TEST(ReadKeplerMoons, CompleteMoonsWithAKnownParentPole) {
  std::vector<std::string> skipped;
  const std::vector<TKeplerMoon> moons = ReadKeplerMoons(kIni, &skipped);
  ASSERT_EQ(moons.size(), 2u);
  const TKeplerMoon& amalthea = moons[0];
  EXPECT_EQ(amalthea.fName, "Amalthea");
  EXPECT_EQ(amalthea.fParentName, "Jupiter");
  EXPECT_DOUBLE_EQ(amalthea.fSemiMajorAxisKm, 181994.2);  // keys match whatever their case
  EXPECT_DOUBLE_EQ(amalthea.fAscendingNode, 108.9);
  EXPECT_DOUBLE_EQ(amalthea.fParentPoleDec, 64.495303);
  // The sign follows the planet's rot_pole_w1: 870.270 for Jupiter gives 1, and -501.1600928 for
  // Uranus gives -1 below.
  EXPECT_EQ(amalthea.fParentRotationSign, 1.0);
  EXPECT_TRUE(amalthea.fHasRotation);
  // 0.5 x 65535 is 32767.5, so a conversion on that scale has to round up, not truncate.
  EXPECT_EQ(amalthea.fColour.green, 32768);
  EXPECT_EQ(moons[1].fName, "Puck");
  EXPECT_EQ(moons[1].fParentRotationSign, -1.0);
  EXPECT_FALSE(moons[1].fHasAbsoluteMagnitude);
  // Skipped moons are reported by name, in the order of the text.
  EXPECT_EQ(skipped, (std::vector<std::string>{"Io", "Lost"}));
}

struct Vec {
  double x, y, z;
};
// The factor f makes this a weighted sum, and with f = -1 a difference.
Vec Add(Vec a, Vec b, double f = 1.0) { return {a.x + f * b.x, a.y + f * b.y, a.z + f * b.z}; }
Vec Scale(Vec a, double f) { return {a.x * f, a.y * f, a.z * f}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Norm(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Position on a Kepler ellipse (a = 1) from the pericentre direction p, the orbit's pole w
// (in the sense of motion) and the mean anomaly.
Vec OnEllipse(Vec p, Vec w, double e, double meanAnomaly) {
  // Newton's iteration on Kepler's equation E - e sin E = M, starting from E = M. At the
  // eccentricity used here, 0.2, the divisor stays at or above 0.8, so the fixed 50 steps need no
  // convergence test.
  double E = meanAnomaly;
  for (int i = 0; i < 50; ++i) E -= (E - e * std::sin(E) - meanAnomaly) / (1 - e * std::cos(E));
  // q lies 90 degrees ahead of p in the sense of motion; p and w must be perpendicular unit
  // vectors for it to have unit length.
  const Vec q = Cross(w, p);
  // The origin is the focus, not the centre, hence cos E - e: at E = 0 the distance is 1 - e, or
  // 0.8 for e = 0.2.
  return Add(Scale(p, std::cos(E) - e), q, std::sqrt(1 - e * e) * std::sin(E));
}

// The frame-independent pole and pericentre of angles i, node, omega in a frame (x, y, z).
void Orientation(double i, double node, double omega, Vec x, Vec y, Vec z, Vec& p, Vec& w) {
  auto in = [&](double a, double b, double c) { return Add(Add(Scale(x, a), y, b), z, c); };
  // n points to the ascending node, where the orbit crosses the frame's x-y plane.
  const Vec n = in(std::cos(node), std::sin(node), 0);
  w = in(std::sin(i) * std::sin(node), -std::sin(i) * std::cos(node), std::cos(i));
  // Turns n by omega about w. As n is perpendicular to w, the rotation needs only these two terms.
  p = Add(Scale(n, std::cos(omega)), Cross(w, n), std::sin(omega));
}

// Positions are compared rather than angles, since the two sets of elements refer to different
// planes and nodes.
TEST(ConvertToEquatorJ2000, SamePositionsAsTheElementsOnTheParentsEquator) {
  struct Case {
    double poleRA, poleDec, rotationSign, period;
  };
  const Case cases[] = {
      {268.06, 64.50, 1.0, 0.498},   // prograde, as given
      {257.31, -15.18, -1.0, -0.76}, // retrograde about the pole, with the planet's spin
      {132.99, -6.16, 1.0, -21.1},   // against the planet's spin: the opposite pole
      {0.0, 90.0, 1.0, 3.0},         // the parent's equator is the Earth's
  };
  for (const Case& c : cases) {
    TKeplerMoon moon;
    moon.fSemiMajorAxisKm = 1.0e5;
    moon.fEccentricity = 0.2;
    moon.fInclination = 12.0;
    moon.fAscendingNode = 40.0;
    // Both longitudes include the node, so the argument of pericentre is 100 - 40 = 60 degrees and
    // the mean anomaly at the epoch 250 - 100 = 150, as used below.
    moon.fLongitudeOfPericentre = 100.0;
    moon.fMeanLongitude = 250.0;
    moon.fEpochJD = 2455000.5;
    moon.fPeriodDays = c.period;
    moon.fParentPoleRA = c.poleRA;
    moon.fParentPoleDec = c.poleDec;
    moon.fParentRotationSign = c.rotationSign;
    const TFixedElements fixed = ConvertToEquatorJ2000(moon);
    EXPECT_NEAR(fixed.fSemiMajorAxisAU, 1.0e5 / 149597870.66, 1e-15);
    EXPECT_NEAR(fixed.fEpoch, (2455000.5 - 2451545.0) / 36525.0, 1e-15);

    // The source's meaning: the parent's equatorial frame (x at the node on the Earth's
    // equator), the anomaly advancing at 360 / period degrees a day, either sign; the
    // opposite pole when the period's sign disagrees with the planet's spin.
    const double s = (c.period < 0) == (c.rotationSign < 0) ? 1.0 : -1.0;
    // Only the third case flips: period -21.1 with spin sign 1 gives s = -1, which turns the pole
    // at (132.99, -6.16) into the one at (312.99, 6.16).
    const Vec pole = Scale({std::cos(c.poleDec * kRadiansPerDegree) * std::cos(c.poleRA * kRadiansPerDegree),
                            std::cos(c.poleDec * kRadiansPerDegree) * std::sin(c.poleRA * kRadiansPerDegree), std::sin(c.poleDec * kRadiansPerDegree)},
                           s);
    Vec x = Cross({0, 0, 1}, pole);
    // With the pole at declination 90 the cross product is only rounding noise, about 6e-17 long,
    // and has no usable direction; the x axis then stands for the node.
    x = Norm(x) > 1e-12 ? Scale(x, 1 / Norm(x)) : Vec{1, 0, 0};
    const Vec y = Cross(pole, x);
    Vec p, w;
    Orientation(12 * kRadiansPerDegree, 40 * kRadiansPerDegree, 60 * kRadiansPerDegree, x, y, pole, p, w);

    Vec p2, w2;
    // The converted angles are already in radians, unlike the degrees put into the moon.
    Orientation(fixed.fInclination, fixed.fAscendingNode, fixed.fLongitudeOfPericentre - fixed.fAscendingNode,
                {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, p2, w2);
    for (double days : {0.0, 0.37, 5.5, -12.25}) {
      const double m = (250.0 - 100.0) * kRadiansPerDegree + 2 * std::numbers::pi / c.period * days;
      // Motion backwards about w is motion forwards about -w from the same pericentre. Negating
      // both pole and anomaly changes the sign of q and of sin E, so the point stays the same.
      const Vec source = c.period > 0 ? OnEllipse(p, w, 0.2, m) : OnEllipse(p, Scale(w, -1), 0.2, -m);
      // The mean motion is in radians per Julian century, and days count from the epoch in both
      // formulas.
      const double m2 = fixed.fMeanLongitude - fixed.fLongitudeOfPericentre + fixed.fMeanMotion * days / 36525.0;
      const Vec converted = OnEllipse(p2, w2, 0.2, m2);
      // The ellipses have a semi-major axis of 1, so the tolerance is a fraction of the orbit's
      // size.
      EXPECT_LT(Norm(Add(source, converted, -1)), 1e-9) << c.poleRA << " day " << days;
    }
  }
}

TEST(NewKeplerMoon, DescriptionOfAUserMoon) {
  const std::vector<TKeplerMoon> moons = ReadKeplerMoons(kIni, nullptr);
  std::unique_ptr<TStaticPlanet> uranus(new TStaticPlanet(28, 1));
  // The parent's elements and orbit colour must be set before the moon is made: the magnitude and
  // colour expected below derive from them.
  uranus->fElements = std::make_unique<TSimpleSingleStageElements>(0.0, 19.2, 0.0, 0.0, 0.0, 2451545.0, 1.0);
  uranus->fOrbitColour = {1, 2, 3};
  std::unique_ptr<TStaticPlanet> puck(NewKeplerMoon(moons[1], 1032, *uranus));

  EXPECT_EQ(puck->GetPlanetID(), 1032);
  EXPECT_EQ(puck->GetParentID(), 28);
  EXPECT_EQ(puck->GetPlanetType(), kMoonType);
  EXPECT_TRUE(puck->fIsUserDefined);
  EXPECT_EQ(puck->GetEnglishName(), LStr255("Puck"));
  EXPECT_NEAR(puck->fRadius, 81.0 / 149597870.66, 1e-15);
  // No absolute magnitude: the albedo's, H = 5 log10(1329 km / (162 km sqrt 0.1)) = 7.07.
  EXPECT_EQ(puck->fMagnitude, 707);
  // Magnitudes are in hundredths: 500 log10(18.2) is 630.04, and 1337.04 truncates to 1337. The
  // 18.2 is the parent's 19.2 less 1.
  EXPECT_EQ(puck->fMeanMagnitude, SInt16(std::trunc(707 + 500 * std::log10(18.2))));
  // Turning once an orbit about Uranus' pole.
  EXPECT_NEAR(puck->fRotationRate, 360.0 / 0.7629777576817924 * kRadiansPerDegree * 36525.0, 1e-6);
  // Puck's section gives no pole, so the declination expected is that of Uranus.
  EXPECT_NEAR(puck->fPoleDec, -15.175 * kRadiansPerDegree, 1e-12);
  EXPECT_EQ(puck->fElements->GetClassID(), OSType('KSSS'));
  EXPECT_EQ(puck->fElements->GetReferenceFrame(), TKeplerianElements::kEquatorJ2000);
  EXPECT_NEAR(puck->fElements->GetMeanDistance(), 86077.3 / 149597870.66, 1e-14);
  // The moon takes its orbit colour from the parent, {1, 2, 3}.
  EXPECT_EQ(puck->fOrbitColour.blue, 3);
  EXPECT_GT(puck->fMinLightTime, 0.0);
}

}  // namespace
