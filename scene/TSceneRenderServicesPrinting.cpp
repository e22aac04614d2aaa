// The scene's side of printing: copies of a document's scene drawn as the panes of a
// printout, through QuickDraw into the current port, with the printing branches on.

#include <cmath>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoLayer.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TScenePrintInfo.h"
#include "scene/TScene.h"
#include "scene/TSceneRenderServices.h"

namespace {

constexpr double kFullSkyField = 3.3335788713091694;  // 191 degrees, radians

// What the drawing code reads of the scene being printed: its print scale is its line
// scale, the printer's dots per screen pixel.
class ScenePrintInfo : public TScenePrintInfo {
 public:
  void SetScene(TScene* scene) { fScene = scene; }
  bool IsPrinting() const override { return fScene != nullptr && fScene->IsPrintingOrOffscreen(); }
  double GetPrintScale() const override { return fScene != nullptr ? fScene->GetTrimmingScale() : 1.0; }

 private:
  TScene* fScene = nullptr;
};

}  // namespace

namespace {

// The situation's field-of-view indicator layer with its handler; null without either.
TTelradLayer* IndicatorLayer(TSituation* situation, TTelradLH*& handler) {
  handler = nullptr;
  auto* layer = situation != nullptr ? dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)) : nullptr;
  if (layer != nullptr) handler = dynamic_cast<TTelradLH*>(layer->GetHandler());
  return handler != nullptr ? layer : nullptr;
}

}  // namespace

bool TSceneRenderServices::StoreIndicatorsForPrinting(TSituation* situation) {
  TTelradLH* handler = nullptr;
  TTelradLayer* layer = IndicatorLayer(situation, handler);
  if (layer == nullptr) return false;
  std::vector<std::string> keys;
  layer->GetEquipmentIndicatorsKeys(keys);
  handler->SetEquipmentIndicatorsKeys(keys);
  handler->WriteAllChartsIndicators();
  return true;
}

void TSceneRenderServices::RestoreIndicatorsAfterPrinting(TSituation* situation) {
  TTelradLH* handler = nullptr;
  TTelradLayer* layer = IndicatorLayer(situation, handler);
  if (layer == nullptr) return;
  handler->ReadAllChartsIndicators();
  layer->CreateIndicatorsFromEquipmentList();
}

TScenePrintInfo const* TSceneRenderServices::GetPrintInfo(TScene* scene) {
  if (scene == nullptr || !scene->IsPrintingOrOffscreen()) return nullptr;
  // Read at once by the caller, in the drawing thread: one object serves every scene.
  static ScenePrintInfo info;
  info.SetScene(scene);
  return &info;
}

void TSceneRenderServices::SetScenePrinting(TScene* scene, bool printing) {
  if (scene != nullptr) scene->SetPrintingOrOffscreen(printing);
}

bool TSceneRenderServices::IsScenePrinting(TScene* scene) { return scene != nullptr && scene->IsPrintingOrOffscreen(); }

TScene* TSceneRenderServices::MakePrintScene(TScene* source, double resolution) {
  if (source == nullptr) return nullptr;
  auto* scene = new TScene(source);
  // Lines at the printer's dots per screen pixel, texts a little smaller.
  scene->SetPrintScales(resolution / 72.0, resolution / 72.0 * 0.7);
  if (TSituation* situation = scene->GetSituation(); situation != nullptr) {
    // The copy takes the source's settings with the fades a window shows; a printout is
    // drawn at once, with them as they end.
    situation->FinalizeAllAgents();
    if (auto* info = dynamic_cast<TInfoLayer*>(situation->FindLayer(kInfoLayerID)); info != nullptr)
      info->SetPrintInfoLayer(false);
  }
  return scene;
}

void TSceneRenderServices::DeletePrintScene(TScene* scene) { delete scene; }

void TSceneRenderServices::SetPrintSceneToFullSky(TScene* scene) {
  if (scene == nullptr) return;
  scene->GetProjector()->SetFieldOfView(kFullSkyField, kFullSkyField, false);
  scene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(M_PI, M_PI / 2.0, 1.0), false);
}

bool TSceneRenderServices::DrawPrintPane(TScene* scene, SInt32 width, SInt32 height, SInt32 flip, double field) {
  if (scene == nullptr || width <= 0 || height <= 0) return false;
  TProjector* projector = scene->GetProjector();
  projector->SetUseMinPPR(true);
  scene->ResizeFrameTo(SInt16(width), SInt16(height), false);
  scene->SetFlip(flip);
  projector->SetFieldOfView(field, field, false);
  scene->GetGazeZoomGoal().FinalizeAllAnimations();

  // QuickDraw draws into the port the caller made current; OpenGL stays out of it.
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  const bool wasPrinting = scene->IsPrintingOrOffscreen();
  gGDI.SetOpenGLDrawer(nullptr);
  scene->SetPrintingOrOffscreen(true);
  struct Restore {
    TScene* scene;
    TOpenGLDrawer* drawer;
    bool printing;
    ~Restore() {
      scene->SetPrintingOrOffscreen(printing);
      gGDI.SetOpenGLDrawer(drawer);
    }
  } restore{scene, drawer, wasPrinting};
  QDRect extent;
  scene->GetQDExtent(extent);
  scene->DrawUsingEnvironment(extent, TScene::kNormalDrawing);
  return true;
}

void TSceneRenderServices::GetGazeDirectionAsDrawn(TScene* scene, SInt32 system, TPolar& out) {
  if (scene == nullptr) return;
  scene->GetProjector()->GetGazeDirectionAsDrawn(scene, CoordinateSystemEnum(system), out);
}
