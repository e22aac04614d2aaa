/*
 * Reads the settings of particle sets, prepares them for generation and bounds the work generation
 * may do; placing the particles is left to each kind's GenerateParticles. The Build methods of the
 * kinds share one path: the base Build resets counters, colour sum and random generator and
 * provides the array, the kind generates, and FinishMean turns the sum into a mean. StopEarly can
 * lower fNumParticles on the way, so that count, not the size of fParticles, tells how many
 * particles are in use.
 */
#include "layers/universe3d/particles/TParticleSet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/particles/TParticleConfig.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "render/TTexture.h"

const float TParticleSet::sSharpParticleDiameterFactor = 0.018f;
const UInt32 TParticleSet::sDefaultNumParticles = 0;
const bool TParticleSet::sDefaultDraw = true;
const double TParticleSet::sDefaultDiameter = 0.025;
const double TParticleSet::sDefaultDensity = 1.0;
const bool TParticleSet::sDefaultUseColorOverride = false;
const UInt32 TParticleSet::sDefaultRandomSeed = 0;
const TOpenGLColour TParticleSet::sDefaultDustColorOverride(0.541f, 0.631f, 1.0f, 1.0f);
TParticleSet::RenderParticleFunc TParticleSet::sRenderParticleFunc = nullptr;

const UInt32 TSpiralParticleSet::sDefaultNumSpiralArms = 4;
const float TSpiralParticleSet::sDefaultArmThicknessFactor = 0.4f;
const float TSpiralParticleSet::sDefaultMinimumRadialAngle = 0.0f;
const float TSpiralParticleSet::sDefaultMaximumRadialAngle = 400.0f;
const float TSpiralParticleSet::sDefaultRadialAngleVariance = 120.0f;
const float TSpiralParticleSet::sDefaultCentralBulgeFactor = 0.04f;
const float TSpiralParticleSet::sDefaultDecentralizationFactor = 0.2f;
const float TSpiralParticleSet::sDefaultCenterDiameterFactor = 0.5f;

const UInt32 TLanesParticleSet::sDefaultNumLanes = 20;
const float TLanesParticleSet::sDefaultParticleSpacing = 0.1f;
const float TLanesParticleSet::sDefaultMeanderFactor = 0.0f;

const float TBarParticleSet::sDefaultAxisAngle = 0.0f;
const float TBarParticleSet::sDefaultAxisLength = 0.1f;
const float TBarParticleSet::sDefaultCenterRadius = 0.05f;
const float TBarParticleSet::sDefaultEndRadius = 0.1f;

const float TNucleusParticleSet::sDefaultAxisAngle = 0.0f;
const float TNucleusParticleSet::sDefaultExtentX = 1.0f;
const float TNucleusParticleSet::sDefaultExtentY = 1.0f;
const float TNucleusParticleSet::sDefaultExtentZ = 0.3f;
const float TNucleusParticleSet::sDefaultExtentDeviation = 0.0f;
const float TNucleusParticleSet::sDefaultDistanceToCenterAttenuationFactor = 1.0f;
const float TNucleusParticleSet::sDefaultCentralizationExponent = 0.75f;
const float TNucleusParticleSet::sDefaultCenterDiameterFactor = 0.33f;
const bool TNucleusParticleSet::sDefaultUseColorGlowMapLookup = false;

const char* ParticleTypeName(eParticleTypes type) {
  static constexpr const char* kNames[kParticleTypeCount] = {"sharp", "fuzzy", "gas", "dust"};
  return type >= 0 && type < kParticleTypeCount ? kNames[type] : "";
}

// Both are defined here because fColorLookupTexture is a unique_ptr to TTexture, which the header
// only declares; destroying it needs the full type.
TParticleSet::TParticleSet() = default;
TParticleSet::~TParticleSet() = default;

// A copy has the settings and particles but no lookup texture: it loads its own.
TParticleSet::TParticleSet(const TParticleSet& other) { *this = other; }

