#include "app/TDriftmarkProduct.h"

#include <utility>

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"
#include "app/TStarballPanel.h"
#include "app/TXApplication.h"
#include "foundation/files/LStream.h"
#include "framework/LControl.h"
#include "observing/favourites/TGoFilePanel.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "presentation/movies_panel/TMoviesPanel.h"
#include "presentation/showlets/TVLGPanel.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"

namespace {

constexpr int kPanelViewCount = 4;  // 'Mul1' to 'Mul4', each with its chooser 'Pop1' to 'Pop4'

PaneIDT DomeNumberedPane(const char (&stem)[4], int n) {
  return PaneIDT((UInt32(UInt8(stem[0])) << 24) | (UInt32(UInt8(stem[1])) << 16) | (UInt32(UInt8(stem[2])) << 8) |
                 UInt32('0' + n));
}

// The favourites have no layout: the first panels' view gets them, made in code, after the
// panels its layout lists, where the program's "show the favourites" sets the chooser.
void AddDomeFavouritesPanel(LMultiPanelView* panels, TScene* scene, LCommander* commander) {
  SDimension16 size;
  panels->GetFrameSize(size);
  SPaneInfo paneInfo{};
  paneInfo.width = size.width;
  paneInfo.height = size.height;
  paneInfo.visible = true;
  paneInfo.enabled = true;
  paneInfo.bindLeft = paneInfo.bindTop = paneInfo.bindRight = paneInfo.bindBottom = true;
  TGoFilePanel* favourites = TGoFilePanel::CreatePanel(paneInfo, panels, commander);
  favourites->SetScene(scene);
  panels->AddPanel(0, favourites);
}

// Each panels' view of the window is bound to the scene with every panel made and sized to
// it, its chooser switches it, and it shows the panel the chooser last showed. A chooser or
// size never stored (0) leaves the layout's own.
void SetUpDomePanelViews(LWindow* window, TScene* scene, const TPreferences* preferences) {
  auto* toolbar = dynamic_cast<TCVToolbarView*>(window->FindPaneByID('TolB'));
  LCommander* commander = toolbar;
  const SInt16 stored[kPanelViewCount] = {
      preferences != nullptr ? preferences->popupPaneSize1 : SInt16(0),
      preferences != nullptr ? preferences->popupPaneSize2 : SInt16(0),
      preferences != nullptr ? preferences->popupPaneSize3 : SInt16(0),
      preferences != nullptr ? preferences->popupPaneSize4 : SInt16(0)};
  for (int n = 1; n <= kPanelViewCount; ++n) {
    auto* panels = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(window->FindPaneByID(DomeNumberedPane("Mul", n)));
    if (panels == nullptr) continue;
    LCommander::sDefaultCommander = commander;
    panels->SetPanelCommander(commander);
    panels->SetScene(scene);
    auto* chooser = dynamic_cast<LControl*>(window->FindPaneByID(DomeNumberedPane("Pop", n)));
    if (chooser != nullptr) chooser->AddListener(panels);
    if (n == 1) AddDomeFavouritesPanel(panels, scene, commander);
    panels->CreateAllPanels();
    SDimension16 size;
    panels->GetFrameSize(size);
    for (UInt16 index = 1; index <= panels->GetPanelCount(); ++index) {
      LView* panel = panels->GetPanel(index);
      if (panel == nullptr) continue;
      if (auto* associated = dynamic_cast<TSceneAssociationMixin*>(panel); associated != nullptr && associated->GetScene() == nullptr)
        associated->SetScene(scene);
      panel->ResizeFrameTo(size.width, size.height, true);
    }
    if (chooser == nullptr) continue;
    if (stored[n - 1] > 0) chooser->SetValue(stored[n - 1]);
    // Setting the value it already has tells nobody; the view shows the chosen panel anyway.
    if (chooser->GetValue() > 0) panels->SwitchToPanel(UInt16(chooser->GetValue()), false);
  }
}

// The dividers take their stored left sizes; a size never stored keeps the layout's.
void SetUpDomeDividers(LWindow* window, const TPreferences* preferences) {
  if (preferences == nullptr) return;
  const std::pair<PaneIDT, SInt16> sizes[] = {{'dOne', preferences->dividerOne},
                                              {'dTwo', preferences->dividerTwo},
                                              {'dThr', preferences->dividerThree},
                                              {'RigD', preferences->dividerRight}};
  for (const auto& [id, size] : sizes)
    if (auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneByID(id)); divider != nullptr && size > 0)
      divider->SetLeftViewSize(size, false);
}

}  // namespace

void TDriftmarkProduct::InstallMenuBar() { InstallEditionMenuBar(kDriftmarkMenuBar); }

void TDriftmarkProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  TXApplication* application = GetXApplication();
  const TPreferences* preferences = application != nullptr ? &application->GetPreferences() : nullptr;
  if (window != nullptr) SetUpDomePanelViews(window, scene, preferences);
  // The live-updating switch shows the preference, and the scene follows it.
  if (window != nullptr) {
    if (auto* live = dynamic_cast<LControl*>(window->FindPaneByID('refA'))) {
      const bool on = application != nullptr && application->GetPreferences().infoPanelFollowsSelection != 0;
      live->SetValue(on ? 1 : 0);
      if (scene != nullptr) live->AddListener(scene);
    }
  }
  EditionSkyWindows::ZoomWindow(window);
  if (window != nullptr) SetUpDomeDividers(window, preferences);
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

void TDriftmarkProduct::ShowHideUserInterface(LWindow* window) {
  if (window == nullptr) return;
  auto divider = [window](PaneIDT id) { return dynamic_cast<TDividerControl*>(window->FindPaneByID(id)); };
  TDividerControl* one = divider('dOne');
  TDividerControl* two = divider('dTwo');
  TDividerControl* right = divider('RigD');
  TDividerControl* three = divider('dThr');
  if (one == nullptr || two == nullptr || right == nullptr || three == nullptr) return;
  TXApplication* application = GetXApplication();
  TPreferences* preferences = application != nullptr ? &application->GetPreferences() : nullptr;
  if (IsUIVisible(window)) {
    if (preferences != nullptr) {
      preferences->dividerOne = one->GetLeftViewSize();
      preferences->dividerTwo = two->GetLeftViewSize();
      preferences->dividerThree = three->GetLeftViewSize();
      preferences->dividerRight = right->GetLeftViewSize();
    }
    for (TDividerControl* d : {one, two, right}) {
      d->Minimize(false);
      d->Disable();
    }
    return;
  }
  for (TDividerControl* d : {right, two, one}) d->Enable();
  // The second area opens over the room of both, then the first divider splits it again at
  // the first area's old width; each divider remembers the last width it had.
  const SInt16 first = one->GetRestoreSize();
  const SInt16 second = two->GetRestoreSize();
  const bool animate = preferences != nullptr && preferences->sidePanelFlag58;
  right->SetLeftViewSize(right->GetRestoreSize(), animate);
  two->SetLeftViewSize(SInt16(first + second), animate);
  one->SetLeftViewSize(first, animate);
  two->SetRestoreSize(second);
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
