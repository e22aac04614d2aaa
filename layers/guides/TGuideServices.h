#pragma once
// What the coordinate guides ask of the application shell: the telescope's slew limits from
// the advanced telescope panel and the colour of the three-dimensional selection markers,
// both preferences of the application. The shell installs its own answers; until then the
// stand-in draws no slew limits and marks selections in the factory colour.

#include "platform/MacTypes.h"

// The telescope's slew limits (radians) with their switches.
struct TTelescopeSlewLimits {
  bool draw = false;             // show the limits on the sky
  bool altitudeOn = false;       // the altitude limits are in force
  bool declinationOn = false;    // the declination limits are in force
  double minAltitude = 0.0;
  double maxAltitude = 0.0;
  double minDeclination = 0.0;
  double maxDeclination = 0.0;
};

class TGuideServices {
 public:
  virtual ~TGuideServices() = default;

  static TGuideServices& Get();
  // Installs services (not owned); null restores the stand-in.
  static void Set(TGuideServices* services);

  virtual TTelescopeSlewLimits GetTelescopeSlewLimits() { return {}; }
  // The application's colour of selections marked by the three-dimensional guides.
  virtual RGBColor Get3DSelectionColour() { return RGBColor{0xDDDD, 0, 0}; }
};
