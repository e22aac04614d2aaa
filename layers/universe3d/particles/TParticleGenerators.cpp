// The particle generators: the steps they share (colour from the lookup image or the set,
// size factor, the sharp factor, the brightness filter, jitter, the mean colour), spiral
// arms, particles sampled from the lookup image, dust lanes, the bar and the nucleus. The
// order of the random draws is part of what a seed means: the same seed and settings give
// the same particles. All arithmetic is single precision; positions are stored as doubles.
// Every candidate loop is bounded (MayTryAgain): a set whose settings let no candidate pass
// stops with the particles it has.

#include <cmath>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/particles/TParticleSet.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "render/TTexture.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Texture point of (x, y): horizontal (x + 1) / 2, vertical (y + 1) / 2.
FPoint TexturePoint(float x, float y) {
  FPoint p;
  p.h = (x + 1.0f) * 0.5f;
  p.v = (y + 1.0f) * 0.5f;
  return p;
}

// Folds a value above 1 back into the unit range: 1.25 gives 1 + 1 - 1.25 = 0.75. Values up to 1
// pass unchanged.
float Reflect(float t) { return t > 1.0f ? std::floor(t) + 1.0f - t : t; }

void Store(TParticle& particle, float x, float y, float z, float size, TOpenGLColour const& colour) {
  particle.point.local = TCartesian(x, y, z);
  particle.size = size;
  particle.colour = colour;
}

}  // namespace

void TParticleSet::LoadColorLookupTexture(TGalacticParameterSet* set) {
  // A set that already has a texture object or uses its own colour skips the search, so the files
  // are looked for once. The object is made before the search and stays when nothing is found;
  // fUseColorOverride then keeps ParticleColour from sampling it.
  if (fUseColorOverride || fColorLookupTexture != nullptr) return;
  fColorLookupTexture = std::make_unique<TTexture>();
  if (set == nullptr) {
    fUseColorOverride = true;
    return;
  }
  LStr255 name(TParticleSystem::kFileStrings, TParticleSystem::kPrefixItem);
  name += set->fTexturePrefix;
  name += LStr255(TParticleSystem::kFileStrings, TParticleSystem::kLookupSuffixItem);
  name += GetConfigValueName("");
  LStr255 folder = TParticleSystem::GetParticleFolderPath(set);
  folder += '/';
  folder += LStr255(TParticleSystem::kFileStrings, TParticleSystem::kLookupFolderItem);
  bool exists = false;
  // Tries up to three names, from the most specific to the most general, cutting at the last
  // underscore between tries: a_b_c, then a_b, then a. A name with no underscore left ends the
  // search.
  for (int attempt = 0; attempt < 3 && !exists; ++attempt) {
    if (attempt > 0) {
      const std::string text = ToStdString(name);
      const std::size_t cut = text.rfind('_');
      if (cut == std::string::npos) break;
      name = LStr255(text.substr(0, cut).c_str());
    }
    LFile file;
    UOptions::CreateLFile(TFolderModel::kDataLocation, folder, name, file, false);
    LFile resolved;
    if (file.IsPathEmpty() || TTexture::DetectFileType(file, &resolved, nullptr) == TTexture::kTextureFileNone)
      continue;
    exists = true;
    LFile chosen = resolved.IsPathEmpty() ? file : resolved;
    fColorLookupTexture->Load(chosen, false);
  }
  if (!exists) fUseColorOverride = true;
}

// The result tells whether the colour came from the image. The arms, the bar and the nucleus apply
// the brightness filter just to such colours, since a set's fixed colour would pass or fail for
// all its particles alike.
bool TParticleSet::ParticleColour(float x, float y, TOpenGLColour& colour) {
  if (!fUseColorOverride && fColorLookupTexture != nullptr) {
    FPoint p = TexturePoint(x, y);
    fColorLookupTexture->Sample(p, colour);
    return true;
  }
  colour = fParticleColour;
  return false;
}

float TParticleSet::SizeFactor(TParticleSystem const* system) {
  const float sigma = system->fStarSizeVariance;
  // A variance of 2 gives factors from 0.5 to 2. A variance of 1 gives exactly 1 and takes no
  // random draw.
  return fRandom.Range(1.0f / sigma, sigma);
}

float TParticleSet::Sharpen(float size) const {
  return fParticleType == kParticleSharp ? size * sSharpParticleDiameterFactor : size;
}

