#pragma once
// TAmbientAudioItem: the ambient-sound row of the background group: the sound switch as one
// undoable change of the situation (switching on without a sound chosen takes the first of
// the audio folder); its settings are the sound's dialog. It redraws when the set changes.

#include "options/TCustomNameItem.h"

class TAmbientAudioOptions;

class TAmbientAudioItem : public TCustomNameItem {
 public:
  TAmbientAudioItem(TSituation* situation, TAmbientAudioOptions* options);
  ~TAmbientAudioItem() override;

  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
