/*
 * Counts enclosures as they are constructed and destroyed; opening a log entry does nothing.
 */
#include "panels/toolbar/TLogEnclosureStandIn.h"

namespace {
int sLive = 0;
}

TEnclosure::TEnclosure() { ++sLive; }
TEnclosure::~TEnclosure() { --sLive; }
int TEnclosure::GetLiveCount() { return sLive; }

void TLogEnclosure::OpenEnclosure(TSelection*) {}
