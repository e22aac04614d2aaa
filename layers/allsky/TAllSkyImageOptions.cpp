/*
 * Carries the all-sky image's settings to and from a value list and a binary stream, and decides
 * whether the layer may go on. In both forms the base class handles its part first, then the same
 * six fields follow, so a new setting has to be added to four methods and to CopySettings.
 * Switching on and copying share one distance test, FarFromTheSun. The two static callbacks start
 * empty and are tested before they are called.
 */
#include "layers/allsky/TAllSkyImageOptions.h"

#include <algorithm>
#include <cmath>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/TLHList.h"
#include "location/TLocation.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"

std::function<void()> TAllSkyImageOptions::sFarFromSunAlert;
std::function<bool()> TAllSkyImageOptions::sFlipCheck;

namespace {

constexpr SInt16 kNameItem = 25;
constexpr SInt16 kDomeNameItem = 35;
enum : SInt16 {
  kHideImageLayersKey = 6,
  kResolutionKey = 7,
  kSubdivisionKey = 8,
  kHideWhenZoomedInKey = 9,
  kQualityKey = 10,
  kAllSkyBrightnessKey = 11,
};

bool IsDome() {
  TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

LStr255 SetName() { return LStr255(kOptionNameStrings, IsDome() ? kDomeNameItem : kNameItem); }

TOptions* CreateFromStream(LStream* stream) { return new TAllSkyImageOptions(stream); }

bool FarFromTheSun(TSituation* situation) {
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  return location != nullptr && location->GetDistanceFromSun() > TAllSkyImageOptions::kMaximumSunDistance;
}

}  // namespace

TAllSkyImageOptions::TAllSkyImageOptions() : TOptions(kAllSkyImageCategory) {
  SetOptionsID(kAllSkyImageID, SetName());
}

// Virtual calls made while the base constructs cannot reach this class, and the member
// initialisers run after it. The six fields therefore hold their defaults here and take the
// stream's values when ReadOptionsFromStream runs on the finished object.
TAllSkyImageOptions::TAllSkyImageOptions(LStream* stream) : TOptions(stream, kAllSkyImageCategory) {
  SetOptionsID(kAllSkyImageID, SetName());
}

TAllSkyImageOptions::~TAllSkyImageOptions() = default;

void TAllSkyImageOptions::RegisterClass() {
  TOptionsRegistrar::RegisterClass(kAllSkyImageOptionsClassID, &CreateFromStream);
}

OSType TAllSkyImageOptions::GetClassID() const { return kAllSkyImageOptionsClassID; }

void TAllSkyImageOptions::ReadFromValueList(TValueList* list) {
  TOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->GetBoolean(CreateLabel(kKeyStrings, kHideImageLayersKey, key), fHideImageLayers);
  list->GetBoolean(CreateLabel(kKeyStrings, kHideWhenZoomedInKey, key), fHideWhenZoomedIn);
  list->GetInt32(CreateLabel(kKeyStrings, kResolutionKey, key), fResolution);
  list->GetInt32(CreateLabel(kKeyStrings, kSubdivisionKey, key), fGridSubdivisionLimit);
  list->GetUInt32(CreateLabel(kKeyStrings, kQualityKey, key), fTextureQuality);
  list->GetDouble(CreateLabel(kKeyStrings, kAllSkyBrightnessKey, key), fAllSkyBrightness);
}

void TAllSkyImageOptions::WriteToValueList(TValueList* list) {
  TOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetBoolean(CreateLabel(kKeyStrings, kHideImageLayersKey, key), fHideImageLayers, kAppearanceMark);
  list->SetBoolean(CreateLabel(kKeyStrings, kHideWhenZoomedInKey, key), fHideWhenZoomedIn, kAppearanceMark);
  list->SetInt32(CreateLabel(kKeyStrings, kResolutionKey, key), fResolution, kAppearanceMark);
  list->SetInt32(CreateLabel(kKeyStrings, kSubdivisionKey, key), fGridSubdivisionLimit, kAppearanceMark);
  list->SetUInt32(CreateLabel(kKeyStrings, kQualityKey, key), fTextureQuality, kAppearanceMark);
  list->SetDouble(CreateLabel(kKeyStrings, kAllSkyBrightnessKey, key), fAllSkyBrightness, 1, 18, kAppearanceMark);
}

// The fields carry no tags, so order and widths must match WriteSelf; one swapped read would shift
// what follows. The version goes to the base alone.
void TAllSkyImageOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TOptions::ReadOptionsFromStream(stream, version);
  fHideImageLayers = stream->ReadBoolean() ? 1 : 0;
  fHideWhenZoomedIn = stream->ReadBoolean() ? 1 : 0;
  fResolution = stream->ReadInt32();
  fGridSubdivisionLimit = stream->ReadInt32();
  fTextureQuality = stream->ReadUInt32();
  fAllSkyBrightness = stream->ReadDouble();
}

