#pragma once
// Night vision's screen fades: the displays' own transfer formulas are read once, at the
// first use, and kept; the night formulas are computed from the brightness preference; a fade
// goes from one set to the other over five seconds. Main thread only: a fade blocks it for
// its whole length, without pausing. On a dome controller only the main display dims (the
// others show the controls of the dome).
//
// The displays and the fade's clock come from TGammaDisplays.

#include "app/TMacGammaFormula.h"
#include "platform/MacTypes.h"

class UGamma {
 public:
  static constexpr int kMaxDisplays = 10;
  static constexpr double kFadeSeconds = 5.0;

  // Fades every display (the main one only on a dome controller) from its own formula to the
  // night formula of the current brightness preference. True when the fade ran.
  static bool FadeDown();
  // Fades back from the night formulas to the displays' own, then sets every display, main
  // or not, exactly to its own formula.
  static void FadeUp();
  // Sets the night formulas of brightness b (0 to 1) at once.
  static void SetBrightness(double brightness);
  // Fades the displays of the records from `from` to `to` over duration seconds (limited to
  // 0.001 .. 20 s), then sets each exactly to its `to` record. With mainDisplayOnly, only the
  // main display changes.
  static void FadeGamma(const TMacGammaFormula* from, const TMacGammaFormula* to, SInt32 count, double duration,
                        bool mainDisplayOnly);

  // Forgets what the first use read: the next use reads the displays again (tests).
  static void Forget();

  static TMacGammaFormula sSavedGammaFormulas[kMaxDisplays];
  static TMacGammaFormula sNightVisionFormulas[kMaxDisplays];
  static SInt32 sSavedGammaNumDisplays;
  static bool sInitializationTried;
  static bool sInitializedOK;

 private:
  static void InitializeOnce();
  static void ComputeNightFormulas(double brightness);
  // The preference nightViewingBrightness of the application's record; its factory value
  // without an application.
  static double GetBrightnessPreference();
  static bool IsDomeController();
};
