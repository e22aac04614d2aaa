#pragma once
// A display switch that fades: its state, a fade level from 0 (off) to 1 (on), the fade
// duration in seconds and whether fading is allowed. A fade runs on a situation (the
// situation's animation agents move the level); without a situation, or with fading not
// allowed, the level follows the state at once.

class LListener;
class LStream;
class TPlanetSituation;

class TFadingBoolean {
 public:
  TFadingBoolean() = default;
  explicit TFadingBoolean(bool state) : fState(state), fFadeLevel(state ? 1.0 : 0.0) {}

  bool GetBoolean() const { return fState; }
  explicit operator bool() const { return fState; }
  double GetFadeLevel() const { return fFadeLevel; }
  double GetFadeDuration() const { return fFadeDuration; }
  bool GetFadingAllowed() const { return fFadingAllowed; }
  // True while the level has not yet reached the state.
  bool IsFading() const { return fFadeLevel != (fState ? 1.0 : 0.0); }

  // State and level at once.
  void SetBooleanImmediate(bool state);
  // The state at once; the level follows over the situation's animation time (the
  // situation notifies the listener at each step). Without a situation or with fading not
  // allowed this is SetBooleanImmediate.
  void SetBooleanWithFade(bool state, TPlanetSituation* situation, LListener* listener);

  // Takes the other's fading-allowed flag and fade duration, then, when the states differ,
  // its state as SetBooleanWithFade does.
  void SetBooleanFromAnotherFadingBoolean(const TFadingBoolean& other, TPlanetSituation* situation,
                                          LListener* listener);

  // Stream form, big-endian: the state (1 byte), the fade level (8), fading allowed (1),
  // the fade duration (8).
  void WriteToStream(LStream* stream) const;
  void ReadFromStream(LStream* stream);

  void SetFadeLevel(double level);  // clamped to [0, 1]; used by the fading agents
  void SetFadeDuration(double seconds) { fFadeDuration = seconds; }
  void SetFadingAllowed(bool allowed) { fFadingAllowed = allowed; }

 private:
  bool fState = false;
  double fFadeLevel = 0.0;
  double fFadeDuration = 2.0;
  bool fFadingAllowed = true;
};
