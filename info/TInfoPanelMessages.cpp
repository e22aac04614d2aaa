// What the info panel hears: changes of time, place, field and gaze mark its value column,
// which is refreshed after the scene's next frame; the refresh controls; the selection
// message of its situation; the web-information button.

#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "location/TLocationMessage.h"
#include "projection/ProjectionMessages.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "selection/TSelection.h"
#include "selection/TSelectionMessage.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"

namespace {
// Both ends belong to the range: 9601 to 9604 mark the value column, 9605 does not.
constexpr SInt32 msg_LocationFieldsFirst = 9601;
constexpr SInt32 msg_LocationFieldsLast = 9604;
}  // namespace

// A changed location rebuilds the rows at once, whatever the refresh preference says. The changes
// of time, field and gaze only set fRefreshPending, which the next drawn frame uses up.
void TInfoPanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number == msg_SituationLocationChanged) {
    MakeInfoAtomsForCurrentChoice();
  } else if ((number >= msg_LocationFieldsFirst && number <= msg_LocationFieldsLast) || number == msg_DateWasSet ||
             number == msg_PixelsPerRadianChanged || number == msg_GazeChanged) {
    // With automatic refresh off these changes are dropped, not remembered.
    if (gScenePreferences.fInfoPanelAutoRefresh) fRefreshPending = true;
  } else if (number == msg_InfoRefreshNow) {
    // The button sets the mark whatever the preference is; the values follow once the scene has
    // drawn its next frame.
    fRefreshPending = true;
  } else if (number == msg_SceneDrewFrame) {
    if (!fRefreshPending) return;
    TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
    // While time stands still the cells are only marked for the next drawing.
    const bool deferred = time != nullptr && time->GetFlowState() == kFlowStopped;
    if (fInfoBrowser != nullptr) fInfoBrowser->RefreshValueColumn(deferred);
    fRefreshPending = false;
  } else if (number == msg_InfoRefreshAutomatically) {
    auto* now = dynamic_cast<LControl*>(FindControl(msg_InfoRefreshNow));
    // Turning the box on refreshes at once, because changes made while it was off left no mark
    // behind.
    if (message->GetValue() == 1) {
      if (now != nullptr) now->Disable();
      RefreshValuesNow();
    } else if (now != nullptr) {
      now->Enable();
    }
  } else if (number == msg_SituationSelectionMade) {
    // A panel with user constant 0 does not follow the selection.
    if (GetUserCon() == 0) return;
    const auto* selectionMessage = dynamic_cast<const TSelectionMessage*>(message);
    TSelection* selection = selectionMessage != nullptr ? selectionMessage->GetSelection() : nullptr;
    // The same exchange as in ShowInfo: the browser drops its rows before the copy they point at
    // is deleted. A message without a selection keeps the current choice.
    if (selection != nullptr && (fCurrentChoice == nullptr || !selection->AreEqual(fCurrentChoice))) {
      if (fInfoBrowser != nullptr) fInfoBrowser->SetInfoAtoms(nullptr, nullptr);
      delete fCurrentChoice;
      fCurrentChoice = selection->Clone();
    }
    MakeInfoAtomsForCurrentChoice();
  } else if (number == msg_InfoWebInformation) {
    if (fCurrentChoice != nullptr) fCurrentChoice->ShowOnlineInfo(fScene);
  }
}
