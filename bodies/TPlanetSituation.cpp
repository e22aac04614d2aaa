/*
 * Connects a general situation to its planets side through an installed resolver, and numbers the
 * states of body trees. Until SetResolver is called, From returns null.
 */
#include "bodies/TPlanetSituation.h"

#include <atomic>

#include "bodies/TFadingBoolean.h"

namespace {
TPlanetSituation::Resolver sResolver = nullptr;
// Shared by every situation, so that no two tree states anywhere carry the same stamp.
std::atomic<std::uint64_t> sLastBodyTreeStamp{0};
}

TPlanetObserver::~TPlanetObserver() = default;
TPlanetLocalizer::~TPlanetLocalizer() = default;
TPlanetSituation::~TPlanetSituation() = default;

// No gradual fade here: the level jumps straight to 1.0 for true or 0.0 for false, and the
// listener is ignored.
void TPlanetSituation::StartFade(TFadingBoolean* value, LListener*) {
  if (value != nullptr) value->SetFadeLevel(value->GetBoolean() ? 1.0 : 0.0);
}

TPlanetSituation* TPlanetSituation::From(TSituation* situation) {
  if (situation == nullptr || sResolver == nullptr) return nullptr;
  return sResolver(situation);
}

void TPlanetSituation::SetResolver(Resolver resolver) { sResolver = resolver; }

// Increment and read are one atomic step, so two threads can't get the same stamp; the first is 1.
std::uint64_t TPlanetSituation::NextBodyTreeStamp() { return ++sLastBodyTreeStamp; }
