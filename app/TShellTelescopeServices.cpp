/*
 * Copies the telescope settings between a TTelescopeSettings record and the application's
 * preferences, one method for each direction. The two lists of fields mirror each other, so a
 * setting added to one method needs its line in the other, or it is lost between a write and the
 * next read. With no application object both methods hand the call to the base class.
 */
#include "app/TShellTelescopeServices.h"

#include "app/TXApplication.h"

TTelescopeSettings TShellTelescopeServices::GetSettings() {
  TXApplication* application = GetXApplication();
  if (application == nullptr) return TTelescopeServices::GetSettings();
  const TPreferences& p = application->GetPreferences();
  TTelescopeSettings s;
  s.altitudeLimitsOn = p.slewLimitAltitudeOn;
  s.declinationLimitsOn = p.slewLimitDeclinationOn;
  s.drawSlewLimits = p.drawSlewLimits;
  s.minSlewAltitude = p.slewMinAltitude;
  s.maxSlewAltitude = p.slewMaxAltitude;
  s.minSlewDeclination = p.slewMinDeclination;
  s.maxSlewDeclination = p.slewMaxDeclination;
  s.motionMode = p.scopeButtonMode;
  s.focuserMoveMode = p.telescopePanelValue158;
  s.nudgeStep = p.telescopePanelValue153;
  s.nudgeUnit = p.scopeNudgeUnits;
  s.motionRateChoice = p.scopeButtonRateMode;
  return s;
}

void TShellTelescopeServices::SetSettings(const TTelescopeSettings& s) {
  TXApplication* application = GetXApplication();
  if (application == nullptr) {
    TTelescopeServices::SetSettings(s);
    return;
  }
  // A reference into the application's own preferences, so the assignments change them at once;
  // the values go in as given, with no range or order check here.
  TPreferences& p = application->GetPreferences();
  p.slewLimitAltitudeOn = s.altitudeLimitsOn;
  p.slewLimitDeclinationOn = s.declinationLimitsOn;
  p.drawSlewLimits = s.drawSlewLimits;
  p.slewMinAltitude = s.minSlewAltitude;
  p.slewMaxAltitude = s.maxSlewAltitude;
  p.slewMinDeclination = s.minSlewDeclination;
  p.slewMaxDeclination = s.maxSlewDeclination;
  p.scopeButtonMode = s.motionMode;
  p.telescopePanelValue158 = s.focuserMoveMode;
  p.telescopePanelValue153 = s.nudgeStep;
  p.scopeNudgeUnits = s.nudgeUnit;
  p.scopeButtonRateMode = s.motionRateChoice;
}
