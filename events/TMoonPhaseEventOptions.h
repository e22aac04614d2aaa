#pragma once
// TMoonPhaseEventOptions: the event search for new moons, first quarters, full moons and last quarters. Until
// its search is built it finds nothing, whether switched on or off.

#include "events/TEventOptions.h"

class TMoonPhaseEventOptions : public TEventOptions {
 public:
  explicit TMoonPhaseEventOptions(SInt32 id);

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kMoonPhases); }
  SInt16 GetSettingsDialogID() override { return 952; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;
};
