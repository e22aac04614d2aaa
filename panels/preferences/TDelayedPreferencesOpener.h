#pragma once
// Opens the render machine's preferences (the server preferences window) once the render
// machine has sent them: made for the application's command 4055, it asks the render machine
// and then looks every 0.2 seconds whether the answer arrived. When it did, the server dialog
// opens and the opener deletes itself; after 5 seconds without an answer it says so in a
// note alert and deletes itself. It keeps ticking while an alert holds the timers. At most
// one opener exists: a new one replaces the old.

#include "foundation/system/LPeriodical.h"
#include "foundation/system/TTimer.h"

class TDelayedPreferencesOpener : public LPeriodical {
 public:
  // Replaces a previous opener, drops the held render-machine preferences and asks again.
  TDelayedPreferencesOpener();
  ~TDelayedPreferencesOpener() override;  // clears sOnlyInstance

  void SpendTime(const EventRecord& event) override;

  static TDelayedPreferencesOpener* sOnlyInstance;
  // How long the render machine has to answer, seconds.
  static double sTimeOut;
  static constexpr double kInterval = 0.2;  // seconds between looks

 private:
  TTimer fTimer;
};
