#include "body_overlays/TBodyOverlayWindows.h"

#include "body_overlays/TDistanceSpheresView.h"
#include "body_overlays/TLocationMarkerView.h"
#include "body_overlays/TSFOutlinesView.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "framework/LDialogBox.h"
#include "framework/LMultiPanelView.h"
#include "framework/LControl.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

namespace {

TBodyOverlayWindows gWindows;

constexpr PaneIDT kPanelsPane = 'Mult', kTabsPane = 'FeaT';

// A window of the layout for the scene, titled with the body's name in the scene's
// situation; null when the layout makes none.
LWindow* MakeWindow(ResIDT layout, TScene* scene, TPlanetSelection& body) {
  LWindow* window = LWindow::CreateLWindow(layout, LCommander::sTopCommander);
  if (window == nullptr) return nullptr;
  window->SetSuperCommander(scene);
  LDialogBox::PutPanesOnAFace(window);
  Str255 title;
  window->GetDescriptor(title);
  LStr255 text(title);
  LStr255 name;
  body.GetName(name, scene->GetSituation());
  text.ReplaceArg(1, name);
  window->SetDescriptor(text);
  return window;
}

}  // namespace

void TBodyOverlayWindows::Install() { TPlanetOverlayWindows::Install(&gWindows); }

LWindow* TBodyOverlayWindows::OpenDistanceSpheresWindow(TScene* scene, TPlanetSelection& body) {
  if (scene == nullptr) return nullptr;
  LWindow* window = MakeWindow(TDistanceSpheresView::kWindowID, scene, body);
  if (window == nullptr) return nullptr;
  TSituation* situation = scene->GetSituation();
  if (auto* view = dynamic_cast<TDistanceSpheresView*>(window->FindPaneByID(TDistanceSpheresView::class_ID))) {
    view->SetScene(scene);
    view->SetPlanet(body.GetPlanet(situation));
    view->LoadItems(1);
    if (situation != nullptr) situation->AddListener(view);
  }
  window->Show();
  window->Select();
  return window;
}

LWindow* TBodyOverlayWindows::OpenLocationMarkersWindow(TScene* scene, TPlanetSelection& body) {
  if (scene == nullptr || !body.AllowsLocationMarkers(scene)) return nullptr;
  LWindow* window = MakeWindow(TProduct::GetProduct(1)->GetLocationMarkersDialogID(), scene, body);
  if (window == nullptr) return nullptr;
  TSituation* situation = scene->GetSituation();
  TDynamicPlanet* planet = body.GetPlanet(situation);
  if (auto* all = dynamic_cast<LMultiPanelView*>(window->FindPaneByID(kPanelsPane))) all->CreateAllPanels();
  if (auto* outlines = dynamic_cast<TSFOutlinesView*>(window->FindPaneByID(TSFOutlinesView::class_ID))) {
    outlines->SetScene(scene);
    outlines->SetPlanet(planet);
    outlines->LoadItems(1);
    if (situation != nullptr) situation->AddListener(outlines);
    if (!body.AllowsSurfaceFeatureOutlines(scene)) outlines->Disable();
  }
  if (auto* markers = dynamic_cast<TLocationMarkerView*>(window->FindPaneByID(TLocationMarkerView::class_ID))) {
    markers->SetScene(scene);
    markers->SetPlanet(planet);
    if (situation != nullptr) situation->AddListener(markers);
    if (!body.AllowsLocationMarkers(scene)) markers->Disable();
  }
  // The tabs switch the panels; the first one shows.
  auto* panels = dynamic_cast<LMultiPanelView*>(window->FindPaneByID(kPanelsPane));
  if (auto* tabs = dynamic_cast<LControl*>(window->FindPaneByID(kTabsPane))) {
    if (panels != nullptr) tabs->AddListener(panels);
    tabs->SetValue(1);
  }
  if (panels != nullptr) panels->SwitchToPanel(1);
  window->Show();
  window->Select();
  return window;
}
