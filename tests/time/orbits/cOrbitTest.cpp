// SGP4/SDP4 orbits against Vallado's verification set.
//
// The element sets (SGP4-VER.TLE) and the expected positions and velocities (tcppver.out,
// made by Vallado's C++ SGP4 with WGS-72 constants) are those of "Revisiting Spacetrack
// Report #3" (Vallado, Crawford, Hujsak, Kelso, AIAA 2006-6753), as Debian's python3-sgp4
// installs them. Each line 2 of SGP4-VER.TLE carries, after column 69, the start, stop
// and step of the times (minutes from the epoch) at which tcppver.out lists the satellite.

#include "tests/support/BuildFolders.h"
#include "time/orbits/cOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "time/orbits/cEci.h"
#include "time/orbits/cNoradBase.h"
#include "time/orbits/cNoradSDP4.h"
#include "time/orbits/cNoradSGP4.h"
#include "time/orbits/cSGx4Vector.h"

namespace {

const char* const kVerificationDir = "/usr/lib/python3/dist-packages/sgp4/";

struct Expected {
  double t;
  double r[3], v[3];
};
struct Satellite {
  std::string line1, line2;
  double start = 0, stop = 0, step = 0;
  std::vector<Expected> rows;
};

std::vector<Satellite> ReadVerificationSet() {
  std::vector<Satellite> sats;
  std::ifstream tle(std::string(kVerificationDir) + "SGP4-VER.TLE");
  std::ifstream out(std::string(kVerificationDir) + "tcppver.out");
  if (!tle || !out) return sats;
  std::string line;
  while (std::getline(tle, line)) {
    if (line.empty() || line[0] != '1') continue;
    Satellite s;
    s.line1 = line.substr(0, 69);
    std::getline(tle, line);
    s.line2 = line.substr(0, 69);
    std::istringstream times(line.substr(69));
    times >> s.start >> s.stop >> s.step;
    sats.push_back(s);
  }
  size_t index = 0;
  bool started = false;
  while (std::getline(out, line)) {
    if (line.find("xx") != std::string::npos) {
      if (started) ++index;
      started = true;
      continue;
    }
    Expected e;
    if (index < sats.size() &&
        std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %lf", &e.t, &e.r[0], &e.r[1],
                    &e.r[2], &e.v[0], &e.v[1], &e.v[2]) == 7)
      sats[index].rows.push_back(e);
  }
  return sats;
}

// The times at which the verification program propagates a satellite: the epoch, then
// start to stop by step, and stop itself when the steps miss it.
std::vector<double> Times(const Satellite& s) {
  std::vector<double> times = {0.0};
  double t = s.start;
  while (t <= s.stop) {
    if (!(t == s.start && s.start == 0.0)) times.push_back(t);
    t += s.step;
  }
  if (t - s.stop < s.step - 1e-6) times.push_back(s.stop);
  return times;
}

// Where the verification program stops with an error: satellite, its place in the file
// (one satellite appears twice) and Vallado's error code (1 mean eccentricity out of
// range, 3 perturbed eccentricity out of range, 4 semi-latus rectum below zero, 6
// decayed).
struct ExpectedFailure {
  const char* catalogNumber;
  int occurrence;
  cNoradBase::eStatus status;
};
constexpr ExpectedFailure kFailures[] = {
    {"22312", 0, cNoradBase::kMeanEccentricityOutOfRange},
    {"28350", 0, cNoradBase::kMeanEccentricityOutOfRange},
    {"28872", 0, cNoradBase::kBelowLowestDistance},
    {"29141", 0, cNoradBase::kBelowLowestDistance},
    {"33333", 0, cNoradBase::kEccentricityAboveOne},
    {"33334", 0, cNoradBase::kPerturbedEccentricityOutOfRange},
    {"20413", 1, cNoradBase::kBelowLowestDistance},
};

constexpr double kEarthRadiusKm = 6378.135;

