/*
 * Gives a newly made sky window its size and its scene's field of view, and ties the window's
 * panes to that scene. FinishDesktopWindow runs the whole desktop sequence and ends in
 * BindToolbar, while FinishFullScreenWindow binds no panes. No state is kept here. Panes are
 * looked up by id and cast to their class, so one that is absent or of another type simply goes
 * unbound.
 */
#include "app/EditionSkyWindows.h"

#include "analysis/graph_view/TGraphView.h"
#include "app/TBaseWindow.h"
#include "app/TXApplication.h"
#include "panels/time/TEditTimeView.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

namespace EditionSkyWindows {

namespace {
constexpr PaneIDT kToolbarPane = 'TolB';
constexpr PaneIDT kSideTabsPane = 'TabP';
constexpr PaneIDT kScrollerTimePane = 'TimD';
constexpr PaneIDT kScrollerLocationPane = 'LocD';
}  // namespace

void FinishDesktopWindow(LWindow* window, TScene* scene) {
  if (window != nullptr) {
    TXApplication* application = GetXApplication();
    // Without an application there are no preferences to read, and the window takes the zoomed
    // branch below.
    const TPreferences* preferences = application != nullptr ? &application->GetPreferences() : nullptr;
    // A place saved while the window was zoomed or full screen keeps the standard size; its
    // rectangle is still where unzooming takes the window.
    if (preferences != nullptr && preferences->restoreSkyWindowPosition && !preferences->skyWindowPosition.IsEmpty()) {
      const QDRect& r = preferences->skyWindowPosition.fRect;
      window->DoSetBounds(Rect{r.top, r.left, r.bottom, r.right}, false);
      if (preferences->skyWindowPosition.fStandard) window->DoSetZoom(true);
    } else {
      window->DoSetZoom(true);
    }
  }
  if (scene != nullptr) scene->SetFieldOfView(-1.0, -1.0);
  BindToolbar(window, scene);
}

void BindToolbar(LWindow* window, TScene* scene) {
  if (window != nullptr && scene != nullptr) {
    if (auto* time = dynamic_cast<TEditTimeView*>(window->FindPaneByID(kScrollerTimePane))) time->SetScene(scene);
    if (auto* location = dynamic_cast<TLocationDisplay*>(window->FindPaneByID(kScrollerLocationPane))) {
      location->SetSituation(scene->GetSituation());
      location->UpdateLocation();
    }
  }
  // The graph pane above the sky, when the window has one.
  TGraphView::AttachToSkyWindow(window, scene);
  auto* toolbar = window != nullptr ? dynamic_cast<TCVToolbarView*>(window->FindPaneByID(kToolbarPane)) : nullptr;
  // Past this point window is known to be non-null, since the toolbar was found through it; scene
  // may still be null.
  if (toolbar == nullptr) return;
  toolbar->SetScene(scene);
  // Keys the toolbar's fields give back go on to the side tabs, else to the sky.
  LCommander* above = dynamic_cast<LCommander*>(window->FindPaneByID(kSideTabsPane));
  // With neither side tabs nor a scene, above stays null and the toolbar's super commander is not
  // set here.
  if (above == nullptr) above = scene;
  if (above != nullptr) toolbar->SetSuperCommander(above);
}

void FinishFullScreenWindow(LWindow* window, TScene* scene, SInt32 oneMonitorState) {
  if (window != nullptr) window->Show();
  if (scene != nullptr) {
    if (TProjector* projector = scene->GetProjector()) {
      double width = 0.0, height = 0.0;
      projector->GetLargestFOV(width, height, false);
      projector->SetFieldOfView(width, height, true);
    }
  }
  if (auto* base = dynamic_cast<TBaseWindow*>(window)) {
    // Only a count of exactly 1 picks oneMonitorState; 2 or 3 displays both give
    // kFullScreenSecondDisplay. A window that is not a TBaseWindow has been shown above but gets
    // no screen state.
    base->SetScreenState(TBaseWindow::CountMonitors() == 1 ? oneMonitorState
                                                           : SInt32(TBaseWindow::kFullScreenSecondDisplay));
  }
}

void ZoomWindow(LWindow* window) {
  if (window != nullptr) window->DoSetZoom(true);
}

void MakeSceneTheTarget(TScene* scene) {
  if (scene != nullptr) LCommander::SwitchTarget(scene);
}

}  // namespace EditionSkyWindows
