#include "events/TPlanetaryEventOptions.h"

TPlanetaryEventOptions::TPlanetaryEventOptions(SInt32 id) : TEventOptions(LStr255(10092, 32), LStr255(10216, 1), id) {}

void TPlanetaryEventOptions::CreateAndAddInterestingEvents(TSituation*, double, TArray<TInterestingEvent*>*, TEventSearchProgress*) {}