bool TParticleSet::PassesBrightness(TParticleSystem const* system, TOpenGLColour const& colour) {
  const float b = (colour.red + colour.green + colour.blue) / 3.0f;
  return b >= system->fMinimumParticleBrightness && b <= system->fMaximumParticleBrightness;
}

void TParticleSet::Jitter(TParticleSystem const* system, float& x, float& y, float* z) {
  const float j = system->fParticleJitterAmount;
  // An amount of 0 takes no draw, so switching jitter on also changes the random numbers that
  // follow. Callers pass a null z to leave the height alone.
  if (j > 0.0f) {
    x += fRandom.Range(-j, j);
    y += fRandom.Range(-j, j);
  }
  const float jz = system->fParticleJitterAmountZ;
  if (z != nullptr && jz > 0.0f) *z += fRandom.Range(-jz, jz);
}

void TParticleSet::AddToMean(TOpenGLColour const& colour) {
  // While particles are being made, fMeanColour holds a running sum, not an average.
  fMeanColour.red += colour.red;
  fMeanColour.green += colour.green;
  fMeanColour.blue += colour.blue;
}

// ---- spiral arms

bool TSpiralParticleSet::DrawSpiralCandidate(TParticleSystem const* system, UInt32 i, float m, float spacing,
                                             Candidate& c) {
  // r0 lies between m and 1: with m = 0.25 and a fraction of 0.5 it is 0.75 * 0.5 + 0.25 = 0.625.
  // It is the particle's place along the arm, from the inner end to the outer.
  const float r0 = m == 1.0f ? m : (1.0f - m) * fRandom.Fraction() + m;
  const float d = fDecentralizationFactor == 0.0f ? 0.0f : fDecentralizationFactor * fRandom.Fraction();
  const float t = Reflect(r0 + d);
  // Scales both the angular scatter and the height, so the arm gets tighter and flatter outwards:
  // 0.25 at t = 0.5, 0.01 at t = 0.9.
  const float spread = (1.0f - t) * (1.0f - t);
  const float V = fRadialAngleVariance;
  const float v = fRandom.Range(-V, V);
  const float T = fArmThicknessFactor;
  const float s = fRandom.Range(1.0f - T, 1.0f);
  // Particles go to the arms in turn, so the arms fill evenly and a shorter run of particles from
  // the start still covers them.
  const float a = fNumSpiralArms == 0 ? 0.0f : static_cast<float>(i % fNumSpiralArms);
  // With arm 1, a spacing of 180, a maximum angle of 360, t = 0.5 and v = 10 the angle is 180 +
  // (180 + 10 * 0.25) = 362.5 degrees.
  const float theta = (a * spacing + (fMaximumRadialAngle * t + v * spread)) * kDegreesToRadians;
  const float B = fCentralBulgeFactor;
  const float z0 = fRandom.Range(-B, B);
  // s moves the particle inwards from the arm's outer edge by at most the share T of its radius.
  const float radius = t * s;
  c.t = t;
  c.theta = theta;
  c.radius = radius;
  c.x = std::cos(theta) * radius;
  c.y = std::sin(theta) * radius;
  c.z = z0 * spread;
  const bool fromImage = ParticleColour(c.x, c.y, c.colour);
  const float C = fCenterDiameterFactor;
  // The diameter grows from the share C at the centre to full size at t = 1: C = 0.4 and t = 0.5
  // give 0.7.
  c.size = Sharpen(static_cast<float>(fParticleDiameter) * ((1.0f - C) * t + C) * SizeFactor(system));
  // The arm's envelope: full thickness up to 80 % of its end angle, none beyond it.
  const float k = t * T;
  const float e1 = (a * spacing + spread * V + fMaximumRadialAngle) * kDegreesToRadians;
  const float e0 = 0.8f * e1;
  float envelope = 0.0f;
  // Between e0 and e1 the allowed inward shift falls in a straight line from k to 0. With k =
  // 0.18, halfway leaves 0.09, so a particle at t = 0.9 and radius 0.8, shifted by 0.1, is
  // refused. When the two angles coincide the envelope stays 0.
  if (std::fabs(e0 - e1) >= 1e-6f) {
    envelope = k + (theta - e0) * (0.0f - k) / (e1 - e0);
    const float lo = std::fmin(0.0f, k), hi = std::fmax(0.0f, k);
    envelope = std::fmin(std::fmax(envelope, lo), hi);
  }
  if (envelope < t - radius) return false;
  if (fromImage && !PassesBrightness(system, c.colour)) return false;
  return true;
}

