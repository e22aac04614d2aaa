#pragma once
// The colours of star discs: a table of 101 colours for B-V from -0.50 to 2.00 in steps of
// 0.025, computed once from black-body physics, with the star-size curve and settings of
// the renderable-object options.
//
// The physics: B-V gives the effective temperature by Reed's relation (Reed 1998, JRASC 92,
// 36); the temperature gives the black body's CIE XYZ through the CIE 1931 2-degree
// colour-matching functions at 5 nm; XYZ gives linear RGB in the EBU primaries, red
// (0.64, 0.33), green (0.29, 0.60), blue (0.15, 0.06), without a white point, so that only
// the ratios of the three values count. The display form then brightens the channels
// (power 0.8), weighs them (red 1.5, green 0.75, blue 0.8), mixes them with white by the
// saturation and scales the brightest to 65535.
//
// Two objects exist for the whole run: gStarColours for every star painter and
// gStarColoursForHR, fully saturated, for the Hertzsprung-Russell diagram. The settings of
// gStarColours live in the preferences (string list 10070: colours off item 56, saturation
// 60, minimum and maximum diameter 72 and 73, magnitude range 74, curve blend 75).
//
// Main thread only.

#include <array>

#include "platform/MacTypes.h"
#include "render/TRenderableObjectOptions.h"

class TStarColours final : public TRenderableObjectOptions {
 public:
  static constexpr int kTableSize = 101;
  static constexpr double kFirstBV = -0.5;   // magnitudes, entry 0
  static constexpr double kBVStep = 0.025;  // magnitudes between entries

  // The preference keys (string list 10070).
  static constexpr short kPreferenceStrings = 10070;
  static constexpr short kColoursOffKey = 56;
  static constexpr short kSaturationKey = 60;
  static constexpr short kMinDiameterKey = 72;
  static constexpr short kMaxDiameterKey = 73;
  static constexpr short kMagnitudeRangeKey = 74;
  static constexpr short kCurveBlendKey = 75;

  // The table at the factory saturation, then the factory settings.
  TStarColours();

  // gStarColours, or while the program has not made it (tools, tests), a table with the
  // factory settings.
  static TStarColours& Current();

  // The six keyed settings; reading keeps the curve blend within [0, 1] and rebuilds the
  // table. Missing keys leave their settings alone.
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  // Fills the table from the current saturation, and sets the plain colour to pure green.
  virtual void SetupColourTable();

  // The colour of a star of B-V `bvThousandths` (thousandths of a magnitude): none while
  // colours are off, the plain colour for `plain`, else the table entry
  // (bv + 500) x 100 / 2500 (truncated toward zero) kept within the table. The pointer stays
  // valid for the life of the object. Constant time, no allocation.
  TOpenGLColour const* BV2Colour(SInt32 bvThousandths, bool plain) const;
  TOpenGLColour const& GetTableEntry(int index) const { return fColourTable[static_cast<std::size_t>(index)]; }

  // Effective temperature in kelvin of B-V in magnitudes; 88057.7 K below -0.9 (and for
  // every index up to about -0.374), 1366.0 K above 3.0.
  static double BVToKelvin(double bv);
  // The display colour of B-V (magnitudes), and of a temperature (kelvin), at the current
  // saturation; the brightest channel is 65535.
  void BVToRGB(double bv, RGBColor& out) const;
  void TempToRGB(double kelvin, RGBColor& out) const;
  // The black body's X, Y, Z, divided by the largest of the three.
  static void BlackBodyToXYZ(double kelvin, double& X, double& Y, double& Z);
  // Linear R, G, B of X, Y, Z in the primaries given by their chromaticities (x, y, z of red,
  // green, blue): Cramer's rule with the numerators multiplied by the determinant instead of
  // divided by it, each result kept within [0, 1]. Only the ratios mean anything.
  static void XYZToRGB(double xr, double yr, double zr, double xg, double yg, double zg, double xb, double yb,
                       double zb, double X, double Y, double Z, double& R, double& G, double& B);

 private:
  std::array<TOpenGLColour, kTableSize> fColourTable;
};

// The star painters' colours and the Hertzsprung-Russell diagram's; owned by the application
// for the whole run, null until it makes them.
extern TStarColours* gStarColours;
extern TStarColours* gStarColoursForHR;
