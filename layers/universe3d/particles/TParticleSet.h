#pragma once
// One particle set of a particle galaxy: the particles of one kind of structure (spiral
// arms, the nucleus with its halo, the bar, dust lanes) in one particle type (sharp stars,
// fuzzy stars, gas, dust). A set reads its settings from the galaxy's configuration value
// list under keys "<name>_<set name>_<type name>", reseeds its own random generator and
// fills its particles (TParticleGenerators.cpp), reads and writes its record of the
// particle data file (TParticleSystemFiles.cpp) and draws its particles
// (TParticleRender.cpp).
//
// Particle positions are in the galaxy's own frame in units of its radius, the disc in
// z = 0; sizes are diameters in the same unit.

#include <memory>
#include <vector>

#include "foundation/strings/LString.h"
#include "layers/universe3d/galaxy_surface/TRenderPoint.h"
#include "layers/universe3d/particles/TParticleRandom.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class TGalacticParameterSet;
class TParticleSystem;
class TTexture;
class TValueList;

enum eParticleTypes : SInt32 { kParticleSharp = 0, kParticleFuzzy = 1, kParticleGas = 2, kParticleDust = 3 };
inline constexpr int kParticleTypeCount = 4;
// "sharp", "fuzzy", "gas", "dust".
const char* ParticleTypeName(eParticleTypes type);

// One particle as it is drawn: the renderer's point (local position, projection) with its
// size, apparent size and colour.
struct TParticle {
  TRenderPoint point;
  float size = 0.0f;          // diameter, units of the galaxy's radius
  float apparentSize = 0.0f;  // pixels, set at drawing
  TOpenGLColour colour;       // alpha set at drawing
};

class TParticleSet {
 public:
  // Class defaults of the configuration keys.
  static const float sSharpParticleDiameterFactor;
  static const UInt32 sDefaultNumParticles;
  static const bool sDefaultDraw;
  static const double sDefaultDiameter;
  static const double sDefaultDensity;
  static const bool sDefaultUseColorOverride;
  static const UInt32 sDefaultRandomSeed;
  static const TOpenGLColour sDefaultDustColorOverride;
  // The most particles one set holds; larger configured counts are refused.
  static constexpr UInt32 kMaxParticles = 4000000;
  // Candidates drawn for one particle, and for a whole set beyond its count, before the
  // set stops with the particles it has.
  static constexpr UInt32 kMaxAttemptsPerParticle = 20000;
  static constexpr UInt32 kMaxExtraAttemptsPerSet = 2000000;

  // The drawing operation of one particle, chosen by the system at every draw.
  using RenderParticleFunc = void (TParticleSet::*)(unsigned long index, float factor);
  static RenderParticleFunc sRenderParticleFunc;

  TParticleSet();
  virtual ~TParticleSet();
  TParticleSet(const TParticleSet& other);
  TParticleSet& operator=(const TParticleSet& other);

  // Appends the set's record of the data file: density, count, particles.
  virtual void WriteData(std::vector<unsigned char>& out) const;
  // Prepares the set and fills it (the kinds generate after this base step).
  virtual void Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type, bool realloc);
  virtual void Render(TParticleSystem* system);
  virtual const char* GetName() const = 0;
  virtual void GenerateParticles(TParticleSystem* system) = 0;

  // The common keys; the kinds read their own after it.
  void ReadConfig(TValueList* list, eParticleTypes type);
  // One record of the data file at p (advanced past it); false, the set unchanged, when the
  // record does not fit in the bytes before end.
  bool ReadData(const unsigned char*& p, const unsigned char* end, eParticleTypes type);

  // name + "_" + GetName() + "_" + type name.
  LStr255 GetConfigValueName(const char* name) const;
  // Reads "r, g, b" (any of "{}[](), \t" between numbers) under the name: alpha 1.
  static bool TextColor2TOpenGLColour(TValueList* list, LStr255 const& name, TOpenGLColour& colour);
  void LoadColorLookupTexture(TGalacticParameterSet* set);

  void RenderQuadParticle(unsigned long index, float factor);
  void RenderPointParticle(unsigned long index, float factor);

  // ---- shared generator steps (TParticleGenerators.cpp)
  // The colour of a particle at (x, y): sampled from the lookup image or the set colour;
  // whether it came from the image.
  bool ParticleColour(float x, float y, TOpenGLColour& colour);
  float SizeFactor(TParticleSystem const* system);
  float Sharpen(float size) const;
  static bool PassesBrightness(TParticleSystem const* system, TOpenGLColour const& colour);
  void Jitter(TParticleSystem const* system, float& x, float& y, float* z);
  void AddToMean(TOpenGLColour const& colour);
  // Counts a candidate; false when the particle's or the set's bound is reached, after
  // which the set keeps the particles it has (the count becomes the number generated).
  bool MayTryAgain(UInt32& attempts, UInt32 generated);
  void StopEarly(UInt32 generated);
  // A new particle array of the count: white, nothing projected.
  void Allocate(UInt32 count);

  UInt32 fNumParticles = sDefaultNumParticles;
  TOpenGLColour fMeanColour;
  bool fDraw = sDefaultDraw;
  double fParticleDiameter = sDefaultDiameter;
  double fParticleDensity = sDefaultDensity;
  TOpenGLColour fParticleColour;
  bool fUseColorOverride = sDefaultUseColorOverride;
  UInt32 fRandomSeed = sDefaultRandomSeed;
  std::vector<TParticle> fParticles;
  std::unique_ptr<TTexture> fColorLookupTexture;
  UInt32 fRenderCount = 0;
  eParticleTypes fParticleType = kParticleSharp;

  TParticleRandom fRandom;
  UInt32 fSetAttempts = 0;  // candidates of this build beyond one per particle
  bool fStopped = false;    // the last build reached a bound
};

