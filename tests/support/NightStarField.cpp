/*
 * Draws each star's place, magnitude and tint from one seeded generator, then sizes it by
 * magnitude and colour. The order of the draws is part of the result: one more or one moved
 * changes the stars after it.
 */
#include "tests/support/NightStarField.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace testsupport {

double StarCurveDiameter(double magnitude, double reference, float red, float green, float blue) {
  const double t = std::clamp((reference - magnitude) / 16.0, 0.0, 1.0);
  // Halfway, t = 0.5 gives 0.1 + 8.9 * 0.5 = 4.55 pixels.
  double d = 0.1 + 8.9 * (0.2 * t + 0.8 * (3 * t * t - 2 * t * t * t));
  if (d < 2.0) {
    const double light = double(red) + green + blue;
    // White (light 3) gets no enlargement; light 1.5 gives k = 1, so 1 pixel becomes 1.5. Black
    // keeps k = 3 and skips the division.
    double k = 3.0 - light;
    if (k < 2.0) k /= light;
    d = std::min(d * (1.0 + k / 2.0), 2.0);
  }
  return d;
}

std::vector<FieldStar> NightStarField(NightFieldShape const& shape) {
  std::mt19937 random(shape.seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<FieldStar> stars(std::size_t(std::max(shape.count, 0)));
  const double brightest = -1.5, growth = std::log(2.5);
  const double span = std::exp(growth * (shape.faintest - brightest)) - 1.0;
  for (FieldStar& s : stars) {
    s.v = -shape.margin + unit(random) * (float(shape.height) + 2 * shape.margin);
    s.h = -shape.margin + unit(random) * (float(shape.width) + 2 * shape.margin);
    // Inverts the exponential count: a draw of 0 gives -1.5, a draw of 1 the faintest magnitude.
    const double magnitude = brightest + std::log(1.0 + double(unit(random)) * span) / growth;
    const float tint = unit(random);
    s.red = shape.colourScale * (0.7f + 0.3f * tint);
    s.green = shape.colourScale * (0.75f + 0.1f * tint);
    s.blue = shape.colourScale * (1.0f - 0.4f * tint);
    s.diameter = float(StarCurveDiameter(magnitude, shape.reference, s.red, s.green, s.blue));
  }
  return stars;
}

}  // namespace testsupport
