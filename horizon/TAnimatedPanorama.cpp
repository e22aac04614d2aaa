/*
 * Keeps the animated grass horizon in step with the shared pixel buffer it is drawn into.
 * PlotImage drives the work: it initialises on demand, has the grass texture render a frame, then
 * leaves the drawing of the chunks to the base class. fSharedTexture and the chunks borrow the
 * texture's buffer, so ValuesChanged must let go of them before that buffer is disposed of.
 * SelectPanoramicHorizon calls ValuesChanged on the outgoing panorama when the horizon changes to
 * another.
 */
#include "horizon/TAnimatedPanorama.h"

#include <algorithm>

#include "document/TSituation.h"
#include "horizon/TAnimatedGrassTexture.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaChunk.h"
#include "horizon/TPanoramaList.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TPBuffer.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

bool SameBytes(const LStr255& a, const LStr255& b) {
  // The lengths are compared first, so the byte comparison cannot run past the end of b. Case
  // matters, and two empty strings match.
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

// s across the pixel buffer at each chunk's left and right edges: out over the picture and
// back, so that the last chunk's right edge meets the first chunk's left edge.
constexpr float kChunkS[TAnimatedPanorama::kChunkCount][2] = {
    {0.0f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1.0f},
    {1.0f, 0.75f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.25f, 0.0f},
};

}  // namespace

TAnimatedPanorama::TAnimatedPanorama(TValueList* description, const LStr255& folderName)
    : TPanorama(description, folderName) {
  fAnimated = true;
  // With any other name fAnimatedTexture stays null, which is why the methods below test it before
  // use.
  if (SameBytes(fName, LStr255(kHorizonKeyStrings, kGrassPanoramaItem)))
    fAnimatedTexture = std::make_unique<TAnimatedGrassTexture>();
}

TAnimatedPanorama::~TAnimatedPanorama() {
  fAnimatedTexture.reset();
  // The pixel buffer stays in the scene's registry; the base leaves it alone.
  fChunks.clear();
  fSharedTexture = nullptr;
}

bool TAnimatedPanorama::IsUsable() const {
  if (fAnimatedTexture == nullptr) return false;
  if (fAnimatedTexture->IsUsable()) return true;
  // An untried texture counts as usable because PlotImage is what starts initialisation. Answering
  // false here would stop IsGrassAvailable from offering the grass before its first plot.
  return !fAnimatedTexture->fInitAttempted;
}

bool TAnimatedPanorama::IsGrassAvailable() {
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  if (list == nullptr) return false;
  // The cast gives null both for a missing panorama and for one of another class, so a single test
  // covers both.
  auto* grass =
      dynamic_cast<TAnimatedPanorama*>(list->GetPanoramaFromName(LStr255(kHorizonKeyStrings, kGrassPanoramaItem)));
  return grass != nullptr && grass->IsUsable() && TAnimatedTexture::DoesHardwareSupportAnimatedTextures();
}

void TAnimatedPanorama::InitWithScene(TScene* scene) {
  // Init returns true only on the call that succeeds, so the later plots leave here and keep the
  // chunks already built.
  if (fAnimatedTexture == nullptr || !fAnimatedTexture->Init(scene)) return;
  TPBuffer* buffer = fAnimatedTexture->fPBuffer;
  fSharedTexture = buffer;
  // A square buffer shows only t 0.37 to 0.6 of its height, about 118 rows of 512. Any other shape
  // keeps the window already set.
  if (buffer->fWidth == buffer->fHeight) {
    fTextureWindow[0] = kTopT;
    fTextureWindow[1] = 0.0f;
    fTextureWindow[2] = kBottomT;
    fTextureWindow[3] = 1.0f;
  }
  fChunks.clear();
  for (const auto& s : kChunkS) {
    auto chunk = std::make_unique<TPanoramaChunk>(buffer, fNearDistance, fFarDistance, true);
    chunk->fCorners[TPanoramaChunk::kTopLeft].fS = s[0];
    chunk->fCorners[TPanoramaChunk::kTopRight].fS = s[1];
    chunk->fCorners[TPanoramaChunk::kBottomLeft].fS = s[0];
    chunk->fCorners[TPanoramaChunk::kBottomRight].fS = s[1];
    chunk->fCorners[TPanoramaChunk::kTopLeft].fT = chunk->fCorners[TPanoramaChunk::kTopRight].fT = fTextureWindow[0];
    chunk->fCorners[TPanoramaChunk::kBottomLeft].fT = chunk->fCorners[TPanoramaChunk::kBottomRight].fT =
        fTextureWindow[2];
    fChunks.push_back(std::move(chunk));
  }
  CalculateChunkPoints();
}

bool TAnimatedPanorama::PlotImage(TScene* scene, const FRect& clip, double brightnessOffset, double brightnessFactor,
                                  const LStr255& folderName, const TCartesian* offset, const CRGBColor* tint,
                                  bool forceBlend, bool skirt, bool opaqueGround) {
  InitWithScene(scene);
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  const bool stopped = time != nullptr && time->GetFlowState() == kFlowStopped;
  bool rendered = fAnimatedTexture != nullptr && fAnimatedTexture->fRendered;
  // While time is stopped a frame already rendered is reused; a first frame is still drawn even
  // then.
  if (!(stopped && rendered)) rendered = fAnimatedTexture != nullptr && fAnimatedTexture->RenderToPBuffer(scene);
  if (!rendered) {
    // No grass to show: the horizon becomes the first photograph of the list.
    if (THorizonOptions* options = TBodyHorizon::GetHorizonOptions(scene)) {
      LStr255 first;
      if (TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas))
        list->GetPanoramaNameFromReference(1, first);
      options->SetStyle(THorizonOptions::kPanoramaStyle);
      options->SetPanoramaName(first);
      options->BroadcastOptionsChanged();
    }
  }
  return TPanorama::PlotImage(scene, clip, brightnessOffset, brightnessFactor, folderName, offset, tint, forceBlend,
                              skirt, opaqueGround);
}

void TAnimatedPanorama::ValuesChanged() {
  // The chunks and the shared pointer go before the buffer they refer to, and the texture forgets
  // its state before the factory removes the program it borrows.
  if (fSharedTexture != nullptr && fAnimatedTexture != nullptr && fSharedTexture == fAnimatedTexture->fPBuffer) {
    fChunks.clear();
    fSharedTexture = nullptr;
    TScene::DisposePBuffer(TAnimatedGrassTexture::kAnimatedHorizonPBufferName);
    fAnimatedTexture->Forget();
    TGLSLProgramFactory::Get()->RemoveInstance(TAnimatedGrassTexture::kGrassProgramName);
  }
  TPanorama::ValuesChanged();
}