// A new field of the base must be added here by hand; the kinds' own fields follow through their
// implicit assignment, which calls this one. Without the self-assignment test a set would lose its
// texture.
TParticleSet& TParticleSet::operator=(const TParticleSet& other) {
  if (this == &other) return *this;
  fNumParticles = other.fNumParticles;
  fMeanColour = other.fMeanColour;
  fDraw = other.fDraw;
  fParticleDiameter = other.fParticleDiameter;
  fParticleDensity = other.fParticleDensity;
  fParticleColour = other.fParticleColour;
  fUseColorOverride = other.fUseColorOverride;
  fRandomSeed = other.fRandomSeed;
  fParticles = other.fParticles;
  fColorLookupTexture.reset();
  fRenderCount = other.fRenderCount;
  fParticleType = other.fParticleType;
  fRandom = other.fRandom;
  fSetAttempts = other.fSetAttempts;
  fStopped = other.fStopped;
  return *this;
}

// NumParticles of the gas spiral becomes NumParticles_spiral_gas. An empty name gives _spiral_gas,
// which identifies the set in the stop message and in a partial rebuild. fParticleType must be set
// before the call.
LStr255 TParticleSet::GetConfigValueName(const char* name) const {
  LStr255 key(name);
  key += '_';
  key += GetName();
  key += '_';
  key += ParticleTypeName(fParticleType);
  return key;
}

// The result tells whether the text exists, not whether it held numbers. For "{0.5, 0.2}" red
// becomes 0.5 and green 0.2, blue keeps its value and alpha becomes 1.
bool TParticleSet::TextColor2TOpenGLColour(TValueList* list, LStr255 const& name, TOpenGLColour& colour) {
  if (list == nullptr) return false;
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (!list->GetText(name, bytes, length)) return false;
  std::string text(reinterpret_cast<const char*>(bytes), length);
  // Up to three numbers; a missing one keeps the colour's component.
  float* parts[3] = {&colour.red, &colour.green, &colour.blue};
  int found = 0;
  std::size_t at = 0;
  while (found < 3 && at < text.size()) {
    at = text.find_first_not_of("{}[](), \t", at);
    if (at == std::string::npos) break;
    const std::size_t stop = text.find_first_of("{}[](), \t", at);
    const std::string token = text.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
    *parts[found++] = static_cast<float>(std::atof(token.c_str()));
    at = stop == std::string::npos ? text.size() : stop;
  }
  colour.alpha = 1.0f;
  return true;
}

// Not virtual: each kind hides it with its own version, so a call through a TParticleSet pointer
// reads just these common keys. The type is stored first because GetConfigValueName builds it into
// the keys.
void TParticleSet::ReadConfig(TValueList* list, eParticleTypes type) {
  fParticleType = type;
  particleconfig::ReadBool(list, GetConfigValueName("Draw"), fDraw);
  particleconfig::ReadCount(list, GetConfigValueName("NumParticles"), fNumParticles, kMaxParticles);
  particleconfig::ReadPositive(list, GetConfigValueName("ParticleDiameter"), fParticleDiameter);
  particleconfig::ReadNumber(list, GetConfigValueName("ParticleDensity"), fParticleDensity);
  fUseColorOverride = TextColor2TOpenGLColour(list, GetConfigValueName("ParticleColor"), fParticleColour);
  particleconfig::ReadCount(list, GetConfigValueName("RandomSeed"), fRandomSeed, 0xFFFFFFFFu);
  // Dust without a configured colour gets the default one, but fUseColorOverride stays false, so
  // code that tests the flag still sees no override.
  if (type == kParticleDust && !fUseColorOverride) fParticleColour = sDefaultDustColorOverride;
}

