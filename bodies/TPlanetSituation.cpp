#include "bodies/TPlanetSituation.h"

#include "bodies/TFadingBoolean.h"

namespace {
TPlanetSituation::Resolver sResolver = nullptr;
}

TPlanetObserver::~TPlanetObserver() = default;
TPlanetLocalizer::~TPlanetLocalizer() = default;
TPlanetSituation::~TPlanetSituation() = default;

void TPlanetSituation::StartFade(TFadingBoolean* value, LListener*) {
  if (value != nullptr) value->SetFadeLevel(value->GetBoolean() ? 1.0 : 0.0);
}

TPlanetSituation* TPlanetSituation::From(TSituation* situation) {
  if (situation == nullptr || sResolver == nullptr) return nullptr;
  return sResolver(situation);
}

void TPlanetSituation::SetResolver(Resolver resolver) { sResolver = resolver; }
