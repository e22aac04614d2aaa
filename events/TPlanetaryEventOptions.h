#pragma once
// TPlanetaryEventOptions: the event search for conjunctions, oppositions, quadratures, greatest elongations and solar transits of the planets. Until
// its search is built it finds nothing, whether switched on or off.

#include "events/TEventOptions.h"

class TPlanetaryEventOptions : public TEventOptions {
 public:
  explicit TPlanetaryEventOptions(SInt32 id);

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kPlanetaryEvents); }
  SInt16 GetSettingsDialogID() override { return 956; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;
};
