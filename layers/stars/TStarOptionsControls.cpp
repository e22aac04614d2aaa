// The star settings dialog (1108: pages chosen by 'StSl' in the multi-panel view 'Mult') and
// the distance cut's own (1109): each pane changes its field of the set at once, without
// undo, and the scene of the set's situation redraws. The distance slider is in light years,
// the 3D limit slider in magnitudes (its maximum: no limit).

#include <cmath>
#include <vector>

#include "document/TSituation.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "layers/stars/TStarOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/UPaneLookup.h"
#include "time/TFlowingTime.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using UPaneLookup::PaneIn;

namespace {

// One row ties a pane to its mark through a member pointer. RefreshControlValues and
// ListenToMessage both walk this table, so a mark is shown and edited by the same row. The pane
// must stand in kControls too, since HookupListeners adds no listener from here.
struct MarkPane {
  PaneIDT pane;
  TFadingBoolean TStarOptions::*field;
};
constexpr MarkPane kMarks[] = {
    {TStarOptions::kShowVectorsPane, &TStarOptions::fShowVectors},
    {TStarOptions::kMarkDoublesPane, &TStarOptions::fMarkDoubles},
    {TStarOptions::kMarkVariablesPane, &TStarOptions::fMarkVariables},
    {TStarOptions::kMarkExtraSolarPane, &TStarOptions::fMarkExtraSolar},
};

// Unlike the marks, the swatches are also hooked up from their own table, so a new row is enough
// to have a colour listened to, shown and edited.
struct ColourPane {
  PaneIDT pane;
  RGBColor TStarOptions::*field;
};
constexpr ColourPane kColours[] = {
    {TStarOptions::kVectorColourPane, &TStarOptions::fVectorColour},
    {TStarOptions::kVectorColour2Pane, &TStarOptions::fVectorColour2},
    {TStarOptions::kDoubleStarColourPane, &TStarOptions::fDoubleStarColour},
    {TStarOptions::kDoubleStarChartColourPane, &TStarOptions::fDoubleStarChartColour},
};

// Being listed here only gets a pane listened to. Apart from the marks, each one also needs its
// own line in RefreshControlValues and its own case in ListenToMessage.
constexpr PaneIDT kControls[] = {
    TStarOptions::kLegacySwitchPane,    TStarOptions::kMoveByProperMotionPane, TStarOptions::kShowShortVectorsPane,
    TStarOptions::kShowVectorsPane,     TStarOptions::kBrightCatalogueOnlyIn3DPane, TStarOptions::kMarkDoublesPane,
    TStarOptions::kMarkVariablesPane,   TStarOptions::kMarkExtraSolarPane,     TStarOptions::kSpareSwitchPane,
    TStarOptions::kDistanceCutPane,     TStarOptions::kLabelModePane,
};
constexpr PaneIDT kSliders[] = {TStarOptions::kVectorLengthPane, TStarOptions::k3DMagnitudeLimitPane,
                                TStarOptions::kDistanceRangePane, TStarOptions::kMaxStarLabelsPane};

// A view without the pane is passed over, so one refresh can serve dialogs that hold different
// panes.
void SetControl(LView* view, PaneIDT id, bool on) {
  if (auto* control = PaneIn<LControl>(view, id)) control->SetValue(on ? 1 : 0);
}

}  // namespace

SInt32 TStarOptions::sSettingsPage = 1;

void TStarOptions::HookupListeners(LView* view) {
  // The base class finds its panes by these identifiers, so they are set before its
  // HookupListeners runs below.
  SetLabelControlPaneID(kLabelGroupPane);
  SetControlPaneID(kLayerSwitchPane);
  fCutCheckBoxPaneID = kMagnitudeCutPane;
  fCutRangeSliderPaneID = kMagnitudeCutRangePane;
  fOffsetSliderPaneID = kMagnitudeOffsetPane;
  // Every page made first, so that the panes of every page are there to listen to.
  auto* pages = PaneIn<LMultiPanelView>(view, kPagesPane);
  // This also has to come before the base call, which looks for panes of its own on these pages.
  if (pages != nullptr) pages->CreateAllPanels();
  TMagnitudeOptions::HookupListeners(view);
  if (view == nullptr) return;
  if (auto* chooser = PaneIn<LControl>(view, kPageChooserPane)) {
    chooser->AddListener(this);
    if (pages != nullptr) chooser->AddListener(pages);  // the chooser's value is the page shown
  }
  for (PaneIDT id : kControls)
    if (auto* control = PaneIn<LControl>(view, id)) control->AddListener(this);
  for (PaneIDT id : kObjectClassPanes)
    if (auto* control = PaneIn<LControl>(view, id)) control->AddListener(this);
  for (const ColourPane& c : kColours)
    if (auto* swatch = PaneIn<TColourSwatchControl>(view, c.pane)) swatch->AddListener(this);
  for (PaneIDT id : kSliders)
    if (auto* slider = PaneIn<TNeoSlider>(view, id)) slider->AddListener(this);
}

