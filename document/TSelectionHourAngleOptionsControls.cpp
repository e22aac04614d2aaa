// The settings dialog of the hour-angle options: the three parts' check boxes and colour
// swatches, the line-width slider, and the label controls of the label option set.

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document/TOptionsDialog.h"
#include "document/TSelectionHourAngleOptions.h"
#include "foundation/system/TMessage.h"
#include "framework/LCheckBox.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

struct PartControls {
  int part;
  PaneIDT box, swatch;
};
constexpr PartControls kParts[] = {
    {1, TSelectionHourAngleOptions::kFirstPartBox, TSelectionHourAngleOptions::kFirstPartSwatch},
    {2, TSelectionHourAngleOptions::kSecondPartBox, TSelectionHourAngleOptions::kSecondPartSwatch},
    {3, TSelectionHourAngleOptions::kThirdPartBox, TSelectionHourAngleOptions::kThirdPartSwatch},
};

template <typename T>
T* ControlIn(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

}  // namespace

void TSelectionHourAngleOptions::HookupListeners(LView* view) {
  SetLabelControlPaneID(kLabelControls);
  TLabelOptions::HookupListeners(view);
  for (const PartControls& c : kParts) {
    if (auto* box = ControlIn<LCheckBox>(view, c.box)) box->AddListener(this);
    if (auto* swatch = ControlIn<TColourSwatchControl>(view, c.swatch)) swatch->AddListener(this);
  }
  if (auto* slider = ControlIn<TNeoSlider>(view, kLineWidthSlider)) slider->AddListener(this);
}

void TSelectionHourAngleOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  const bool wasListening = IsListening();
  StopListening();
  for (const PartControls& c : kParts) {
    if (auto* box = ControlIn<LCheckBox>(view, c.box)) box->SetValue(GetPartSetting(c.part)->GetBoolean() ? 1 : 0);
    if (auto* swatch = ControlIn<TColourSwatchControl>(view, c.swatch)) swatch->SetSwatchColor(GetPartColour(c.part));
  }
  if (auto* slider = ControlIn<TNeoSlider>(view, kLineWidthSlider)) slider->SetRightValue(fLineWidth, true);
  if (wasListening) StartListening();
}

void TSelectionHourAngleOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  bool handled = true;
  switch (number) {
    case kFirstPartBox:
    case kSecondPartBox:
    case kThirdPartBox: {
      const int part = number == kFirstPartBox ? 1 : number == kSecondPartBox ? 2 : 3;
      GetPartSetting(part)->SetBooleanImmediate(message->GetValue() == 1);
      break;
    }
    case kFirstPartSwatch:
    case kSecondPartSwatch:
    case kThirdPartSwatch: {
      const int part = number == kFirstPartSwatch ? 1 : number == kSecondPartSwatch ? 2 : 3;
      // The swatch's colour message carries the chosen colour.
      if (const auto* colour = dynamic_cast<const TColourMessage*>(message))
        SetPartColour(part, colour->GetColour());
      else if (const auto* swatch = dynamic_cast<const TColourSwatchControl*>(message->GetAssociatedPane()))
        SetPartColour(part, swatch->GetSwatchColor());
      break;
    }
    case kLineWidthSlider:
      if (auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane())) fLineWidth = slider->GetRightValue();
      break;
    default:
      handled = false;
  }
  if (!handled) {
    TLabelOptions::ListenToMessage(message);
    return;
  }
  if (fOwner != nullptr) {
    TDocumentSceneServices& services = TDocumentSceneServices::Get();
    if (TScene* scene = services.GetSceneOfSituation(fOwner)) services.RefreshSceneFrame(scene);
  }
}

bool TSelectionHourAngleOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command != kSettingsCommand) return TLabelOptions::ObeyCommand(situation, command);
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  ShowSettingsDialog(situation, kSettingsDialogID);
  // The dialog made just now edits this set.
  for (LWindow* window : LWindow::GetWindowList()) {
    auto* dialog = dynamic_cast<TOptionsDialog*>(window);
    if (dialog == nullptr || std::find(before.begin(), before.end(), window) != before.end()) continue;
    HookupListeners(dialog);
    RefreshControlValues(dialog);
  }
  return true;
}
