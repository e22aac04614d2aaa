// Which bodies a frame draws, how large, and which one lies under the pointer. The scene
// looks along +x from an observer near the Earth, which sits 1 AU from the Sun on -x, so
// the Sun is at the centre of the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cTle.h"

namespace {

constexpr double kEarthRadius = 4.2635e-5;  // AU
constexpr double kMoonRadius = 1.1611e-5;   // AU
constexpr double kMoonDistance = 0.00257;   // AU

struct EarthSky {
  explicit EarthSky(TCartesian const& moonOffset = TCartesian(kMoonDistance * std::cos(0.035),
                                                              kMoonDistance * std::sin(0.035), 0.0))
      : scene(&situation) {
    situation.fDisplay = &display;
    sun = new TDynamicSunPlanet(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
    earth = new FixedPlanet(statics.Make(kEarthID, kSunID, kPlanetType, kEarthRadius), situation,
                            TCartesian(-1.0, 0.0, 0.0));
    moonStatic = statics.Make(kMoonID, kEarthID, kMoonType, kMoonRadius);
    moon = new FixedPlanet(moonStatic, situation, moonOffset);
    earth->SetParent(sun);
    moon->SetParent(earth);
    sun->GetStaticPlanet()->fFamilyExtent = 50.0;  // AU: how far the families reach
    earth->GetStaticPlanet()->fFamilyExtent = 0.01;
    // The observer stands on the Earth's north pole, looking along +x.
    situation.fObserver.fPlanetID = kEarthID;
    situation.fObserver.fPosition = TCartesian(-1.0, 0.0, kEarthRadius * 1.00001);
    situation.SetRootPlanet(sun);
  }
  ~EarthSky() { delete sun; }
  void Cache() { sun->CacheSituationFields(); }
  void Build() {
    Cache();
    sun->CreateDrawList(&scene, situation.fObserver.fPosition, scene.Window(), false, &list);
  }

  FakeSituation situation;
  FakeDisplay display;
  FakeScene scene;
  StaticBodies statics;
  RecordingDrawList list;
  TDynamicSunPlanet* sun;
  FixedPlanet* earth;
  TStaticPlanet* moonStatic;
  FixedPlanet* moon;
};

}  // namespace

TEST(TDynamicPlanetVisibility, WithoutEnlargementsEveryBodyKeepsItsSize) {
  EarthSky sky;
  sky.Build();
  ASSERT_NE(sky.list.Find(kMoonID), nullptr);
  ASSERT_NE(sky.list.Find(kSunID), nullptr);
  for (TDynamicPlanet* body : {static_cast<TDynamicPlanet*>(sky.sun), static_cast<TDynamicPlanet*>(sky.earth),
                               static_cast<TDynamicPlanet*>(sky.moon)})
    EXPECT_EQ(body->GetEnlargmentFactor(), 1.0) << body->GetPlanetID();
}

TEST(TDynamicPlanetVisibility, TheHomePlanetIsEnteredWithItsHorizonAsDepth) {
  EarthSky sky;
  sky.situation.fObserver.fPosition = TCartesian(-1.0, 0.0, kEarthRadius + 100.0 / 149597870660.0);
  sky.Build();
  const TPlanetToDraw* earth = sky.list.Find(kEarthID);
  ASSERT_NE(earth, nullptr);
  EXPECT_TRUE(earth->fShown);  // below the observer's feet, out of the view, yet shown
  // 100 m above a sphere of 6378 km: the horizon is sqrt((R + h)^2 - R^2) away.
  const double R = kEarthRadius * 149597870.66;  // km
  EXPECT_NEAR(earth->fDepth * 149597870.66, std::sqrt((R + 0.1) * (R + 0.1) - R * R), 0.01);
  // The Sun is farther than the Moon.
  ASSERT_NE(sky.list.Find(kSunID), nullptr);
  ASSERT_NE(sky.list.Find(kMoonID), nullptr);
  EXPECT_GT(sky.list.Find(kSunID)->fDepth, sky.list.Find(kMoonID)->fDepth);
}

TEST(TDynamicPlanetVisibility, ASmallMoonIsEnlargedForAnObserverWithALocalSky) {
  EarthSky sky;
  sky.display.fEnlargeMoon = true;
  sky.situation.fObserver.fLocalTime = true;
  sky.Build();
  const double pixels = std::asin(kMoonRadius / sky.moon->GetViewerDistance()) * 3000.0;
  ASSERT_LT(pixels, 20.0);
  // Up to 20 pixels: min(20, 5 x its own size); the Earth below is larger still.
  EXPECT_NEAR(sky.moon->GetEnlargmentFactor(), std::min(20.0, 5.0 * pixels) / pixels, 1e-6);
  EXPECT_EQ(sky.earth->GetEnlargmentFactor(), 1.0);

  // Without a sky of its own (a spaceship), the Moon keeps its size.
  EarthSky ship;
  ship.display.fEnlargeMoon = true;
  ship.Build();
  EXPECT_EQ(ship.moon->GetEnlargmentFactor(), 1.0);
}

TEST(TDynamicPlanetVisibility, PlanetEnlargementIsCappedAndTemperedForTheSunAndMoon) {
  EarthSky sky;
  sky.display.fPlanetEnlargement = 1000.0;
  sky.Build();
  // Each position computation resets the factor; the draw set-up computes it again.
  for (TDynamicPlanet* body : {static_cast<TDynamicPlanet*>(sky.sun), static_cast<TDynamicPlanet*>(sky.earth),
                               static_cast<TDynamicPlanet*>(sky.moon)})
    body->SetUpDraw(&sky.scene);
  EXPECT_EQ(sky.earth->GetEnlargmentFactor(), 500.0);  // 1000, held at 500
  EXPECT_EQ(sky.moon->GetEnlargmentFactor(), 200.0);   // 1000 / 5
  EXPECT_EQ(sky.sun->GetEnlargmentFactor(), 20.0);     // 1000 x 0.02
}

TEST(TDynamicPlanetVisibility, ADiskSizeOverrideMakesAFaintSatelliteVisitedAndEnlarged) {
  for (bool overridden : {false, true}) {
    EarthSky sky;
    TStaticPlanet* s = sky.statics.Make(2000, kEarthID, kSatelliteType, 1e-10);
    s->fMagnitude = 3000;  // 30th magnitude
    // Ahead of the observer, at the height of its eyes.
    auto* satellite = new FixedPlanet(s, sky.situation, TCartesian(4.5e-5, 1e-6, kEarthRadius));
    satellite->SetParent(sky.earth);
    if (overridden) satellite->SetPlanetDiskSizeOverride(10.0, false);
    sky.Build();
    EXPECT_EQ(sky.list.Find(2000) != nullptr, overridden);
    if (overridden) {
      const double expected = (10.0 * satellite->GetViewerDistance() / 3000.0) * 0.5 / 1e-10;
      EXPECT_NEAR(satellite->GetEnlargmentFactor(), expected, expected * 1e-12);
    }
  }
}

TEST(TDynamicPlanetVisibility, HiddenDescriptionsAndLayersThatAreOffDropWholeFamilies) {
  EarthSky hidden;
  hidden.earth->GetStaticPlanet()->fHidden = true;
  hidden.Build();
  EXPECT_EQ(hidden.list.Find(kEarthID), nullptr);
  EXPECT_EQ(hidden.list.Find(kMoonID), nullptr);
  EXPECT_NE(hidden.list.Find(kSunID), nullptr);

  EarthSky off;
  off.display.fLayersOn = false;
  off.situation.fObserver.fPlanetID = 0;  // not standing on the Earth
  off.Build();
  // The Sun's family is still visited (it has children that may be on) but nothing is on.
  EXPECT_EQ(off.list.Find(kMoonID), nullptr);
}

TEST(TDynamicPlanetVisibility, MoonLabelsFadeInAsTheyLeaveTheirPlanet) {
  // The Moon's mean distance is taken as 0.00257 AU; seen from 1 AU that is 7.7 pixels at
  // 3000 pixels per radian, under the 20-pixel threshold.
  struct MeanDistanceMoon : FixedPlanet {
    using FixedPlanet::FixedPlanet;
    double GetParentDistanceEstimate() override { return 0.00257; }
  };
  struct Case {
    double pixelsPerRadian;
    bool labelled;
    double fade;
  };
  const Case kCases[] = {{3000.0, false, 0.0}, {30000.0, true, 1.0}, {12000.0, true, (0.00257 * 12000 - 20) / 20}};
  for (const auto& c : kCases) {
    EarthSky sky;
    auto* moon = new MeanDistanceMoon(sky.statics.Make(50, kEarthID, kMoonType, 1e-6), sky.situation,
                                      TCartesian(0.0, 0.00257, 0.0));
    moon->SetParent(sky.earth);
    sky.situation.fObserver.fPlanetID = 0;  // in space, 1 AU behind the Earth
    sky.situation.fObserver.fPosition = TCartesian(-2.0, 0.0, 0.0);
    sky.earth->GetStaticPlanet()->fFamilyExtent = 2.0;  // the viewer is within it: moons are visited
    sky.display.fLabels = true;
    sky.scene.fPixelsPerRadian = c.pixelsPerRadian;
    sky.Build();
    ASSERT_NE(sky.list.Find(50), nullptr) << c.pixelsPerRadian;
    const auto at = std::find(sky.display.fLabelled.begin(), sky.display.fLabelled.end(), 50);
    ASSERT_EQ(at != sky.display.fLabelled.end(), c.labelled) << c.pixelsPerRadian;
    if (c.labelled) {
      EXPECT_NEAR(sky.display.fFades[size_t(at - sky.display.fLabelled.begin())], c.fade, 1e-3);
    }
  }
}

TEST(TDynamicPlanetVisibility, CometTailsReachIntoTheView) {
  struct Case {
    SInt16 absoluteMagnitude;
    bool inScene;
  };
  constexpr Case kCases[] = {{500, true}, {1300, false}};  // a tail of 0.036 AU; no tail
  for (const auto& c : kCases) {
    EarthSky sky;
    sky.situation.fObserver.fPosition = TCartesian(-1.0, 0.0, 0.0);
    TStaticPlanet* s = sky.statics.Make(300, kSunID, kCometType, 1e-8);
    s->fMagnitude = c.absoluteMagnitude;
    s->fCometK = 8.0;
    // The nucleus lies 50 pixels beyond the right edge of the view.
    auto* comet = new FixedPlanet(s, sky.situation, TCartesian(0.0, std::tan(450.0 / 3000.0), 0.0));
    comet->SetParent(sky.sun);
    sky.Cache();
    FPoint centre;
    EXPECT_EQ(comet->IsPlanetInScene(&sky.scene, centre), c.inScene) << c.absoluteMagnitude;
    EXPECT_NEAR(centre.h, 850.0, 0.01);
  }
}

TEST(TDynamicPlanetVisibility, CometTailLength) {
  struct Case {
    SInt16 magnitude;
    double slope, sunDistance, radius, length;
  };
  const Case kCases[] = {
      {1300, 8.0, 1.0, 1e-8, 0.0},                              // n = 0: no tail
      {1400, 8.0, 1.0, 1e-8, 0.0},                              // n < 0
      {500, 8.0, 1.0, 1e-8, 800 * 1e-8 * 4487.936119800003},    // a = 1
      {500, 16.0, 2.0, 1e-8, 800 * 0.25 / 2.0 * 1e-8 * 4487.936119800003},
      {500, 100.0, 1.0, 1e-8, 800 * 0.015625 * 1e-8 * 4487.936119800003},  // a held at 0.125
      {500, 2.0, 1.0, 1e-8, 800 * 1e-8 * 4487.936119800003},    // a held at 1
      {0, 8.0, 0.01, 1e-5, 5.0},                                // at most 5 AU
  };
  for (const auto& c : kCases) {
    FakeSituation situation;
    StaticBodies statics;
    TStaticPlanet* s = statics.Make(300, kSunID, kCometType, c.radius);
    s->fMagnitude = c.magnitude;
    s->fCometK = c.slope;
    FixedPlanet comet(s, situation, TCartesian());
    comet.fSunDistance = c.sunDistance;
    EXPECT_NEAR(comet.CalculateCometTailLength(), c.length, 1e-15) << c.magnitude << " " << c.slope;
  }
}

TEST(TDynamicPlanetVisibility, PickingPrefersAMoonNearThePointerOverItsPlanetsDisk) {
  FakeSituation situation;
  StaticBodies statics;
  FakeScene scene(&situation);
  scene.fPixelsPerRadian = 1e6;  // Jupiter 4 AU away: 119 pixels in radius
  situation.fObserver.fPosition = TCartesian(1.0, 0.0, 0.0);
  auto* sun = new TDynamicSunPlanet(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
  auto* jupiter = new FixedPlanet(statics.Make(9, kSunID, kPlanetType, 4.77e-4), situation, TCartesian(5.0, 0.0, 0.0));
  auto* io = new FixedPlanet(statics.Make(10, 9, kMoonType, 1.22e-5), situation, TCartesian(-0.003, 2.0e-5, 0.0));
  jupiter->SetParent(sun);
  io->SetParent(jupiter);
  io->ValidatePlanetLocation(scene.GetPixelPrecision());
  sun->ValidatePlanetLocation(scene.GetPixelPrecision());

  FPoint ioCentre, jupiterCentre;
  io->IsPlanetInScene(&scene, ioCentre);
  jupiter->IsPlanetInScene(&scene, jupiterCentre);
  ASSERT_NEAR(ioCentre.h - jupiterCentre.h, 5.0, 0.1);

  double distance = 0.0;
  EXPECT_EQ(sun->GetClosest(&scene, FPoint(ioCentre.v, ioCentre.h + 2.0f), distance, false), io);
  EXPECT_EQ(sun->GetClosest(&scene, FPoint(jupiterCentre.v, jupiterCentre.h - 50.0f), distance, false), jupiter);
  EXPECT_EQ(distance, 4.0);  // a hit more than 20 pixels from the centre
  // A new stamp makes every cached position stale: nothing is picked.
  situation.IncrementComputationStamp();
  EXPECT_EQ(sun->GetClosest(&scene, jupiterCentre, distance, false), nullptr);
  EXPECT_EQ(distance, 1e30);
  delete sun;
}

namespace {

// A space mission whose trajectory ends at a given time.
class Mission : public FixedPlanet {
 public:
  Mission(TStaticPlanet* s, FakeSituation& situation, double endT, bool infinite)
      : FixedPlanet(s, situation, TCartesian()), fEnd(endT), fInfinite(infinite) {}
  bool GetTrajectorySpan(double& start, double& end, bool& infinite) const override {
    start = -1.0;
    end = fEnd;
    infinite = fInfinite;
    return true;
  }
  double fEnd;
  bool fInfinite;
};

}  // namespace

TEST(TDynamicPlanetVisibility, AMissionIsOnWithinItsSpanAndAMinuteOfGrace) {
  constexpr double kSecond = 1.0 / 86400.0 / 36525.0;  // centuries
  struct Case {
    double endFromNow;
    bool infinite, on;
  };
  constexpr Case kCases[] = {
      {-30 * kSecond, false, true},  // ended 30 s ago: within the minute of grace
      {-30 * kSecond, true, false},  // no grace for a closed-ended span
      {-90 * kSecond, false, false},
      {10 * kSecond, true, true},
  };
  for (const auto& c : kCases) {
    FakeSituation situation;
    StaticBodies statics;
    situation.fTime.SetDynamicCenturies(0.2);
    const double now = situation.fTime.GetDynamicDecimalCenturies();
    Mission mission(statics.Make(800, kEarthID, kSpaceMissionType, 1e-9), situation, now + c.endFromNow,
                    c.infinite);
    EXPECT_EQ(mission.IsPlanetTurnedOn(), c.on) << c.endFromNow << " " << c.infinite;
  }
}

TEST(TDynamicPlanetVisibility, ASatelliteIsOnOnlyWhileItsTwoLineSetPlacesIt) {
  // Sets of gpredict's list (epochs 2018 January 20): the ISS, a low orbit moved by SGP4,
  // and GPS BIIR-2, a 12-hour orbit moved by SDP4.
  const cTle iss("ISS", "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                 "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
  const cTle gps("GPS", "1 24876U 97035A   18020.44858769  .00000075  00000-0  00000-0 0  9995",
                 "2 24876  55.5099 218.5673 0034717  93.9876 266.4418  2.00565175150387");
  struct Case {
    const cTle* set;  // null: a satellite without a set (its elements are Keplerian)
    double daysFromEpoch;
    bool on;
  };
  const Case kCases[] = {
      {&iss, 0.5, true},    {&iss, 13.9, true},   {&iss, -13.9, true},  {&iss, 14.1, false},
      {&iss, -14.1, false}, {&iss, 3211.0, false},  // 2026 December: eight years and more
      {&gps, 29.0, true},   {&gps, 31.0, false},  {nullptr, 3211.0, true},
  };
  for (const Case& c : kCases) {
    FakeSituation situation;
    StaticBodies statics;
    TStaticPlanet* description = statics.Make(2000, kEarthID, kSatelliteType, 1e-10);
    double epoch = 2458139.0;
    if (c.set != nullptr) {
      description->fSatelliteOrbit = std::make_unique<cOrbit>(*c.set);
      epoch = description->fSatelliteOrbit->Epoch().Date();
    }
    situation.fTime.SetJulianDirect(epoch + c.daysFromEpoch, false);
    FixedPlanet satellite(description, situation, TCartesian(1e-4, 0.0, 0.0));
    EXPECT_EQ(satellite.IsPlanetTurnedOn(), c.on) << (c.set != nullptr ? "set" : "no set") << " " << c.daysFromEpoch;
  }
}
