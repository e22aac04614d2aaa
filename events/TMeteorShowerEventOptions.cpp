#include "events/TMeteorShowerEventOptions.h"

TMeteorShowerEventOptions::TMeteorShowerEventOptions(SInt32 id) : TEventOptions(LStr255(10092, 31), LStr255(10301, 1), id) {}

void TMeteorShowerEventOptions::CreateAndAddInterestingEvents(TSituation*, double, TArray<TInterestingEvent*>*, TEventSearchProgress*) {}
