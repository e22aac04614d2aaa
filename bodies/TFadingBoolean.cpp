#include "bodies/TFadingBoolean.h"

#include <algorithm>

#include "bodies/TPlanetSituation.h"

void TFadingBoolean::SetBooleanImmediate(bool state) {
  fState = state;
  fFadeLevel = state ? 1.0 : 0.0;
}

void TFadingBoolean::SetBooleanWithFade(bool state, TPlanetSituation* situation, LListener* listener) {
  if (situation == nullptr || !fFadingAllowed) {
    SetBooleanImmediate(state);
    return;
  }
  fState = state;
  situation->StartFade(this, listener);
}

void TFadingBoolean::SetFadeLevel(double level) { fFadeLevel = std::clamp(level, 0.0, 1.0); }
