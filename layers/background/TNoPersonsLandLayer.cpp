/*
 * Completes a frame in three steps: the background layer's sky, the lens flare, then the fill
 * around the projection's sky region. The order matters, because the opaque fill comes last and so
 * covers sky or flare that ran past the region. DrawLayer leaves the time of all three in fTime,
 * which DrawDebugInfo prints later.
 */
#include "layers/background/TNoPersonsLandLayer.h"

#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/background/TBackgroundLayer.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/TOpenGLColour.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr RGBColor kBlack = {0, 0, 0};
// Debug-floater titles (string list 10010).
constexpr SInt16 kDebugTitleStrings = 10010;
constexpr SInt16 kNoPersonsLandTitleItem = 10;

// The scene as the projector sees it when it paints around its sky region.
class SceneView : public TViewScene {
 public:
  SceneView(TScene* scene, TProjector* projector) : fScene(scene), fProjector(projector) {}
  TProjector* GetProjector() override { return fProjector; }
  // There is no view situation to offer, so code that is handed this view must cope with null.
  TViewSituation* GetViewSituation() override { return nullptr; }
  void GetFExtent(FRect& out) override { TSceneServices::Get().GetFExtent(fScene, out); }
  // Deliberately empty: painting through this adapter must not turn the view.
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}

 private:
  TScene* fScene;
  TProjector* fProjector;
};

}  // namespace

TNoPersonsLandLayer::TNoPersonsLandLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}

TNoPersonsLandLayer::~TNoPersonsLandLayer() = default;

bool TNoPersonsLandLayer::ShouldDisplay(unsigned char) { return true; }

void TNoPersonsLandLayer::DrawLayer(TScene* scene, const VRect&, unsigned char) {
  TTimer own;
  // The shared timer is used when there is one, and the reset below discards what it had measured;
  // otherwise a local one serves this call.
  TTimer* timer = gTimer != nullptr ? gTimer : &own;
  timer->Reset();

  TSituation* situation = GetSituation();
  // A missing situation or a background layer of another class skips only the sky; flare and fill
  // still run.
  if (auto* background = dynamic_cast<TBackgroundLayer*>(situation != nullptr ? situation->GetBackgroundLayer()
                                                                               : nullptr))
    background->DrawSky(scene, false);
  if (TLensFlarer* flarer = TStaticPlanet::sLensFlarer) flarer->FlareEffect(scene);

  const bool printing = TSceneServices::Get().IsDrawingOffScreen(scene);
  const TOpenGLColour colour = printing ? TOpenGLColour(0.9f, 0.9f, 0.9f, 1.0f) : TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f);
  // With a projector of another class the surroundings stay unpainted.
  if (auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene))) {
    // The adapter owns neither pointer and lives only for this one paint call.
    SceneView view(scene, projector);
    projector->PaintAllButCelestialRegion(&view, colour);
  }
  fTime = timer->ElapsedMilliseconds();
}

void TNoPersonsLandLayer::DrawDebugTitle() {
  if (TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance)
    floater->DrawTitle(LStr255(kDebugTitleStrings, kNoPersonsLandTitleItem));
}

void TNoPersonsLandLayer::DrawDebugInfo() {
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr) return;
  // The base's lines come first, so the total ends up below them.
  TLayer::DrawDebugInfo();
  floater->DrawSplitLine(LStr255("Total ->"), LStr255(fTime, 1, 0), true, kBlack);
}
