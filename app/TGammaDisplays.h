#pragma once
// The displays as night vision sees them: which are active, which is the main one, and each
// one's colour transfer formula, read and set; and the stopwatch that times a fade. The
// program's own answers over the screens of the device list and their gamma ramps; tests
// install a stand-in with displays and a clock of their own.
//
// A display is named by its place in the device list (0 the main screen). A formula read
// from a display's ramp is the closest formula to it (its ends and the middle level); setting
// exactly that formula gives the display back the very ramp it was read from.

#include <map>
#include <memory>
#include <vector>

#include "app/TMacGammaFormula.h"
#include "platform/ScreenDriver.h"

class TTimer;

class TGammaDisplays {
 public:
  virtual ~TGammaDisplays();

  // The identifiers of the active displays, the main one first, at most `limit`.
  virtual std::vector<UInt32> GetActiveDisplays(int limit);
  virtual UInt32 GetMainDisplay();
  // The display's current formula; false for a display that is not there.
  virtual bool GetFormula(UInt32 display, TMacGammaFormula& out);
  // Gives the formula's display the formula. A display that refuses it is not reported.
  virtual void SetFormula(const TMacGammaFormula& formula);
  // A stopwatch started now.
  virtual std::unique_ptr<TTimer> StartTimer();

  // The installed displays (never null: the screens' when none is installed).
  static TGammaDisplays& Get();
  // Installs displays (not owned); null goes back to the screens'.
  static void Set(TGammaDisplays* displays);

  // The ramp of a formula, and the formula that fits a ramp.
  static GammaRamp RampFromFormula(const TMacGammaFormula& formula);
  static TMacGammaFormula FormulaFromRamp(UInt32 display, const GammaRamp& ramp);

 private:
  struct ReadRamp {
    TMacGammaFormula formula;
    GammaRamp ramp;
  };
  std::map<UInt32, ReadRamp> fRead;  // by display: what GetFormula read last
};
