/*
 * Joins the label options' own controls with a table of further panes. Hookup and Refresh serve
 * the label options first and the table second, and Take tells the caller whether a message still
 * has to go to the label options.
 */
#include "layers/solar_system/SmallBodyOptionsPanel.h"

#include "document/TLabelOptions.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "render/UPaneLookup.h"

using UPaneLookup::EnableIf;
using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;

namespace {
constexpr PaneIDT kLabelSizePane = 20063;  // of the label options' group
}  // namespace

void SmallBodyOptionsPanel::Hookup(TLabelOptions& options, LView* view) const {
  options.SetControlPaneID(fLayerSwitchPane);
  options.SetLabelControlPaneID(fLabelGroupPane);
  // The qualified call bypasses virtual dispatch, so an override that calls this panel is not
  // entered again.
  options.TLabelOptions::HookupListeners(view);
  HookupOptionsPanes(view, fPanes, &options);
}

void SmallBodyOptionsPanel::Refresh(TLabelOptions& options, LView* view) const {
  options.TLabelOptions::RefreshControlValues(view);
  if (view == nullptr) return;
  StListeningSuspended quiet(options);
  RefreshOptionsPanes(view, fPanes);
  ApplyEnabling(view);
}

SmallBodyOptionsPanel::Outcome SmallBodyOptionsPanel::Take(const TMessage& message) const {
  const OptionsPane* pane = FindOptionsPane(fPanes, message.GetMessage());
  if (pane == nullptr) {
    if (message.GetMessage() == kLabelSizePane && !LabelSizeTextIsAccepted(message)) return kRefused;
    return kNotThePanels;
  }
  // The dependents are looked up from the sender's top view, since they need not lie beside the
  // switch.
  if (TakeOptionsPaneMessage(*pane, message)) ApplyEnabling(TopViewOf(message.GetAssociatedPane()));
  return kPaneChanged;
}

void SmallBodyOptionsPanel::ApplyEnabling(LView* view) const {
  if (view == nullptr) return;
  // The switch is read through its pointer at this moment, so a value just stored already counts.
  for (const Enabling& e : fEnabling) EnableIf(PaneIn(view, e.fDependent), *e.fSwitch);
}