void TStarOptions::RefreshControlValues(LView* view) {
  TMagnitudeOptions::RefreshControlValues(view);
  if (view == nullptr) return;
  // Setting a control can send the same message as a click. With listening suspended, filling in
  // the dialog is not taken for a series of edits, each with its redraw.
  StListeningSuspended quiet(*this);
  SetControl(view, kLegacySwitchPane, fLegacySwitch);
  SetControl(view, kMoveByProperMotionPane, fMoveByProperMotion);
  // This pane and the bright-catalogue one show the opposite of their fields: fUseMinVectorLength
  // true leaves the box at 0, and ListenToMessage turns a 0 back into true. Both directions must
  // be changed together.
  SetControl(view, kShowShortVectorsPane, !fUseMinVectorLength);
  SetControl(view, kBrightCatalogueOnlyIn3DPane, !fShowCatalogueStarsIn3D);
  SetControl(view, kSpareSwitchPane, fSpareSwitch);
  SetControl(view, kDistanceCutPane, fDistanceCut);
  for (const MarkPane& m : kMarks) SetControl(view, m.pane, (this->*m.field).GetBoolean());
  for (int i = 0; i < kObjectClasses; ++i) SetControl(view, kObjectClassPanes[i], fShowObjectClass[std::size_t(i)]);
  for (const ColourPane& c : kColours)
    if (auto* swatch = PaneIn<TColourSwatchControl>(view, c.pane)) swatch->SetSwatchColor(this->*c.field);
  if (auto* length = PaneIn<TNeoSlider>(view, kVectorLengthPane)) length->SetRightValue(fVectorLengthFactor, true);
  if (auto* limit = PaneIn<TNeoSlider>(view, k3DMagnitudeLimitPane)) {
    // The field is in hundredths, the slider in magnitudes: 500 shows as 5.0. The "no limit" value
    // 23000 becomes 230 and is clamped to the slider's maximum, the position that
    // MagnitudeLimitFromSlider reads back as no limit.
    const double magnitudes = double(f3DMagnitudeLimit) / 100.0;
    limit->SetRightValue(std::min(magnitudes, limit->GetMaxValueDouble()), true);
  }
  if (auto* range = PaneIn<TNeoSlider>(view, kDistanceRangePane)) {
    // Parallax falls as distance grows, so the near thumb takes the larger raw value although its
    // field is called Min. With the defaults, 326163.3 puts the left thumb at about 0.2 light
    // years and 217.4422 the right one at about 300.
    range->SetLeftValue(LightYearsFromParallaxRaw(fDistanceCutMinParRaw), true);
    range->SetRightValue(LightYearsFromParallaxRaw(fDistanceCutMaxParRaw), true);
  }
  if (auto* labels = PaneIn<TNeoSlider>(view, kMaxStarLabelsPane)) labels->SetRightValue(double(fMaxStarLabels), true);
  // The mode is the control's value, with no table between them in either direction, so the pane's
  // values must be those of the label mode enum, which has no 2.
  if (auto* mode = PaneIn<LControl>(view, kLabelModePane)) mode->SetValue(fLabelMode);
  // The dialog opens at the page shown last; a stored page the chooser does not have is its first.
  if (auto* chooser = PaneIn<LControl>(view, kPageChooserPane)) {
    const bool known = sSettingsPage >= 1 && sSettingsPage <= chooser->GetMaxValue();
    chooser->SetValue(known ? sSettingsPage : 1);
    // The page is switched from the chooser's own value, read back after it was set, so that the
    // panel shown and the chooser agree.
    if (auto* pages = PaneIn<LMultiPanelView>(view, kPagesPane)) pages->SwitchToPanel(UInt16(chooser->GetValue()));
  }
}

