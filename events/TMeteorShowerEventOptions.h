#pragma once
// TMeteorShowerEventOptions: the event search for the meteor showers active in the span. Until
// its search is built it finds nothing, whether switched on or off.

#include "events/TEventOptions.h"

class TMeteorShowerEventOptions : public TEventOptions {
 public:
  explicit TMeteorShowerEventOptions(SInt32 id);

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kMeteorShowers); }
  SInt16 GetSettingsDialogID() override { return 955; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;
};