void TSpiralParticleSet::GenerateParticles(TParticleSystem* system) {
  const float m = fMaximumRadialAngle != 0.0f ? fMinimumRadialAngle / fMaximumRadialAngle : 0.0f;
  // The division is in whole degrees: 3 arms stand 120 apart, 7 arms 51.
  const float spacing = fNumSpiralArms == 0 ? 360.0f : static_cast<float>(360 / fNumSpiralArms);
  const UInt32 count = fNumParticles;
  for (UInt32 i = 0; i < count; ++i) {
    Candidate c{};
    UInt32 attempts = 0;
    bool passed = false;
    while (!passed) {
      if (!MayTryAgain(attempts, i)) return;
      passed = DrawSpiralCandidate(system, i, m, spacing, c);
    }
    // Jitter comes after the tests, so the colour and the envelope belong to the place before the
    // shift.
    Jitter(system, c.x, c.y, &c.z);
    Store(fParticles[i], c.x, c.y, c.z, c.size, c.colour);
    AddToMean(c.colour);
  }
}

// Draws points evenly over the square of the lookup image and keeps those on unused texels whose
// colour passes the brightness filter. The image therefore sets the shape, and a set can hold no
// more particles than the image has texels. The lookup texture must exist before the call.
void TSpiralParticleSet::RandomSampleParticles(TParticleSystem* system) {
  VPoint dimensions{};
  if (!fColorLookupTexture->GetDimensions(dimensions) || dimensions.h <= 0 || dimensions.v <= 0) {
    StopEarly(0);
    return;
  }
  const unsigned long width = static_cast<unsigned long>(dimensions.h);
  const unsigned long height = static_cast<unsigned long>(dimensions.v);
  std::vector<bool> used(width * height, false);
  const float B = fCentralBulgeFactor;
  const UInt32 count = fNumParticles;
  for (UInt32 i = 0; i < count; ++i) {
    UInt32 attempts = 0;
    float x = 0, y = 0, z = 0, size = 0;
    TOpenGLColour colour;
    unsigned long texel = 0;
    bool passed = false;
    while (!passed) {
      if (!MayTryAgain(attempts, i)) return;
      x = 2.0f * fRandom.Fraction() - 1.0f;
      y = 2.0f * fRandom.Fraction() - 1.0f;
      FPoint p = TexturePoint(x, y);
      unsigned long column = 0, row = 0;
      fColorLookupTexture->GetColumnRowFromNormalizedTextureCoords(p, column, row);
      // The limits keep the index inside the table even when a coordinate falls on the image's far
      // edge. In an image 4 texels wide, row 2 and column 1 give texel 9.
      texel = std::min(row, height - 1) * width + std::min(column, width - 1);
      // A used texel gives no second particle: the candidate is drawn again.
      if (used[texel]) continue;
      const float rho = std::sqrt(x * x + y * y);
      z = fRandom.Range(-B, B) * (1.0f - rho) * (1.0f - rho);
      fColorLookupTexture->Sample(p, colour);
      const float b = (colour.red + colour.green + colour.blue) / 3.0f;
      // Brighter texels give smaller particles: a brightness of 0.1 gives 0.9, and from 0.3
      // upwards the factor stays at 0.7.
      const float c = std::fmin(std::fmax(1.0f - b, 0.7f), 1.0f);
      size = Sharpen(SizeFactor(system) * static_cast<float>(fParticleDiameter) * c);
      passed = PassesBrightness(system, colour);
    }
    Jitter(system, x, y, nullptr);
    const float jz = system->fParticleJitterAmountZ;
    // Vertical jitter is weighted by the distance from the centre, 1.3 there and 0.3 at radius 1,
    // which is why Jitter got a null z above.
    if (jz > 0.0f) z += (1.3f - std::sqrt(x * x + y * y)) * fRandom.Range(-jz, jz);
    Store(fParticles[i], x, y, z, size, colour);
    AddToMean(colour);
    // Marked after acceptance, so a texel refused for its brightness does not count as used.
    used[texel] = true;
  }
}

// ---- dust lanes

