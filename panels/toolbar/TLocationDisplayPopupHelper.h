#pragma once
// TLocationDisplayPopupHelper: the location menu: home, reset to home, the location dialog,
// the recent locations, the heights above the body, the hovering kinds and the fixed
// location in space. Every change of place is an undoable change of the situation (or a
// journey through the place's selection).

#include "ui/popup/TPopupHelper.h"

class TSituation;

class TLocationDisplayPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt32 kHeading = 1014;
  static constexpr SInt32 kGoHome = 1001;
  static constexpr SInt32 kResetToHome = 1013;
  static constexpr SInt32 kLocationDialog = 1011;
  static constexpr SInt32 kRecentHeading = 1000;
  static constexpr SInt32 kFirstRecent = 2000;  // + 1-based position
  static constexpr SInt32 kLastRecent = 2499;
  static constexpr SInt32 kElevationHeading = 1002;
  static constexpr SInt32 kEightRadii = 1003;
  static constexpr SInt32 kFourRadii = 1004;
  static constexpr SInt32 kTwoRadii = 1005;
  static constexpr SInt32 kToGround = 1006;
  static constexpr SInt32 kHoverHeading = 1007;
  static constexpr SInt32 kStandOnBody = 1008;
  static constexpr SInt32 kHoverLow = 1009;
  static constexpr SInt32 kHoverHigh = 1010;
  static constexpr SInt32 kFixedHeading = 1015;
  static constexpr SInt32 kFixedLocation = 1016;
  // The situation's command that opens the location dialog.
  static constexpr SInt32 kLocationDialogCommand = 4002;
  // The radius items need a body of at least this real radius (km).
  static constexpr double kSmallestBodyKm = 50.0;

  explicit TLocationDisplayPopupHelper(TSituation* situation);

  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

 private:
  TSituation* fSituation;  // not owned
};
