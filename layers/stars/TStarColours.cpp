/*
 * Turns a star's B-V colour index into a drawing colour. SetupColourTable does the costly work in
 * advance: B-V becomes a temperature, the temperature a black-body spectrum, the spectrum XYZ and
 * then RGB, which is finally weighted and mixed with white. BV2Colour then just picks an entry.
 * The table depends on fColourSaturation, so it must be rebuilt whenever that setting changes, as
 * ReadFromValueList does.
 */
#include "layers/stars/TStarColours.h"

#include <algorithm>
#include <cmath>

#include "foundation/valuelists/TValueList.h"
#include "render/CRGBColor.h"

TStarColours* gStarColours = nullptr;
TStarColours* gStarColoursForHR = nullptr;

TStarColours& TStarColours::Current() {
  // Looked up on each call, so an object installed later takes over from the built-in one, which
  // is created on the first call that finds no other.
  if (gStarColours != nullptr) return *gStarColours;
  static TStarColours factory;
  return factory;
}

namespace {

// The CIE 1931 2-degree standard observer's colour-matching functions x, y, z at 5 nm from
// 380 to 780 nm (CIE 15:2004, table T.4), rounded to four decimals.
constexpr int kCMFRows = 81;
// Row i stands for 380 + 5i nm: row 35 is 555 nm, where y peaks at 1, and row 80 is 780 nm. First
// wavelength, step and row count must change together with the table.
constexpr double kFirstWavelength = 380.0;  // nm
constexpr double kWavelengthStep = 5.0;     // nm
constexpr double kColourMatching[kCMFRows][3] = {
    {0.0014, 0.0000, 0.0065}, {0.0022, 0.0001, 0.0105}, {0.0042, 0.0001, 0.0201},  // 380 nm
    {0.0077, 0.0002, 0.0362}, {0.0143, 0.0004, 0.0679}, {0.0232, 0.0006, 0.1102},  // 395 nm
    {0.0435, 0.0012, 0.2074}, {0.0776, 0.0022, 0.3713}, {0.1344, 0.0040, 0.6456},  // 410 nm
    {0.2148, 0.0073, 1.0391}, {0.2839, 0.0116, 1.3856}, {0.3285, 0.0168, 1.6230},  // 425 nm
    {0.3483, 0.0230, 1.7471}, {0.3481, 0.0298, 1.7826}, {0.3362, 0.0380, 1.7721},  // 440 nm
    {0.3187, 0.0480, 1.7441}, {0.2908, 0.0600, 1.6692}, {0.2511, 0.0739, 1.5281},  // 455 nm
    {0.1954, 0.0910, 1.2876}, {0.1421, 0.1126, 1.0419}, {0.0956, 0.1390, 0.8130},  // 470 nm
    {0.0580, 0.1693, 0.6162}, {0.0320, 0.2080, 0.4652}, {0.0147, 0.2586, 0.3533},  // 485 nm
    {0.0049, 0.3230, 0.2720}, {0.0024, 0.4073, 0.2123}, {0.0093, 0.5030, 0.1582},  // 500 nm
    {0.0291, 0.6082, 0.1117}, {0.0633, 0.7100, 0.0782}, {0.1096, 0.7932, 0.0573},  // 515 nm
    {0.1655, 0.8620, 0.0422}, {0.2257, 0.9149, 0.0298}, {0.2904, 0.9540, 0.0203},  // 530 nm
    {0.3597, 0.9803, 0.0134}, {0.4334, 0.9950, 0.0087}, {0.5121, 1.0000, 0.0057},  // 545 nm
    {0.5945, 0.9950, 0.0039}, {0.6784, 0.9786, 0.0027}, {0.7621, 0.9520, 0.0021},  // 560 nm
    {0.8425, 0.9154, 0.0018}, {0.9163, 0.8700, 0.0017}, {0.9786, 0.8163, 0.0014},  // 575 nm
    {1.0263, 0.7570, 0.0011}, {1.0567, 0.6949, 0.0010}, {1.0622, 0.6310, 0.0008},  // 590 nm
    {1.0456, 0.5668, 0.0006}, {1.0026, 0.5030, 0.0003}, {0.9384, 0.4412, 0.0002},  // 605 nm
    {0.8544, 0.3810, 0.0002}, {0.7514, 0.3210, 0.0001}, {0.6424, 0.2650, 0.0000},  // 620 nm
    {0.5419, 0.2170, 0.0000}, {0.4479, 0.1750, 0.0000}, {0.3608, 0.1382, 0.0000},  // 635 nm
    {0.2835, 0.1070, 0.0000}, {0.2187, 0.0816, 0.0000}, {0.1649, 0.0610, 0.0000},  // 650 nm
    {0.1212, 0.0446, 0.0000}, {0.0874, 0.0320, 0.0000}, {0.0636, 0.0232, 0.0000},  // 665 nm
    {0.0468, 0.0170, 0.0000}, {0.0329, 0.0119, 0.0000}, {0.0227, 0.0082, 0.0000},  // 680 nm
    {0.0158, 0.0057, 0.0000}, {0.0114, 0.0041, 0.0000}, {0.0081, 0.0029, 0.0000},  // 695 nm
    {0.0058, 0.0021, 0.0000}, {0.0041, 0.0015, 0.0000}, {0.0029, 0.0010, 0.0000},  // 710 nm
    {0.0020, 0.0007, 0.0000}, {0.0014, 0.0005, 0.0000}, {0.0010, 0.0004, 0.0000},  // 725 nm
    {0.0007, 0.0002, 0.0000}, {0.0005, 0.0002, 0.0000}, {0.0003, 0.0001, 0.0000},  // 740 nm
    {0.0002, 0.0001, 0.0000}, {0.0002, 0.0001, 0.0000}, {0.0001, 0.0000, 0.0000},  // 755 nm
    {0.0001, 0.0000, 0.0000}, {0.0001, 0.0000, 0.0000}, {0.0000, 0.0000, 0.0000},  // 770 nm
};

// Planck's law per nanometre of wavelength, up to a constant factor: the first radiation
// constant 2 pi h c^2 (W m^2) and the second, h c / k, in nanometre kelvins.
constexpr double kFirstRadiationConstant = 3.74183e-16;
constexpr double kSecondRadiationConstant = 14390158.988046885;

// The EBU primaries (x, y, z chromaticities).
constexpr double kRed[3] = {0.64, 0.33, 0.03};
// The three values of a primary add up to 1, here 0.29 + 0.60 + 0.11, so changing x or y means
// changing z too.
constexpr double kGreen[3] = {0.29, 0.60, 0.11};
constexpr double kBlue[3] = {0.15, 0.06, 0.79};

constexpr double kFull = 65535.0;
// An exponent below 1 lifts the weaker channels and so softens the colours: 0.5 becomes about
// 0.57, while 0 and 1 stay put.
constexpr double kChannelPower = 0.8;
// The gains are applied before the cap in Channel, so a strong red is cut at full scale while
// green and blue are reduced.
constexpr double kRedGain = 1.5;
constexpr double kGreenGain = 0.75;
constexpr double kBlueGain = 0.8;

// Expands along the first row. XYZToRGB uses it to solve three equations by Cramer's rule.
double Determinant(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
  // | a b c |
  // | d e f |
  // | g h i |
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Drops the fraction and caps at full scale: a full red times 1.5 is 98302.5 and comes back as
// 65535.
double Channel(double value) {
  const double gained = std::trunc(value);
  return gained > 65534.0 ? kFull : gained;
}

// A missing key also keeps the old value, because the result is read into a local first.
void ReadFinite(const TValueList& list, SInt16 key, double& value) {
  double read = 0.0;
  if (list.GetDouble(TStarColours::kPreferenceStrings, key, read) && std::isfinite(read)) value = read;
}

}  // namespace

TStarColours::TStarColours() {
  // Fills the table at once, so BV2Colour works on a new object before any preferences are read.
  SetupColourTable();
  TRenderableObjectOptions::UseFactoryDefaults();
}

// ---------------------------------------------------------------- settings

void TStarColours::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  unsigned char off = false;
  // Assigned only when the key exists, so an older preferences file keeps the current choice.
  if (list->GetBoolean(kPreferenceStrings, kColoursOffKey, off)) fColoursOff = off != 0;
  // Values from the preferences file: one that is not a finite number leaves the setting
  // as it was (an infinite saturation would make the table's colours NaN).
  ReadFinite(*list, kSaturationKey, fColourSaturation);
  ReadFinite(*list, kMinDiameterKey, fMinPixelDiameter);
  ReadFinite(*list, kMaxDiameterKey, fMaxPixelDiameter);
  ReadFinite(*list, kMagnitudeRangeKey, fMagnitudeRange);
  ReadFinite(*list, kCurveBlendKey, fCurveWeight);
  // 0 mixes every colour to white, 1 gives the table's full colours.
  fColourSaturation = std::clamp(fColourSaturation, 0.0, 1.0);
  // A blend weight, held to the range from 0 to 1 like the saturation.
  fCurveWeight = std::clamp(fCurveWeight, 0.0, 1.0);
  // Has to follow the clamping, since the table is computed from the saturation. Without this call
  // BV2Colour would go on giving the old colours.
  SetupColourTable();
}

