// The artificial satellites' settings panel (dialog 1105): the magnitude offset, hiding them
// before their launch, the label limit and the orbit colours.

#include <vector>

#include "layers/solar_system/SmallBodyOptionsPanel.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "render/LWindow.h"

namespace {

using O = TSatelliteOptions;
using Pane = OptionsPane;

// Built anew at each call, with pointers straight into o's fields, so a pane's change lands in the
// set without a copying step. The limit's group pane hangs on the same flag as its check box.
SmallBodyOptionsPanel Panel(TSatelliteOptions& o) {
  return {O::kLayerSwitchPane,
          O::kLabelGroupPane,
          {
              {O::kLimitSwitchPane, Pane::kCheckBox, &o.fLabelMagnitudeLimitOn},
              {O::kMagnitudeOffsetPane, Pane::kSlider, &o.fMagnitudeOffset},
              {O::kHideBeforeLaunchPane, Pane::kCheckBox, &o.fHideBeforeLaunch, Pane::kNeedsControl},
              {O::kLabelLimitPane, Pane::kSlider, &o.fLabelMagnitudeLimit},
              {O::kOrbitColourPane, Pane::kColour, &o.fOrbitColour},
              {O::kChartOrbitColourPane, Pane::kColour, &o.fChartOrbitColour},
          },
          {{O::kLimitGroupPane, &o.fLabelMagnitudeLimitOn}}};
}

}  // namespace

void TSatelliteOptions::HookupListeners(LView* view) { Panel(*this).Hookup(*this, view); }

void TSatelliteOptions::RefreshControlValues(LView* view) { Panel(*this).Refresh(*this, view); }

void TSatelliteOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // Take does the storing and reports what became of the message. A refused one ends here and does
  // not reach the label options, nor does it cause a redraw.
  switch (Panel(*this).Take(*message)) {
    case SmallBodyOptionsPanel::kPaneChanged: RedrawSettingsScene(); return;
    case SmallBodyOptionsPanel::kRefused: return;
    case SmallBodyOptionsPanel::kNotThePanels: TLabelOptions::ListenToMessage(message); return;
  }
}

void TSatelliteOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // The windows open beforehand, noted so that the dialogs the base call adds can be told from the
  // older ones. Taken after that call, the list would hold the new ones too.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
