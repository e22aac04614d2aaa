/*
 * Connects two body overlay windows to a scene and a body. Install stores the two binding
 * functions as hooks in TPlanetSelection; when called, they look up the views by pane ID, hand
 * them the scene and body, and register them as listeners of the scene's situation where there is
 * one. A view that is absent or of another type is passed over.
 */
#include "body_overlays/TBodyOverlayWindows.h"

#include "body_overlays/TDistanceSpheresView.h"
#include "body_overlays/TLocationMarkerView.h"
#include "body_overlays/TSFOutlinesView.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/LMultiPanelView.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

namespace {

constexpr PaneIDT kPanelsPane = 'Mult', kTabsPane = 'FeaT';

}  // namespace

void TBodyOverlayWindows::Install() {
  TPlanetSelection::sBindDistanceSpheresWindow = &BindDistanceSpheresWindow;
  TPlanetSelection::sBindLocationMarkersWindow = &BindLocationMarkersWindow;
}

void TBodyOverlayWindows::BindDistanceSpheresWindow(LWindow* window, TScene* scene, TPlanetSelection*,
                                                    TDynamicPlanet* body) {
  if (window == nullptr || scene == nullptr) return;
  LDialogBox::PutPanesOnAFace(window);
  auto* view = dynamic_cast<TDistanceSpheresView*>(window->FindPaneByID(TDistanceSpheresView::class_ID));
  if (view == nullptr) return;
  view->SetScene(scene);
  view->SetPlanet(body);
  view->LoadItems(1);
  if (TSituation* situation = scene->GetSituation()) situation->AddListener(view);
}

void TBodyOverlayWindows::BindLocationMarkersWindow(LWindow* window, TScene* scene, TPlanetSelection* selection,
                                                    TDynamicPlanet* body) {
  // The selection is required here, unlike for the distance spheres, because it decides below
  // whether the views are enabled.
  if (window == nullptr || scene == nullptr || selection == nullptr) return;
  LDialogBox::PutPanesOnAFace(window);
  TSituation* situation = scene->GetSituation();
  auto* panels = dynamic_cast<LMultiPanelView*>(window->FindPaneByID(kPanelsPane));
  // Comes before the lookups below, which could not find a view whose panel had not been created
  // yet.
  if (panels != nullptr) panels->CreateAllPanels();
  if (auto* outlines = dynamic_cast<TSFOutlinesView*>(window->FindPaneByID(TSFOutlinesView::class_ID))) {
    outlines->SetScene(scene);
    outlines->SetPlanet(body);
    outlines->LoadItems(1);
    if (situation != nullptr) situation->AddListener(outlines);
    // A view that the selection does not allow is still bound and listening, but disabled.
    if (!selection->AllowsSurfaceFeatureOutlines(scene)) outlines->Disable();
  }
  if (auto* markers = dynamic_cast<TLocationMarkerView*>(window->FindPaneByID(TLocationMarkerView::class_ID))) {
    markers->SetScene(scene);
    markers->SetPlanet(body);
    if (situation != nullptr) situation->AddListener(markers);
    if (!selection->AllowsLocationMarkers(scene)) markers->Disable();
  }
  // The tabs switch the panels; the first one shows.
  if (auto* tabs = dynamic_cast<LControl*>(window->FindPaneByID(kTabsPane))) {
    // The panels listen before the value is set, so a change it announces reaches them. The
    // explicit switch at the end also covers a window without tabs.
    if (panels != nullptr) tabs->AddListener(panels);
    tabs->SetValue(1);
  }
  if (panels != nullptr) panels->SwitchToPanel(1);
}
