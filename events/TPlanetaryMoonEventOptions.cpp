#include "events/TPlanetaryMoonEventOptions.h"

TPlanetaryMoonEventOptions::TPlanetaryMoonEventOptions(SInt32 id) : TEventOptions(LStr255(10092, 29), LStr255(10189, 1), id) {}

void TPlanetaryMoonEventOptions::CreateAndAddInterestingEvents(TSituation*, double, TArray<TInterestingEvent*>*, TEventSearchProgress*) {}
