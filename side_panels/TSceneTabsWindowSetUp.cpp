#include "side_panels/TSceneTabsWindowSetUp.h"

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "platform/Resources.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TSceneScroller.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace {

constexpr PaneIDT kTabsPane = 'TabP';
constexpr PaneIDT kPanelsPane = 'Mult';
constexpr PaneIDT kDividerPane = 'Divi';
constexpr PaneIDT kTopPane = 'Topp';
constexpr PaneIDT kScrollerPane = 'ScSc';
// The tab the strip opens on at a first start: string list 10132, item 14.
constexpr SInt16 kTabTitles = 10132;
constexpr SInt16 kStartTabTitle = 14;
// The edition whose strip always opens on the start tab.
constexpr char kTessaryProduct = 'k';

TSceneTabsWindowSetUp sSetUp;

// A panel width of the divider (its left view, the strip) less the strip's button column and
// accent bar; 0 when the strip would be no wider than those.
UInt16 PanelWidthOfStrip(TSceneTabs* tabs, SInt16 stripWidth) {
  LView* column = tabs->GetTabButtonView();
  if (column == nullptr) return 0;
  SDimension16 size;
  column->GetFrameSize(size);
  const SInt32 panel = SInt32(stripWidth) - size.width - TVerticalTabsView::kAccentBarWidth;
  return panel > 0 ? UInt16(panel) : 0;
}

// Keeps the width the user drags the divider to: in the preferences, for the next sky window,
// and as every panel's width, so that the strip opens at it again after collapsing.
// A hidden, empty pane of the window, so that it goes with the window.
class DividerWidthKeeper : public LPane, public LListener {
 public:
  explicit DividerWidthKeeper(TSceneTabs* tabs) : fTabs(tabs) { fShown = false; }
  void ListenToMessage(const TMessage* message) override {
    if (message == nullptr || message->GetMessage() != kDividerPane) return;
    const auto width = SInt32(message->GetValue());
    TPanelServices::Get().KeepSidePanelWidth(SInt16(width));
    KeepAsPanelWidth(fTabs, SInt16(width));
  }
  static void KeepAsPanelWidth(TSceneTabs* tabs, SInt16 width) {
    const UInt16 panel = PanelWidthOfStrip(tabs, width);
    if (panel == 0) return;
    for (SInt32 index = 1; index <= tabs->GetTabButtonCount(); ++index) {
      if (TVerticalTabButton* button = tabs->GetTabButtonByIndex(index); button != nullptr) button->SetPanelSize(panel);
    }
  }

 private:
  TSceneTabs* fTabs;  // not owned: a pane of the same window
};

void AddListenerPane(TSceneTabs* tabs, LPane* pane) {
  if (auto* listener = dynamic_cast<LListener*>(pane); listener != nullptr) tabs->AddListener(listener);
}

}  // namespace

void TSceneTabsWindowSetUp::Install() { TSkyWindowSideTabs::Set(&sSetUp); }

void TSceneTabsWindowSetUp::SetUpSideTabs(LWindow* window, TScene* scene) {
  TProduct* product = TProduct::GetProduct(true);
  auto* scroller = window != nullptr ? dynamic_cast<TSceneScroller*>(window->FindPaneByID(kScrollerPane)) : nullptr;
  if (scroller != nullptr) scroller->InitializeScroller();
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

  // The divider between the side panels and the sky follows the strip (moved by the sky's
  // scroller) and keeps the width the user drags it to.
  auto* divider = dynamic_cast<TDividerControl*>(window->FindPaneByID(kDividerPane));
  if (divider != nullptr) {
    auto* keeper = new DividerWidthKeeper(tabs);
    keeper->PutInside(window);
    divider->AddListener(keeper);
  }
  AddListenerPane(tabs, window->FindPaneByID(kDividerPane));
  AddListenerPane(tabs, window->FindPaneByID(kTopPane));
  if (scene != nullptr) tabs->AddListener(scene);
  if (scroller != nullptr) tabs->AddListener(scroller);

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
  // The user's side-panel width (0: none kept): an open strip takes it at once, a collapsed
  // one when it opens. The keys go where the strip says (the collapse above made that the
  // target); the edition's set-up of the window may still give them to the sky.
  const SInt16 width = TPanelServices::Get().SidePanelWidth();
  if (divider != nullptr && width > 0) {
    DividerWidthKeeper::KeepAsPanelWidth(tabs, width);
    if (!tabs->IsCollapsed()) divider->SetLeftViewSize(width, false);
  }
}