// The message number is the identifier of the pane that changed. The switch takes the panes with a
// case of their own, the three tables after it take marks, object classes and colours, and
// anything still unhandled goes to the magnitude options. A handled message ends with a redraw and
// never reaches the base.
void TStarOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  const SInt32 value = message->GetValue();
  auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane());
  bool handled = true;
  switch (number) {
    case kPageChooserPane:
      // Changing the page alters no star setting, so this case returns without a redraw.
      if (value >= 1) sSettingsPage = value;
      return;
    case kLegacySwitchPane: fLegacySwitch = value == 1; break;
    case kMoveByProperMotionPane: fMoveByProperMotion = value == 1; break;
    case kShowShortVectorsPane: fUseMinVectorLength = value == 0; break;
    case kBrightCatalogueOnlyIn3DPane: fShowCatalogueStarsIn3D = value == 0; break;
    case kSpareSwitchPane: fSpareSwitch = value != 0; break;
    case kLabelModePane: fLabelMode = SInt16(value); break;
    case kDistanceCutPane:
      fDistanceCut = value != 0;
      // Besides the redraw below, this switch is announced to other listeners, as SetDistanceCut
      // does for a change made from outside the dialog.
      BroadcastOptionsChanged();
      break;
    case kVectorLengthPane:
      // While the thumb is being dragged the message is dropped whole, with no field set and no
      // redraw. The value is taken from a message that comes once tracking is over. The other
      // sliders of this switch follow the same rule.
      if (slider == nullptr || slider->IsTracking()) return;
      fVectorLengthFactor = slider->GetRightValue();
      break;
    case k3DMagnitudeLimitPane:
      if (slider == nullptr || slider->IsTracking()) return;
      f3DMagnitudeLimit = MagnitudeLimitFromSlider(slider->GetRightValue(), slider->GetMaxValueDouble());
      break;
    case kDistanceRangePane: {
      if (slider == nullptr || slider->IsTracking()) return;
      StListeningSuspended quiet(*this);
      TakeDistanceSliderValues(slider->GetLeftValue(), slider->GetRightValue());
      break;
    }
    case kMaxStarLabelsPane:
      if (slider == nullptr || slider->IsTracking()) return;
      // The slider is continuous but the capacity is whole: 14.9 gives 14.
      fMaxStarLabels = SInt16(std::trunc(slider->GetRightValue()));
      break;
    default: handled = false; break;
  }
  for (const MarkPane& m : kMarks) {
    if (m.pane != number) continue;
    (this->*m.field).SetBooleanImmediate(value == 1);
    handled = true;
  }
  for (int i = 0; i < kObjectClasses; ++i) {
    if (kObjectClassPanes[i] != number) continue;
    fShowObjectClass[std::size_t(i)] = value != 0;
    handled = true;
  }
  for (const ColourPane& c : kColours) {
    if (c.pane != number) continue;
    // A message from a swatch that carries no colour leaves the field as it was, but still counts
    // as handled.
    if (const auto* colour = dynamic_cast<const TColourMessage*>(message)) this->*c.field = colour->GetColour();
    handled = true;
  }
  if (handled) {
    RedrawSettingsScene();
    return;
  }
  // So many stars past the view's limit draw slowly: the time stops while they are shown.
  if (number == kMagnitudeOffsetPane && slider != nullptr && slider->GetRightValue() > kOffsetThatStopsTime && fSettingsSituation != nullptr) {
    // Only an offset above 300 stops the time; exactly 300 leaves it running. Tracking is not
    // tested here, so this can happen in the middle of a drag. The message then goes on to the
    // base class like any other.
    if (TFlowingTime* time = fSettingsSituation->GetTime()) time->SetFlowState(kFlowStopped);
  }
  TMagnitudeOptions::ListenToMessage(message);
}

void TStarOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // The list is copied before the base call opens the dialog, so that windows missing from the
  // copy can be told apart as the new ones to bind to this situation.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TMagnitudeOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