class TSpiralParticleSet : public TParticleSet {
 public:
  static const UInt32 sDefaultNumSpiralArms;
  static const float sDefaultArmThicknessFactor;
  static const float sDefaultMinimumRadialAngle;
  static const float sDefaultMaximumRadialAngle;
  static const float sDefaultRadialAngleVariance;
  static const float sDefaultCentralBulgeFactor;
  static const float sDefaultDecentralizationFactor;
  static const float sDefaultCenterDiameterFactor;
  static constexpr UInt32 kMaxArms = 360;

  void Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type, bool realloc) override;
  void Render(TParticleSystem* system) override;
  const char* GetName() const override { return "spiral"; }
  void GenerateParticles(TParticleSystem* system) override;
  void RandomSampleParticles(TParticleSystem* system);
  void ReadConfig(TValueList* list, eParticleTypes type);

  // One spiral candidate for particle i; false when it failed a test.
  struct Candidate {
    float t, theta, radius, x, y, z, size;
    TOpenGLColour colour;
  };
  bool DrawSpiralCandidate(TParticleSystem const* system, UInt32 i, float m, float spacing, Candidate& c);

  UInt32 fNumSpiralArms = sDefaultNumSpiralArms;
  float fArmThicknessFactor = sDefaultArmThicknessFactor;
  float fMinimumRadialAngle = sDefaultMinimumRadialAngle;
  float fMaximumRadialAngle = sDefaultMaximumRadialAngle;
  float fRadialAngleVariance = sDefaultRadialAngleVariance;
  float fCentralBulgeFactor = sDefaultCentralBulgeFactor;
  float fDecentralizationFactor = sDefaultDecentralizationFactor;
  float fCenterDiameterFactor = sDefaultCenterDiameterFactor;
};

class TLanesParticleSet : public TSpiralParticleSet {
 public:
  static const UInt32 sDefaultNumLanes;
  static const float sDefaultParticleSpacing;
  static const float sDefaultMeanderFactor;

  void WriteData(std::vector<unsigned char>& out) const override;
  void Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type, bool realloc) override;
  const char* GetName() const override { return "lanes"; }
  void GenerateParticles(TParticleSystem* system) override;
  void ReadConfig(TValueList* list, eParticleTypes type);

  UInt32 fNumLanes = sDefaultNumLanes;
  float fParticleSpacing = sDefaultParticleSpacing;
  float fMeanderFactor = sDefaultMeanderFactor;
};

class TBarParticleSet : public TParticleSet {
 public:
  static const float sDefaultAxisAngle;
  static const float sDefaultAxisLength;
  static const float sDefaultCenterRadius;
  static const float sDefaultEndRadius;

  void Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type, bool realloc) override;
  const char* GetName() const override { return "bar"; }
  void GenerateParticles(TParticleSystem* system) override;
  void ReadConfig(TValueList* list, eParticleTypes type);

  float fAxisAngle = sDefaultAxisAngle;
  float fAxisLength = sDefaultAxisLength;
  float fCenterRadius = sDefaultCenterRadius;
  float fEndRadius = sDefaultEndRadius;
};

class TNucleusParticleSet : public TParticleSet {
 public:
  static const float sDefaultAxisAngle;
  static const float sDefaultExtentX;
  static const float sDefaultExtentY;
  static const float sDefaultExtentZ;
  static const float sDefaultExtentDeviation;
  static const float sDefaultDistanceToCenterAttenuationFactor;
  static const float sDefaultCentralizationExponent;
  static const float sDefaultCenterDiameterFactor;
  static const bool sDefaultUseColorGlowMapLookup;

  void Build(TGalacticParameterSet* set, TParticleSystem* system, eParticleTypes type, bool realloc) override;
  const char* GetName() const override { return "halo"; }
  void GenerateParticles(TParticleSystem* system) override;
  void ReadConfig(TValueList* list, eParticleTypes type);

  float fAxisAngle = sDefaultAxisAngle;
  float fExtentX = sDefaultExtentX;
  float fExtentY = sDefaultExtentY;
  float fExtentZ = sDefaultExtentZ;
  float fExtentDeviation = sDefaultExtentDeviation;
  float fDistanceToCenterAttenuationFactor = sDefaultDistanceToCenterAttenuationFactor;
  float fCentralizationExponent = sDefaultCentralizationExponent;
  float fCenterDiameterFactor = sDefaultCenterDiameterFactor;
  bool fUseColorGlowMapLookup = sDefaultUseColorGlowMapLookup;
};