void TSpiralParticleSet::ReadConfig(TValueList* list, eParticleTypes type) {
  TParticleSet::ReadConfig(list, type);
  particleconfig::ReadCount(list, GetConfigValueName("NumArms"), fNumSpiralArms, kMaxArms);
  particleconfig::ReadNumber(list, GetConfigValueName("ArmThicknessFactor"), fArmThicknessFactor);
  particleconfig::ReadNumber(list, GetConfigValueName("MinimumRadialAngle"), fMinimumRadialAngle);
  particleconfig::ReadNumber(list, GetConfigValueName("MaximumRadialAngle"), fMaximumRadialAngle);
  particleconfig::ReadNumber(list, GetConfigValueName("RadialAngleVariance"), fRadialAngleVariance);
  particleconfig::ReadNumber(list, GetConfigValueName("CentralBulgeAmount"), fCentralBulgeFactor);
  particleconfig::ReadNumber(list, GetConfigValueName("ParticleDecentralizationFactor"), fDecentralizationFactor);
  particleconfig::ReadNumber(list, GetConfigValueName("ParticleCenterDiameterFactor"), fCenterDiameterFactor);
}

// The spiral keys are read too, but under this set's name because GetName is virtual, as in
// NumArms_lanes_dust.
void TLanesParticleSet::ReadConfig(TValueList* list, eParticleTypes type) {
  TSpiralParticleSet::ReadConfig(list, type);
  UInt32 lanes = fNumLanes;
  // A lane count of 0 would leave nothing to divide the particles among: refused.
  if (particleconfig::ReadCount(list, GetConfigValueName("NumLanes"), lanes, kMaxParticles) && lanes > 0)
    fNumLanes = lanes;
  particleconfig::ReadNumber(list, GetConfigValueName("ParticleSpacingFactor"), fParticleSpacing);
  particleconfig::ReadNumber(list, GetConfigValueName("MeanderFactor"), fMeanderFactor);
  // Rounds down to a whole number of particles per lane: 1010 particles in 20 lanes give 50 each,
  // so 1000. Fewer particles than lanes give 0 and an empty set.
  fNumParticles = fNumParticles / fNumLanes * fNumLanes;
}

void TBarParticleSet::ReadConfig(TValueList* list, eParticleTypes type) {
  TParticleSet::ReadConfig(list, type);
  particleconfig::ReadNumber(list, GetConfigValueName("AxisAngle"), fAxisAngle);
  particleconfig::ReadNumber(list, GetConfigValueName("AxisLength"), fAxisLength);
  particleconfig::ReadNumber(list, GetConfigValueName("CenterRadius"), fCenterRadius);
  particleconfig::ReadNumber(list, GetConfigValueName("EndRadius"), fEndRadius);
}

// The keys carry the name that GetName returns, halo and not nucleus: ExtentX_halo_sharp, for
// instance.
void TNucleusParticleSet::ReadConfig(TValueList* list, eParticleTypes type) {
  TParticleSet::ReadConfig(list, type);
  particleconfig::ReadNumber(list, GetConfigValueName("AxisAngle"), fAxisAngle);
  particleconfig::ReadNumber(list, GetConfigValueName("ExtentX"), fExtentX);
  particleconfig::ReadNumber(list, GetConfigValueName("ExtentY"), fExtentY);
  particleconfig::ReadNumber(list, GetConfigValueName("ExtentZ"), fExtentZ);
  particleconfig::ReadNumber(list, GetConfigValueName("ExtentDeviation"), fExtentDeviation);
  particleconfig::ReadNumber(list, GetConfigValueName("ParticleDistanceToCenterAttenuationFactor"),
                             fDistanceToCenterAttenuationFactor);
  particleconfig::ReadNumber(list, GetConfigValueName("ParticleCentralizationExponent"), fCentralizationExponent);
  particleconfig::ReadNumber(list, GetConfigValueName("ParticleCenterDiameterFactor"), fCenterDiameterFactor);
  particleconfig::ReadBool(list, GetConfigValueName("ParticleColorGlowMapLookup"), fUseColorGlowMapLookup);
}