void TStarColours::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  // Uses the same keys as ReadFromValueList. The table itself is not stored, because it can be
  // rebuilt from the saturation.
  list->SetBoolean(kPreferenceStrings, kColoursOffKey, fColoursOff, false);
  list->SetDouble(kPreferenceStrings, kSaturationKey, fColourSaturation, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kMinDiameterKey, fMinPixelDiameter, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kMaxDiameterKey, fMaxPixelDiameter, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kMagnitudeRangeKey, fMagnitudeRange, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kCurveBlendKey, fCurveWeight, 1, 18, false);
}

// ---------------------------------------------------------------- the table

void TStarColours::SetupColourTable() {
  for (int i = 0; i < kTableSize; ++i) {
    RGBColor colour;
    // Entry i belongs to the B-V value kFirstBV + i * kBVStep. BV2Colour has its own integer form
    // of this relation, so the two must be kept in agreement.
    BVToRGB(i * kBVStep + kFirstBV, colour);
    fColourTable[static_cast<std::size_t>(i)] = TOpenGLColour(&colour);
  }
  // The single colour that BV2Colour returns for plain stars; it does not depend on saturation.
  fColour = TOpenGLColour(static_cast<RGBColor const*>(gRGBGreen));
}

TOpenGLColour const* TStarColours::BV2Colour(SInt32 bvThousandths, bool plain) const {
  // Null tells the caller that star colours are off, and this goes before the plain colour too.
  if (fColoursOff) return nullptr;
  if (plain) return &fColour;
  // 64-bit so that no index overflows; division truncates toward zero.
  const long long entry = (static_cast<long long>(bvThousandths) + 500) * 100 / 2500;
  // A B-V of 0.65 arrives as 650, and (650 + 500) * 100 / 2500 gives entry 46. Values beyond
  // either end use the first or last entry. The pointer refers to this object's own table, so it
  // must not outlive the object, and a rebuild changes the colour behind it.
  return &fColourTable[static_cast<std::size_t>(std::clamp<long long>(entry, 0, kTableSize - 1))];
}

