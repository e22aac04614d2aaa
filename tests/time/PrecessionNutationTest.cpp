// Obliquity, nutation and precession of a date against the IAU's SOFA routines (through
// ERFA; the values are in tests/fixtures/time/erfa_reference.txt, made by the script
// beside it).

#include "tests/support/BuildFolders.h"
#include "time/PrecessionNutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/geometry/TMatrix.h"
#include "tests/support/Checks.h"

namespace {

using testsupport::Arcseconds;
using testsupport::ExpectAngleNear;
using testsupport::ExpectMatrixNear;
using testsupport::InArcseconds;
using testsupport::RotationAngle;

struct Reference {
  double jd;
  std::vector<double> values;
  double T() const { return (jd - 2451545.0) / 36525.0; }
};

std::map<std::string, std::vector<Reference>> ReadReference() {
  std::map<std::string, std::vector<Reference>> table;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/time/erfa_reference.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    Reference r;
    fields >> name >> r.jd;
    double v;
    while (fields >> v) r.values.push_back(v);
    table[name].push_back(r);
  }
  return table;
}

const std::map<std::string, std::vector<Reference>>& Ref() {
  static const auto table = ReadReference();
  return table;
}

TMatrix FromRows(const std::vector<double>& v) {
  return TMatrix(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

TMatrix Transposed(const TMatrix& m) {
  TMatrix t;
  t.AssignTranspose(m);
  return t;
}

TEST(PrecessionNutation, ReferenceFileIsThere) { ASSERT_EQ(Ref().count("obl80"), 1u); }

TEST(MeanObliquity, Iau1976WithinTwoCenturies) {
  EXPECT_DOUBLE_EQ(MeanObliquity(0.0), 0.40909280422232897);  // 84381.448"
  for (const auto& r : Ref().at("obl80")) {
    if (std::fabs(r.T()) >= 2.0) continue;
    EXPECT_NEAR(MeanObliquity(r.T()), r.values[0], 1e-15) << r.T();
  }
}

TEST(MeanObliquity, LaskarBeyondAndHeldPastSevenMillennia) {
  // Laskar's expression against the IAU 2006 obliquity (Hilton et al.): the two agree to
  // a few arcseconds over two thousand years, and drift apart beyond (IAU 2006 is a
  // cubic valid for a few centuries).
  for (const auto& r : Ref().at("obl06")) {
    const double T = r.T();
    if (std::fabs(T) < 2.0) continue;
    const double difference = InArcseconds(std::fabs(MeanObliquity(T) - r.values[0]));
    if (std::fabs(T) <= 10.0) {
      EXPECT_LT(difference, 10.0) << T;
    }
    std::printf("T = %5.1f  obliquity minus IAU 2006: %9.3f\"\n", T, InArcseconds(MeanObliquity(T) - r.values[0]));
  }
  // The values held beyond seven millennia are those of the expression at the boundary.
  // (to 0.0001": the held values were rounded from another evaluation)
  ExpectAngleNear(MeanObliquity(69.999999), MeanObliquity(70.0000001), Arcseconds(0.0001));
  ExpectAngleNear(MeanObliquity(-69.999999), MeanObliquity(-70.0000001), Arcseconds(0.0001));
  EXPECT_EQ(MeanObliquity(150.0), 0.39625462547504187);
  EXPECT_EQ(MeanObliquity(-1e6), 0.4217757051472219);
  // The switch at two centuries: IAU 1976 just before, Laskar at 2.0; they differ by
  // 0.015" there and by 0.004" at -2.
  ExpectAngleNear(MeanObliquity(1.9999999), MeanObliquity(2.0), Arcseconds(0.02));
  ExpectAngleNear(MeanObliquity(-1.9999999), MeanObliquity(-2.0), Arcseconds(0.02));
}

TEST(Nutation1980, AgreesWithSofaNut80) {
  // The one difference from SOFA's arguments is the quadratic term of the Moon's node:
  // 0.00207833 degrees here where the IAU 1980 arguments have 7.455" (0.00207083 deg).
  // Within two centuries that makes less than 0.00001"; at 4000 years 0.004".
  for (const auto& r : Ref().at("nut80")) {
    const double T = r.T();
    double dpsi, deps;
    Nutation1980(T, dpsi, deps);
    const auto tolerance = Arcseconds(std::fabs(T) < 2.0 ? 1e-5 : 1e-5 * T * T);
    ExpectAngleNear(dpsi, r.values[0], tolerance) << T;
    ExpectAngleNear(deps, r.values[1], tolerance) << T;
    if (T == 0.0) {
      ExpectAngleNear(dpsi, r.values[0], Arcseconds(1e-7));
      ExpectAngleNear(deps, r.values[1], Arcseconds(1e-7));
    }
    std::printf("T = %5.1f  nutation minus nut80: %10.2e\" %10.2e\"\n", T, InArcseconds(dpsi - r.values[0]),
                InArcseconds(deps - r.values[1]));
  }
}

TEST(NutationMatrices, AgreeWithSofaNutm80AndEclipticMatrixTurnsTheEcliptic) {
  for (const auto& r : Ref().at("nutm80")) {
    const double T = r.T();
    double dpsi, deps;
    Nutation1980(T, dpsi, deps);
    const double eps = MeanObliquity(T);
    TMatrix n, e;
    NutationMatrices(eps, dpsi, deps, n, e);
    // As close as the nutation angles themselves (see above).
    if (std::fabs(T) < 2.0) {
      ExpectMatrixNear(n, FromRows(r.values), 1e-10) << T;
    }
    // E takes the ecliptic pole of date to the ecliptic pole seen from the true equator:
    // at the true obliquity from the true pole.
    const double poleZ = e.m22;
    EXPECT_NEAR(std::acos(poleZ), eps + deps, 1e-12) << T;
    // E is N after the rotation from the ecliptic to the mean equator.
    ExpectMatrixNear(e, n * TMatrix(-eps, TMatrix::kXAxis), 1e-15);
  }
}

TEST(MeanOfDateToJ2000, Iau1976AnglesAgreeWithSofaPmat76) {
  TMatrix m;
  MeanOfDateToJ2000(0.0, MeanObliquity(0.0), m);
  ExpectMatrixNear(m, TMatrix(), 1e-16);  // the identity at J2000.0
  for (const auto& r : Ref().at("pmat76")) {
    const double T = r.T();
    if (std::fabs(T) >= 2.0) continue;
    MeanOfDateToJ2000(T, MeanObliquity(T), m);
    // pmat76 takes J2000.0 to the date; this matrix goes back.
    ExpectMatrixNear(m, Transposed(FromRows(r.values)), 1e-14) << T;
  }
}

TEST(MeanOfDateToJ2000, LongTermModelAgainstVondraksAndIau2006) {
  // The long-term model against Vondrak, Capitaine and Wallace (2011), SOFA's ltp, valid
  // for +-200 millennia, and IAU 2006 (pmat06): the angle between the matrices. The
  // long-term model is built through the ecliptic of date; it agrees with Vondrak's to
  // arcseconds over a few millennia.
  for (const auto& r : Ref().at("ltp")) {
    const double T = r.T();
    if (std::fabs(T) < 2.0) continue;
    TMatrix m;
    MeanOfDateToJ2000(T, MeanObliquity(T), m);
    const double vsVondrak = InArcseconds(RotationAngle(m, Transposed(FromRows(r.values))));
    double vsIau2006 = 0.0;
    for (const auto& p : Ref().at("pmat06"))
      if (p.jd == r.jd) vsIau2006 = InArcseconds(RotationAngle(m, Transposed(FromRows(p.values))));
    std::printf("T = %5.1f  long-term precession minus Vondrak 2011: %8.2f\", minus IAU 2006: "
                "%8.2f\"\n",
                T, vsVondrak, vsIau2006);
    if (std::fabs(T) <= 10.0) {
      EXPECT_LT(vsVondrak, 20.0) << T;
    }
    if (std::fabs(T) <= 40.0) {
      EXPECT_LT(vsVondrak, 300.0) << T;
    }
  }
}

TEST(MeanOfDateToJ2000, SwitchAtTwoCenturiesIsSmall) {
  for (double edge : {2.0, -2.0}) {
    const double inside = edge > 0 ? 1.9999999 : -1.9999999;
    TMatrix a, b;
    MeanOfDateToJ2000(inside, MeanObliquity(inside), a);
    MeanOfDateToJ2000(edge, MeanObliquity(edge), b);
    const double jump = InArcseconds(RotationAngle(a, b));
    std::printf("precession jump at T = %+.0f: %.3f\"\n", edge, jump);
    EXPECT_LT(jump, 2.0);
  }
}

TEST(MeanOfDateToJ2000, BeyondTenMillenniaPrecessionGoesOnLinearly) {
  // From T = 100 on the ecliptic and obliquity stay as at ten millennia, and only the
  // precession in longitude grows, by 50290.966" per millennium: from T = 100 to 150 the
  // matrix turns by 5 x 50290.966" about the pole of that ecliptic.
  TMatrix m100, m150, m101;
  MeanOfDateToJ2000(100.0, MeanObliquity(100.0), m100);
  MeanOfDateToJ2000(150.0, MeanObliquity(150.0), m150);
  EXPECT_NEAR(RotationAngle(m150, m100), Arcseconds(5.0 * 50290.966).radians, 1e-9);
  MeanOfDateToJ2000(101.0, MeanObliquity(101.0), m101);
  EXPECT_NEAR(RotationAngle(m101, m100), Arcseconds(0.1 * 50290.966).radians, 1e-9);
}

TEST(MeanOfDateToJ2000, EarlyDatesBeyondTenMillenniaToo) {
  TMatrix a, b;
  MeanOfDateToJ2000(-100.0, MeanObliquity(-100.0), a);
  MeanOfDateToJ2000(-110.0, MeanObliquity(-110.0), b);
  EXPECT_NEAR(RotationAngle(a, b), Arcseconds(50290.966).radians, 1e-9);
}

}  // namespace
