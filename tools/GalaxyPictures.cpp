/*
 * Makes square RGBA pictures of galaxies, either drawn from a type number or cut from a
 * photograph. LookOfType chooses tint, arm count and flattening, Synthetic paints from them, and
 * FromPhotograph resamples the middle of a picture. Both painters leave everything outside the
 * inscribed circle or ellipse fully transparent.
 */
#include "tools/GalaxyPictures.h"

#include <algorithm>
#include <cmath>

namespace galaxypictures {

Look LookOfType(int type) {
  if (type <= -4) return Look{1.0f, 0.85f, 0.65f, 0, type == -4 ? 0.6 : 1.0};
  if (type <= -1) return Look{1.0f, 0.88f, 0.72f, 0, 1.0};  // lenticulars
  // Higher types turn bluer and less red and gain arms: type 3 gives blue 0.81, red 0.91 and 2
  // arms, type 4 gives 3 arms, type 6 and above 4.
  const float blue = std::min(1.0f, 0.72f + 0.03f * type);
  const float red = std::max(0.7f, 1.0f - 0.03f * type);
  return Look{red, 0.87f, blue, type <= 2 ? 2 : (type <= 6 ? 2 + (type - 2) / 2 : 4), 1.0};
}

RGBAImage Synthetic(Look const& t, int side) {
  RGBAImage image;
  image.width = image.height = side;
  image.pixels.assign(std::size_t(side) * side * 4, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Dividing by the flattening squeezes the disc: at 0.6, r reaches 1 at 60% of the half
      // height.
      const double u = 2.0 * (x + 0.5) / side - 1, w = (2.0 * (y + 0.5) / side - 1) / t.flattening;
      const double r = std::hypot(u, w);
      if (r >= 1) continue;
      double light = std::exp(-r * (t.arms == 0 ? 4.0 : 3.0));
      if (t.arms > 0) {
        // cos(2 * phase) repeats t.arms times per turn, so odd counts also join without a seam
        // where atan2 jumps. The logarithm winds the arms into spirals, and 0.05 keeps it finite
        // at the centre.
        const double phase = std::atan2(w, u) * t.arms / 2 - std::log(r + 0.05) * 3.5;
        const double arm = std::pow(0.5 + 0.5 * std::cos(2 * phase), 3);
        light = 0.8 * std::exp(-r * 6) + 0.55 * arm * (1 - r) + 0.1 * (1 - r);
      }
      light = std::min(1.0, light * 1.4);
      const double edge = std::min(1.0, (1 - r) * 8);  // soft rim
      UInt8* p = &image.pixels[(std::size_t(y) * side + x) * 4];
      p[0] = UInt8(255 * light * t.r);
      p[1] = UInt8(255 * light * t.g);
      p[2] = UInt8(255 * light * t.b);
      p[3] = UInt8(255 * std::min(1.0, light * 3) * edge);
    }
  return image;
}

RGBAImage FromPhotograph(RGBAImage const& photo, int side) {
  RGBAImage image;
  image.width = image.height = side;
  image.pixels.assign(std::size_t(side) * side * 4, 0);
  const int square = std::min(photo.width, photo.height);
  if (square <= 0) return image;
  const double x0 = (photo.width - square) / 2.0, y0 = (photo.height - square) / 2.0;
  const auto at = [&](int x, int y, int c) {
    x = std::clamp(x, 0, photo.width - 1);
    y = std::clamp(y, 0, photo.height - 1);
    return double(photo.pixels[(std::size_t(y) * photo.width + x) * 4 + c]);
  };
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double u = 2.0 * (x + 0.5) / side - 1, w = 2.0 * (y + 0.5) / side - 1;
      const double r = std::hypot(u, w);
      if (r >= 1) continue;
      // Pixel centres are mapped to pixel centres. Enlarging a 50-pixel square to 100 puts x = 0
      // at x0 - 0.25, so with x0 = 0 floor gives -1 and at() clamps it to the edge.
      const double sx = x0 + (x + 0.5) * square / side - 0.5, sy = y0 + (y + 0.5) * square / side - 0.5;
      const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
      const double fx = sx - ix, fy = sy - iy;
      UInt8* p = &image.pixels[(std::size_t(y) * side + x) * 4];
      double lum = 0;
      for (int c = 0; c < 3; ++c) {
        const double v = (1 - fx) * (1 - fy) * at(ix, iy, c) + fx * (1 - fy) * at(ix + 1, iy, c) +
                         (1 - fx) * fy * at(ix, iy + 1, c) + fx * fy * at(ix + 1, iy + 1, c);
        p[c] = UInt8(std::clamp(v, 0.0, 255.0));
        lum = std::max(lum, v);
      }
      // Dark sky becomes transparent; the rim fades out.
      const double edge = std::min(1.0, (1 - r) * 8);
      p[3] = UInt8(std::clamp(lum * 3, 0.0, 255.0) * edge);
    }
  return image;
}

}  // namespace galaxypictures
