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

  // While a menu is open, the window it is drawn in lies above every other window (floating
  // windows too), so that each item of the menu shows and can be reached; once it closes,
  // the windows in front of it in the order go back over it. Calls nest (a submenu opens
  // inside its menu's tracking): the outermost decides.
  static void BeginMenu(LWindow* window);
  static void EndMenu();
  // The window an open menu is drawn in; none while no menu is open.
  static LWindow* GetMenuWindow() { return sMenuWindow; }

 private:
  static bool sSuspended;
  static int sDeactivations;
  static int sMenuDepth;
  static LWindow* sMenuWindow;
};

// Holds the window in front for as long as a menu drawn in it is open.
class StMenuWindowInFront {
 public:
  explicit StMenuWindowInFront(LWindow* window) { UDesktop::BeginMenu(window); }
  ~StMenuWindowInFront() { UDesktop::EndMenu(); }
  StMenuWindowInFront(const StMenuWindowInFront&) = delete;
  StMenuWindowInFront& operator=(const StMenuWindowInFront&) = delete;
};
