/*
 * Holds one particle set for each kind and particle type and decides whether their particles come
 * from the data file or are generated. Load reads the configuration, tries the data file and falls
 * back to a full Build. Build reads the settings again, fills all sets or a chosen one, then
 * renews the total count and the mean colour. ForceRebuild only marks the system and may replace
 * its configuration. Systems are kept in T3dLayer::sParticleSystem, by object type or under a key
 * for the Milky Way.
 */
#include "layers/universe3d/particles/TParticleSystem.h"

#include <string>

#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/galaxy_surface/TGalacticDrawingData.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/particles/TParticleConfig.h"

const TOpenGLColour TParticleSystem::sDefaultHaloColor(1.0f, 1.0f, 0.9f, 1.0f);
TGLSLProgram* TParticleSystem::sPointSizeShader = nullptr;
bool TParticleSystem::sForceQuads = false;

TParticleSystem::TParticleSystem() {
  // Every set starts from its class defaults; the fuzzy arms hold 2000 particles.
  fSpiral[kParticleFuzzy].fNumParticles = 2000;
  // The sets' own default is kParticleSharp, so without this loop the four sets of a kind would
  // share one key name until ReadConfig runs.
  for (int type = 0; type < kParticleTypeCount; ++type) {
    const auto t = static_cast<eParticleTypes>(type);
    fSpiral[type].fParticleType = t;
    fNucleus[type].fParticleType = t;
    fBar[type].fParticleType = t;
    fLanes[type].fParticleType = t;
  }
}

TParticleSystem::~TParticleSystem() = default;

// The configuration is owned through a pointer, so the copy gets a TValueList of its own, or none.
// A new member must be added to this list by hand.
TParticleSystem::TParticleSystem(const TParticleSystem& other)
    : fMeanColour(other.fMeanColour),
      fTotalParticleCount(other.fTotalParticleCount),
      fPixelScale(other.fPixelScale),
      fRadius(other.fRadius),
      fNearDistance(other.fNearDistance),
      fDepthRange(other.fDepthRange),
      fBrightnessFactor(other.fBrightnessFactor),
      fMinimumParticleBrightness(other.fMinimumParticleBrightness),
      fMaximumParticleBrightness(other.fMaximumParticleBrightness),
      fParticleJitterAmount(other.fParticleJitterAmount),
      fParticleJitterAmountZ(other.fParticleJitterAmountZ),
      fStarSizeVariance(other.fStarSizeVariance),
      fIsMilkyWay(other.fIsMilkyWay),
      fGlobalHaloDraw(other.fGlobalHaloDraw),
      fGlobalHaloMajorAxis(other.fGlobalHaloMajorAxis),
      fGlobalHaloMinorAxis(other.fGlobalHaloMinorAxis),
      fGlobalHaloColor(other.fGlobalHaloColor),
      fGlobalHaloDensity(other.fGlobalHaloDensity),
      fNeedsBuild(other.fNeedsBuild),
      fMetaDataRead(other.fMetaDataRead),
      fConfiguration(other.fConfiguration != nullptr ? std::make_unique<TValueList>(other.fConfiguration.get())
                                                     : nullptr),
      fEdgeOnOpacityFactor(other.fEdgeOnOpacityFactor),
      fEdgeOnOpacityReductionCutoffFactor(other.fEdgeOnOpacityReductionCutoffFactor),
      fDistanceAttenuation(other.fDistanceAttenuation),
      fConfigMissing(other.fConfigMissing) {
  for (int type = 0; type < kParticleTypeCount; ++type) {
    fSpiral[type] = other.fSpiral[type];
    fNucleus[type] = other.fNucleus[type];
    fBar[type] = other.fBar[type];
    fLanes[type] = other.fLanes[type];
  }
}

// The index is type times 4 plus kind: 6 gives type 1, fuzzy, and kind 2, the bar. Build relies on
// this order when it takes i / 4 as the type.
TParticleSet* TParticleSystem::SetAt(int index) {
  if (index < 0 || index >= kSetCount) return nullptr;
  const int type = index / 4;
  switch (index % 4) {
    case 0: return &fSpiral[type];
    case 1: return &fNucleus[type];
    case 2: return &fBar[type];
    default: return &fLanes[type];
  }
}