void TLanesParticleSet::GenerateParticles(TParticleSystem* system) {
  const float m = fMaximumRadialAngle != 0.0f ? fMinimumRadialAngle / fMaximumRadialAngle : 0.0f;
  const float spacing = fNumSpiralArms == 0 ? 360.0f : static_cast<float>(360 / fNumSpiralArms);
  const UInt32 count = fNumParticles;
  const UInt32 laneLength = count / fNumLanes;
  // Equal angles would make every step infinite: such lanes are not walked.
  const float range = (fMaximumRadialAngle - fMinimumRadialAngle) * 3.14159265f / 180.0f;
  const float C = fCenterDiameterFactor;
  UInt32 i = 0;
  while (i < count) {
    Candidate c{};
    UInt32 attempts = 0;
    bool passed = false;
    while (!passed) {
      if (!MayTryAgain(attempts, i)) return;
      passed = DrawSpiralCandidate(system, i, m, spacing, c);
    }
    Store(fParticles[i], c.x, c.y, c.z, c.size, c.colour);
    ++i;
    // A walk lasts between a quarter and the whole of the lane length: 1000 particles in 10 lanes
    // give walks of 25 to 100 steps.
    const float n = fRandom.Range(static_cast<float>(laneLength / 4), static_cast<float>(laneLength));
    if (i >= count) break;
    UInt32 walk = static_cast<UInt32>(n);
    if (range == 0.0f) walk = 0;
    float theta = c.theta;
    float radius = c.radius;
    const float M = fMeanderFactor;
    for (; walk > 0 && i < count; --walk) {
      // Dividing an arc length by the radius gives the angle, so neighbours stay equally far apart
      // at any radius: a spacing of 1 at radius 0.5 turns by 0.05 / 0.5 = 0.1 radians. dr is that
      // turn as a share of the arm's whole angle.
      const float step = radius != 0.0f ? (fParticleSpacing * 0.05f) / radius : 0.0f;
      const float dr = step / range;
      theta += step;
      const float w = fRandom.Range(-10.0f * M, 10.0f * M);
      // The radius grows by its own share dr, and w adds the meander: radius 0.5 and dr = 0.03
      // give 0.515 when w is 0.
      radius = w * dr + (radius * dr + radius);
      // Drops the whole part, so a lane that runs out to 1.6 goes on from 0.6.
      if (radius > 1.5f) radius -= std::trunc(radius);
      TOpenGLColour colour;
      ParticleColour(std::cos(theta) * radius, std::sin(theta) * radius, colour);
      // Uses the t of the start particle, so the base size stays the same along a walk.
      const float size = Sharpen(static_cast<float>(fParticleDiameter) * ((1.0f - C) * c.t + C) * SizeFactor(system));
      // Takes over the height of the particle before, so the walk stays at its start's height.
      // Slot i - 1 exists because the start was stored first.
      Store(fParticles[i], std::cos(theta) * radius, std::sin(theta) * radius,
            static_cast<float>(fParticles[i - 1].point.local.z), size, colour);
      AddToMean(colour);
      ++i;
    }
  }
}

// ---- bar and nucleus

namespace {

// Turns (x, y) about the z axis by the angle (degrees): rows (cos, sin), (-sin, cos).
void TurnAboutAxis(float angle, float& x, float& y) {
  const double a = angle * 3.141592653589793 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // Both results are formed before x and y are overwritten. A positive angle turns clockwise: (1,
  // 0) turned by 90 degrees becomes (0, -1).
  const double nx = c * x + s * y;
  const double ny = -s * x + c * y;
  x = static_cast<float>(nx);
  y = static_cast<float>(ny);
}

}  // namespace

// Fills a round body along the x axis whose radius changes evenly from the middle to both ends,
// then turns it to the axis angle. Points are drawn in the enclosing box and tested against the
// radius at their x.
void TBarParticleSet::GenerateParticles(TParticleSystem* system) {
  const UInt32 count = fNumParticles;
  for (UInt32 i = 0; i < count; ++i) {
    UInt32 attempts = 0;
    float x = 0, y = 0, z = 0, size = 0;
    TOpenGLColour colour;
    bool passed = false;
    while (!passed) {
      const float R = std::fmax(fEndRadius, fCenterRadius);
      const float L = fAxisLength;
      bool inside = false;
      while (!inside) {
        // Both loops share one attempt counter, so misses of the shape and of the brightness
        // filter use up the same allowance.
        if (!MayTryAgain(attempts, i)) return;
        x = fRandom.Range(-L, L);
        if (R == 0.0f) {
          y = z = 0.0f;
        } else {
          y = fRandom.Range(-R, R);
          z = fRandom.Range(-R, R);
        }
        float r = fCenterRadius;
        if (std::fabs(L) >= 1e-6f) {
          // With a centre radius of 0.2, an end radius of 0.1 and L = 0.8, x = -0.4 gives 0.2 -
          // 0.1 * 0.5 = 0.15.
          r = fCenterRadius + (fEndRadius - fCenterRadius) * std::fabs(x) / L;
          const float lo = std::fmin(fCenterRadius, fEndRadius), hi = std::fmax(fCenterRadius, fEndRadius);
          r = std::fmin(std::fmax(r, lo), hi);
        }
        // Equality counts as inside, so a bar with both radii 0 becomes a line along its axis.
        inside = y * y + z * z <= r * r;
      }
      TurnAboutAxis(fAxisAngle, x, y);
      const bool fromImage = ParticleColour(x, y, colour);
      if (fromImage) Jitter(system, x, y, nullptr);
      size = Sharpen(SizeFactor(system) * static_cast<float>(fParticleDiameter));
      passed = !fromImage || PassesBrightness(system, colour);
    }
    Store(fParticles[i], x, y, z, size, colour);
    AddToMean(colour);
  }
}

