#include "app/TDriftmarkProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"
#include "app/TStarballPanel.h"
#include "app/TXApplication.h"
#include "framework/LControl.h"
#include "presentation/movies_panel/TMoviesPanel.h"
#include "presentation/showlets/TVLGPanel.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

void TDriftmarkProduct::InstallMenuBar() { InstallEditionMenuBar(kDriftmarkMenuBar); }

void TDriftmarkProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The multi-panel views with their popups and the dividers come with the control panels.
  // The live-updating switch shows the preference, and the scene follows it.
  if (window != nullptr) {
    if (auto* live = dynamic_cast<LControl*>(window->FindPaneByID('refA'))) {
      TXApplication* application = GetXApplication();
      const bool on = application != nullptr && application->GetPreferences().infoPanelFollowsSelection != 0;
      live->SetValue(on ? 1 : 0);
      if (scene != nullptr) live->AddListener(scene);
    }
  }
  EditionSkyWindows::ZoomWindow(window);
  EditionSkyWindows::BindToolbar(window, scene);
  // The starball motions at their stored rates, and their panel beside the sky.
  TStarballPanel::AddToControllerSkyWindow(window, scene);
  // The show-control program's shows, in their window beside the sky.
  TVLGPanel::AddToControllerSkyWindow(window, scene);
  // The movie cache's media, in their window, once the cache has installed them.
  TMoviesPanel::AddToControllerSkyWindow(window, scene);
}

bool TDriftmarkProduct::IsUIVisible(LWindow* window) const {
  LPane* panels = window != nullptr ? window->FindPaneByID('Pan1') : nullptr;
  return panels == nullptr || panels->IsVisible();
}

void TDriftmarkProduct::SaveUserPrefs(TScene* scene) {
  TProduct::SaveUserPrefs(scene);
  TXApplication* application = GetXApplication();
  LWindow* window = scene != nullptr ? scene->GetWindow() : nullptr;
  if (application == nullptr || window == nullptr) return;
  TPreferences& preferences = application->GetPreferences();
  // A popup counts only when it is a control; a size only when the pane is there and not
  // collapsed to nothing.
  auto popup = [window](PaneIDT id, SInt16& field) {
    if (auto* control = dynamic_cast<LControl*>(window->FindPaneByID(id))) field = SInt16(control->GetValue());
  };
  auto size = [window](PaneIDT id, bool width) -> SInt16 {
    const LPane* pane = window->FindPaneByID(id);
    if (pane == nullptr) return 0;
    SDimension16 frame;
    pane->GetFrameSize(frame);
    return width ? frame.width : frame.height;
  };
  popup('Pop1', preferences.popupPaneSize1);
  if (const SInt16 width = size('Mul1', true); width > 0) preferences.dividerOne = width;
  popup('Pop2', preferences.popupPaneSize2);
  if (const SInt16 width = size('Mul2', true); width > 0) preferences.dividerTwo = width;
  if (const SInt16 height = size('RigT', false); height > 0) {
    preferences.dividerRight = height;
    if (const SInt16 width = size('Mul3', true); width > 0) preferences.dividerThree = width;
  }
  popup('Pop3', preferences.popupPaneSize3);
  popup('Pop4', preferences.popupPaneSize4);
}