SInt32 TParticleSystem::GetParticleSystemMapKey(T3dLayer* layer) {
  const T3dObject* object = layer != nullptr ? layer->GetCurrent().fObject : nullptr;
  if (object == nullptr) return kNoObjectKey;
  // Objects share a system by type, except those of type 5 whose filament and group are both 0:
  // they get the Milky Way's key, and its map entry is created at once.
  if (object->fType == 5 && static_cast<UInt16>(object->fFilament) == 0 && static_cast<UInt16>(object->fGroup) == 0) {
    MapEntry(kMilkyWayKey);
    return kMilkyWayKey;
  }
  return static_cast<SInt32>(object->fType);
}

TParticleSystem& TParticleSystem::MapEntry(SInt32 key) {
  auto found = T3dLayer::sParticleSystem.find(key);
  if (found == T3dLayer::sParticleSystem.end())
    found = T3dLayer::sParticleSystem.emplace(key, TParticleSystem()).first;
  if (key == kMilkyWayKey) found->second.fIsMilkyWay = true;
  return found->second;
}

TGalacticParameterSet* TParticleSystem::GetParameterSet(TGalacticDrawingData* data, SInt32 key) {
  if (data == nullptr) return nullptr;
  // The Milky Way's key stands for an object of type 5, so that type's parameter set is used;
  // other keys are passed on as the type.
  if (key == kMilkyWayKey) {
    MapEntry(kMilkyWayKey);
    return data->GetParameterSet(5);
  }
  return data->GetParameterSet(static_cast<signed char>(key));
}

void TParticleSystem::ReadConfig(TValueList* list) {
  using namespace particleconfig;
  ReadNumber(list, LStr255("MinimumParticleBrightness"), fMinimumParticleBrightness);
  ReadNumber(list, LStr255("MaximumParticleBrightness"), fMaximumParticleBrightness);
  // 1 / variance is a bound of the size factor: only a positive variance is taken.
  ReadPositive(list, LStr255("StarSizeVariance"), fStarSizeVariance);
  ReadNumber(list, LStr255("EdgeOnOpacityFactor"), fEdgeOnOpacityFactor);
  ReadNumber(list, LStr255("EdgeOnOpacityReductionCutoffFactor"), fEdgeOnOpacityReductionCutoffFactor);
  ReadNumber(list, LStr255("ParticleJitterAmount"), fParticleJitterAmount);
  ReadNumber(list, LStr255("ParticleJitterAmountZ"), fParticleJitterAmountZ);
  ReadNumber(list, LStr255("DistanceAttenuation"), fDistanceAttenuation);
  ReadBool(list, LStr255("GlobalHaloDraw"), fGlobalHaloDraw);
  ReadNumber(list, LStr255("GlobalHaloMajorAxis"), fGlobalHaloMajorAxis);
  ReadNumber(list, LStr255("GlobalHaloMinorAxis"), fGlobalHaloMinorAxis);
  TParticleSet::TextColor2TOpenGLColour(list, LStr255("GlobalHaloColor"), fGlobalHaloColor);
  ReadNumber(list, LStr255("GlobalHaloDensity"), fGlobalHaloDensity);
  fTotalParticleCount = 0;
  for (int type = 0; type < kParticleTypeCount; ++type) {
    const auto t = static_cast<eParticleTypes>(type);
    // Called on the arrays and not through SetAt, because ReadConfig isn't virtual and a base
    // pointer would miss the keys of the kinds.
    fSpiral[type].ReadConfig(list, t);
    fNucleus[type].ReadConfig(list, t);
    fBar[type].ReadConfig(list, t);
    fLanes[type].ReadConfig(list, t);
  }
  for (int i = 0; i < kSetCount; ++i) fTotalParticleCount += SetAt(i)->fNumParticles;
}

