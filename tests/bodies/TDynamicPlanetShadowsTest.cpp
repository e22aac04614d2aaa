// Occultations, transits and shadows of per-situation bodies, from geometry built with
// bodies at fixed places: the Sun at the origin, a Jupiter-sized planet 5 AU out on +x,
// a moon near it, and an observer at 1 AU on +x looking out along +x.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"

namespace {

constexpr double kJupiterRadius = 4.77e-4;  // AU
constexpr double kIoRadius = 1.22e-5;       // AU
constexpr double kVenusRadius = 4.05e-5;    // AU

// The bodies are heap objects joined by SetParent into one tree, Sun above Jupiter above Io. The
// destructor deletes only the root and relies on the tree to take its children along. It runs
// before the members are destroyed, so situation and statics still exist while the bodies go.
struct JupiterScene {
  JupiterScene(TCartesian const& moonOffset, TCartesian const& observer = TCartesian(1.0, 0.0, 0.0)) {
    situation.fObserver.fPosition = observer;
    sun = new TDynamicSunPlanet(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0,
                                situation.AsSituation());
    jupiter = new FixedPlanet(statics.Make(9, kSunID, kPlanetType, kJupiterRadius), situation,
                              TCartesian(5.0, 0.0, 0.0));
    ioStatic = statics.Make(10, 9, kMoonType, kIoRadius);
    // Io is placed about 0.003 AU from Jupiter, so a range of 0.01 AU lets its shadow reach the
    // planet unless a test sets a shorter one.
    ioStatic->fShadowRange = 0.01;
    io = new FixedPlanet(ioStatic, situation, moonOffset);
    jupiter->SetParent(sun);
    io->SetParent(jupiter);
  }
  ~JupiterScene() { delete sun; }

  FakeSituation situation;
  StaticBodies statics;
  TDynamicSunPlanet* sun;
  FixedPlanet* jupiter;
  TStaticPlanet* ioStatic;
  FixedPlanet* io;
};

// The separation (radians, seen from 4 AU) at which the disks of Jupiter and Io touch.
double TouchingSeparation() { return kJupiterRadius / 4.0 + kIoRadius / 4.003; }

}  // namespace

TEST(TDynamicPlanetShadows, OccultationsAndTransitsOfAMoon) {
  // Turns the touching angle into a sideways offset at Io's distance, about 4.9e-4 AU. At 0.99 of
  // it Io's centre is 1.211e-4 rad off, already outside Jupiter's disk of 1.1925e-4, so the
  // overlapping row passes only if Io's own radius is counted.
  const double touch = 4.003 * std::tan(TouchingSeparation());
  struct Case {
    const char* what;
    TCartesian offset;
    bool occulted, transiting;
  };
  // In front of Jupiter the moon is 3.997 AU from the observer, not 4.003, so those offsets are
  // scaled by the ratio of the distances to keep the same angle.
  const Case kCases[] = {
      {"behind the centre", {0.003, 0.0, 0.0}, true, false},
      {"in front of the centre", {-0.003, 0.0, 0.0}, false, true},
      {"behind, disks just overlapping", {0.003, 0.99 * touch, 0.0}, true, false},
      {"behind, disks just apart", {0.003, 1.01 * touch, 0.0}, false, false},
      {"in front, grazing inside", {-0.003, 0.0, 0.99 * touch * 3.997 / 4.003}, false, true},
      {"in front, just outside", {-0.003, 0.0, 1.01 * touch * 3.997 / 4.003}, false, false},
      {"far to the side", {0.0, 0.003, 0.0}, false, false},
  };
  for (const auto& c : kCases) {
    JupiterScene scene(c.offset);
    EXPECT_EQ(scene.io->IsCurrentlyOccultedByParent(), c.occulted) << c.what;
    EXPECT_EQ(scene.io->IsCurrentlyTransitingParent(), c.transiting) << c.what;
  }
}