TEST(cOrbitVerification, EveryCaseOfVallados43Satellites) {
  const auto sats = ReadVerificationSet();
  if (sats.empty()) GTEST_SKIP() << "python3-sgp4's verification files are not installed";
  ASSERT_EQ(sats.size(), 33u);

  double worstPosition = 0.0, worstVelocity = 0.0;
  std::string worstWhere;
  int compared = 0, beyondRange = 0;
  std::vector<std::string> seen;
  for (const Satellite& s : sats) {
    const std::string catalog = s.line1.substr(2, 5);
    int occurrence = 0;
    for (const auto& c : seen) occurrence += (c == catalog);
    seen.push_back(catalog);
    const ExpectedFailure* failure = nullptr;
    for (const auto& f : kFailures)
      if (catalog == f.catalogNumber && occurrence == f.occurrence) failure = &f;

    SCOPED_TRACE("satellite " + catalog);
    // The three sets made to provoke errors carry wrong checksums (Vallado's notes); the
    // models still run on them.
    const cTle tle("", s.line1, s.line2);
    if (catalog.substr(0, 4) == "3333")
      EXPECT_EQ(tle.GetError(), cTle::kErrorChecksum);
    else
      EXPECT_TRUE(tle.IsValid()) << tle.GetErrorText();
    cOrbit orbit(tle);
    ASSERT_NE(orbit.Model(), nullptr);
    // The verification program's own model choice: SDP4 from a period of 225 minutes.
    const bool deep = orbit.PeriodMinutes() >= 225.0;
    EXPECT_EQ(dynamic_cast<const cNoradSDP4*>(orbit.Model()) != nullptr, deep);
    cNoradBase& model = const_cast<cNoradBase&>(*orbit.Model());

    const auto times = Times(s);
    size_t row = 0;
    // A satellite that fails at the epoch is listed once with the previous satellite's
    // numbers; its row is not a result.
    const bool failsAtEpoch = failure != nullptr && s.rows.size() == 1;
    for (double t : times) {
      cSGx4Vector r, v;
      const cNoradBase::eStatus status = model.Propagate(t, r, v);
      if (row >= s.rows.size() || failsAtEpoch) {
        ASSERT_NE(failure, nullptr) << "no result expected at " << t << " min";
        EXPECT_EQ(status, failure->status) << "at " << t << " min";
        break;
      }
      const Expected& e = s.rows[row++];
      ASSERT_NEAR(e.t, t, 1e-6);
      ASSERT_TRUE(status == cNoradBase::kPositionValid ||
                  status == cNoradBase::kBeyondHighestDistance)
          << "status " << status << " at " << t << " min";
      const double rkm[3] = {r.m_x * kEarthRadiusKm, r.m_y * kEarthRadiusKm,
                             r.m_z * kEarthRadiusKm};
      const double vkms[3] = {v.m_x * kEarthRadiusKm / 60.0, v.m_y * kEarthRadiusKm / 60.0,
                              v.m_z * kEarthRadiusKm / 60.0};
      double dr = 0.0, dv = 0.0, distance = 0.0;
      for (int k = 0; k < 3; ++k) {
        dr = std::max(dr, std::fabs(rkm[k] - e.r[k]));
        dv = std::max(dv, std::fabs(vkms[k] - e.v[k]));
        distance += e.r[k] * e.r[k];
      }
      distance = std::sqrt(distance);
      if (dr > worstPosition) {
        worstPosition = dr;
        worstWhere = catalog + " at " + std::to_string(t) + " min";
      }
      worstVelocity = std::max(worstVelocity, dv);
      // The models use the report's rounded constants (k2 = 0.0005413079, -J3/k2 =
      // 0.004690140306468833) where Vallado's program takes J2 = 0.001082616 and J3 =
      // -0.00000253881: that moves positions by up to 0.4 m (millimetres in most cases;
      // with Vallado's two values every case here agrees within 0.2 mm). The contrived set
      // 33333 (e = 0.995, falling into the Earth within 25 minutes) magnifies the
      // difference to 0.11 km at its last step.
      const bool contrived = catalog == "33333";
      EXPECT_LT(dr, contrived ? 0.2 : 1e-3) << "at " << t << " min";
      EXPECT_LT(dv, contrived ? 2e-6 : 1e-6) << "at " << t << " min";
      ++compared;

      // What the orbit itself answers: beyond 84483.784 km no position is given.
      cEci eci;
      const bool given = orbit.getPosition(t, &eci);
      EXPECT_EQ(given, distance <= cNoradBase::kHighestDistanceKm) << "at " << t << " min";
      if (!given) ++beyondRange;
      if (given) {
        EXPECT_EQ(eci.getUnits(), cEci::kUnitsKilometres);
        const cSGx4Vector& p = eci.getPos();
        const cSGx4Vector& w = eci.getVel();
        EXPECT_NEAR(p.m_x, rkm[0], 1e-9);
        EXPECT_NEAR(p.m_y, rkm[1], 1e-9);
        EXPECT_NEAR(p.m_z, rkm[2], 1e-9);
        EXPECT_NEAR(w.m_x, vkms[0], 1e-12);
        EXPECT_NEAR(w.m_y, vkms[1], 1e-12);
        EXPECT_NEAR(w.m_z, vkms[2], 1e-12);
        EXPECT_NEAR(eci.getDate().Date(), orbit.Epoch().Date() + t / 1440.0, 1e-9);
      }
    }
    if (failure == nullptr) {
      EXPECT_EQ(row, s.rows.size());
    }
  }
  std::printf("compared %d positions; largest differences %.3g km (%s), %.3g km/s; %d "
              "beyond the highest distance\n",
              compared, worstPosition, worstWhere.c_str(), worstVelocity, beyondRange);
}

}  // namespace

