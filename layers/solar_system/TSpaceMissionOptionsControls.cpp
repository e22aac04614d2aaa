// The space missions' settings panel (dialog 1111): the magnitude offset, how much of a
// trajectory is drawn (the future part marked only while the whole of it is) and its colours.

#include <vector>

#include "layers/solar_system/SmallBodyOptionsPanel.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "render/LWindow.h"

namespace {

using O = TSpaceMissionOptions;
using Pane = OptionsPane;

// Ties each pane to the field it edits. The table is built anew on each call with pointers into o,
// so hooking up, refreshing and listening all act on the live set. The last entry makes the
// mark-future pane depend on fShowWholeTrajectory.
SmallBodyOptionsPanel Panel(TSpaceMissionOptions& o) {
  return {O::kLayerSwitchPane,
          O::kLabelGroupPane,
          {
              {O::kMagnitudeOffsetPane, Pane::kSlider, &o.fMagnitudeOffset},
              {O::kWholeTrajectoryPane, Pane::kCheckBox, &o.fShowWholeTrajectory, Pane::kOnlyWhenOne},
              {O::kMarkFuturePane, Pane::kCheckBox, &o.fMarkFutureTrajectory, Pane::kOnlyWhenOne},
              {O::kOrbitColourPane, Pane::kColour, &o.fOrbitColour},
              {O::kChartOrbitColourPane, Pane::kColour, &o.fChartOrbitColour},
          },
          {{O::kMarkFuturePane, &o.fShowWholeTrajectory}}};
}

}  // namespace

void TSpaceMissionOptions::HookupListeners(LView* view) { Panel(*this).Hookup(*this, view); }

void TSpaceMissionOptions::RefreshControlValues(LView* view) { Panel(*this).Refresh(*this, view); }

void TSpaceMissionOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (Panel(*this).Take(*message)) {
    case SmallBodyOptionsPanel::kPaneChanged: RedrawSettingsScene(); return;
    // A refused change ends here: nothing is redrawn and the label options do not see the message.
    case SmallBodyOptionsPanel::kRefused: return;
    case SmallBodyOptionsPanel::kNotThePanels: TLabelOptions::ListenToMessage(message); return;
  }
}

void TSpaceMissionOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // The list is copied before the base call so that the binding step can tell windows opened by
  // that call from older ones; taken afterwards, it would already contain the new dialog.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
