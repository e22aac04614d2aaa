#include "side_panels/TSceneTabs.h"

#include "foundation/system/TMessage.h"
#include "framework/LMultiPanelView.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"
#include "side_panels/TPanel.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabButton.h"

TSceneTabs::TSceneTabs(LStream* stream) : TVerticalTabsView(stream), fDefaultTarget(this) {}

TSceneTabs::~TSceneTabs() = default;

TPanel* TSceneTabs::AddTab(TScene* scene, LCommander* superCommander, SInt16 layoutID, TPanel* panel,
                           ConstStr255Param title, SInt16 iconID, UInt16 panelWidth, bool resizeable,
                           UInt16 minWidth, UInt16 maxWidth, SInt16 helpListID, SInt16 helpIndex) {
  if (panelWidth <= kSmallestPanelWidth) panelWidth = kStandardPanelWidth;
  LMultiPanelView* multi = GetMultiPanelView();
  if (multi == nullptr) return nullptr;
  if (panel == nullptr) {
    LView* made = nullptr;
    try {
      made = UReanimator::CreateView(layoutID, multi, superCommander);
    } catch (const LException&) {
      return nullptr;
    } catch (const std::exception&) {
      return nullptr;
    }
    panel = dynamic_cast<TPanel*>(made);
    if (panel == nullptr) {
      delete made;
      return nullptr;
    }
  }
  panel->SetScene(scene);
  SDimension16 panelSize;
  panel->GetFrameSize(panelSize);
  if (panelWidth == kPanelFrameWidth) panelWidth = UInt16(panelSize.width);
  if (minWidth == kPanelFrameWidth) minWidth = UInt16(panelSize.width);
  if (maxWidth == kPanelFrameWidth) maxWidth = UInt16(panelSize.width);

  // The panel joins at its own size, then the view goes back to its size and the panel's
  // bindings fit the panel to it.
  SBooleanRect binding;
  panel->GetFrameBinding(binding);
  SDimension16 multiSize;
  multi->GetFrameSize(multiSize);
  panel->SetFrameBinding(SBooleanRect{});
  multi->ResizeFrameTo(panelSize.width, panelSize.height, false);
  panel->SetFrameBinding(binding);
  multi->AddPanel(layoutID, panel, LMultiPanelView::kLastPanel);
  multi->ResizeFrameTo(multiSize.width, multiSize.height, false);

  TVerticalTabButton* button = AddTabButton(title, iconID, false, panelWidth, resizeable, minWidth, maxWidth,
                                            helpListID, helpIndex);
  panel->SetTabButton(button);
  return panel;
}

bool TSceneTabs::PanelShows() { return GetVisibleState() == triState_On && !IsCollapsed(); }

LCommander* TSceneTabs::GetTargetWeShouldUse() {
  if (PanelShows()) {
    if (LMultiPanelView* multi = GetMultiPanelView(); multi != nullptr) {
      if (auto* panel = dynamic_cast<TPanel*>(multi->GetCurrentPanel()); panel != nullptr)
        return panel->GetTargetWeShouldUse();
    }
  }
  return fDefaultTarget;
}

void TSceneTabs::SwitchToTargetWeShouldUse() {
  LCommander* wanted = GetTargetWeShouldUse();
  // A target above the strip (the sky) must not lead back into a panel that no longer shows
  // when the window restores its target (after the program comes to the front again).
  if (wanted != nullptr && !PanelShows() && wanted->GetLatentSub() == this) wanted->SetLatentSub(nullptr);
  LCommander* present = LCommander::GetTarget();
  if (wanted == present) return;
  if (present != nullptr && !present->AllowDontBeTarget(wanted)) return;
  if (wanted != nullptr && !wanted->AllowBeTarget(wanted)) return;
  LCommander::ForceTargetSwitch(wanted);
}

void TSceneTabs::SetValue(SInt32 value) {
  TVerticalTabsView::SetValue(value);
  SwitchToTargetWeShouldUse();
}

void TSceneTabs::Collapse(bool animate) {
  TVerticalTabsView::Collapse(animate);
  SwitchToTargetWeShouldUse();
}

void TSceneTabs::Expand(bool animate) {
  TVerticalTabsView::Expand(animate);
  SwitchToTargetWeShouldUse();
}

void TSceneTabs::ShowSelf() {
  TVerticalTabsView::ShowSelf();
  BroadcastMessage(TMessage(msg_TabsWidthChanged, 0, this));
  SwitchToTargetWeShouldUse();
}

void TSceneTabs::HideSelf() {
  TVerticalTabsView::HideSelf();
  BroadcastMessage(TMessage(msg_TabsWidthChanged, 0, this));
  SwitchToTargetWeShouldUse();
}
