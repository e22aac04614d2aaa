/*
 * Lifts a premultiplied colour to a luminance floor. Lifted divides the alpha out, hands the input
 * back untouched when it already passes, and otherwise searches the path given by Along for the
 * smallest change that reaches the floor, then multiplies the alpha back in. Every luminance comes
 * from RelativeLuminance, so the test and the search use one scale.
 */
#include "render/LabelLegibility.h"

#include <algorithm>
#include <cmath>

#include "render/TOpenGLColour.h"

namespace LabelLegibility {

namespace {

double Linear(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct RGB {
  double r, g, b;
};

// Along one path from the colour (s = 0) through its brightest form (s = 1) to white (s = 2):
// luminance grows with s, so the least s that reaches the floor is found by halving.
RGB Along(RGB c, double s) {
  const double top = std::max({c.r, c.g, c.b});
  if (top <= 0.0) return RGB{s / 2.0, s / 2.0, s / 2.0};  // black has no hue: greys
  const double k = 1.0 / top;
  if (s <= 1.0) {
    // s moves the factor from 1 to k: for (0.5, 0, 0) k is 2, so s = 0.5 gives f = 1.5 and a red
    // of 0.75.
    const double f = 1.0 + (k - 1.0) * s;
    return RGB{c.r * f, c.g * f, c.b * f};
  }
  const RGB full{c.r * k, c.g * k, c.b * k};
  const double w = s - 1.0;
  return RGB{full.r + (1.0 - full.r) * w, full.g + (1.0 - full.g) * w, full.b + (1.0 - full.b) * w};
}

}  // namespace

double RelativeLuminance(double red, double green, double blue) {
  return 0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue);
}

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TOpenGLColour Lifted(TOpenGLColour const& premultiplied) { return Lifted(premultiplied, kMinimumLuminance); }

TOpenGLColour Lifted(TOpenGLColour const& premultiplied, double minimumLuminance) {
  const double alpha = premultiplied.alpha;
  // With no alpha there is nothing to divide by.
  if (alpha <= 0.0) return premultiplied;
  const RGB own{std::clamp(premultiplied.red / alpha, 0.0, 1.0), std::clamp(premultiplied.green / alpha, 0.0, 1.0),
                std::clamp(premultiplied.blue / alpha, 0.0, 1.0)};
  auto luminance = [](RGB c) { return RelativeLuminance(c.r, c.g, c.b); };
  if (luminance(own) >= minimumLuminance) return premultiplied;
  double low = 0.0, high = 2.0;
  // For floors up to 1, high meets the floor throughout, since s = 2 is white; thirty halvings
  // narrow the interval to about 2e-9.
  for (int i = 0; i < 30; ++i) {
    const double mid = (low + high) / 2.0;
    (luminance(Along(own, mid)) >= minimumLuminance ? high : low) = mid;
  }
  const RGB lifted = Along(own, high);
  return TOpenGLColour(float(lifted.r * alpha), float(lifted.g * alpha), float(lifted.b * alpha), float(alpha));
}

// Sizes up to 14 keep a width of 1; 28 gives 2.
float HaloWidth(long fontSize) { return std::max(1.0f, float(fontSize) / 14.0f); }

}  // namespace LabelLegibility