// Averages over sets, not particles: a set of 10 particles with red 1.0 and one of 1000 with red
// 0.5 give 0.75. Empty sets are skipped, as their mean may be left from an earlier build.
void TParticleSystem::ComputeMeanColour() {
  TOpenGLColour mean(0, 0, 0, 0);
  int sets = 0;
  for (int i = 0; i < kSetCount; ++i) {
    const TParticleSet* set = SetAt(i);
    if (set->fNumParticles == 0) continue;
    mean.red += set->fMeanColour.red;
    mean.green += set->fMeanColour.green;
    mean.blue += set->fMeanColour.blue;
    ++sets;
  }
  // Without particles the mean colour stays as it was.
  if (sets == 0) return;
  mean.red /= static_cast<float>(sets);
  mean.green /= static_cast<float>(sets);
  mean.blue /= static_cast<float>(sets);
  fMeanColour = mean;
}

void TParticleSystem::Build(TGalacticParameterSet* set, TValueList* list, bool partial) {
  ReadConfig(list);
  if (!partial) {
    for (int i = 0; i < kSetCount; ++i) SetAt(i)->Build(set, this, static_cast<eParticleTypes>(i / 4), true);
  } else {
    std::string token;
    if (list != nullptr) {
      LStr255 text;
      if (list->Get(LStr255(kCommandStrings, kRebuildTokenItem), text)) token = ToStdString(text);
    }
    // This token asks for no rebuild: the settings have been read, but the particles stay as they
    // are.
    if (token == "0") {
      fNeedsBuild = false;
      return;
    }
    // The length test comes first because size() - 7 is unsigned and would wrap for a shorter
    // token.
    const bool realloc = token.size() >= 7 && token.compare(token.size() - 7, 7, "realloc") == 0;
    if (token.compare(0, 3, "all") == 0) {
      for (int i = 0; i < kSetCount; ++i) SetAt(i)->Build(set, this, static_cast<eParticleTypes>(i / 4), realloc);
    } else {
      const std::size_t comma = token.find(',');
      if (comma != std::string::npos) token.erase(comma);
      for (int i = 0; i < kSetCount; ++i) {
        const std::string key = ToStdString(SetAt(i)->GetConfigValueName(""));
        // Matches the end of the key: "spiral_gas,realloc" is cut to "spiral_gas", which ends
        // "_spiral_gas". Only the first match is built, so "gas" alone would pick the gas spiral
        // at index 8 and not the other gas sets.
        if (key.size() >= token.size() && key.compare(key.size() - token.size(), token.size(), token) == 0) {
          SetAt(i)->Build(set, this, static_cast<eParticleTypes>(i / 4), realloc);
          break;
        }
      }
    }
  }
  // Sets stopped early hold fewer particles than configured.
  fTotalParticleCount = 0;
  for (int i = 0; i < kSetCount; ++i) fTotalParticleCount += SetAt(i)->fNumParticles;
  ComputeMeanColour();
  fNeedsBuild = false;
}

// While a build is pending a further list isn't taken, so the first one given stays. A null list
// keeps the current configuration and still requests the build.
void TParticleSystem::ForceRebuild(TValueList* list) {
  // A rebuild or a new configuration may find a configuration file made since.
  fConfigMissing = false;
  if (fNeedsBuild) return;
  if (list != nullptr) fConfiguration = std::make_unique<TValueList>(list);
  fNeedsBuild = true;
}

// Returns false only when there is no configuration. A data file that can't be read still gives
// true, because the full Build then generates the particles and clears fNeedsBuild.
bool TParticleSystem::Load(TGalacticParameterSet* set) {
  fConfiguration.reset();
  fConfigMissing = false;
  fConfiguration.reset(GetConfigFromDisk(set));
  if (fConfiguration == nullptr) {
    fConfigMissing = true;
    return false;
  }
  fNeedsBuild = !ReadDataFile(set, fConfiguration.get());
  if (fNeedsBuild) Build(set, fConfiguration.get(), false);
  return true;
}