// ---------------------------------------------------------------- physics

double TStarColours::BVToKelvin(double bv) {
  double logT;
  // Works on the base-10 logarithm of the temperature. Below -0.9 it is held at about 4.945, some
  // 88,000 K.
  if (bv < -0.9) {
    logT = 3.402 / 0.688;
  } else if (bv > 3.0) {
    // The straight line of the last branch taken at B-V 3.0, about 1,366 K, so the curve stays
    // level beyond that point without a jump.
    logT = 3.1354505971769813;
  } else if (bv < -0.0413234) {
    // 0.514692 + 1.376 B-V, never below 0.
    const double x = std::max((8.037 - bv) * -1.376 + 11.573604, 0.0);
    // With x held at 0, which happens below a B-V of about -0.374, this equals the constant of the
    // first branch; without the limit the root would be NaN. At -0.0413234 it meets the straight
    // line near 3.961, so moving that boundary would open a step.
    logT = (3.402 - std::sqrt(x)) / 0.688;
  } else {
    // A B-V of 0.65 gives about 3.773, or roughly 5,930 K.
    logT = (bv - 14.551) / -3.684;
  }
  return std::pow(10.0, logT);
}

void TStarColours::BVToRGB(double bv, RGBColor& out) const { TempToRGB(BVToKelvin(bv), out); }

