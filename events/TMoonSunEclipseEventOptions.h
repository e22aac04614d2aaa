#pragma once
// TMoonSunEclipseEventOptions: the event search for solar and lunar eclipses. Until
// its search is built it finds nothing, whether switched on or off.

#include "events/TEventOptions.h"

class TMoonSunEclipseEventOptions : public TEventOptions {
 public:
  explicit TMoonSunEclipseEventOptions(SInt32 id);

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kEclipses); }
  SInt16 GetSettingsDialogID() override { return 954; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;
};
