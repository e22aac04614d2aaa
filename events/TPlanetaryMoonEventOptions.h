#pragma once
// TPlanetaryMoonEventOptions: the event search for transits, occultations, eclipses and shadow transits of the moons of Mars, Jupiter, Saturn, Uranus and Neptune. Until
// its search is built it finds nothing, whether switched on or off.

#include "events/TEventOptions.h"

class TPlanetaryMoonEventOptions : public TEventOptions {
 public:
  explicit TPlanetaryMoonEventOptions(SInt32 id);

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kPlanetaryMoons); }
  SInt16 GetSettingsDialogID() override { return 953; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;
};
