#include "app/TAppPanelServices.h"

#include <cmath>

#include "app/TXApplication.h"

double TAppPanelServices::GetTypingPause() {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return kFactoryTypingPause;
  const double pause = application->GetPreferences().fieldRepeatDelay;
  // A damaged preference falls back on the factory pause.
  return std::isfinite(pause) && pause > 0.0 ? pause : kFactoryTypingPause;
}

bool TAppPanelServices::UsesNightTextures() {
  TXApplication* application = GetXApplication();
  return application != nullptr && application->GetPreferences().nightViewing;
}

bool TAppPanelServices::ShowsUniversalTime() {
  TXApplication* application = GetXApplication();
  return application != nullptr && application->GetPreferences().twentyFourHourClock;
}

void TAppPanelServices::Install() {
  static TAppPanelServices services;
  TFieldServices::Set(&services);
  TTimePanelServices::Set(&services);
}