namespace {

// The International Space Station, 2008 September 20 (the two-line example of CelesTrak's
// format documentation).
const std::string kIssLine1 =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kIssLine2 =
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// A line with columns first..last (from 1) replaced and its checksum redone.
std::string Edit(std::string line, size_t first, const std::string& text) {
  line.replace(first - 1, text.size(), text);
  line[68] = char('0' + cTle::CheckSum(line));
  return line;
}

TEST(cOrbit, ModelChoiceSwitchesAtAPeriodOf225Minutes) {
  // Bisect the mean-motion text (revolutions per day, 8 decimals) for the two
  // neighbouring values on each side of a 225-minute Brouwer period.
  auto orbitFor = [](long hundredMillionths) {
    char text[16];
    std::snprintf(text, sizeof text, "%11.8f", hundredMillionths / 1e8);
    return std::make_unique<cOrbit>(cTle("", kIssLine1, Edit(kIssLine2, 53, text)));
  };
  long slow = 630000000, fast = 660000000;  // 6.3 and 6.6 revolutions per day
  ASSERT_GE(orbitFor(slow)->PeriodMinutes(), 225.0);
  ASSERT_LT(orbitFor(fast)->PeriodMinutes(), 225.0);
  while (fast - slow > 1) {
    const long mid = (slow + fast) / 2;
    (orbitFor(mid)->PeriodMinutes() >= 225.0 ? slow : fast) = mid;
  }
  const auto deep = orbitFor(slow), near = orbitFor(fast);
  EXPECT_NEAR(deep->PeriodMinutes(), 225.0, 1e-5);
  EXPECT_NE(dynamic_cast<const cNoradSDP4*>(deep->Model()), nullptr);
  EXPECT_NE(dynamic_cast<const cNoradSGP4*>(near->Model()), nullptr);
  // 224.99 minutes is well inside SGP4.
  EXPECT_NE(dynamic_cast<const cNoradSGP4*>(orbitFor(640027000)->Model()), nullptr);
}

TEST(cOrbit, EpochYearsAndLaunchYears) {
  struct Case {
    const char* year;
    int fullYear;
  };
  for (const Case& c : {Case{"56", 2056}, Case{"57", 1957}, Case{"00", 2000}, Case{"99", 1999}}) {
    cOrbit orbit(cTle("", Edit(kIssLine1, 19, c.year), kIssLine2));
    EXPECT_DOUBLE_EQ(orbit.Epoch().Date(), cJulian(c.fullYear, 264.51782528).Date()) << c.year;
  }
  // 2008 day 264.51782528 is September 20 at 12:25:40 UT.
  EXPECT_NEAR(cOrbit(cTle("", kIssLine1, kIssLine2)).Epoch().Date(), 2454730.01782528, 1e-8);

  struct Launch {
    const char* designator;
    int year;
  };
  for (const Launch& l : {Launch{"08067A  ", 2008}, Launch{"98067A  ", 1998},
                          Launch{"56001A  ", 2056}, Launch{"57001A  ", 1957},
                          Launch{"        ", -1}}) {
    cOrbit orbit(cTle("", Edit(kIssLine1, 10, l.designator), kIssLine2));
    EXPECT_EQ(orbit.LaunchYear(), l.year) << l.designator;
  }
}

TEST(cOrbit, LaunchDateCountsTheRevolutionsBack) {
  cOrbit iss(cTle("ISS", kIssLine1, kIssLine2));
  // 56353 revolutions at 15.72125391 per day before the epoch.
  EXPECT_NEAR(iss.LaunchDate(), iss.Epoch().Date() - 56353.0 / 15.72125391, 1e-9);
  // More revolutions than days since JD 0 allow: no launch date.
  cOrbit old(cTle("", kIssLine1, Edit(Edit(kIssLine2, 53, " 0.00100000"), 64, "99999")));
  EXPECT_EQ(old.LaunchDate(), -1.0);
}

TEST(cOrbit, BrouwerElementsOfTheEpoch) {
  cOrbit iss(cTle("ISS", kIssLine1, kIssLine2));
  // About 6731 km from the Earth's centre, a perigee near 350 km, a period near 91.6 min.
  EXPECT_NEAR(iss.SemiMajor() * 6378.135, 6731.0, 5.0);
  EXPECT_NEAR(iss.Perigee(), 350.0, 10.0);
  EXPECT_NEAR(iss.PeriodMinutes(), 1440.0 / 15.72125391, 0.1);
  EXPECT_GT(iss.SemiMinor(), iss.SemiMajor());  // a / sqrt(1 - e^2), as the models keep it
  EXPECT_EQ(iss.Period(), -1.0);
}

TEST(cOrbit, ADecayedSatelliteIsRefusedAndTheEciKeptAsItWas) {
  // MINOTAUR R/B of Vallado's set: below 6370 km from the Earth's centre 55 minutes after
  // the epoch.
  cOrbit orbit(cTle("", "1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534",
                    "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708"));
  cEci eci(cSGx4Vector(1, 2, 3), cSGx4Vector(4, 5, 6), cJulian(7.0), false);
  EXPECT_TRUE(orbit.getPosition(50.0, &eci));
  cEci kept = eci;
  EXPECT_FALSE(orbit.getPosition(55.0, &eci));
  EXPECT_EQ(eci.getPos().m_x, kept.getPos().m_x);
  EXPECT_EQ(eci.getDate().Date(), kept.getDate().Date());
  EXPECT_EQ(eci.getUnits(), cEci::kUnitsKilometres);
  // An eci in Earth radii is still turned into kilometres.
  cEci ae(cSGx4Vector(1, 0, 0), cSGx4Vector(0, 1, 0), cJulian(7.0), true);
  EXPECT_FALSE(orbit.getPosition(55.0, &ae));
  EXPECT_EQ(ae.getUnits(), cEci::kUnitsKilometres);
  EXPECT_DOUBLE_EQ(ae.getPos().m_x, 6378.135);
  EXPECT_DOUBLE_EQ(ae.getVel().m_y, 106.30225);
}

TEST(cOrbit, ASetWithoutAnOrbitGivesNoPosition) {
  cOrbit orbit(cTle("", kIssLine1, Edit(kIssLine2, 53, " 0.00000000")));
  EXPECT_EQ(orbit.Model(), nullptr);
  cEci eci;
  EXPECT_FALSE(orbit.getPosition(0.0, &eci));
  EXPECT_FALSE(orbit.getPosition(0.0, nullptr));
  // Short lines: no fields, no orbit, no exception.
  cOrbit empty(cTle("", "1 2", ""));
  EXPECT_FALSE(empty.getPosition(10.0, &eci));
}

TEST(cOrbit, SetDataReplacesTheModel) {
  cOrbit orbit(cTle("ISS", kIssLine1, kIssLine2));
  EXPECT_NE(dynamic_cast<const cNoradSGP4*>(orbit.Model()), nullptr);
  // ITALSAT 2 of Vallado's set, a 24-hour orbit.
  orbit.SetData(cTle("", "1 24208U 96044A   06177.04061740 -.00000094  00000-0  10000-3 0  1600",
                     "2 24208   3.8536  80.0121 0026640 311.0977  48.3000  1.00778054 36119"));
  EXPECT_NE(dynamic_cast<const cNoradSDP4*>(orbit.Model()), nullptr);
  EXPECT_EQ(orbit.Tle().getField(cTle::kFieldCatalogNumber), 24208.0);
  cEci eci;
  ASSERT_TRUE(orbit.getPosition(0.0, &eci));
  // Rows of tcppver.out for 24208 at 0 and 120 minutes.
  EXPECT_NEAR(eci.getPos().m_x, 7534.10987189, 1e-3);
  EXPECT_NEAR(eci.getPos().m_y, 41266.39266843, 1e-3);
  ASSERT_TRUE(orbit.getPosition(120.0, &eci));
  EXPECT_NEAR(eci.getPos().m_x, -14289.19940414, 1e-3);
  EXPECT_NEAR(eci.getVel().m_y, -1.045447840, 1e-6);
  EXPECT_NEAR(eci.getDate().Date(), orbit.Epoch().Date() + 120.0 / 1440.0, 1e-12);
}

TEST(cOrbit, ResonanceIntegratorGivesTheSameResultInAnyOrderOfTimes) {
  // MOLNIYA 2-14 of Vallado's set, a 12-hour resonant orbit: the integrator continues
  // from its last step, restarts behind it and on the other side of the epoch.
  cOrbit orbit(cTle("", "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                    "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656"));
  cNoradBase& model = const_cast<cNoradBase&>(*orbit.Model());
  const double times[] = {2880.0, 720.0, 5000.0, -1440.0, 30.0, 2880.0};
  std::vector<double> first;
  for (double t : times) {
    cSGx4Vector r, v;
    ASSERT_EQ(model.Propagate(t, r, v), cNoradBase::kPositionValid);
    first.push_back(r.m_x);
  }
  for (size_t k = 0; k < std::size(times); ++k) {
    cOrbit fresh(cTle("", orbit.Tle().getLine1(), orbit.Tle().getLine2()));
    cSGx4Vector r, v;
    const_cast<cNoradBase&>(*fresh.Model()).Propagate(times[k], r, v);
    EXPECT_EQ(r.m_x, first[k]) << times[k];
  }
  EXPECT_EQ(first[0], first[5]);
}

TEST(SGx4Math, AcTanFmod2pAndSqr) {
  const double pi = std::acos(-1.0);
  EXPECT_DOUBLE_EQ(AcTan(-1.0, 1.0), -pi / 4.0);
  EXPECT_DOUBLE_EQ(AcTan(1.0, -1.0), 3.0 * pi / 4.0);
  EXPECT_DOUBLE_EQ(AcTan(-1.0, -1.0), 5.0 * pi / 4.0);
  EXPECT_DOUBLE_EQ(AcTan(0.0, 0.0), 3.0 * pi / 2.0);
  EXPECT_DOUBLE_EQ(AcTan(2.0, 0.0), pi / 2.0);
  EXPECT_DOUBLE_EQ(Fmod2p(-0.5), 2.0 * pi - 0.5);
  EXPECT_DOUBLE_EQ(Fmod2p(7.0), 7.0 - 2.0 * pi);
  EXPECT_EQ(sqr(-3.0), 9.0);
}

TEST(cJulian, YearAndDayAndSiderealTime) {
  EXPECT_EQ(cJulian(2000, 1.0).Date(), 2451544.5);
  EXPECT_EQ(cJulian(1957, 1.0).Date(), 2435839.5);
  EXPECT_EQ(cJulian(2008, 264.51782528).Date(), 2454730.01782528);
  // Meeus, Astronomical Algorithms, examples 12.a and 12.b: 1987 April 10 at 0 h UT,
  // 13h10m46.3668s; at 19h21m UT, 8h34m57.0896s.
  const double hoursToRadians = std::acos(-1.0) / 12.0;
  EXPECT_NEAR(cJulian(2446895.5).toGMST(), (13.0 + 10.0 / 60 + 46.3668 / 3600) * hoursToRadians,
              1e-8);
  EXPECT_NEAR(cJulian(2446896.30625).toGMST(),
              (8.0 + 34.0 / 60 + 57.0896 / 3600) * hoursToRadians, 1e-8);
}

TEST(cJulian, SiderealTimeAgreesWithSofaGmst82) {
  // Reference values from ERFA's gmst82 (tests/fixtures/time/erfa_reference.txt).
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/time/erfa_reference.txt");
  std::string name;
  int count = 0;
  while (in >> name) {
    std::string rest;
    std::getline(in, rest);
    if (name != "gmst82") continue;
    double jd = 0, gmst = 0;
    std::istringstream(rest) >> jd >> gmst;
    EXPECT_NEAR(cJulian(jd).toGMST(), gmst, 1e-9) << jd;
    ++count;
  }
  EXPECT_GT(count, 0);
}

TEST(cEci, UnitsAndVectors) {
  cEci empty;
  EXPECT_EQ(empty.getUnits(), cEci::kUnitsNone);
  cEci km(cSGx4Vector(1, 2, 2), cSGx4Vector(0, 0, 1), cJulian(2451545.0), false);
  km.ae2km();  // not in Earth radii: nothing changes
  EXPECT_EQ(km.getPos().m_x, 1.0);
  EXPECT_EQ(km.getUnits(), cEci::kUnitsNone);
  cSGx4Vector v(1, 2, 2, 3);
  EXPECT_EQ(v.Magnitude(), 3.0);
  v.Mul(-2.0);
  EXPECT_EQ(v.m_y, -4.0);
  EXPECT_EQ(v.m_w, 6.0);
  EXPECT_EQ(v.Magnitude(), 6.0);
}

}  // namespace
