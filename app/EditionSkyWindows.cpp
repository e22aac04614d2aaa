#include "app/EditionSkyWindows.h"

#include "app/TBaseWindow.h"
#include "app/TControlStrip.h"
#include "app/TXApplication.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

namespace EditionSkyWindows {

void FinishDesktopWindow(LWindow* window, TScene* scene) {
  if (window != nullptr) {
    TXApplication* application = GetXApplication();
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
  // The strip of time controls over the sky, until the main toolbar holds them.
  TControlStrip::AddToScene(scene);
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
