#pragma once
// A particle galaxy: sixteen particle sets (spiral, halo, bar and lanes, each in the four
// particle types), the galaxy's own settings and the configuration value list all of them
// are read from. The 3D layer keeps one per galaxy type and one for the Milky Way in
// T3dLayer::sParticleSystem.
//
// A system starts with the needs-build flag set and no configuration. Its first draw reads
// the configuration file (a miss is remembered until a load or rebuild is asked for), then
// the particle data file, or builds the sets when that is missing or damaged. Only Save
// writes files. A rebuild token in the configuration picks the sets a rebuild renews:
// "0" rereads the settings only, "all" every set, otherwise the set whose identifying text
// ("_lanes_gas") ends with the token up to its first comma; a token ending in "realloc"
// gives the rebuilt sets new particle arrays. Main thread only.

#include <map>
#include <memory>

#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/universe3d/particles/TParticleSet.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class LFile;
class T3dLayer;
class TConvexGeometry;
class TConvexHullDrawer;
class TGalacticDrawingData;
class TGalacticParameterSet;
class TGLSLProgram;
class TOpenGLTexture;
class TValueList;

class TParticleSystem {
 public:
  static constexpr SInt32 kMilkyWayKey = 21;
  static constexpr SInt32 kNoObjectKey = 99;
  static constexpr SInt16 kFileStrings = 10131;
  static constexpr SInt16 kPrefixItem = 8;        // "Galaxy_"
  static constexpr SInt16 kFolderItem = 9;        // the particle folder of a data set
  static constexpr SInt16 kDataSuffixItem = 10;
  static constexpr SInt16 kConfigSuffixItem = 11;
  static constexpr SInt16 kLookupSuffixItem = 12;
  static constexpr SInt16 kStarTextureItem = 13;
  static constexpr SInt16 kFuzzyTextureItem = 14;
  static constexpr SInt16 kGasTextureItem = 15;
  static constexpr SInt16 kLookupFolderItem = 16;
  static constexpr SInt16 kCommandStrings = 10193;
  static constexpr SInt16 kRebuildTokenItem = 19;
  static constexpr SInt16 kSaveCommandItem = 20;
  static constexpr SInt16 kLoadCommandItem = 21;

  static const TOpenGLColour sDefaultHaloColor;
  static TGLSLProgram* sPointSizeShader;

  TParticleSystem();
  ~TParticleSystem();
  TParticleSystem(const TParticleSystem& other);
  TParticleSystem& operator=(const TParticleSystem&) = delete;

  // The map key of the layer's current object: 99 without one, 21 (the Milky Way) for
  // type 5 in filament 0 and group 0, else the type code.
  static SInt32 GetParticleSystemMapKey(T3dLayer* layer);
  // The parameter set of a key in the 3D layer's drawing data; key 21 takes type 5's (and
  // marks the Milky Way's system).
  static TGalacticParameterSet* GetParameterSet(TGalacticDrawingData* data, SInt32 key);
  // The system of the key in the layer's map, made when missing (key 21 sets the flag).
  static TParticleSystem& MapEntry(SInt32 key);

  bool Load(TGalacticParameterSet* set);
  bool Save(TGalacticParameterSet* set);
  void ForceRebuild(TValueList* list);
  void Build(TGalacticParameterSet* set, TValueList* list, bool partial);
  void ReadConfig(TValueList* list);

  // ---- files (TParticleSystemFiles.cpp)
  // The prefix of this system's file names.
  LStr255 GetFilePrefix(TGalacticParameterSet* set) const;
  // The folder path of the set's particle files under the data folder.
  static LStr255 GetParticleFolderPath(TGalacticParameterSet* set);
  OSErr GetConfigFile(TGalacticParameterSet* set, LFile& file) const;
  OSErr GetDataFile(TGalacticParameterSet* set, LFile& file, unsigned char create) const;
  TValueList* GetConfigFromDisk(TGalacticParameterSet* set);
  bool ReadDataFile(TGalacticParameterSet* set, TValueList* list);
  bool WriteDataFile(TGalacticParameterSet* set);
  void ReadMetaData(TGalacticParameterSet* set);
  // Reads a data file's bytes into the sets; false (nothing changed) when a record does not
  // fit in the bytes the file holds.
  bool ReadData(const unsigned char* bytes, std::size_t length);

  // ---- drawing (TParticleRender.cpp)
  void Render(TConvexHullDrawer* drawer, TOpenGLTexture* star, TOpenGLTexture* fuzzy, TOpenGLTexture* gas,
              float brightness, float particleFactor);
  void RenderHalo(TConvexHullDrawer* drawer, TCartesian const& v, double factor);
  // The share of the particles drawn at that distance (units of the radius), at most 1.
  float DistanceFactor(double distanceOverRadius) const;
  // The opacity of spiral and lane particles for the cosine between the galaxy's axis and
  // the direction to the observer.
  float EdgeOnOpacity(double cosine) const;

  // The sixteen sets in set order: type by type, spiral, halo, bar, lanes.
  TParticleSet* SetAt(int index);
  static constexpr int kSetCount = 16;
  void ComputeMeanColour();

  TOpenGLColour fMeanColour;
  UInt32 fTotalParticleCount = 0;
  float fPixelScale = 0.0f;
  double fRadius = 0.0;
  double fNearDistance = 0.0;
  double fDepthRange = 0.0;
  float fBrightnessFactor = 0.0f;
  float fMinimumParticleBrightness = 0.4f;
  float fMaximumParticleBrightness = 0.9f;
  float fParticleJitterAmount = 0.0f;
  float fParticleJitterAmountZ = 0.0f;
  float fStarSizeVariance = 1.0f;
  bool fIsMilkyWay = false;
  bool fGlobalHaloDraw = false;
  double fGlobalHaloMajorAxis = 0.4;
  double fGlobalHaloMinorAxis = 0.25;
  TOpenGLColour fGlobalHaloColor;
  float fGlobalHaloDensity = 0.5f;
  bool fNeedsBuild = true;
  bool fMetaDataRead = false;
  std::unique_ptr<TValueList> fConfiguration;
  TSpiralParticleSet fSpiral[kParticleTypeCount];
  TNucleusParticleSet fNucleus[kParticleTypeCount];
  TBarParticleSet fBar[kParticleTypeCount];
  TLanesParticleSet fLanes[kParticleTypeCount];
  float fEdgeOnOpacityFactor = 0.1f;
  double fEdgeOnOpacityReductionCutoffFactor = 0.6;
  double fDistanceAttenuation = 0.5;

  // A configuration file found missing: not looked for again until a load or rebuild.
  bool fConfigMissing = false;
  // The geometry of the galaxy being drawn; valid during Render only.
  TConvexGeometry const* fGeometry = nullptr;
  // What the last draw did: particles submitted, primitive batches, and whether it used
  // point sprites.
  UInt32 fLastDrawnParticles = 0;
  UInt32 fLastBatches = 0;
  bool fLastUsedPointSprites = false;
  // Forces the textured squares even where point sprites are available.
  static bool sForceQuads;
};
