#include "events/TAppulseEventOptions.h"

TAppulseEventOptions::TAppulseEventOptions(SInt32 id) : TEventOptions(LStr255(10092, 33), LStr255(10302, 1), id) {}

void TAppulseEventOptions::CreateAndAddInterestingEvents(TSituation*, double, TArray<TInterestingEvent*>*, TEventSearchProgress*) {}
