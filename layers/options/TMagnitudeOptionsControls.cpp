// The magnitude controls of a settings dialog: the cut switch, the cut range slider and the
// offset slider, at the pane identifiers the subclass gives.

#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/options/TMagnitudeOptions.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/UPaneLookup.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The pane of an identifier the subclass gave (-1: none) when it is a T.
template <typename T>
T* MagnitudePane(LView* view, SInt32 id) {
  // UPaneLookup::PaneIn is asked only for a real identifier, and callers get null for an absent
  // control, so each use sits behind a null test.
  return id == -1 ? nullptr : UPaneLookup::PaneIn<T>(view, id);
}

}  // namespace

void TMagnitudeOptions::HookupListeners(LView* view) {
  TLabelOptions::HookupListeners(view);
  if (auto* cut = MagnitudePane<LControl>(view, fCutCheckBoxPaneID)) cut->AddListener(this);
  for (SInt32 id : {fCutRangeSliderPaneID, fOffsetSliderPaneID})
    if (auto* slider = MagnitudePane<TNeoSlider>(view, id)) slider->AddListener(this);
}

void TMagnitudeOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  // Listening stops before the first control is set. A message sent by SetLeftValue would
  // otherwise reach ListenToMessage, which stores both knobs, so the old right knob could
  // overwrite fDimmestCut before it is shown.
  StListeningSuspended quiet(*this);
  if (auto* cut = MagnitudePane<LControl>(view, fCutCheckBoxPaneID)) cut->SetValue(fCutOn != 0 ? 1 : 0);
  if (auto* range = MagnitudePane<TNeoSlider>(view, fCutRangeSliderPaneID)) {
    // The fields hold hundredths and the slider works in magnitudes, so the defaults -200 and 600
    // show as -2.0 and 6.0.
    range->SetLeftValue(double(fBrightestCut) / 100.0, true);
    range->SetRightValue(double(fDimmestCut) / 100.0, true);
  }
  if (auto* offset = MagnitudePane<TNeoSlider>(view, fOffsetSliderPaneID)) offset->SetRightValue(double(fMagnitudeOffset), true);
}

void TMagnitudeOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  // Null when the message comes from no slider. Only the two slider branches depend on it, since
  // the switch sends from another kind of pane.
  auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane());
  // The test against -1 keeps a message numbered -1 from being taken for a control the subclass
  // does not have.
  if (number == fCutCheckBoxPaneID && fCutCheckBoxPaneID != -1) {
    fCutOn = message->GetValue() != 0 ? 1 : 0;
  } else if (number == fCutRangeSliderPaneID && fCutRangeSliderPaneID != -1) {
    // Nothing is stored or broadcast while a knob is still being dragged, so the scene is not
    // redrawn for each step of the drag.
    if (slider == nullptr || slider->IsTracking()) return;
    TakeCutRangeSliderValues(slider->GetLeftValue(), slider->GetRightValue());
  } else if (number == fOffsetSliderPaneID && fOffsetSliderPaneID != -1) {
    if (slider == nullptr || slider->IsTracking()) return;
    TakeOffsetSliderValue(slider->GetRightValue(), (GetCurrentKeyModifiers() & shiftKey) != 0);
  } else {
    // Returning here keeps the broadcast and the redraw below for changes to the three magnitude
    // controls.
    TLabelOptions::ListenToMessage(message);
    return;
  }
  BroadcastOptionsChanged();
  RedrawSettingsScene();
}
