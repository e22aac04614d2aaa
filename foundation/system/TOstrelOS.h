#pragma once
// A thin layer over the operating system, so that the rest of the program calls memory
// allocation, the alert sound, help tags, mouse tracking and the end of the event loop in one
// way. The single instance is gOS.
//
// What needs the user-interface toolkit (pane ports and focus, help-tag windows) goes
// through TOstrelOSHooks, which the interface code installs; without it those services
// answer as if there were no window.

#include "platform/MacTypes.h"

class LPane;
class LStr255;
struct PixMap;

// Filled in by the user-interface code.
class TOstrelOSHooks {
 public:
  virtual ~TOstrelOSHooks();
  // Global (screen) coordinates to the local ones of the pane's port; with no pane, of the
  // current port of the two-dimensional drawing layer.
  virtual void GlobalToPortLocal(LPane* pane, Point& where);
  // Called before and after the mouse is tracked: notes the view that has the focus, then
  // has it update its port.
  virtual void* NoteFocusView();
  virtual void UpdateFocusView(void* focusView);
  // Shows a help tag for an area given in the current port's local coordinates.
  virtual void ShowHelpTag(const LStr255& text, const Rect& localArea);
  virtual void HideHelpTag();
};

class TOstrelOS {
 public:
  constexpr TOstrelOS() = default;
  virtual ~TOstrelOS();

  // Tracks the mouse until it moves, is pressed or released, or a modifier key changes;
  // result is one of the kMouseTracking... codes and where is local to the pane's port.
  virtual OSStatus TrackMouseLocation(LPane* pane, Point* where, unsigned short* result) = 0;
  // The same, ending with kMouseTrackingTimedOut (8) when nothing happened for the time
  // given (seconds), so that a caller can act on every tick while the mouse is held still.
  virtual OSStatus TrackMouseLocationWithTimeout(LPane* pane, Point* where, unsigned short* result,
                                                 double timeoutSeconds) = 0;
  virtual bool StillDown() = 0;                     // the button is down since the last press
  // Bytes per row of the pixel map's pixels (the flag bits of the record left out); 0 for none.
  virtual SInt32 GetPixRowBytes(PixMap** pixMap) = 0;
  virtual void QuitApplicationEventLoop() = 0;
  virtual void ShowTooltip(const LStr255& text, const Rect& area) = 0;
  virtual void HideTooltip() = 0;
  virtual void SysBeep() = 0;                       // the alert sound
  virtual bool SupportsAlphaUIDrawing();

  // The C library's malloc, with a request for 0 bytes served as 1, so that the result is
  // null only when memory is exhausted. Release with free().
  void* malloc(unsigned long size);

  bool IsTrackingMouse() const { return fTracking != 0; }

  // Installs the interface's hooks (not owned); null goes back to the window-less answers.
  void SetHooks(TOstrelOSHooks* hooks) { fHooks = hooks; }
  TOstrelOSHooks* GetHooks() const { return fHooks; }

 protected:
  SInt32 fTracking = 0;  // true while TrackMouseLocation is tracking
  TOstrelOSHooks* fHooks = nullptr;
};

// The implementation through the platform layer (its event loop and alert sound).
class TMacOS : public TOstrelOS {
 public:
  constexpr TMacOS() = default;
  ~TMacOS() override;

  OSStatus TrackMouseLocation(LPane* pane, Point* where, unsigned short* result) override;
  OSStatus TrackMouseLocationWithTimeout(LPane* pane, Point* where, unsigned short* result,
                                         double timeoutSeconds) override;
  bool StillDown() override;
  SInt32 GetPixRowBytes(PixMap** pixMap) override;
  void QuitApplicationEventLoop() override;
  void ShowTooltip(const LStr255& text, const Rect& area) override;
  void HideTooltip() override;
  // A short tone on the default audio output; nothing (and no failure) without one.
  void SysBeep() override;
};

extern TMacOS gOS;