TEST(TDynamicPlanetShadows, FromInsideTheParentEverythingBehindIsOcculted) {
  // The observer is within Jupiter's drawn radius: its disk covers half the sky.
  JupiterScene scene(TCartesian(-0.003, 0.002, 0.0), TCartesian(5.0 + 1e-4, 0.0, 0.0));
  // Io is 33 degrees from the direction of Jupiter's centre, well within the 90 degrees of the
  // disk, and 0.0037 AU away against 0.0001 for the centre, so it counts as behind.
  EXPECT_TRUE(scene.io->IsCurrentlyOccultedByParent());
  EXPECT_FALSE(scene.io->IsCurrentlyTransitingParent());
  // GetRadianDiskRadius sets this flag as a side effect, so it is read after the queries.
  EXPECT_TRUE(scene.jupiter->fViewerInsideDisk);
}

TEST(TDynamicPlanetShadows, TheSunAndBodiesWithoutParentsAnswerNo) {
  JupiterScene scene(TCartesian(0.003, 0.0, 0.0));
  EXPECT_FALSE(scene.sun->IsCurrentlyOccultedByParent());
  EXPECT_FALSE(scene.sun->IsCurrentlyTransitingParent());
  EXPECT_FALSE(scene.sun->IsCurrentlyTransitingSun());
  EXPECT_FALSE(scene.sun->IsInParentsShadow());
  EXPECT_FALSE(scene.sun->MightCastShadowOnParent());
  // Starts as true so that the check below proves the call writes it even when the answer is no.
  bool umbra = true;
  EXPECT_FALSE(scene.jupiter->IsInParentsShadow(umbra));  // a child of the Sun
  EXPECT_FALSE(umbra);
}

