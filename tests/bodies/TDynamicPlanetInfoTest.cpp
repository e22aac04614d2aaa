// A body's information line and draw-time record from its computed state.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "EphemerisTestFixture.h"
#include "bodies/BodyInfo.h"
#include "plugins/api/CorvantisPlugin.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TDynamicVSOP87Planet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "time/TTime.h"

namespace {

std::vector<std::string> Fields(const unsigned char* p) {
  std::vector<std::string> out;
  std::string text(reinterpret_cast<const char*>(p + 1), p[0]), field;
  for (char c : text) {
    if (c == '\t') {
      out.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) out.push_back(field);
  return out;
}

class BodyInfoSky : public testing::Test {
 protected:
  void SetUp() override {
    fEarthDescription = MakeVSOP87Description(2);
    fMarsDescription = MakeVSOP87Description(3);
    if (fEarthDescription == nullptr) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
    LStr255 name("Mars");
    fMarsDescription->SetEnglishName(name);
    fSunDescription = std::make_unique<TStaticPlanet>(kSunID, 0);
    fSun = new TDynamicSunPlanet(fSunDescription.get(), kSunID, 0, fSituation.AsSituation());
    fEarth = new TDynamicEarth(fEarthDescription.get(), kEarthID, kSunID, fSituation.AsSituation());
    fMars = new TDynamicVSOP87Planet(fMarsDescription.get(), 6, kSunID, fSituation.AsSituation());
    fEarth->SetParent(fSun);
    fMars->SetParent(fSun);
    fSituation.SetRootPlanet(fSun);
    fSituation.fCentreObserver.fBody = fEarth;
    fSun->CacheSituationFields();
    fSituation.SetDate(2451545.0);
  }
  void TearDown() override { delete fSun; }

  FramedSituation fSituation;
  std::unique_ptr<TStaticVSOP87Planet> fEarthDescription, fMarsDescription;
  std::unique_ptr<TStaticPlanet> fSunDescription;
  TDynamicSunPlanet* fSun = nullptr;
  TDynamicEarth* fEarth = nullptr;
  TDynamicVSOP87Planet* fMars = nullptr;
};

}  // namespace

TEST_F(BodyInfoSky, InformationLineOfMarsAtJ2000) {
  unsigned char text[256];
  WriteBodyMoreInfo(*fMars, nullptr, text);
  const std::vector<std::string> f = Fields(text);
  ASSERT_EQ(f.size(), 10u);
  EXPECT_EQ(f[0], "Mars");
  // PyEphem's astrometric place of Mars (a_ra, a_dec, earth_distance) at 2000 January 1,
  // 12h UT: 22h 02m 05.92s, -13 10' 49.7" (J2000), 1.8496 AU; within a second of arc.
  EXPECT_NEAR(std::stod(f[1]), 330.524667, 0.0003);
  EXPECT_NEAR(std::stod(f[2]), -13.180472, 0.0003);
  EXPECT_NEAR(std::stod(f[4]), 1.8496, 0.0002);
  // The size of a 3397 km radius at that distance, arcminutes; the illumination of its
  // gibbous phase.
  EXPECT_NEAR(std::stod(f[5]), 2.0 * 3397.0 / (1.8496 * 149597870.66) * 3437.746770784939, 0.001);
  EXPECT_GT(std::stod(f[6]), 85.0);
  EXPECT_LT(std::stod(f[6]), 100.0);
  // Heliocentric x, y, z in the ecliptic of date: Mars's VSOP87 check place at J2000 (L
  // 6.2735389983, B -0.0247779824, R 1.3912076925), to light time's effect.
  const TCartesian expected(TPolar(6.2735389983, -0.0247779824, 1.3912076925));
  EXPECT_NEAR(std::stod(f[7]), expected.x, 2e-4);
  EXPECT_NEAR(std::stod(f[8]), expected.y, 2e-4);
  EXPECT_NEAR(std::stod(f[9]), expected.z, 2e-4);
}

TEST_F(BodyInfoSky, DrawTimeRecordOfABody) {
  fMars->ValidatePlanetLocation(0.0);
  fMars->fWindowCentre = FPoint(301.7f, 455.2f);
  PDrawTimeObject record;
  FillBodyDrawTimeObject(*fMars, record);
  EXPECT_EQ(record.objectID, 6);
  EXPECT_EQ(record.index, 6);
  EXPECT_EQ(record.layerID, 10000);
  EXPECT_EQ(OSType(record.idKind), OSType('PlId'));
  EXPECT_EQ(OSType(record.objectKind), fMarsDescription->GetObjectTypeID());
  EXPECT_EQ(record.magnitude, 32767);  // nothing asked since the viewer vector
  EXPECT_EQ(record.distance, SInt32(fMars->GetViewerDistance() * 10000.0));
  EXPECT_EQ(record.windowV, 301);
  EXPECT_EQ(record.windowH, 455);
  // The direction in J2000, as in the information line.
  const TPolar direction(TCartesian(record.x, record.y, record.z));
  EXPECT_NEAR(direction.phi * kDegreesPerRadian, 330.524667, 0.0003);
  EXPECT_NEAR(direction.theta * kDegreesPerRadian, -13.180472, 0.0003);
}
