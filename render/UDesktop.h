#pragma once
// UDesktop: the order of the program's windows, front first, in three layers: modal windows
// above floating windows above regular windows. It decides which windows are active: while
// the application is in front and not deactivated, the front visible modal or regular window
// and every visible floating window; none while it is in the background.

#include <vector>

#include "platform/MacTypes.h"

class LWindow;

class UDesktop {
 public:
  // A new window goes behind the others of its layer (LWindow does this).
  static void NewDeskWindow(LWindow* window);
  static void RemoveWindow(LWindow* window);

  // Brings the window to the front of its layer, shows it and makes it the active one.
  static void SelectDeskWindow(LWindow* window);
  static void ShowDeskWindow(LWindow* window);
  static void HideDeskWindow(LWindow* window);

  // The front visible window of a layer; none when there is none.
  static LWindow* FetchTopRegular();
  static LWindow* FetchTopModal();
  static LWindow* FetchTopFloater();
  static bool FrontWindowIsModal() { return FetchTopModal() != nullptr; }
  // Every window, front first.
  static const std::vector<LWindow*>& GetWindowOrder();
  // The front visible window whose content holds the global point.
  static LWindow* FindWindowAt(Point globalPoint);

  // Around a dialog of the system (a file panel): no window is active meanwhile.
  static void Deactivate();
  static void Activate();
  // The application went to the background (windows hiding on suspend are hidden) and came
  // back.
  static void Suspend();
  static void Resume();
  static bool IsSuspended() { return sSuspended; }
  // Puts the window system's windows in this order.
  static void NormalizeWindowOrder();

  // Makes the windows' active states match the rules above.
  static void ReconcileActivation();

 private:
  static bool sSuspended;
  static int sDeactivations;
};
