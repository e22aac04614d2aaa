// The on-screen info settings dialog: a check box per line, the corner's four radio buttons,
// the blurb's switch and text, and the dome copies' start azimuth, number and altitude. A
// pane changes its field of the layer's own set at once, without undo, and the scene of the
// set's situation redraws. The location-altitude box is enabled only while the location line
// is on.

#include <algorithm>
#include <string>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document_dialogs/TOptionsDialog.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/background/TInfoOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "ui/sliders/TCircularSlider.h"
#include "ui/sliders/TNeoSlider.h"
#include "render/UPaneLookup.h"

namespace {

using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;
using UPaneLookup::EnableIf;

// Ties a check box to its field through a member pointer, so hooking up, refreshing and listening
// share one table. A new check box needs a row here and no code of its own.
struct BoxPane {
  SInt32 pane;
  bool TInfoOptions::*field;
  bool refreshed;  // the refresh leaves the axis indicator and the spare flag alone
};
constexpr BoxPane kBoxes[] = {
    {TInfoOptions::kOnlyWhileScrollingPane, &TInfoOptions::fShowOnlyWhileScrolling, true},
    {TInfoOptions::kLocationPane, &TInfoOptions::fShowLocation, true},
    {TInfoOptions::kCompassPane, &TInfoOptions::fShowCompass, true},
    {TInfoOptions::kAxisIndicatorPane, &TInfoOptions::fShowAxisIndicator, false},
    {TInfoOptions::kLocationAltitudePane, &TInfoOptions::fShowLocationAltitude, true},
    {TInfoOptions::kSparePane, &TInfoOptions::fSpareFlag, false},
    {TInfoOptions::kDistancesPane, &TInfoOptions::fShowDistances, true},
    {TInfoOptions::kJulianDatePane, &TInfoOptions::fShowJulianDate, true},
    {TInfoOptions::kLocalTimePane, &TInfoOptions::fShowLocalTime, true},
    {TInfoOptions::kSiderealTimePane, &TInfoOptions::fShowSiderealTime, true},
    {TInfoOptions::kUniversalTimePane, &TInfoOptions::fShowUniversalTime, true},
    {TInfoOptions::kLimitingMagnitudePane, &TInfoOptions::fShowLimitingMagnitude, true},
    {TInfoOptions::kAltAzPane, &TInfoOptions::fShowAltAz, true},
    {TInfoOptions::kRADecPane, &TInfoOptions::fShowRADec, true},
    {TInfoOptions::kFieldOfViewPane, &TInfoOptions::fShowFieldOfView, true},
    {TInfoOptions::kShowBlurbPane, &TInfoOptions::fShowBlurb, true},
};

// The index in this array is the corner value stored in fCorner, so the order must stay that of
// kInfoTopLeft (0) to kInfoBottomRight (3).
constexpr SInt32 kCornerPanes[] = {TInfoOptions::kTopLeftPane, TInfoOptions::kTopRightPane,
                                   TInfoOptions::kBottomLeftPane, TInfoOptions::kBottomRightPane};

}  // namespace

// Registers this set with each pane it finds. A pane the dialog lacks is skipped, so a layout may
// leave controls out.
void TInfoOptions::HookupListeners(LView* view) {
  TLabelOptions::HookupListeners(view);
  for (const BoxPane& b : kBoxes)
    if (auto* control = PaneIn<LControl>(view, b.pane)) control->AddListener(this);
  for (SInt32 id : kCornerPanes)
    if (auto* control = PaneIn<LControl>(view, id)) control->AddListener(this);
  // These two need only AddListener, so they are looked up by the broadcaster base and not as
  // LControl.
  for (SInt32 id : {kBlurbPane, kDomeCopiesPane})
    if (auto* control = PaneIn<LBroadcaster>(view, id)) control->AddListener(this);
  if (auto* dial = PaneIn<TCircularSlider>(view, kDomeStartAzimuthPane)) dial->AddListener(this);
  if (auto* slider = PaneIn<TNeoSlider>(view, kDomeAltitudePane)) slider->AddListener(this);
}

