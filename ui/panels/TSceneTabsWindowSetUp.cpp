#include "ui/panels/TSceneTabsWindowSetUp.h"

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/panels/TMultiPanelViewAssociatedWithScene.h"
#include "ui/panels/TPanelServices.h"
#include "ui/panels/TSceneScrollerFollowStandIn.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/panels/TVerticalTabButton.h"

namespace {

constexpr PaneIDT kTabsPane = 'TabP';
constexpr PaneIDT kPanelsPane = 'Mult';
constexpr PaneIDT kDividerPane = 'Divi';
constexpr PaneIDT kTopPane = 'Topp';
// The tab the strip opens on at a first start: string list 10132, item 14.
constexpr SInt16 kTabTitles = 10132;
constexpr SInt16 kStartTabTitle = 14;
// The edition whose strip always opens on the start tab.
constexpr char kTessaryProduct = 'k';

TSceneTabsWindowSetUp sSetUp;

void AddListenerPane(TSceneTabs* tabs, LPane* pane) {
  if (auto* listener = dynamic_cast<LListener*>(pane); listener != nullptr) tabs->AddListener(listener);
}

}  // namespace

void TSceneTabsWindowSetUp::Install() { TSkyWindowSideTabs::Set(&sSetUp); }

void TSceneTabsWindowSetUp::SetUpSideTabs(LWindow* window, TScene* scene) {
  TProduct* product = TProduct::GetProduct(true);
  if (window == nullptr) {
    product->AddPanels(scene, nullptr, nullptr);
    return;
  }
  if (auto* panels = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(window->FindPaneByID(kPanelsPane)))
    panels->SetScene(scene);
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID(kTabsPane));
  if (tabs == nullptr) {
    product->AddPanels(scene, nullptr, window);
    return;
  }
  // Below the scene in the chain of command; panels made from layouts join below the strip.
  if (scene != nullptr) tabs->SetSuperCommander(scene);
  tabs->SetScene(scene);
  if (auto* panels = tabs->GetMultiPanelView(); panels != nullptr) panels->SetPanelCommander(tabs);
  // Without a toolbar in the window the sky takes the keys whenever no panel shows.
  tabs->SetDefaultTarget(scene);
  tabs->SetMinValue(1);
  tabs->SetMaxValue(1);
  product->AddPanels(scene, tabs, tabs);

  // The divider between the side panels and the sky follows the strip here, as a listener
  // of it, when the window has one ('Divi').
  AddListenerPane(tabs, window->FindPaneByID(kDividerPane));
  AddListenerPane(tabs, window->FindPaneByID(kTopPane));
  if (scene != nullptr) tabs->AddListener(scene);
  auto* follower = new TSceneScrollerFollowStandIn;
  follower->PutInside(window);
  tabs->AddListener(follower);

  Str255 startTitle;
  GetIndString(startTitle, kTabTitles, kStartTabTitle);
  TVerticalTabButton* startTab = startTitle[0] > 0 ? tabs->FindTabButtonByTitle(startTitle) : nullptr;
  const bool alwaysStartTab = product->GetProductChar() == kTessaryProduct;
  if (startTab != nullptr && (TPanelServices::Get().IsFirstRun() || alwaysStartTab)) {
    tabs->SetSelectedTabButton(startTab, true, false);
    tabs->Expand(false);
  } else {
    // A collapsed strip keeps the column of its selected tab: the tab at the strip's value is
    // selected quietly, so that the buttons stay there to be clicked.
    if (tabs->GetSelectedTabButton() == nullptr) tabs->SetSelectedTabButtonByIndex(tabs->GetValue(), true);
    tabs->Collapse(false);
  }
  // The divider takes the user's side-panel width here (its left view size), once the
  // divider is in the window. The keys go where the strip says (the collapse above made
  // that the target); the edition's set-up of the window may still give them to the sky.
}
