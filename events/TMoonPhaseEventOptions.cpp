#include "events/TMoonPhaseEventOptions.h"

TMoonPhaseEventOptions::TMoonPhaseEventOptions(SInt32 id) : TEventOptions(LStr255(10092, 28), LStr255(10187, 1), id) {}

void TMoonPhaseEventOptions::CreateAndAddInterestingEvents(TSituation*, double, TArray<TInterestingEvent*>*, TEventSearchProgress*) {}
