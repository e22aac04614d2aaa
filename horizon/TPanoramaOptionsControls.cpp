// The settings dialog of a panorama layer: the pop-up of the folder's panoramas, the
// brightness slider (the panorama's own brightness plus the set's offset) and the fade when
// zoomed box. Every control changes the set at once, without undo, and redraws the sky.

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document_dialogs/TOptionsDialog.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "layers/TLHList.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramaOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/sliders/TNeoSlider.h"
#include "render/UPaneLookup.h"

namespace {

using UPaneLookup::PaneIn;

}  // namespace

// Looks the handler up anew on each call and keeps no pointer to it. The list belongs to the
// handler, so callers must not delete it.
TPanoramaList* TPanoramaOptions::GetHandlerList() const {
  TLHList* registry = TLHList::GetApplicationRegistry();
  auto* handler = registry != nullptr ? dynamic_cast<TPanoramaLH*>(registry->FindLayerHandler(GetOptionsID())) : nullptr;
  return handler != nullptr ? handler->GetList() : nullptr;
}

// This is the base value the slider works from: RefreshControlValues adds it to the offset and
// ListenToMessage subtracts it again, so both must use this same method.
double TPanoramaOptions::GetChosenPanoramaBrightness() const {
  TPanoramaList* list = GetHandlerList();
  TPanorama* panorama = list != nullptr ? list->GetPanoramaFromName(fPanoramaName) : nullptr;
  return panorama != nullptr ? panorama->fBrightness : 0.0;
}

void TPanoramaOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  fDialogSituation = situation;
  // The base call does not return the dialog it opens, so the windows are noted beforehand and an
  // options dialog that was not among them is taken as the new one. A dialog already open is thus
  // not hooked up a second time.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TOptions::ShowSettingsDialog(situation, dialogID);
  for (LWindow* window : LWindow::GetWindowList()) {
    auto* dialog = dynamic_cast<TOptionsDialog*>(window);
    if (dialog == nullptr || std::find(before.begin(), before.end(), window) != before.end()) continue;
    HookupListeners(dialog);
    RefreshControlValues(dialog);
  }
}

void TPanoramaOptions::HookupListeners(LView* view) {
  TOptions::HookupListeners(view);
  if (auto* popup = PaneIn<LPopupButton>(view, kPanoramaPopup)) {
    // The menu is emptied first because it is rebuilt from the list. Items are appended in
    // reference order from 1, so an item's number equals its panorama's reference;
    // RefreshControlValues relies on this when it passes a reference to SetValue.
    popup->DeleteAllMenuItems();
    if (TPanoramaList* list = GetHandlerList()) {
      LStr255 name;
      for (long reference = 1; list->GetPanoramaNameFromReference(reference, name); ++reference)
        popup->AppendMenu(name);
    }
    popup->AddListener(this);
  }
  if (auto* slider = PaneIn<TNeoSlider>(view, kBrightnessSlider)) slider->AddListener(this);
  if (auto* box = PaneIn<LControl>(view, kFadeWhenZoomedBox)) box->AddListener(this);
}

void TPanoramaOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  // Listening is off while the controls are set, so that their messages do not come back as
  // changes by the user. Otherwise a clamped slider could alter the offset: brightness 0.5 plus
  // offset 0.8 shown at a maximum of 1.0 would be stored as 0.5.
  const bool wasListening = IsListening();
  StopListening();
  if (auto* popup = PaneIn<LPopupButton>(view, kPanoramaPopup)) {
    long reference = -1;
    if (TPanoramaList* list = GetHandlerList(); list == nullptr || !list->GetPanoramaReferenceFromName(fPanoramaName, reference))
      reference = -1;
    popup->SetValue(SInt32(reference));
  }
  if (auto* slider = PaneIn<TNeoSlider>(view, kBrightnessSlider)) {
    // The slider shows the total: a panorama of brightness 0.5 with an offset of 0.3 stands at
    // 0.8. Clamping changes only what is shown, not fBrightnessOffset.
    const double shown = fBrightnessOffset + GetChosenPanoramaBrightness();
    slider->SetRightValue(std::clamp(shown, slider->GetMinValueDouble(), slider->GetMaxValueDouble()), true);
  }
  if (auto* box = PaneIn<LControl>(view, kFadeWhenZoomedBox)) box->SetValue(fFadeWhenZoomed ? 1 : 0);
  // Turned on again only if it was on before, so a caller that had stopped listening stays that
  // way.
  if (wasListening) StartListening();
}

void TPanoramaOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  LPane* pane = message->GetAssociatedPane();
  switch (message->GetMessage()) {
    case kPanoramaPopup:
      if (auto* popup = dynamic_cast<LPopupButton*>(pane)) {
        Str255 text;
        popup->GetMenuItemText(SInt16(popup->GetCurrentMenuItem()), text);
        // The name is stored rather than the item number, since references depend on what the
        // folder holds.
        fPanoramaName = LStr255(text);
        // The offset stays, but the slider must move to the new panorama's total: with an offset
        // of 0.1, a change from brightness 0.5 to 0.7 takes it from 0.6 to 0.8.
        RefreshControlValues(popup->GetSuperView());
      }
      break;
    case kBrightnessSlider:
      // The reverse of the sum in RefreshControlValues: a slider at 0.9 over a panorama of
      // brightness 0.5 stores 0.4.
      if (auto* slider = dynamic_cast<TNeoSlider*>(pane))
        fBrightnessOffset = slider->GetRightValue() - GetChosenPanoramaBrightness();
      break;
    case kFadeWhenZoomedBox:
      fFadeWhenZoomed = message->GetValue() == 1;
      break;
    default:
      TOptions::ListenToMessage(message);
      // Returns at once, so messages left to the base do not cause the redraw below.
      return;
  }
  // The situation is null until ShowSettingsDialog has run, and it may have no scene; in both
  // cases the setting is still changed and only the redraw is skipped.
  if (fDialogSituation != nullptr) {
    if (TScene* scene = TDocumentSceneServices::Get().GetSceneOfSituation(fDialogSituation)) scene->RefreshInvalidate();
  }
}
