/*
 * Gives the time panels one place to reach the shell's settings. Get returns the installed
 * services or a built-in default.
 */
#include "panels/time/TTimePanelServices.h"

#include "foundation/system/TApplicationBase.h"

namespace {

TTimePanelServices sDefault;
TTimePanelServices* sServices = nullptr;

}  // namespace

TTimePanelServices::~TTimePanelServices() = default;

bool TTimePanelServices::ShowsUniversalTime() { return fUniversalTime; }

void TTimePanelServices::SetShowsUniversalTime(bool on) { fUniversalTime = on; }

int TTimePanelServices::GetDeltaTMode() { return gXApplication != nullptr ? gXApplication->fDeltaTMode : 0; }

// In seconds; the fixed value serves only while there is no application object.
double TTimePanelServices::GetUserDeltaT() { return gXApplication != nullptr ? gXApplication->fUserDeltaT : 63.8; }

void TTimePanelServices::SetDeltaT(int mode, double userSeconds) {
  // The time reads its delta-T settings from the application object.
  if (gXApplication == nullptr) return;
  gXApplication->fDeltaTMode = UInt8(mode);
  gXApplication->fUserDeltaT = userSeconds;
}

// The object is not owned, so it must stay alive until another, or null, is set in its place.
void TTimePanelServices::Set(TTimePanelServices* services) { sServices = services; }

TTimePanelServices& TTimePanelServices::Get() { return sServices != nullptr ? *sServices : sDefault; }
