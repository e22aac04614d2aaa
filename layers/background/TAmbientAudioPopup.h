#pragma once
// The sound pop-up of the ambient-sound settings (class 'LoAa', pane 21420): its items are
// the shared menu of sound names (TAmbientAudioOptions::GetAmbientAudioMenu), filled when the
// pop-up is made and again whenever it is asked to show a name.

#include "framework/LPopupButton.h"

class TAmbientAudioPopup : public LPopupButton {
 public:
  static constexpr OSType class_ID = 'LoAa';

  explicit TAmbientAudioPopup(LStream* stream);
  ~TAmbientAudioPopup() override;

  static void RegisterClass();

  // The items become the shared menu's names, keeping the chosen item where it still exists.
  void FillFromSharedMenu();
  // Chooses the first item whose text equals the name byte for byte; nothing changes when
  // none does.
  void SetSelectedAmbientAudioName(const LStr255& name);

 protected:
  void FinishCreateSelf() override;
};
