// The turning of a trajectory body's model onto its pointing direction: the rotation that
// takes one direction onto another, with the two cases the model definitions meet at their
// edges (a target along the reference direction, and one exactly opposite).

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/drawing/TPlanetDrawer.h"

namespace {

void Apply(const double m[16], const double v[3], double out[3]) {
  for (int r = 0; r < 3; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2];
}

double Determinant(const double m[16]) {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
         m[8] * (m[1] * m[6] - m[5] * m[2]);
}

}  // namespace

TEST(TPlanetDrawer3DSModel, RotationOntoTurnsOneDirectionOntoTheOther) {
  const struct {
    double from[3], to[3];
  } kCases[] = {
      {{0, 1, 0}, {0, 1, 0}},    // along the reference: no turn
      {{0, 1, 0}, {0, -1, 0}},   // opposite: a half turn about z
      {{0, 1, 0}, {1, 0, 0}},
      {{0, 1, 0}, {0.3, -0.2, 0.9}},
      {{0.6, 0.0, 0.8}, {0, 1, 0}},
  };
  for (const auto& c : kCases) {
    double m[16];
    TPlanetDrawer::RotationOnto(c.from, c.to, m);
    double turned[3];
    Apply(m, c.from, turned);
    const double length = std::sqrt(c.to[0] * c.to[0] + c.to[1] * c.to[1] + c.to[2] * c.to[2]);
    const double from = std::sqrt(c.from[0] * c.from[0] + c.from[1] * c.from[1] + c.from[2] * c.from[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(turned[i] / from, c.to[i] / length, 1e-12);
    EXPECT_NEAR(Determinant(m), 1.0, 1e-12);
  }
  double half[16];
  const double y[3] = {0, 1, 0}, down[3] = {0, -1, 0}, x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
  TPlanetDrawer::RotationOnto(y, down, half);
  double out[3];
  Apply(half, x, out);
  EXPECT_NEAR(out[0], -1, 1e-12);
  Apply(half, z, out);
  EXPECT_NEAR(out[2], 1, 1e-12) << "the half turn is about z";
  double none[16];
  TPlanetDrawer::RotationOnto(y, y, none);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(none[i], i % 5 == 0 ? 1.0 : 0.0);
}
