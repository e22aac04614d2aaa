#pragma once
// What the entry fields need of the application shell above them: the typing pause of the
// field views (a preference in seconds), the alert sound with which every field answers bad
// input, the clock of key presses (ticks of 1/60 s), whether the edition ignores clicks on
// sub-fields, and the remembered place of the unit dialog among the application's window
// positions. The shell installs its own; the defaults use the factory typing pause of 1.25 s,
// the platform's alert sound and clock, the edition profile and a position kept here.

#include "framework/WindowPosition.h"
#include "platform/MacTypes.h"

class TFieldServices {
 public:
  virtual ~TFieldServices();

  static constexpr double kFactoryTypingPause = 1.25;  // seconds

  // Seconds after a key press at which the next digit starts a new entry.
  virtual double GetTypingPause();
  virtual void Beep();
  // Ticks (1/60 s) since the program started.
  virtual UInt32 Ticks();
  // The Harborview edition's sub-fields take no clicks and show no I-beam.
  virtual bool SubFieldsIgnoreClicks();
  virtual void SetUnitDialogPosition(const WindowPosition& position);
  virtual const WindowPosition& GetUnitDialogPosition();
  // Whether the interface images take their night-viewing form (night viewing is on, or the
  // theme overrides the window background); false by default.
  virtual bool UsesNightTextures();

  static void Set(TFieldServices* services);  // not owned; null restores the defaults
  static TFieldServices& Get();

 private:
  WindowPosition fUnitDialogPosition;
};
