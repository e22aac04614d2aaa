// The drawing operations of the constellation data: one constellation's figure and boundary,
// the constellations marked by the chunk walk, and the figures and labels of the shown group.
// Illustrations are image objects of the current illustrations handler, drawn before the
// figure; a printout, or a constellation without one, counts it as missing.

#include "layers/constellations/TAsterism.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/TDrawTimeFunctions.h"
#include "projection/TProjector.h"
#include "render/TOstrelGDI.h"

void TConstellationDI::DrawConstellation(TScene* scene, TConstellationLayer* layer, Constellation c,
                                         TAsterism const* asterism, double figureFade, double boundaryFade,
                                         double illustrationFade, bool figureIfNoIllustration) {
  if (c >= kConstellationCount && c != kNoConstellation) return;
  if (layer == nullptr) return;
  bool illustrationMissing = false;
  if (illustrationFade > 0.0) {
    // The largest on-screen extent an illustration is drawn at, in pixels.
    constexpr float kLargestExtent = 20000.0f;
    TImageObject* image = c != kNoConstellation && fCurrentIllustrations != nullptr &&
                                  TConstellationLayer::PrintScale(scene) == 0.0
                              ? fCurrentIllustrations->GetImageObject(long(c) + 1)
                              : nullptr;
    const long brightness =
        layer->GetConstellationOptions() != nullptr ? layer->GetConstellationOptions()->fIllustrationBrightness : 32768;
    illustrationMissing =
        image == nullptr || !image->DrawImage(fCurrentIllustrations, scene, brightness, kLargestExtent, illustrationFade);
  }
  if (asterism != nullptr && (figureFade > 0.0 || (illustrationMissing && figureIfNoIllustration))) {
    TCartesian viewer;
    double distance = 0.0;
    layer->GetViewerParameters(viewer, distance);
    layer->SetStickColour(scene);
    // A figure drawn in place of its illustration shows at the illustration's fade.
    const double fade = figureFade > 0.0 ? figureFade : illustrationFade;
    asterism->DrawAsterism(viewer, distance, scene, layer, fade);
  }
  if (boundaryFade > 0.0 && !fBoundaries.empty() && c != kNoConstellation) {
    layer->DrawBoundary(scene, GetBoundary(c), boundaryFade);
    gGDI.PenSize(FPoint(1.0f, 1.0f));
  }
}

void TConstellationDI::DrawMarkedConstellations(TConstellationLayer* layer) {
  if (layer == nullptr) return;
  TConstellationOptions* options = layer->GetConstellationOptions();
  if (options == nullptr) return;
  auto fadeOf = [](TFadingBoolean const& b) { return b.GetBoolean() || b.GetFadeLevel() > 0.0 ? b.GetFadeLevel() : 0.0; };
  const double figures = fadeOf(options->fStickFigures);
  const double boundaries = fadeOf(options->fBoundaries);
  const double illustrations = fadeOf(options->fIllustrations);
  TScene* scene = layer->GetScene();
  for (Constellation c = 0; c < kConstellationCount; ++c)
    if (IsMarked(c)) {
      DrawConstellation(scene, layer, c, nullptr, figures, boundaries, illustrations, false);
      OfferToPlugins(scene, layer, c);
    }
}

// The plug-ins see each marked constellation at its centre, as they see a drawn star, so
// that one with an observing-log entry gets its marker there.
void TConstellationDI::OfferToPlugins(TScene* scene, TConstellationLayer* layer, Constellation c) const {
  if (TDrawTimeFunctions::ForThisFrame() == nullptr) return;
  const TCartesian centre = GetCentre(c);
  FPoint where;
  if (TProjector* projector = TChunkedLayer::GetSceneProjector(scene); projector != nullptr)
    projector->CoordSphere2Window(kJ2000Coordinates, centre, where);
  TDrawTimeFunctions::OfferDrawnObject(
      scene, layer->GetLayerID(), centre, where,
      [&](PDrawTimeObject& record) {
        record.objectID = std::int32_t((std::uint32_t('C') << 24) | (std::uint32_t('S') << 16) | std::uint32_t(c));
        record.index = c;
        if (IsZodiac(c)) record.objectKind = std::int32_t('Zodi');
      },
      [](LStr255& text) { text = LStr255(); });
}

void TConstellationDI::DrawAsterisms(TScene* scene, TConstellationLayer* layer) {
  if (scene == nullptr || layer == nullptr || layer->GetConstellationOptions() == nullptr) return;
  layer->SetStickColour(scene);
  const long shown = layer->GetConstellationOptions()->fShownGroup;
  for (const auto& group : fGroups)
    if (group->fCommand == shown) group->DrawAllAsterisms(scene, layer);
}

void TConstellationDI::DrawAsterismNames(TScene* scene, TConstellationLayer* layer) {
  if (scene == nullptr || layer == nullptr || layer->GetConstellationOptions() == nullptr) return;
  const long shown = layer->GetConstellationOptions()->fShownGroup;
  for (const auto& group : fGroups)
    if (group->fCommand == shown) group->DrawAllAsterismNames(scene, layer);
}
