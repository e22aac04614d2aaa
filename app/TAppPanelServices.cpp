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

void TAppPanelServices::SetUnitDialogPosition(const WindowPosition& position) {
  if (TXApplication* application = GetXApplication())
    application->GetUnitDialogWindowPosition() = position;
  else
    TFieldServices::SetUnitDialogPosition(position);
}

const WindowPosition& TAppPanelServices::GetUnitDialogPosition() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetUnitDialogWindowPosition() : TFieldServices::GetUnitDialogPosition();
}

bool TAppPanelServices::ShowsUniversalTime() {
  TXApplication* application = GetXApplication();
  return application != nullptr && application->GetPreferences().twentyFourHourClock;
}

void TAppPanelServices::SetShowsUniversalTime(bool on) {
  if (TXApplication* application = GetXApplication()) application->GetPreferences().twentyFourHourClock = on;
}

int TAppPanelServices::GetDeltaTMode() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetPreferences().deltaTMode : TTimePanelServices::GetDeltaTMode();
}

double TAppPanelServices::GetUserDeltaT() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetPreferences().userDeltaT : TTimePanelServices::GetUserDeltaT();
}

void TAppPanelServices::SetDeltaT(int mode, double userSeconds) {
  if (TXApplication* application = GetXApplication()) {
    application->GetPreferences().deltaTMode = UInt8(mode);
    application->GetPreferences().userDeltaT = userSeconds;
  }
  TTimePanelServices::SetDeltaT(mode, userSeconds);
}

void TAppPanelServices::Install() {
  static TAppPanelServices services;
  TFieldServices::Set(&services);
  TTimePanelServices::Set(&services);
}
