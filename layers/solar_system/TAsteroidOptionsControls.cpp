// The asteroids' settings panel (dialog 1104): the magnitude offset, the label limit and the
// orbit colours.

#include <vector>

#include "layers/solar_system/SmallBodyOptionsPanel.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "render/LWindow.h"

namespace {

using O = TAsteroidOptions;
using Pane = OptionsPane;

// Ties each pane identifier to the field it edits; the last list ties a group pane to the flag
// that enables it. The table holds addresses inside o and is rebuilt for each call, so it must not
// outlive the set.
SmallBodyOptionsPanel Panel(TAsteroidOptions& o) {
  return {O::kLayerSwitchPane,
          O::kLabelGroupPane,
          {
              {O::kLimitSwitchPane, Pane::kCheckBox, &o.fLabelMagnitudeLimitOn},
              {O::kMagnitudeOffsetPane, Pane::kSlider, &o.fMagnitudeOffset},
              {O::kLabelLimitPane, Pane::kSlider, &o.fLabelMagnitudeLimit},
              {O::kOrbitColourPane, Pane::kColour, &o.fOrbitColour},
              {O::kChartOrbitColourPane, Pane::kColour, &o.fChartOrbitColour},
          },
          {{O::kLimitGroupPane, &o.fLabelMagnitudeLimitOn}}};
}

}  // namespace

void TAsteroidOptions::HookupListeners(LView* view) { Panel(*this).Hookup(*this, view); }

void TAsteroidOptions::RefreshControlValues(LView* view) { Panel(*this).Refresh(*this, view); }

void TAsteroidOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // Only a message that the panel reports as not its own goes on to the label options. A refused
  // one stops here without a redraw.
  switch (Panel(*this).Take(*message)) {
    case SmallBodyOptionsPanel::kPaneChanged: RedrawSettingsScene(); return;
    case SmallBodyOptionsPanel::kRefused: return;
    case SmallBodyOptionsPanel::kNotThePanels: TLabelOptions::ListenToMessage(message); return;
  }
}

void TAsteroidOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // Copied before the base call opens the dialog, so that BindNewSettingsDialogs can tell the new
  // windows from those already open.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
