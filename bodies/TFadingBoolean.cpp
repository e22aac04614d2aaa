/*
 * Every setter that takes a state changes fState at once; only the fade level may lag behind. With
 * a situation and fading allowed, the level is left where it was and this object is handed to
 * StartFade, otherwise both change together. The two stream methods have to keep the same field
 * order and types, because nothing in the stream labels the fields.
 */
#include "bodies/TFadingBoolean.h"

#include <algorithm>

#include "bodies/TPlanetSituation.h"
#include "foundation/files/LStream.h"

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

void TFadingBoolean::SetBooleanFromAnotherFadingBoolean(const TFadingBoolean& other, TPlanetSituation* situation,
                                                        LListener* listener) {
  fFadingAllowed = other.fFadingAllowed;
  fFadeDuration = other.fFadeDuration;
  // Equal states leave the level untouched, even in mid-fade. The flag and duration are copied
  // first, so a fade started here already goes by the new values.
  if (other.fState != fState) SetBooleanWithFade(other.fState, situation, listener);
}

void TFadingBoolean::WriteToStream(LStream* stream) const {
  stream->WriteBoolean(fState);
  stream->WriteDouble(fFadeLevel);
  stream->WriteBoolean(fFadingAllowed);
  stream->WriteDouble(fFadeDuration);
}

void TFadingBoolean::ReadFromStream(LStream* stream) {
  fState = stream->ReadBoolean();
  // A level outside [0, 1] (or not a number) from a damaged stream is held to the range.
  const double level = stream->ReadDouble();
  // Only NaN differs from itself, and clamp cannot hold it to a range, so the level then falls
  // back to the state read just before: 1 for on, 0 for off.
  fFadeLevel = level == level ? std::clamp(level, 0.0, 1.0) : (fState ? 1.0 : 0.0);
  fFadingAllowed = stream->ReadBoolean();
  fFadeDuration = stream->ReadDouble();
}
