#pragma once
// TDistantLightPollutionGroup: the town-glow row of the background group: the distant
// light-pollution switch (one undoable change of the situation), the background's settings,
// and inside it (group 7300) one row per town glow. It listens to the background handler
// and rebuilds its rows when the list of glows changes (14010).

#include "options/TCustomNameItem.h"

class TBackgroundOptions;

class TDistantLightPollutionGroup : public TCustomNameItem {
 public:
  static constexpr SInt32 kTownGlowRowsGroup = 7300;

  TDistantLightPollutionGroup(TSituation* situation, TBackgroundOptions* options);
  ~TDistantLightPollutionGroup() override;

  bool IsContainer() const override { return true; }
  bool GetOptionOn() const override;
  // On a dome controller, switching on also sends the shared preferences to the render machines.
  void SetOptionOn(bool on) override;
  void ListenToMessage(const TMessage* message) override;
};
