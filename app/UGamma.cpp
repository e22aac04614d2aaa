/*
 * Fades the displays between two parallel arrays of transfer formulas, their own and the night
 * ones, in which one index stands for the same display. InitializeOnce fills both at the first
 * use, so FadeDown, FadeUp and SetBrightness call it before touching them. FadeDown and
 * SetBrightness recompute the night set, while FadeUp starts from whichever set was computed last.
 * FadeGamma does the timed work on the arrays it is given and knows nothing of preferences.
 */
#include "app/UGamma.h"

#include <algorithm>
#include <memory>

#include "app/TGammaDisplays.h"
#include "app/TPreferences.h"
#include "app/TPreferencesHost.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"

namespace {

constexpr double kFactoryBrightness = 0.5;
constexpr double kShortestFade = 0.001;  // seconds
constexpr double kLongestFade = 20.0;    // seconds

}  // namespace

TMacGammaFormula UGamma::sSavedGammaFormulas[kMaxDisplays];
TMacGammaFormula UGamma::sNightVisionFormulas[kMaxDisplays];
SInt32 UGamma::sSavedGammaNumDisplays = 0;
bool UGamma::sInitializationTried = false;
bool UGamma::sInitializedOK = false;

void UGamma::InitializeOnce() {
  // The own formulas must be read before anything is dimmed. A second reading after a fade would
  // save night formulas as the displays' own.
  if (sInitializationTried) return;
  sInitializationTried = true;
  TGammaDisplays& displays = TGammaDisplays::Get();
  const std::vector<UInt32> active = displays.GetActiveDisplays(kMaxDisplays);
  sSavedGammaNumDisplays = SInt32(active.size());
  for (SInt32 i = 0; i < sSavedGammaNumDisplays; ++i) {
    TMacGammaFormula own;  // a display that tells nothing counts as unchanged
    displays.GetFormula(active[i], own);
    // Set after GetFormula, so the record carries the active display's identifier whatever the
    // call left there. The night formulas and the main display test rely on it.
    own.displayID = active[i];
    sSavedGammaFormulas[i] = own;
  }
  ComputeNightFormulas(GetBrightnessPreference());
  sInitializedOK = true;
}

void UGamma::ComputeNightFormulas(double brightness) {
  for (SInt32 i = 0; i < sSavedGammaNumDisplays; ++i) {
    sNightVisionFormulas[i] = TMacGammaFormula::NightVision(sSavedGammaFormulas[i].displayID, brightness);
  }
}

double UGamma::GetBrightnessPreference() {
  TPreferencesHost* host = TPreferences::GetHost();
  const TPreferences* record = host != nullptr ? host->GetApplicationPreferences() : nullptr;
  return record != nullptr ? record->nightViewingBrightness : kFactoryBrightness;
}

bool UGamma::IsDomeController() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->GetIsADriftmarkProduct();
}

bool UGamma::FadeDown() {
  InitializeOnce();
  // Computed again for each fade, so a preference changed since the first use takes effect.
  ComputeNightFormulas(GetBrightnessPreference());
  FadeGamma(sSavedGammaFormulas, sNightVisionFormulas, sSavedGammaNumDisplays, kFadeSeconds, IsDomeController());
  return true;
}

void UGamma::FadeUp() {
  InitializeOnce();
  FadeGamma(sNightVisionFormulas, sSavedGammaFormulas, sSavedGammaNumDisplays, kFadeSeconds, IsDomeController());
  TGammaDisplays& displays = TGammaDisplays::Get();
  // With a dome controller the fade touches the main display alone; this loop gives the others
  // their own formulas too.
  for (SInt32 i = 0; i < sSavedGammaNumDisplays; ++i) displays.SetFormula(sSavedGammaFormulas[i]);
}

void UGamma::SetBrightness(double brightness) {
  InitializeOnce();
  ComputeNightFormulas(brightness);
  TGammaDisplays& displays = TGammaDisplays::Get();
  const bool mainOnly = IsDomeController();
  const UInt32 main = displays.GetMainDisplay();
  for (SInt32 i = 0; i < sSavedGammaNumDisplays; ++i) {
    if (!mainOnly || sNightVisionFormulas[i].displayID == main) displays.SetFormula(sNightVisionFormulas[i]);
  }
}

void UGamma::FadeGamma(const TMacGammaFormula* from, const TMacGammaFormula* to, SInt32 count, double duration,
                       bool mainDisplayOnly) {
  TGammaDisplays& displays = TGammaDisplays::Get();
  std::unique_ptr<TTimer> timer = displays.StartTimer();
  // The lower limit keeps the division below defined: a duration of 0 becomes 0.001 s.
  duration = std::clamp(duration, kShortestFade, kLongestFade);
  const UInt32 main = displays.GetMainDisplay();
  auto changes = [&](SInt32 i) { return !mainDisplayOnly || to[i].displayID == main; };
  double t = 0.0;
  do {
    for (SInt32 i = 0; i < count; ++i) {
      if (changes(i)) displays.SetFormula(TMacGammaFormula::Blend(from[i], to[i], t));
    }
    // Progress comes from the clock and not from a count of steps, so slow displays get coarser
    // steps, not a longer fade: 1.25 s into a 5 s fade gives 0.25. Blending sees only values below
    // 1, hence the exact setting after the loop.
    t = timer->ElapsedSeconds() / duration;
  } while (t < 1.0);
  for (SInt32 i = 0; i < count; ++i) {
    if (changes(i)) displays.SetFormula(to[i]);
  }
}

void UGamma::Forget() {
  sSavedGammaNumDisplays = 0;
  sInitializationTried = false;
  sInitializedOK = false;
}
