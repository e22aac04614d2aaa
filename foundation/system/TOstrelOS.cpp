/*
 * Carries out the operating system layer by forwarding to the platform functions, and to the
 * installed hooks for whatever needs panes or windows. The hooks pointer may be null, so each use
 * tests it first; the base hooks class does nothing, which lets an interface override just the
 * parts it has.
 */
#include "foundation/system/TOstrelOS.h"

#include <cstdlib>

#include "platform/EventLoop.h"
#include "platform/QuickDraw.h"
#include "platform/Sound.h"

// Initialized at compile time, so constructors of static objects in other files can already use
// it.
constinit TMacOS gOS;

// ---------------------------------------------------------------------------------------
// Window-less answers, until the interface installs its own.

TOstrelOSHooks::~TOstrelOSHooks() = default;
void TOstrelOSHooks::GlobalToPortLocal(LPane*, Point&) {}
void* TOstrelOSHooks::NoteFocusView() { return nullptr; }
void TOstrelOSHooks::UpdateFocusView(void*) {}
void TOstrelOSHooks::ShowHelpTag(const LStr255&, const Rect&) {}
void TOstrelOSHooks::HideHelpTag() {}

// ---------------------------------------------------------------------------------------

TOstrelOS::~TOstrelOS() = default;

bool TOstrelOS::SupportsAlphaUIDrawing() { return true; }

void* TOstrelOS::malloc(unsigned long size) { return std::malloc(size == 0 ? 1 : size); }

TMacOS::~TMacOS() { CloseAlertSound(); }

OSStatus TMacOS::TrackMouseLocation(LPane* pane, Point* where, unsigned short* result) {
  // The negative timeout means waiting without a limit.
  return TrackMouseLocationWithTimeout(pane, where, result, -1.0);
}

OSStatus TMacOS::TrackMouseLocationWithTimeout(LPane* pane, Point* where, unsigned short* result,
                                               double timeoutSeconds) {
  void* focus = fHooks != nullptr ? fHooks->NoteFocusView() : nullptr;

  Point global;
  UInt16 what = 0;
  // IsTrackingMouse answers true only during the wait itself; the flag is down again before the
  // hooks convert the point.
  fTracking = 1;
  const OSStatus status = ::TrackMouseLocationWithTimeout(&global, &what, timeoutSeconds);
  fTracking = 0;

  // A drag that the program fell behind on comes as one step to where the mouse was let go,
  // then the release (the event loop joins the waiting motions).

  if (fHooks != nullptr) fHooks->GlobalToPortLocal(pane, global);
  // Without hooks the caller gets the point in screen coordinates, unconverted. Either result
  // pointer may be null when the caller does not want that answer.
  if (where != nullptr) *where = global;
  if (result != nullptr) *result = what;
  // A null from NoteFocusView, which is what the base hooks return, means there is no view to
  // update.
  if (fHooks != nullptr && focus != nullptr) fHooks->UpdateFocusView(focus);
  return status;
}

bool TMacOS::StillDown() { return MouseButtonStillDown(); }

SInt32 TMacOS::GetPixRowBytes(PixMap** pixMap) { return SInt32(::GetPixRowBytes(pixMap)); }

void TMacOS::QuitApplicationEventLoop() { ::QuitApplicationEventLoop(); }

void TMacOS::ShowTooltip(const LStr255& text, const Rect& area) {
  if (fHooks != nullptr) fHooks->ShowHelpTag(text, area);
}

void TMacOS::HideTooltip() {
  if (fHooks != nullptr) fHooks->HideHelpTag();
}

void TMacOS::SysBeep() { PlayAlertSound(); }
