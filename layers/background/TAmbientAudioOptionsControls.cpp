// The ambient-sound settings dialog (1142): the sound pop-up 21420, bound to the layer's own
// set, which takes a choice at once and without undo.

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TAmbientAudioPopup.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TBackgroundOptionsDialog.h"
#include "render/LView.h"

namespace {

// Null for a null view, a missing pane or a pane of another class, so callers need a single test.
TAmbientAudioPopup* PopupIn(LView* view) {
  return view != nullptr ? dynamic_cast<TAmbientAudioPopup*>(view->FindPaneByID(TAmbientAudioOptions::kSoundPopup))
                         : nullptr;
}

bool HasPath(const LFile& file) { return file.GetPathPtr() != nullptr && !file.GetPathPtr()->empty(); }

// Two sets without a file count as the same, and one with a file against one without as different.
bool SameFile(const LFile& a, const LFile& b) {
  if (!HasPath(a) || !HasPath(b)) return HasPath(a) == HasPath(b);
  return *a.GetPathPtr() == *b.GetPathPtr();
}

}  // namespace

// A scene already set is kept. One is needed because SetAudioFileFromPopup finds the situation
// through it and does nothing without it.
void TAmbientAudioOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // The pop-up's choice reaches the situation's layer through the set's scene.
  if (fScene == nullptr && situation != nullptr)
    fScene = TDocumentSceneServices::Get().GetSceneOfSituation(situation);
  // Comes before the dialog so that the shared names exist when the pop-up fills itself.
  BuildAmbientAudioMenu();
  TBackgroundOptionsDialog::ShowFor(this, situation, dialogID);
}

void TAmbientAudioOptions::HookupListeners(LView* view) {
  TOptions::HookupListeners(view);
  if (TAmbientAudioPopup* popup = PopupIn(view)) popup->AddListener(this);
}

void TAmbientAudioOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  TAmbientAudioPopup* popup = PopupIn(view);
  if (popup == nullptr) return;
  const bool wasListening = IsListening();
  // Refilling and selecting change the pop-up's value; with listening off, that is not taken for a
  // choice by the user. It is resumed below just if it was on before.
  StopListening();
  popup->FillFromSharedMenu();
  popup->Enable();
  if (HasPath(fSoundFile))
    SetPopupFromAudioFile(popup);
  else
    SetAudioFileFromPopup(popup);
  if (wasListening) StartListening();
}

void TAmbientAudioOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  if (message->GetMessage() != kSoundPopup) {
    TOptions::ListenToMessage(message);
    return;
  }
  // A pane of another class becomes null here, which leaves the file unchanged; the scene is
  // redrawn all the same.
  SetAudioFileFromPopup(dynamic_cast<TAmbientAudioPopup*>(message->GetAssociatedPane()));
  if (fScene != nullptr) TDocumentSceneServices::Get().RefreshSceneFrame(fScene);
}

void TAmbientAudioOptions::SetPopupFromAudioFile(TAmbientAudioPopup* popup) {
  if (popup == nullptr || !HasPath(fSoundFile)) return;
  LStr255 name;
  fSoundFile.GetPrettyFileName(name);
  popup->SetSelectedAmbientAudioName(name);
}

void TAmbientAudioOptions::SetAudioFileFromPopup(TAmbientAudioPopup* popup) {
  TSituation* situation = fScene != nullptr ? TDocumentSceneServices::Get().GetSituationOfScene(fScene) : nullptr;
  if (popup == nullptr || situation == nullptr) return;
  Str255 text;
  popup->GetMenuItemText(SInt16(popup->GetCurrentMenuItem()), text);
  const LFile* file = FindSoundByName(LStr255(text));
  // An item whose name is not in this set's list changes nothing.
  if (file == nullptr) return;
  // The layer's options may be this very set, so the comparison and the reset must come before
  // fSoundFile changes. Afterwards both files would be equal and the old sound would not be reset.
  auto* layer = dynamic_cast<TBackgroundLayer*>(situation->FindLayer(kBackgroundOptionsID));
  if (layer != nullptr && layer->GetAmbientAudioOptions() != nullptr &&
      !SameFile(layer->GetAmbientAudioOptions()->fSoundFile, *file))
    layer->ResetAmbientAudio();
  fSoundFile = *file;
  // Runs after the assignment so that the layer sees the new file.
  if (layer != nullptr) layer->CheckAmbientAudio(situation);
}
