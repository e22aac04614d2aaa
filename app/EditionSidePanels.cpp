#include "app/EditionSidePanels.h"

#include "foundation/strings/LString.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/panels/TVerticalTabButton.h"

namespace {
constexpr SInt16 kDemoPanelLayout = 3390;
}  // namespace

void EditionSidePanels::AddDesktopPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) {
  if (tabs == nullptr) return;
  // The demo panel: its own frame width, resizeable between 200 pixels and its width.
  tabs->AddTab(scene, commander, kDemoPanelLayout, nullptr, LStr255("Panels"), 0, TSceneTabs::kPanelFrameWidth, true,
               200, 480, TVerticalTabButton::kNoHelp, TVerticalTabButton::kNoHelp);
}
