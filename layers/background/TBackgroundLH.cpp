/*
 * Creates the background layers and answers sky questions from the values those layers stored when
 * they last drew, so a query computes nothing itself. Construction registers the object as the
 * source of the sky limit and the sky colour, and destruction withdraws it. Clear-sky textures are
 * loaded on request into a map keyed by body name, where an empty entry also counts as an answer.
 * InitShaders must have run before GetSkyProgram can return a program.
 */
#include "layers/background/TBackgroundLH.h"

#include <string>

#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "projection/TViewScene.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"

namespace {

// The planet-image folder of the data folder (string list 10042 item 2), which holds the
// clear-sky textures.
constexpr SInt16 kPlanetImageFolderStrings = 10042;
constexpr SInt16 kPlanetImageFolderItem = 2;
constexpr char kClearSkySuffix[] = "_ClearSky";

// Lookup and deletion both build their key here, so they agree; two bodies with the same English
// name share one texture.
std::string KeyOf(TStaticPlanet* body) {
  const LStr255 name = body->GetEnglishName();
  return ToStdString(name);
}

// Gives null for a null situation, and also when its background layer is of another class.
TBackgroundLayer* BackgroundLayerOf(TSituation* situation) {
  return situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer()) : nullptr;
}

}  // namespace

TBackgroundLH* TBackgroundLH::sSingleInstance = nullptr;

TBackgroundLH::TBackgroundLH() : TLayerHandler(kBackgroundLayerID, kBackgroundLayerID) {
  sSingleInstance = this;
  fName = LStr255(kBackgroundHandlerNameStrings, kBackgroundHandlerNameItem);
  fScrapOptions = new TBackgroundOptions;
  fDefaultOptions = new TBackgroundOptions;
  TSkyLimitSource::Set(this);
  TBackgroundColourSource::Set(this);
}

// Each registration is withdrawn only if it still points here, so a handler constructed later
// keeps its own.
TBackgroundLH::~TBackgroundLH() {
  if (&TSkyLimitSource::Get() == this) TSkyLimitSource::Set(nullptr);
  if (&TBackgroundColourSource::Get() == this) TBackgroundColourSource::Set(nullptr);
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

TLayerHandler* TBackgroundLH::Create() { return new TBackgroundLH(); }

TLayer* TBackgroundLH::CreateNewLayer(TSituation* situation) { return new TBackgroundLayer(situation, this); }

// Both switches must be on, and without an application object the answer is no.
bool TBackgroundLH::ShadersAllowed() {
  return gXApplication != nullptr && gXApplication->fShadersOn != 0 && gXApplication->fSkyColourShaderOn != 0;
}

void TBackgroundLH::InitShaders() {
  if (!ShadersAllowed() || !TGLSLObject::DoesHardwareSupportGLSL()) return;
  fSkyProgram = TGLSLProgramFactory::Get()->GetInstance("FixedFunc", "Sky");
}

TOpenGLTexture* TBackgroundLH::GetClearSkyTexture(TStaticPlanet* body) {
  if (body == nullptr) return nullptr;
  const std::string key = KeyOf(body);
  auto found = fClearSkyTextures.find(key);
  if (found != fClearSkyTextures.end()) return found->second.get();

  // The empty entry is made before anything can fail. Every failing path below leaves it null, so
  // the next request returns at the lookup above without trying the disk again.
  std::unique_ptr<TOpenGLTexture>& slot = fClearSkyTextures[key];
  // Body names come from the planet data files: a name that would lead out of the folder
  // names no texture.
  if (key.find('/') != std::string::npos || key.find('\0') != std::string::npos) return nullptr;
  LStr255 name = body->GetEnglishName();
  name.Append(kClearSkySuffix);
  // The name has no extension: the texture finds the file of a format it reads.
  LFile folder;
  LFile file;
  if (UOptions::GetNamedFolder(TFolderModel::kDataLocation, kPlanetImageFolderStrings, kPlanetImageFolderItem, false,
                               folder)) {
    file = folder;
    file.AppendFilename(ToStdString(name), false);
  }
  auto texture = std::make_unique<TOpenGLTexture>();
  texture->SetLoadMipmaps(false);
  if (texture->Load(file, false) && texture->GetTextureID() != 0) {
    // Kept for the run: the texture collector must not take it back.
    TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(texture.get());
    slot = std::move(texture);
  }
  return slot.get();
}

// Also drops the null entry of a failed load, which allows another try. A pointer obtained earlier
// from GetClearSkyTexture dangles after this.
void TBackgroundLH::DeleteClearSkyTexture(TStaticPlanet* body) {
  if (body != nullptr) fClearSkyTextures.erase(KeyOf(body));
}

SInt16 TBackgroundLH::GetSkyLimitingMagnitude(TSituation* situation) {
  TBackgroundLayer* layer = BackgroundLayerOf(situation);
  return layer != nullptr ? layer->GetSkyMagnitude() : kNoLimit;
}

// Goes from the scene to its view situation to the layer; a null or a failed cast on the way ends
// in black.
RGBColor TBackgroundLH::GetLastDrawnColour(TViewScene* scene) {
  TViewSituation* viewSituation = scene != nullptr ? scene->GetViewSituation() : nullptr;
  TBackgroundLayer* layer = BackgroundLayerOf(dynamic_cast<TSituation*>(viewSituation));
  return layer != nullptr ? layer->GetSkyColour() : RGBColor{0, 0, 0};
}
