/*
 * Gives agents inert defaults and one replaceable clock shared by every agent timer.
 */
#include "document/TAgent.h"

namespace {

TAgent::Clock sClock = nullptr;

}  // namespace

TAgent::TAgent(TSituation* situation) : fSituation(situation) {}

TAgent::~TAgent() = default;

bool TAgent::IsEqualTo(TAgent*) const { return false; }

bool TAgent::IsActive() const { return true; }

void TAgent::PerformTask() {}

void TAgent::FinalizeTask() {}

void TAgent::ReadFromValueList(TValueList*) {}

void TAgent::WriteToValueList(TValueList*) {}

double TAgent::Seconds() { return sClock != nullptr ? sClock() : TTimer::Seconds(); }

void TAgent::SetClock(Clock clock) { sClock = clock; }

void TAgent::Timer::Reset() { fStartTime = TAgent::Seconds() * 1e6; }

// With a start at 2.5 s stored as 2500000, a reading at 2.75 s returns 250000; both readings must
// come from the same clock.
double TAgent::Timer::ElapsedMicroseconds() { return TAgent::Seconds() * 1e6 - fStartTime; }
