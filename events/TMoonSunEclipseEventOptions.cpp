#include "events/TMoonSunEclipseEventOptions.h"

TMoonSunEclipseEventOptions::TMoonSunEclipseEventOptions(SInt32 id) : TEventOptions(LStr255(10092, 30), LStr255(10300, 1), id) {}

void TMoonSunEclipseEventOptions::CreateAndAddInterestingEvents(TSituation*, double, TArray<TInterestingEvent*>*, TEventSearchProgress*) {}
