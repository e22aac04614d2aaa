/*
 * Translates between the gamma ramps of the screens and formulas that hold a minimum, a maximum
 * and a gamma for each colour. GetFormula reads a ramp, fits a formula to it and remembers the
 * pair; SetFormula writes the remembered ramp back when it is handed that same formula, and
 * otherwise computes a new one. Displays are positions in the device list, so each lookup walks
 * the list again. Callers reach all this through Get, which prefers an installed object to the
 * built-in one.
 */
#include "app/TGammaDisplays.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/TTimer.h"
#include "platform/GLContext.h"
#include "platform/ScreenGamma.h"

namespace {

TGammaDisplays* sInstalled = nullptr;

// The screen of the device list at that place, or null.
GDHandle ScreenAt(UInt32 display) {
  UInt32 place = 0;
  for (GDHandle screen = GetDeviceList(); screen != nullptr; screen = GetNextDevice(screen), ++place) {
    if (place == display) return screen;
  }
  return nullptr;
}

// Clamping comes before the conversion, so 1.2 gives 65535 instead of overflowing 16 bits.
UInt16 Level(double fraction) { return UInt16(std::lround(std::clamp(fraction, 0.0, 1.0) * 65535.0)); }

// With minimum 0, maximum 1 and gamma 2, entry 51 has x = 0.2, so its level is 0.04, stored as
// 2621.
void FillChannel(std::array<UInt16, 256>& channel, float minimum, float maximum, float gamma) {
  for (int i = 0; i < 256; ++i) {
    const double x = i / 255.0;
    channel[i] = Level(minimum + (maximum - minimum) * std::pow(x, double(gamma)));
  }
}

// Ends and gamma of one channel: the gamma makes the formula pass through the ramp's middle
// level; 1 for a flat channel or a middle level outside the ends.
void FitChannel(const std::array<UInt16, 256>& channel, float& minimum, float& maximum, float& gamma) {
  constexpr int kMiddle = 128;
  minimum = channel[0] / 65535.0f;
  maximum = channel[255] / 65535.0f;
  gamma = 1.0f;
  const double span = double(maximum) - minimum;
  // A flat channel would make the division below divide by zero or nearly so.
  if (std::fabs(span) < 1e-6) return;
  const double fraction = (channel[kMiddle] / 65535.0 - minimum) / span;
  if (fraction <= 0.0 || fraction >= 1.0) return;
  // Solves fraction = x^gamma at x = 128/255. Both logarithms are negative here, so the gamma is
  // positive; a falling ramp works too, as its negative span cancels out in the fraction.
  gamma = float(std::log(fraction) / std::log(kMiddle / 255.0));
}

}  // namespace

TGammaDisplays::~TGammaDisplays() = default;

TGammaDisplays& TGammaDisplays::Get() {
  static TGammaDisplays screens;
  return sInstalled != nullptr ? *sInstalled : screens;
}

void TGammaDisplays::Set(TGammaDisplays* displays) { sInstalled = displays; }

std::vector<UInt32> TGammaDisplays::GetActiveDisplays(int limit) {
  std::vector<UInt32> displays;
  UInt32 place = 0;
  // Skipped screens still advance the place: with the second of three inactive, the result is 0
  // and 2. A limit of 0 or less gives an empty list.
  for (GDHandle screen = GetDeviceList(); screen != nullptr && int(displays.size()) < limit;
       screen = GetNextDevice(screen), ++place) {
    if (TestDeviceAttribute(screen, screenDevice) && TestDeviceAttribute(screen, screenActive)) {
      displays.push_back(place);
    }
  }
  return displays;
}

UInt32 TGammaDisplays::GetMainDisplay() {
  const GDHandle main = GetMainDevice();
  UInt32 place = 0;
  for (GDHandle screen = GetDeviceList(); screen != nullptr; screen = GetNextDevice(screen), ++place) {
    if (screen == main) return place;
  }
  // Place 0 also stands in when the main device is not found in the list.
  return 0;
}

bool TGammaDisplays::GetFormula(UInt32 display, TMacGammaFormula& out) {
  GammaRamp ramp;
  if (!GetScreenGammaRamp(ScreenAt(display), ramp)) return false;
  out = FormulaFromRamp(display, ramp);
  fRead[display] = ReadRamp{out, ramp};
  return true;
}

void TGammaDisplays::SetFormula(const TMacGammaFormula& formula) {
  GDHandle screen = ScreenAt(formula.displayID);
  if (screen == nullptr) return;
  const auto read = fRead.find(formula.displayID);
  // The fit rests on three of the 256 entries, so recomputing the ramp could lose the rest of its
  // shape. The match must be exact; a changed formula takes the other branch.
  if (read != fRead.end() && read->second.formula == formula) {
    SetScreenGammaRamp(screen, read->second.ramp);
  } else {
    SetScreenGammaRamp(screen, RampFromFormula(formula));
  }
}

std::unique_ptr<TTimer> TGammaDisplays::StartTimer() { return std::make_unique<TTimer>(); }

GammaRamp TGammaDisplays::RampFromFormula(const TMacGammaFormula& formula) {
  GammaRamp ramp;
  FillChannel(ramp.red, formula.redMin, formula.redMax, formula.redGamma);
  FillChannel(ramp.green, formula.greenMin, formula.greenMax, formula.greenGamma);
  FillChannel(ramp.blue, formula.blueMin, formula.blueMax, formula.blueGamma);
  return ramp;
}

TMacGammaFormula TGammaDisplays::FormulaFromRamp(UInt32 display, const GammaRamp& ramp) {
  TMacGammaFormula formula;
  formula.displayID = display;
  FitChannel(ramp.red, formula.redMin, formula.redMax, formula.redGamma);
  FitChannel(ramp.green, formula.greenMin, formula.greenMax, formula.greenGamma);
  FitChannel(ramp.blue, formula.blueMin, formula.blueMax, formula.blueGamma);
  return formula;
}