void TParticleSet::Allocate(UInt32 count) {
  fParticles.assign(count, TParticle());
}

// With realloc false a large enough array is reused, and its old particles stay until the
// generator overwrites them. With a count of 0 this returns before the mean colour and the random
// generator are reset, so the kinds test the count again before they generate.
void TParticleSet::Build(TGalacticParameterSet* set, TParticleSystem* /*system*/, eParticleTypes type, bool realloc) {
  if (realloc) fParticles.clear();
  fParticleType = type;
  fStopped = false;
  fSetAttempts = 0;
  if (fNumParticles == 0) return;
  LoadColorLookupTexture(set);
  // A rebuild in place needs an array of the count; one that is missing or too small is
  // made anew rather than written past.
  if (realloc || fParticles.size() < fNumParticles) Allocate(fNumParticles);
  fMeanColour = TOpenGLColour(0, 0, 0, 0);
  fRandom.Seed(fRandomSeed);
}

namespace {

// Divides by the final count: a set that stopped at 400 of 1000 particles is averaged over 400.
// The count is tested again because generation may stop before its first particle. A second call
// in one build would divide the mean twice.
void FinishMean(TParticleSet& set) {
  if (set.fNumParticles == 0) return;
  const float n = static_cast<float>(set.fNumParticles);
  set.fMeanColour.red /= n;
  set.fMeanColour.green /= n;
  set.fMeanColour.blue /= n;
}

}  // namespace

void TSpiralParticleSet::Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type,
                               bool realloc) {
  TParticleSet::Build(set, system, type, realloc);
  if (fNumParticles == 0) return;
  // Sampling needs a loaded texture, no colour override and no arms; with 0 arms but without the
  // texture, GenerateParticles still runs.
  if (fColorLookupTexture != nullptr && !fUseColorOverride && fNumSpiralArms == 0)
    RandomSampleParticles(system);
  else
    GenerateParticles(system);
  FinishMean(*this);
}

void TLanesParticleSet::Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type,
                              bool realloc) {
  // Calls the base Build and not the spiral's, which would itself generate through the virtual
  // GenerateParticles and finish the mean, so that the steps below would repeat the work.
  TParticleSet::Build(set, system, type, realloc);
  if (fNumParticles == 0) return;
  GenerateParticles(system);
  FinishMean(*this);
}

void TBarParticleSet::Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type, bool realloc) {
  TParticleSet::Build(set, system, type, realloc);
  if (fNumParticles == 0) return;
  GenerateParticles(system);
  FinishMean(*this);
}

void TNucleusParticleSet::Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type,
                                bool realloc) {
  TParticleSet::Build(set, system, type, realloc);
  if (fNumParticles == 0) return;
  GenerateParticles(system);
  FinishMean(*this);
}

// Needs attempts to start at 0 for each particle. One particle may use 20000 candidates, and the
// call after that stops the set. The set as a whole may also draw 2000000 extra candidates, which
// ends a build where many particles each need a long search.
bool TParticleSet::MayTryAgain(UInt32& attempts, UInt32 generated) {
  ++attempts;
  // The first candidate of a particle is free: one that succeeds at its third adds 2 here.
  if (attempts > 1) ++fSetAttempts;
  if (attempts <= kMaxAttemptsPerParticle && fSetAttempts <= kMaxExtraAttemptsPerSet) return true;
  StopEarly(generated);
  return false;
}

// The message comes before the last line, which overwrites the configured count it prints.
// fStopped limits it to one per build. The array isn't shrunk, so its elements beyond the new
// count must not be used.
void TParticleSet::StopEarly(UInt32 generated) {
  if (!fStopped)
    std::fprintf(stderr, "Particle set %s stopped after %u of %u particles: no candidate passed its tests\n",
                 ToStdString(GetConfigValueName("")).c_str(), static_cast<unsigned>(generated),
                 static_cast<unsigned>(fNumParticles));
  fStopped = true;
  fNumParticles = generated;
}