void TNucleusParticleSet::GenerateParticles(TParticleSystem* system) {
  const UInt32 count = fNumParticles;
  const float X = fExtentX, Y = fExtentY, Z = fExtentZ;
  for (UInt32 i = 0; i < count; ++i) {
    UInt32 attempts = 0;
    float x = 0, y = 0, z = 0, size = 0, rho = 0;
    TOpenGLColour colour;
    bool passed = false;
    while (!passed) {
      float q = 2.0f;
      // The negated test also repeats when q is not a number, which q > 1 would let through.
      while (!(q <= 1.0f)) {
        if (!MayTryAgain(attempts, i)) return;
        x = fRandom.Range(-X, X);
        y = fRandom.Range(-Y, Y);
        z = fRandom.Range(-Z, Z);
        // A zero extent passes no candidate (0 / 0); the bound above ends the set.
        q = x * x / (X * X) + y * y / (Y * Y) + z * z / (Z * Z);
      }
      // The distance from the centre to the ellipsoid's surface in the point's direction: (1, 0,
      // 0) with X = 2 has q = 0.25 and e = 2. It must be taken before the stretch; the turn leaves
      // lengths alone.
      const float e = q > 0.0f ? std::sqrt((x * x + y * y + z * z) / q) : 0.0f;
      TurnAboutAxis(fAxisAngle, x, y);
      if (fExtentDeviation > 0.0f) {
        const float f = fRandom.Range(1.0f, 1.0f + fExtentDeviation);
        x *= f;
        y *= f;
        z *= f;
      }
      const float length = std::sqrt(x * x + y * y + z * z);
      rho = e > 0.0f ? length / e : 0.0f;
      if (rho > 0.0f) {
        // Moves the point to the relative radius rho ^ exponent: 0.5 with exponent 2 becomes 0.25,
        // so exponents above 1 gather points at the centre. rho keeps its value from before the
        // move for the size and the dimming below.
        const float f = std::pow(rho, fCentralizationExponent) / rho;
        x *= f;
        y *= f;
        z *= f;
      }
      bool fromImage = false;
      if (fUseColorOverride || fColorLookupTexture == nullptr) {
        colour = fParticleColour;
      } else if (!fUseColorGlowMapLookup) {
        fromImage = ParticleColour(x, y, colour);
      } else {
        // The colour depends on the distance alone: samples run along the image's middle row from
        // its centre at d = 0 to the left edge at d = 1.
        float d = std::sqrt(x * x + y * y + z * z);
        if (d > 1.0f) d = std::floor(d) + 1.0f - d;
        FPoint p;
        p.v = 0.5f;
        p.h = (1.0f - d) * 0.5f;
        fColorLookupTexture->Sample(p, colour);
        fromImage = true;
      }
      const float C = fCenterDiameterFactor;
      size = Sharpen(static_cast<float>(fParticleDiameter) * ((1.0f - C) * rho + C) * SizeFactor(system));
      passed = !fromImage || PassesBrightness(system, colour);
    }
    const float A = fDistanceToCenterAttenuationFactor;
    // Dims from full strength at the centre to the share A at rho = 1: A = 0.3 and rho = 0.5 give
    // 0.65. It follows the brightness filter, which therefore sees the undimmed colour.
    colour.MultByFactor((1.0f - A) * (1.0f - rho) + A);
    Store(fParticles[i], x, y, z, size, colour);
    AddToMean(colour);
  }
}
