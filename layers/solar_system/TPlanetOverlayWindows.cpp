/*
 * Callers reach the overlay windows through one global slot: Get answers the installed object, or
 * a static default whose open methods return null, so a caller tests the window and not the
 * opener.
 */
#include "layers/solar_system/TPlanetOverlayWindows.h"

namespace {

TPlanetOverlayWindows gDefaultWindows;
TPlanetOverlayWindows* gInstalled = nullptr;

}  // namespace

TPlanetOverlayWindows::~TPlanetOverlayWindows() = default;

TPlanetOverlayWindows& TPlanetOverlayWindows::Get() { return gInstalled != nullptr ? *gInstalled : gDefaultWindows; }

void TPlanetOverlayWindows::Install(TPlanetOverlayWindows* windows) { gInstalled = windows; }

LWindow* TPlanetOverlayWindows::OpenDistanceSpheresWindow(TScene*, TPlanetSelection&) { return nullptr; }

LWindow* TPlanetOverlayWindows::OpenLocationMarkersWindow(TScene*, TPlanetSelection&) { return nullptr; }
