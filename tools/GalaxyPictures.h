#pragma once
// Synthetic pictures of galaxies for the data folder's galaxy data set and the contact sheet:
// light falling off from the centre, logarithmic arms for spirals, transparent beyond the
// rim; and a photograph cut to the same form (the square around its centre, transparent
// beyond the inscribed circle).

#include <string>
#include <vector>

#include "platform/Image.h"

namespace galaxypictures {

struct Look {
  float r, g, b;      // the colour of its light
  int arms;           // 0: smooth
  double flattening;  // axis ratio of the picture (1: round)
};

// The look of a morphological type (-6 to 10).
Look LookOfType(int type);
// A synthetic picture of `side` pixels.
RGBAImage Synthetic(Look const& look, int side);
// The photograph resampled to `side` pixels: its largest centred square, bilinear, with the
// inscribed circle's rim fading out.
RGBAImage FromPhotograph(RGBAImage const& photo, int side);

}  // namespace galaxypictures
