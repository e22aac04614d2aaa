#pragma once
// TAppulseEventOptions: the event search for close approaches of the pairs of objects of the appulse definitions. Until
// its search is built it finds nothing, whether switched on or off.

#include "events/TEventOptions.h"

class TAppulseEventOptions : public TEventOptions {
 public:
  explicit TAppulseEventOptions(SInt32 id);

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kAppulses); }
  SInt16 GetSettingsDialogID() override { return 958; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;
};
