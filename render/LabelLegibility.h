#pragma once
// Text drawn on the sky stays readable whatever its chosen colour: its colour is lightened
// until it stands at least 3:1 (WCAG's contrast ratio, with margin) against the night sky,
// and every label is drawn over a dark halo a pixel or two wide, so that what lies right
// under the glyphs is dark even over a bright panorama, a picture or the daylight sky. The
// user's colours are kept as chosen in the options; only what is drawn is lifted.

class TOpenGLColour;

namespace LabelLegibility {

// The least relative luminance (WCAG 2, of the sRGB colour) a label is drawn with: 5:1
// against black, 3:1 against a night sky as bright as 0.033 (a grey of about 20 %).
inline constexpr double kMinimumLuminance = 0.20;
// The least relative luminance a line on the night sky is drawn with (the grids and guide
// lines): 3.2:1 against black. Lower than the labels' floor, so that a full red or green
// reaches it by brightening alone and the factory hues keep their saturation.
inline constexpr double kMinimumLineLuminance = 0.11;

// WCAG 2 relative luminance of red, green and blue taken as sRGB values in 0..1.
double RelativeLuminance(double red, double green, double blue);
// (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(double luminanceA, double luminanceB);

// The colour (premultiplied by its alpha, as labels are drawn) with its own hue lifted to
// at least kMinimumLuminance: first brightened in proportion, then, when its brightest
// component is already full, mixed towards white. Alpha is kept, so fades still fade.
TOpenGLColour Lifted(TOpenGLColour const& premultiplied);
// The same to another floor (relative luminance, 0..1).
TOpenGLColour Lifted(TOpenGLColour const& premultiplied, double minimumLuminance);

// The halo's width in pixels for a font of this size (pixels).
float HaloWidth(long fontSize);

}  // namespace LabelLegibility