TEST(TDynamicPlanetShadows, TransitsOfTheSun) {
  // Venus seen from 1 AU: the Sun's disk has an angular radius of asin(0.0046524).
  const double sunAngle = std::asin(0.0046524);
  // Venus at x = 0.72 is 0.28 AU away, so the limbs touch at 0.0046524 + 0.0001446 = 0.004797 rad,
  // an offset of about 0.00134 AU. At 0.98 of that its centre is 0.00470 rad off, just outside the
  // Sun's disk, so its own radius has to count here too.
  const double grazing = 0.28 * std::tan(sunAngle + kVenusRadius / 0.28);
  struct Case {
    const char* what;
    TCartesian venus;
    bool transiting;
  };
  const Case kCases[] = {
      {"inferior conjunction", {0.72, 0.0, 0.0}, true},  // nearer the observer than the Sun
      {"near the limb, inside", {0.72, 0.98 * grazing, 0.0}, true},
      {"near the limb, outside", {0.72, 1.02 * grazing, 0.0}, false},
      {"ten degrees off", {0.72, 0.05, 0.0}, false},
      {"superior conjunction, behind the Sun", {-0.72, 0.0, 0.0}, false},
      {"outside the observer's orbit", {1.5, 0.0, 0.0}, false},
  };
  for (const auto& c : kCases) {
    FakeSituation situation;
    StaticBodies statics;
    situation.fObserver.fPosition = TCartesian(1.0, 0.0, 0.0);
    // Declared after situation and statics, so it is destroyed before them. Venus is attached to
    // it below and is not deleted separately.
    TDynamicSunPlanet sun(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
    auto* venus = new FixedPlanet(statics.Make(3, kSunID, kPlanetType, kVenusRadius), situation, c.venus);
    venus->SetParent(&sun);
    EXPECT_EQ(venus->IsCurrentlyTransitingSun(), c.transiting) << c.what;
  }
}

TEST(TDynamicPlanetShadows, WhichMoonsMightShadowTheirPlanet) {
  struct Case {
    const char* what;
    TCartesian offset;
    double shadowRange;
    PlanetType type;
    bool fromCatalogue;
    bool expected;
  };
  // The limit lies between the 0.244 rad (14 degrees) and 0.279 rad (16 degrees) rows, measured at
  // the planet from the direction of the Sun, which is -x. The last row keeps the ideal direction
  // but has a range of 0.001 AU against a distance of 0.003.
  const Case kCases[] = {
      {"on the line to the Sun", {-0.003, 0.0, 0.0}, 0.01, kMoonType, false, true},
      {"14 degrees off that line", {-0.003 * std::cos(0.244), 0.003 * std::sin(0.244), 0.0}, 0.01, kMoonType, false,
       true},
      {"16 degrees off that line", {-0.003 * std::cos(0.279), 0.003 * std::sin(0.279), 0.0}, 0.01, kMoonType, false,
       false},
      {"at quadrature", {0.0, 0.003, 0.0}, 0.01, kMoonType, false, false},
      {"beyond the planet", {0.003, 0.0, 0.0}, 0.01, kMoonType, false, false},
      {"shadow too short to reach", {-0.003, 0.0, 0.0}, 0.001, kMoonType, false, false},
  };
  for (const auto& c : kCases) {
    JupiterScene scene(c.offset);
    scene.ioStatic->fShadowRange = c.shadowRange;
    scene.ioStatic->fPlanetType = c.type;
    scene.ioStatic->fFromCatalogue = c.fromCatalogue;
    // Brings the vectors up to date before the question is asked; 0.0 is the finest precision a
    // caller can request.
    scene.io->ValidatePlanetLocation(0.0);
    EXPECT_EQ(scene.io->MightCastShadowOnParent(), c.expected) << c.what;
  }
}

TEST(TDynamicPlanetShadows, CatalogueSatellitesOfTheEarthNeverCastShadows) {
  for (bool fromCatalogue : {true, false}) {
    FakeSituation situation;
    StaticBodies statics;
    TDynamicSunPlanet sun(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
    auto* earth = new FixedPlanet(statics.Make(kEarthID, kSunID, kPlanetType, 4.26e-5), situation,
                                  TCartesian(1.0, 0.0, 0.0));
    TStaticPlanet* s = statics.Make(2000, kEarthID, kSatelliteType, 1e-10);
    // The range is twenty times the satellite's 5e-5 AU from the Earth's centre, and it stands on
    // the sunward side, so the geometry allows a shadow and only the catalogue flag decides.
    s->fShadowRange = 1e-3;
    s->fFromCatalogue = fromCatalogue;
    auto* satellite = new FixedPlanet(s, situation, TCartesian(-5e-5, 0.0, 0.0));
    earth->SetParent(&sun);
    satellite->SetParent(earth);
    satellite->ValidatePlanetLocation(0.0);
    EXPECT_EQ(satellite->MightCastShadowOnParent(), !fromCatalogue);
  }
}

TEST(TDynamicPlanetShadows, PointsBehindAPlanetAreObscured) {
  JupiterScene scene(TCartesian(0.003, 0.0, 0.0));
  scene.jupiter->ValidatePlanetLocation(0.0);
  const TCartesian viewpoint(1.0, 0.0, 0.0);
  struct Case {
    const char* what;
    TCartesian target;
    bool obscured, inFront;
  };
  // Jupiter is 4 AU from the viewpoint and the far targets 8 AU, so its edge projects to 4.77e-4 *
  // 8 / 4 = 9.54e-4 AU there. The last row lies at 0.9 of that, the row beside the disk at more
  // than ten times it.
  const Case kCases[] = {
      {"straight behind", {9.0, 0.0, 0.0}, true, false},
      {"straight in front", {4.0, 0.0, 0.0}, false, true},
      {"behind, beside the disk", {9.0, 0.01, 0.0}, false, false},
      {"behind, inside the disk's edge", {9.0, 0.0, 0.9 * kJupiterRadius * 8.0 / 4.0}, true, false},
  };
  for (const auto& c : kCases) {
    double ratio = -1.0;
    // Starts as the opposite of the expected value, so a call that left it untouched would fail.
    bool inFront = !c.inFront;
    EXPECT_EQ(scene.jupiter->IsPointObscurredByPlanet(c.target, viewpoint, ratio, inFront), c.obscured) << c.what;
    EXPECT_EQ(inFront, c.inFront) << c.what;
  }
  double ratio = 0.0;
  bool inFront = false;
  // The ratio is 0 on the axis and above 1 outside the disk. Only these two ends are pinned, not
  // its exact value in between.
  scene.jupiter->IsPointObscurredByPlanet(TCartesian(9.0, 0.0, 0.0), viewpoint, ratio, inFront);
  EXPECT_NEAR(ratio, 0.0, 1e-9);
  scene.jupiter->IsPointObscurredByPlanet(TCartesian(9.0, 0.01, 0.0), viewpoint, ratio, inFront);
  EXPECT_GT(ratio, 1.0);
}

TEST(TDynamicPlanetShadows, FromInsideAPlanetHalfTheSkyIsObscured) {
  JupiterScene scene(TCartesian(0.003, 0.0, 0.0));
  scene.jupiter->ValidatePlanetLocation(0.0);
  const TCartesian viewpoint(5.0 + 1e-4, 0.0, 0.0);  // inside the drawn radius
  double ratio = 0.0;
  bool inFront = false;
  // 27 degrees from the direction of the centre (towards -x): obscured.
  EXPECT_TRUE(scene.jupiter->IsPointObscurredByPlanet(TCartesian(4.0, 0.5, 0.0), viewpoint, ratio, inFront));
  // The opposite direction: not.
  EXPECT_FALSE(scene.jupiter->IsPointObscurredByPlanet(TCartesian(9.0, 0.0, 0.0), viewpoint, ratio, inFront));
}

TEST(TDynamicPlanetShadows, SubSolarPointIsLitAntiSolarPointIsInShadow) {
  JupiterScene scene(TCartesian(0.003, 0.0, 0.0));
  scene.jupiter->ValidatePlanetLocation(0.0);
  // The surface matrix has to belong to the moment the position was computed for, so the location
  // is validated first and its time passed on.
  scene.jupiter->ConfirmPlanetMatrix(scene.jupiter->fComputedTime);
  TCartesian toSun;
  scene.jupiter->GetSunPlanetVector(toSun);
  // The vector runs from the Sun to the planet; the negative factor both reverses it and makes it
  // a unit vector, so (5, 0, 0) becomes (-1, 0, 0).
  toSun.MultByFactor(-1.0 / toSun.GetLength());
  const double R = scene.jupiter->GetRadius();

  struct Case {
    const char* what;
    TCartesian equatorial;  // from the centre, AU
    bool shadow;
  };
  // Fifty radii behind is 0.024 AU, far short of the 0.57 AU or so at which Jupiter's full shadow
  // narrows to a point. The last row is two radii off the axis, outside the shadow.
  const Case kCases[] = {
      {"sub-solar point", {toSun.x * R, toSun.y * R, toSun.z * R}, false},
      {"anti-solar point", {-toSun.x * R, -toSun.y * R, -toSun.z * R}, true},
      {"far behind, on the axis", {-toSun.x * 50 * R, -toSun.y * 50 * R, -toSun.z * 50 * R}, true},
      {"behind, off to the side", {-toSun.x * 5 * R, 2 * R, 0.0}, false},
  };
  for (const auto& c : kCases) {
    TCartesian bodyFixed;
    // PointInShadow takes coordinates that turn with the body, so the inverse of the surface
    // matrix carries the equatorial point into that frame.
    bodyFixed.InverseMatrixTimesVector(scene.jupiter->fSurfaceMatrix, c.equatorial);
    EXPECT_EQ(scene.jupiter->PointInShadow(bodyFixed), c.shadow) << c.what;
  }
}

TEST(TDynamicPlanetShadows, AngularRadiusOfADisk) {
  JupiterScene scene(TCartesian(0.003, 0.0, 0.0));
  const double R = kJupiterRadius;
  struct Case {
    double distance, enlargement, radians;
    bool inside;
  };
  // The tolerance of 1e-12 tells the branches apart: at a ratio of 0.0005 asin differs from the
  // ratio by 2e-11, and at 0.99999 it is 0.0045 short of a right angle. Enlargement multiplies the
  // radius, so 3 / 2000 = 0.0015 is above 0.001 and goes through asin again.
  const Case kCases[] = {
      {R * 0.5, 1.0, std::numbers::pi / 2, true},        // within the body
      {R * 1.00001, 1.0, std::numbers::pi / 2, true},    // within the numeric slack
      {R * 1.5, 1.0, std::asin(1.0 / 1.5), false},       // asin above a ratio of 0.001
      {R * 1.0005, 1.0, std::asin(1.0 / 1.0005), true},  // ratio above 0.999
      {R * 2000.0, 1.0, 1.0 / 2000.0, false},            // the ratio itself when small
      {R * 2000.0, 3.0, std::asin(3.0 / 2000.0), false},
  };
  for (const auto& c : kCases) {
    EXPECT_NEAR(scene.jupiter->GetRadianDiskRadius(c.distance, c.enlargement), c.radians, 1e-12) << c.distance;
    // One body serves all rows, so the flag must be written on every call, to false as well as to
    // true.
    EXPECT_EQ(scene.jupiter->fViewerInsideDisk, c.inside) << c.distance;
  }
}