void TStarColours::BlackBodyToXYZ(double kelvin, double& X, double& Y, double& Z) {
  X = Y = Z = 0.0;
  for (int i = 0; i < kCMFRows; ++i) {
    const double lambda = kFirstWavelength + kWavelengthStep * i;  // nm
    const double m =
        (1.0 / std::pow(lambda, 5.0)) * kFirstRadiationConstant / (std::exp(kSecondRadiationConstant / (lambda * kelvin)) - 1.0);
    X += m * kColourMatching[i][0];
    Y += m * kColourMatching[i][1];
    Z += m * kColourMatching[i][2];
  }
  // Only the ratios matter afterwards, so the sums are scaled to a largest value of 1. If nothing
  // was emitted they stay 0, and TempToRGB answers with white.
  const double largest = std::max({X, Y, Z});
  if (largest > 0.0) {
    X /= largest;
    Y /= largest;
    Z /= largest;
  }
}

void TStarColours::XYZToRGB(double xr, double yr, double zr, double xg, double yg, double zg, double xb, double yb,
                            double zb, double X, double Y, double Z, double& R, double& G, double& B) {
  // The columns of P are the primaries.
  const double d = Determinant(xr, xg, xb, yr, yg, yb, zr, zg, zb);
  // Cramer's rule would divide by d; multiplying keeps the sign and the ratios and scales the
  // result by d squared. For the primaries here d is about 0.227, so the factor is about 0.05.
  // TempToRGB removes it by dividing by the largest channel, but the values are not absolute
  // intensities.
  R = Determinant(X, xg, xb, Y, yg, yb, Z, zg, zb) * d;
  G = Determinant(xr, X, xb, yr, Y, yb, zr, Z, zb) * d;
  B = Determinant(xr, xg, X, yr, yg, Y, zr, zg, Z) * d;
  // A colour outside the triangle of the primaries has a negative channel. It is cut to 0, since
  // raising a negative number to the power 0.8 would give NaN.
  R = std::clamp(R, 0.0, 1.0);
  G = std::clamp(G, 0.0, 1.0);
  B = std::clamp(B, 0.0, 1.0);
}

void TStarColours::TempToRGB(double kelvin, RGBColor& out) const {
  double X = 0.0, Y = 0.0, Z = 0.0;
  BlackBodyToXYZ(kelvin, X, Y, Z);
  double R = 0.0, G = 0.0, B = 0.0;
  XYZToRGB(kRed[0], kRed[1], kRed[2], kGreen[0], kGreen[1], kGreen[2], kBlue[0], kBlue[1], kBlue[2], X, Y, Z, R, G,
           B);
  const double m = std::max({R, G, B});
  // Written as a negated test so that a NaN, which fails every comparison, also ends in white.
  if (!(m > 0.0)) {  // no light at all: white rather than a division by zero
    out = RGBColor{65535, 65535, 65535};
    return;
  }
  // Dividing by m removes the brightness, so the strongest channel enters at full scale and just
  // the hue is left.
  const double r = std::pow(R / m, kChannelPower) * kFull;
  const double g = std::pow(G / m, kChannelPower) * kFull;
  const double b = std::pow(B / m, kChannelPower) * kFull;
  const double gains[3] = {Channel(r * kRedGain), Channel(g * kGreenGain), Channel(b * kBlueGain)};
  // Cannot be 0: the strongest channel came in at 65535, and even the smallest gain of 0.75 leaves
  // 49151.
  const double M = std::max({gains[0], gains[1], gains[2]});
  double mixed[3];
  // Moves each channel from white towards its share of M. A channel at half of M ends at 0.5 of
  // full scale with saturation 1, at 0.75 with saturation 0.5 and at full scale with 0.
  for (int c = 0; c < 3; ++c)
    mixed[c] = std::clamp(kFull - (kFull - kFull * gains[c] / M) * fColourSaturation, 0.0, kFull);
  // The channel that held M is at full scale after mixing, so the divisor is not 0. No channel
  // exceeds it, which keeps the results within 16 bits.
  const double m2 = std::max({mixed[0], mixed[1], mixed[2]});
  out.red = static_cast<UInt16>(mixed[0] * kFull / m2);
  out.green = static_cast<UInt16>(mixed[1] * kFull / m2);
  out.blue = static_cast<UInt16>(mixed[2] * kFull / m2);
}
