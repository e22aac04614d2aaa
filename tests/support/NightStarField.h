#pragma once
// A field of stars shaped like a night sky, for the star-drawing benchmarks and read-back
// tests: the number of stars brighter than m grows about 2.5 times a magnitude (as the
// naked-eye sky does) from -1.5 down to the faintest magnitude, sized by the program's star
// magnitude curve (0.1 to 9 pixels over 16 magnitudes, blend 0.8, small dark dots enlarged
// up to 2 pixels) against a reference magnitude, coloured blue-white to orange. Centres run
// a margin past every edge, so some discs cross the frame's edges. The same seed gives the
// same field on every machine.

#include <vector>

namespace testsupport {

struct FieldStar {
  float v, h;               // window pixels, down and right from the top left
  float diameter;           // pixels, as the star layer hands it to the drawer
  float red, green, blue;   // 0..1
};

struct NightFieldShape {
  int count = 3000;
  int width = 1280, height = 800;  // pixels
  float margin = 6.0f;             // pixels past each edge that centres may lie
  double faintest = 7.0;           // magnitude
  double reference = 7.0;          // magnitude of the curve's 0.1-pixel end
  // Colours scaled as by the layer's brightness; with these defaults about four stars in
  // five are drawn as offset copies, 4.3 quads a star, as in the program's night sky.
  float colourScale = 0.75f;
  unsigned seed = 20261214;
};

std::vector<FieldStar> NightStarField(NightFieldShape const& shape);

// The diameter in pixels of a star of the magnitude, with the star curve's defaults, at the
// reference magnitude, for the colour (components 0..1).
double StarCurveDiameter(double magnitude, double reference, float red, float green, float blue);

}  // namespace testsupport
