#pragma once
// What the toolbar's displays read of the application's preferences, and the one they
// change: the permission to zoom out to the widest field of view. The application installs
// its preferences record (Install); without it the displays use the projection settings
// and a broadcaster of their own, so that the displays still hear message 14000.

#include "platform/MacTypes.h"

class LBroadcaster;

class TToolbarPreferences {
 public:
  static constexpr SInt32 kAllowMaxZoomOutMessage = 14000;

  using SetAllowProc = void (*)(bool allow);
  // The application's setter (it stores the permission and broadcasts 14000) and the
  // broadcaster that sends 14000; null restores the plain ones.
  static void Install(SetAllowProc setter, LBroadcaster* broadcaster);

  static bool GetAllowMaxZoomOut();
  // Stores the permission (also in the projection settings) and broadcasts 14000, also when
  // the value does not change.
  static void SetAllowMaxZoomOut(bool allow);
  // The standard field of view (radians): the widest while zooming out is limited.
  static double GetStandardFieldOfView();
  static LBroadcaster* GetBroadcaster();

  // The cross-fade duration of location changes (seconds), 0 when none.
  static double sCrossFadeSeconds;
  // Whether a recent location's selection is written when going to it (preference (10070,
  // 80)).
  static bool sLocationChangeFlagC;
};
