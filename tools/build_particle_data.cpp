// Builds the particle folder of the galaxy data set "Galaxies_3D": the three particle
// textures (a sharp star, a soft star and a gas cloud, synthetic radial profiles) and one
// particle configuration per galaxy type of the catalogue and one for the Milky Way. The
// configurations are value lists of our own making: spirals get arms, dust lanes, a bulge
// and a halo (barred types a bar), lenticulars a bulge and a faint disc, ellipticals a halo
// only. No particle data files are written: the program generates the galaxies.
//
//   build_particle_data <Galaxies_3D/Particles folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Image.h"

namespace fs = std::filesystem;

namespace {

// A white disc whose alpha falls from the centre by the profile.
template <typename Profile>
bool WriteSprite(const fs::path& file, int side, Profile profile) {
  // Starting from zeroed pixels is only a formality, since the loop writes all four bytes of each
  // pixel.
  RGBAImage image;
  image.width = image.height = side;
  image.pixels.assign(std::size_t(side) * side * 4, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Pixel centres are mapped to -1..1, so the sprite is symmetric and its rim touches the
      // texture's edge. With side 32, x = 0 gives -0.96875 and x = 31 gives 0.96875.
      const double dx = (x + 0.5) / side * 2 - 1, dy = (y + 0.5) / side * 2 - 1;
      const double r = std::sqrt(dx * dx + dy * dy);
      // The profile is called only for r below 1. The gas profile needs this: it raises 1 - r to
      // the power 1.5, which is not a number once r exceeds 1, as it does in the corners.
      const double a = r >= 1 ? 0.0 : std::clamp(profile(r), 0.0, 1.0);
      UInt8* p = image.pixels.data() + (std::size_t(y) * side + x) * 4;
      // The colour stays white even where alpha is 0, so the shape lives in the alpha channel
      // alone.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<UInt8>(std::lround(a * 255));
    }
  return WritePNG(file.string(), image);
}

void Put(TValueList& list, const std::string& name, const std::string& value) {
  list.Set(LStr255(name.c_str()), value, false);
}

// Builds the name as key_kind_type: "NumParticles", "spiral", "gas" becomes
// NumParticles_spiral_gas. A misspelt part still compiles and simply yields another name.
void Set(TValueList& list, const char* key, const char* kind, const char* type, const std::string& value) {
  Put(list, std::string(key) + "_" + kind + "_" + type, value);
}

enum class Shape { kSpiral, kBarred, kLenticular, kElliptical };

// Fills the list in two passes: zero counts and seeds for all groups, then the groups the shape
// uses. The seed is taken by value and 16 consecutive numbers are used from it.
void Configuration(TValueList& list, Shape shape, bool milkyWay, unsigned seed) {
  const bool disc = shape == Shape::kSpiral || shape == Shape::kBarred;
  // Scales the counts of the disc branch only; the other shapes ignore it. The Milky Way thus gets
  // 12000 sharp spiral stars instead of 6000.
  const int scale = milkyWay ? 2 : 1;
  Put(list, "StarSizeVariance", "1.6");
  Put(list, "ParticleJitterAmount", "0.01");
  Put(list, "ParticleJitterAmountZ", "0.005");
  Put(list, "GlobalHaloDraw", disc ? "Yes" : "No");
  Put(list, "GlobalHaloColor", "0.55, 0.6, 0.8");
  Put(list, "GlobalHaloDensity", "0.25");
  const char* types[] = {"sharp", "fuzzy", "gas", "dust"};
  // Each of the 16 groups gets an explicit zero, which the branches below override for the groups
  // they fill. Seeds follow the loop order, so reordering either list reassigns them: from 11000,
  // halo fuzzy (second type, second kind) gets 11005.
  for (const char* type : types)
    for (const char* kind : {"spiral", "halo", "bar", "lanes"}) {
      Set(list, "NumParticles", kind, type, "0");
      Set(list, "RandomSeed", kind, type, std::to_string(seed++));
    }
  if (disc) {
    Set(list, "NumParticles", "spiral", "sharp", std::to_string(6000 * scale));
    Set(list, "ParticleColor", "spiral", "sharp", "0.75, 0.85, 1");
    Set(list, "NumParticles", "spiral", "fuzzy", std::to_string(5000 * scale));
    Set(list, "ParticleDiameter", "spiral", "fuzzy", "0.05");
    Set(list, "ParticleDensity", "spiral", "fuzzy", "0.35");
    Set(list, "ParticleColor", "spiral", "fuzzy", "0.75, 0.75, 0.85");
    Set(list, "NumParticles", "spiral", "gas", std::to_string(1500 * scale));
    Set(list, "ParticleDiameter", "spiral", "gas", "0.06");
    Set(list, "ParticleDensity", "spiral", "gas", "0.4");
    Set(list, "ParticleColor", "spiral", "gas", "1, 0.4, 0.55");
    Set(list, "ArmThicknessFactor", "spiral", "gas", "0.25");
    Set(list, "NumParticles", "lanes", "dust", std::to_string(3000 * scale));
    Set(list, "ParticleDiameter", "lanes", "dust", "0.04");
    Set(list, "ParticleDensity", "lanes", "dust", "0.25");
    Set(list, "ParticleSpacingFactor", "lanes", "dust", "0.15");
    Set(list, "MeanderFactor", "lanes", "dust", "0.2");
    // The bulge is a halo group with small extents, flattened to 0.12 in Z against 0.25 in X and
    // Y.
    Set(list, "NumParticles", "halo", "fuzzy", std::to_string(2500 * scale));
    Set(list, "ParticleDiameter", "halo", "fuzzy", "0.06");
    Set(list, "ParticleDensity", "halo", "fuzzy", "0.35");
    Set(list, "ParticleColor", "halo", "fuzzy", "1, 0.85, 0.6");
    Set(list, "ExtentX", "halo", "fuzzy", "0.25");
    Set(list, "ExtentY", "halo", "fuzzy", "0.25");
    Set(list, "ExtentZ", "halo", "fuzzy", "0.12");
    Set(list, "ParticleCentralizationExponent", "halo", "fuzzy", "1.6");
    Set(list, "ParticleDistanceToCenterAttenuationFactor", "halo", "fuzzy", "0.4");
    // A barred galaxy keeps all the disc settings above and adds to them. The arm count is
    // repeated for the dust lanes so that they agree with the arms; plain spirals leave it unset.
    if (shape == Shape::kBarred) {
      Set(list, "NumArms", "spiral", "sharp", "2");
      Set(list, "NumArms", "spiral", "fuzzy", "2");
      Set(list, "NumArms", "spiral", "gas", "2");
      Set(list, "NumArms", "lanes", "dust", "2");
      Set(list, "NumParticles", "bar", "fuzzy", std::to_string(1500 * scale));
      Set(list, "ParticleDiameter", "bar", "fuzzy", "0.05");
      Set(list, "ParticleDensity", "bar", "fuzzy", "0.4");
      Set(list, "ParticleColor", "bar", "fuzzy", "1, 0.88, 0.7");
      Set(list, "AxisLength", "bar", "fuzzy", "0.35");
      Set(list, "CenterRadius", "bar", "fuzzy", "0.08");
      Set(list, "EndRadius", "bar", "fuzzy", "0.04");
    }
  } else {
    const bool lenticular = shape == Shape::kLenticular;
    Set(list, "NumParticles", "halo", "fuzzy", "5000");
    Set(list, "ParticleDiameter", "halo", "fuzzy", "0.08");
    Set(list, "ParticleDensity", "halo", "fuzzy", "0.3");
    Set(list, "ParticleColor", "halo", "fuzzy", "1, 0.85, 0.65");
    // The same halo serves both shapes; only the Z extent differs, flatter for lenticulars.
    Set(list, "ExtentZ", "halo", "fuzzy", lenticular ? "0.3" : "0.7");
    Set(list, "ParticleCentralizationExponent", "halo", "fuzzy", "1.8");
    Set(list, "ParticleDistanceToCenterAttenuationFactor", "halo", "fuzzy", "0.3");
    Set(list, "NumParticles", "halo", "sharp", "3000");
    Set(list, "ParticleColor", "halo", "sharp", "1, 0.9, 0.75");
    Set(list, "ExtentZ", "halo", "sharp", lenticular ? "0.25" : "0.7");
    Set(list, "ParticleCentralizationExponent", "halo", "sharp", "1.4");
    if (lenticular) {
      // The lenticular's disc borrows the spiral kind, with an angle variance of 360 and a
      // thickness factor of 0.9 in place of distinct arms.
      Set(list, "NumParticles", "spiral", "fuzzy", "3000");
      Set(list, "ParticleDensity", "spiral", "fuzzy", "0.25");
      Set(list, "ParticleDiameter", "spiral", "fuzzy", "0.06");
      Set(list, "ParticleColor", "spiral", "fuzzy", "0.95, 0.85, 0.7");
      Set(list, "RadialAngleVariance", "spiral", "fuzzy", "360");
      Set(list, "ArmThicknessFactor", "spiral", "fuzzy", "0.9");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: build_particle_data <particle folder>\n");
    return 2;
  }
  const fs::path out = argv[1];
  // An existing folder is fine; a failure throws and ends the run before anything is written.
  fs::create_directories(out);
  // The && chain stops at the first texture that fails. Halfway out (r = 0.5) the alphas are about
  // 0.01, 0.14 and 0.28, from sharpest to softest.
  const bool sprites = WriteSprite(out / "ParticleStar.png", 32, [](double r) { return std::exp(-r * r * 18.0); }) &&
                       WriteSprite(out / "ParticleFuzzy.png", 64, [](double r) { return std::exp(-r * r * 5.0) * (1 - r); }) &&
                       WriteSprite(out / "ParticleGas.png", 64, [](double r) { return 0.8 * std::pow(1 - r, 1.5); });
  if (!sprites) {
    std::fprintf(stderr, "build_particle_data: cannot write the particle textures\n");
    return 1;
  }
  int written = 0;
  for (int type = -6; type <= 19; ++type) {
    // The order of the tests matters: -6 to -3 are elliptical, -2 to 0 lenticular, 3 and 4 barred,
    // and the remaining 1, 2 and 5 to 19 spiral.
    const Shape shape = type < -2 ? Shape::kElliptical
                        : type <= 0 ? Shape::kLenticular
                        : (type == 3 || type == 4) ? Shape::kBarred
                                                   : Shape::kSpiral;
    TValueList list(false, 2);
    // Adding 10 keeps the value positive before the unsigned cast. Seeds start at 4000 for type -6
    // and step by 1000, so the 16 used per type never overlap.
    Configuration(list, shape, false, 1000u * static_cast<unsigned>(type + 10));
    const fs::path file = out / ("Galaxy_" + std::to_string(type) + "_Particles.txt");
    // The old file goes first, so that the existence test after writing cannot count one left by
    // an earlier run.
    fs::remove(file);
    list.WriteToFile(LFile(file.string()));
    written += fs::exists(file) ? 1 : 0;
  }
  TValueList milkyWay(false, 2);
  // Seeds 77 to 92 lie below those of the catalogue types.
  Configuration(milkyWay, Shape::kBarred, true, 77);
  const fs::path file = out / "MilkyWay_Particles.txt";
  fs::remove(file);
  milkyWay.WriteToFile(LFile(file.string()));
  written += fs::exists(file) ? 1 : 0;
  std::printf("build_particle_data: 3 textures, %d configurations\n", written);
  // 26 types plus the Milky Way make 27; this number must change with the loop's range.
  return written == 27 ? 0 : 1;
}
