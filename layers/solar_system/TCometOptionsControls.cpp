// The comets' settings panel (dialog 1100): the label limit, the tails and their brightness,
// and the orbit colours.

#include <vector>

#include "layers/solar_system/SmallBodyOptionsPanel.h"
#include "layers/solar_system/TCometOptions.h"
#include "render/LWindow.h"

namespace {

using O = TCometOptions;
using Pane = OptionsPane;

// Built anew for each call around the addresses of o's fields, so a copy must not be kept beyond
// the set. The pane kind must suit the field: flags for check boxes, numbers for sliders, RGBColor
// for colours. Only the tails row passes kAnyBroadcaster; the others keep the default.
SmallBodyOptionsPanel Panel(TCometOptions& o) {
  return {O::kLayerSwitchPane,
          O::kLabelGroupPane,
          {
              {O::kLimitSwitchPane, Pane::kCheckBox, &o.fLabelMagnitudeLimitOn},
              {O::kLabelLimitPane, Pane::kSlider, &o.fLabelMagnitudeLimit},
              {O::kTailsPane, Pane::kCheckBox, &o.fShowTails, Pane::kAnyBroadcaster},
              {O::kTailBrightnessPane, Pane::kSlider, &o.fTailBrightness},
              {O::kOrbitColourPane, Pane::kColour, &o.fOrbitColour},
              {O::kChartOrbitColourPane, Pane::kColour, &o.fChartOrbitColour},
          },
          {{O::kLimitGroupPane, &o.fLabelMagnitudeLimitOn}, {O::kTailsGroupPane, &o.fShowTails}}};
}

}  // namespace

void TCometOptions::HookupListeners(LView* view) { Panel(*this).Hookup(*this, view); }

void TCometOptions::RefreshControlValues(LView* view) { Panel(*this).Refresh(*this, view); }

void TCometOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // The panel stores the new value itself, so a change needs only the redraw. What it does not
  // recognise is left to the label options, and a refused message ends here.
  switch (Panel(*this).Take(*message)) {
    case SmallBodyOptionsPanel::kPaneChanged: RedrawSettingsScene(); return;
    case SmallBodyOptionsPanel::kRefused: return;
    case SmallBodyOptionsPanel::kNotThePanels: TLabelOptions::ListenToMessage(message); return;
  }
}

void TCometOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // This must be a copy taken before the base call; afterwards the new dialog could no longer be
  // told from older windows.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
