/*
 * Reads the preferences record afresh on each call, so a changed setting shows at the next query
 * without any notification.
 */
#include "app/TShellGuideServices.h"

#include "app/TXApplication.h"

TTelescopeSlewLimits TShellGuideServices::GetTelescopeSlewLimits() {
  TTelescopeSlewLimits limits;
  TXApplication* application = GetXApplication();
  // Without an application the caller gets the limits as default-constructed.
  if (application == nullptr) return limits;
  // The angles are passed on in radians, as the record holds them.
  const TPreferences& p = application->GetPreferences();
  limits.draw = p.drawSlewLimits;
  limits.altitudeOn = p.slewLimitAltitudeOn;
  limits.declinationOn = p.slewLimitDeclinationOn;
  limits.minAltitude = p.slewMinAltitude;
  limits.maxAltitude = p.slewMaxAltitude;
  limits.minDeclination = p.slewMinDeclination;
  limits.maxDeclination = p.slewMaxDeclination;
  return limits;
}

RGBColor TShellGuideServices::Get3DSelectionColour() {
  TXApplication* application = GetXApplication();
  // Here the fallback is the base class's colour.
  if (application == nullptr) return TGuideServices::Get3DSelectionColour();
  return application->GetPreferences().guideColour;
}
