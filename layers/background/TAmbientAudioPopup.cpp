/*
 * Shows the shared sound names as menu items and selects one by name. Filling happens at creation
 * and again before a selection, so names that arrive later are picked up.
 */
#include "layers/background/TAmbientAudioPopup.h"

#include "framework/URegistrar.h"
#include "layers/background/TAmbientAudioOptions.h"

TAmbientAudioPopup::TAmbientAudioPopup(LStream* stream) : LPopupButton(stream) {}

TAmbientAudioPopup::~TAmbientAudioPopup() = default;

void TAmbientAudioPopup::RegisterClass() { URegistrar::RegisterClass<TAmbientAudioPopup>(class_ID); }

void TAmbientAudioPopup::FinishCreateSelf() {
  LPopupButton::FinishCreateSelf();
  FillFromSharedMenu();
}

void TAmbientAudioPopup::FillFromSharedMenu() {
  const std::vector<LStr255>& names = TAmbientAudioOptions::GetAmbientAudioMenu();
  // Comparing counts is enough because the shared names stay fixed once filled.
  if (SInt16(names.size()) == CountMenuItems()) return;
  const SInt32 chosen = GetValue();
  const bool wasBroadcasting = IsBroadcasting();
  // Silenced so that emptying and restoring the selection do not reach listeners as a choice.
  StopBroadcasting();
  DeleteAllMenuItems();
  for (const LStr255& name : names) AppendMenu(name);
  // Items count from 1; a choice past the new end is not restored.
  if (chosen >= 1 && chosen <= CountMenuItems()) SetValue(chosen);
  if (wasBroadcasting) StartBroadcasting();
}

void TAmbientAudioPopup::SetSelectedAmbientAudioName(const LStr255& name) {
  FillFromSharedMenu();
  for (SInt16 item = 1; item <= CountMenuItems(); ++item) {
    Str255 text;
    GetMenuItemText(item, text);
    if (text[0] == name[0] && LString::CompareBytes(text + 1, name.ConstTextPtr(), text[0], name[0]) == 0) {
      SetValue(item);
      return;
    }
  }
}
