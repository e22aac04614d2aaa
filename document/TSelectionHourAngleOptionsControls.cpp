// The settings dialog of the hour-angle options: the three parts' check boxes and colour
// swatches, the line-width slider, and the label controls of the label option set.

#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSelectionHourAngleOptions.h"
#include "foundation/system/TMessage.h"
#include "render/LView.h"
#include "render/LWindow.h"

namespace {

// Ties a part number to its two panes. The table is needed because the pane ids do not follow the
// part order: part 3 has box 22101, part 1 has 22103 and part 2 has 22105.
struct PartControls {
  int part;
  PaneIDT box, swatch;
};
constexpr PartControls kParts[] = {
    {1, TSelectionHourAngleOptions::kFirstPartBox, TSelectionHourAngleOptions::kFirstPartSwatch},
    {2, TSelectionHourAngleOptions::kSecondPartBox, TSelectionHourAngleOptions::kSecondPartSwatch},
    {3, TSelectionHourAngleOptions::kThirdPartBox, TSelectionHourAngleOptions::kThirdPartSwatch},
};

using EPaneKind = TOptionsToolkitServices::EPaneKind;

// Null when the view lacks the pane or the pane is of another kind; the callers below skip such a
// control.
LPane* ControlIn(LView* view, PaneIDT id, EPaneKind kind) { return TOptionsToolkitServices::Get().FindPane(view, id, kind); }

}  // namespace

void TSelectionHourAngleOptions::HookupListeners(LView* view) {
  // Set before the base hookup, so that the label group's pane id is already in place when the
  // base runs.
  SetLabelControlPaneID(kLabelControls);
  TLabelOptions::HookupListeners(view);
  for (const PartControls& c : kParts) {
    TOptionsToolkitServices::AddListener(ControlIn(view, c.box, EPaneKind::kCheckBox), this);
    TOptionsToolkitServices::AddListener(ControlIn(view, c.swatch, EPaneKind::kColourSwatch), this);
  }
  TOptionsToolkitServices::AddListener(ControlIn(view, kLineWidthSlider, EPaneKind::kSlider), this);
}

void TSelectionHourAngleOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  // Listening is off while the controls are filled, so a control that broadcasts its new value is
  // not taken for an edit by the user. The former state is remembered so that a set that was
  // already deaf stays so afterwards.
  const bool wasListening = IsListening();
  StopListening();
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  for (const PartControls& c : kParts) {
    if (LPane* box = ControlIn(view, c.box, EPaneKind::kCheckBox)) box->SetValue(GetPartSetting(c.part)->GetBoolean() ? 1 : 0);
    if (LPane* swatch = ControlIn(view, c.swatch, EPaneKind::kColourSwatch))
      toolkit.SetSwatchColour(swatch, GetPartColour(c.part));
  }
  if (LPane* slider = ControlIn(view, kLineWidthSlider, EPaneKind::kSlider)) toolkit.SetSliderValue(slider, fLineWidth);
  if (wasListening) StartListening();
}

// Tells the controls apart by message number, which here is the pane id, and stores the new value
// in the matching part. Any other number goes on to the label option set.
void TSelectionHourAngleOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  const SInt32 number = message->GetMessage();
  bool handled = true;
  switch (number) {
    case kFirstPartBox:
    case kSecondPartBox:
    case kThirdPartBox: {
      const int part = number == kFirstPartBox ? 1 : number == kSecondPartBox ? 2 : 3;
      // Only the value 1 means on; any other counts as off. The switch changes at once, without a
      // fade.
      GetPartSetting(part)->SetBooleanImmediate(message->GetValue() == 1);
      break;
    }
    case kFirstPartSwatch:
    case kSecondPartSwatch:
    case kThirdPartSwatch: {
      const int part = number == kFirstPartSwatch ? 1 : number == kSecondPartSwatch ? 2 : 3;
      // The swatch's colour message carries the chosen colour.
      LPane* swatch = message->GetAssociatedPane();
      // The colour in the message has precedence, and the swatch itself is asked only when the
      // message has none. If neither applies, the part keeps its colour.
      if (RGBColor colour; toolkit.GetMessageColour(*message, colour))
        SetPartColour(part, colour);
      else if (toolkit.IsPaneOfKind(swatch, EPaneKind::kColourSwatch))
        SetPartColour(part, toolkit.GetSwatchColour(swatch));
      break;
    }
    case kLineWidthSlider:
      // With no slider behind the message the width stays, yet the message still counts as
      // handled.
      if (LPane* slider = message->GetAssociatedPane(); toolkit.IsPaneOfKind(slider, EPaneKind::kSlider))
        fLineWidth = toolkit.GetSliderValue(slider);
      break;
    default:
      handled = false;
  }
  if (!handled) {
    TLabelOptions::ListenToMessage(message);
    return;
  }
  // Reached only for this class's own controls, since label messages have returned above. A set
  // without an owner, such as the scrap set as InitStatics makes it, just keeps the value.
  if (fOwner != nullptr) {
    TDocumentSceneServices& services = TDocumentSceneServices::Get();
    if (TScene* scene = services.GetSceneOfSituation(fOwner)) services.RefreshSceneFrame(scene);
  }
}

bool TSelectionHourAngleOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command != kSettingsCommand) return TLabelOptions::ObeyCommand(situation, command);
  // A copy taken before the dialog opens, so that NewSettingsDialogs can tell the new windows from
  // those already there.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  ShowSettingsDialog(situation, kSettingsDialogID);
  // The dialog made just now edits this set.
  for (LWindow* dialog : NewSettingsDialogs(before)) {
    // Hooking up first does not echo values back, because the refresh silences this set while it
    // fills the controls. If no dialog was made the loop does nothing, and the command still
    // counts as obeyed.
    HookupListeners(dialog);
    RefreshControlValues(dialog);
  }
  return true;
}
