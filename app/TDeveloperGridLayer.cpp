/*
 * Draws a fixed sky grid each frame: one chunker, built with the layer and kept for its life,
 * selects chunks for the current view before the grid is drawn from it.
 */
#include "app/TDeveloperGridLayer.h"

#include "foundation/geometry/VRect.h"
#include "projection/TChunker.h"
#include "render/TChunkerGrid.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

// Chunks of five degrees: 72 in right ascension, 36 in declination.
constexpr long kChunksInRA = 72;
constexpr long kChunksInDec = 36;
constexpr short kGridResolution = 7;
const RGBColor kGridColour{0x2000, 0x8000, 0xFFFF};
const RGBColor kHighlightColour{0xFFFF, 0xC000, 0x2000};  // the equator and the central meridian

}  // namespace

TDeveloperGridLayer::TDeveloperGridLayer(TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler),
      fChunker(std::make_unique<TChunker>(kJ2000Coordinates, kChunksInRA, kChunksInDec, nullptr, nullptr)) {}

// Defined here because unique_ptr needs the complete TChunker to delete it; the header only
// declares the class.
TDeveloperGridLayer::~TDeveloperGridLayer() = default;

void TDeveloperGridLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char) {
  if (scene == nullptr || gGDI.GetOpenGLDrawer() == nullptr) return;
  // Counted after the guard, so a call without a scene or OpenGL drawer leaves the count
  // unchanged.
  ++fFramesDrawn;
  fChunker->SelectChunks(scene, frame, false);
  DrawGrid(*fChunker, scene, kGridColour, kHighlightColour, kGridResolution, false, false, true, true, true, nullptr);
}