// Copies the fields into the panes, the reverse of ListenToMessage.
void TInfoOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  // Listening is off while the values are set, so a message a control sends on being set does not
  // come back as an edit and redraw the scene. The earlier state is remembered because a set that
  // was not listening must stay so.
  const bool wasListening = IsListening();
  StopListening();
  for (const BoxPane& b : kBoxes) {
    if (!b.refreshed) continue;
    if (auto* control = PaneIn<LControl>(view, b.pane)) control->SetValue(this->*b.field ? 1 : 0);
  }
  // The enabling follows the field, so it is right even if the location box itself is absent.
  EnableIf(view != nullptr ? view->FindPaneByID(kLocationAltitudePane) : nullptr, fShowLocation);
  // Exactly the button whose index equals fCorner is switched on: with fCorner 1 the values are 0,
  // 1, 0, 0.
  for (SInt16 corner = 0; corner < 4; ++corner)
    if (auto* control = PaneIn<LControl>(view, kCornerPanes[corner])) control->SetValue(corner == fCorner ? 1 : 0);
  if (LPane* blurb = view != nullptr ? view->FindPaneByID(kBlurbPane) : nullptr) {
    // The text field shows the blurb's first 255 bytes.
    const std::string text = GetBlurb() != nullptr ? std::string(GetBlurb()) : std::string();
    blurb->SetDescriptor(LStr255(text.substr(0, 255).c_str()));
  }
  if (auto* dial = PaneIn<TCircularSlider>(view, kDomeStartAzimuthPane)) dial->SetRightValue(fDomeStartAzimuth, true);
  if (auto* copies = PaneIn<LControl>(view, kDomeCopiesPane)) copies->SetValue(fDomeCopies);
  if (auto* altitude = PaneIn<TNeoSlider>(view, kDomeAltitudePane)) altitude->SetRightValue(fDomeAltitude, true);
  if (wasListening) StartListening();
}

// The message number is the pane's ID. The tables are searched first, then the switch handles the
// panes with special values; whatever neither claims goes to the label part.
void TInfoOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  LPane* pane = message->GetAssociatedPane();
  bool handled = false;
  for (const BoxPane& b : kBoxes) {
    if (b.pane != number) continue;
    this->*b.field = message->GetValue() == 1;
    handled = true;
  }
  for (SInt16 corner = 0; corner < 4; ++corner) {
    if (kCornerPanes[corner] != number) continue;
    // Only the button being switched on sets the corner. A message from the one going off still
    // counts as handled but must not overwrite the choice.
    if (message->GetValue() == 1) fCorner = corner;
    handled = true;
  }
  switch (number) {
    case kLocationPane:
      // The loop over the boxes has already stored the new fShowLocation and marked the message
      // handled, so this case only has to update the dependent box.
      if (LView* top = TopViewOf(pane)) EnableIf(top->FindPaneByID(kLocationAltitudePane), fShowLocation);
      break;
    case kBlurbPane:
      if (pane != nullptr) {
        Str255 text;
        pane->GetDescriptor(text);
        // Byte 0 of a Str255 is its length and the characters start at byte 1. SetBlurb also marks
        // the text as the user's own and no longer a document's name, and an emptied field frees
        // the blurb.
        SetBlurb(std::string(reinterpret_cast<const char*>(text + 1), text[0]).c_str());
      }
      handled = true;
      break;
    case kDomeStartAzimuthPane:
      // If the pane is not of the expected type the field keeps its value, yet the message is
      // still taken as handled.
      if (auto* dial = dynamic_cast<TCircularSlider*>(pane)) fDomeStartAzimuth = dial->GetAngle();
      handled = true;
      break;
    case kDomeCopiesPane:
      fDomeCopies = SInt16(message->GetValue());
      handled = true;
      break;
    case kDomeAltitudePane:
      if (auto* slider = dynamic_cast<TNeoSlider*>(pane)) fDomeAltitude = slider->GetRightValue();
      handled = true;
      break;
    default:
      break;
  }
  // Messages for the label controls end here; the base class deals with them, and the redraw below
  // is not reached.
  if (!handled) {
    TLabelOptions::ListenToMessage(message);
    return;
  }
  RedrawSettingsScene();
}

void TInfoOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // The window list is copied before the base class opens the dialog, so that the new window can
  // be told from those already open. Taken afterwards, it would contain the new dialog as well.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  // The dialog made just now edits this set.
  BindNewSettingsDialogs(situation, before);
}