void TAllSkyImageOptions::WriteSelf(LStream* stream, long version) {
  TOptions::WriteSelf(stream, version);
  stream->WriteBoolean(fHideImageLayers != 0);
  stream->WriteBoolean(fHideWhenZoomedIn != 0);
  stream->WriteInt32(fResolution);
  stream->WriteInt32(fGridSubdivisionLimit);
  stream->WriteUInt32(fTextureQuality);
  stream->WriteDouble(fAllSkyBrightness);
}

SInt16 TAllSkyImageOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetAllSkySettingsID(); }

void TAllSkyImageOptions::SetLayerOnViaValueList(TSituation* situation, bool on) {
  if (on) {
    // Both tests come before the base call, so a refusal leaves the layer and the image layers as
    // they were. When the flip check declines, the Sun alert stays silent. Switching off skips
    // both.
    if (sFlipCheck && !sFlipCheck()) return;
    if (FarFromTheSun(situation)) {
      if (sFarFromSunAlert) sFarFromSunAlert();
      return;
    }
  }
  TOptions::SetLayerOnViaValueList(situation, on);
  // The argument is the state wanted for the other layers, hence the inversion: switching the
  // image on passes false.
  if (TLHList::GetApplicationRegistry() != nullptr && fHideImageLayers && TAllSkyImageLH::sSingleInstance != nullptr)
    TAllSkyImageLH::sSingleInstance->EnableExclusiveLayers(situation, !on);
}

void TAllSkyImageOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TOptions::CopySettings(situation, otherOptions);
  if (const auto* other = dynamic_cast<const TAllSkyImageOptions*>(&otherOptions)) {
    fHideImageLayers = other->fHideImageLayers;
    fHideWhenZoomedIn = other->fHideWhenZoomedIn;
    fResolution = other->fResolution;
    fGridSubdivisionLimit = other->fGridSubdivisionLimit;
    fAllSkyBrightness = other->fAllSkyBrightness;
    fTextureQuality = other->fTextureQuality;
  }
  // A layer that is off but still fading has a level above 0.0 and is cut as well. No alert is
  // raised on this path.
  if ((GetLayerOn() || GetLayerOnFadeLevel() > 0.0) && FarFromTheSun(situation)) SetLayerOnImmediate(false);
}

void TAllSkyImageOptions::UseFactoryDefaults() {
  SetLayerOnImmediate(!IsDome());
  fHideImageLayers = 1;
  fHideWhenZoomedIn = 1;
  fResolution = 70;
  fGridSubdivisionLimit = 3;
  fAllSkyBrightness = 0.5;
  // Stays at 2 even where the hardware takes 3; a machine that takes 1 gets 1.
  fTextureQuality = std::min<UInt32>(2, HardwareMaximumQuality());
}

UInt32 TAllSkyImageOptions::HardwareMaximumQuality() {
  if (!TOpenGLDrawer::OpenGLAvailableOnMachine()) return 1;
  const SInt32 size = TOpenGLTexture::sMaxOpenGLTextureDimension;
  const double budget = TOpenGLTexture::sGarbageCollector.GetBudgetMB();
  // Size and budget must both suffice: 4096 with 64 MB fails here on the budget and gets 2.
  // Exactly 96 MB passes here, while exactly 32 MB fails the next test.
  if (size >= 2048 && budget >= 96.0) return 3;
  if (size >= 1024 && budget > 32.0) return 2;
  return 1;
}

void TAllSkyImageOptions::SetFromResolutionSlider(double value) {
  const int v = int(value);
  fResolution = std::clamp(v + 20, 20, 120);
  // Truncation makes the limit step up at 25, 50, 75 and 100: v = 74 gives 3.96, so 3, and v = 75
  // gives 4. The middle, v = 50, gives resolution 70 and limit 3, the factory defaults.
  fGridSubdivisionLimit = std::clamp(int(v * 0.04 + 1.0), 1, 5);
}
