#include "app/StartUpToolbar.h"

#include "app/TPreferences.h"
#include "app/TXApplication.h"
#include "location_dialog/TLocationDialog.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "panels/toolbar/TTools.h"

namespace {

void SetAllowMaxZoomOut(bool allow) {
  if (TXApplication* application = GetXApplication(); application != nullptr)
    application->GetPreferences().SetAllowMaxZoomOut(allow);
}

}  // namespace

void InstallToolbarServices(TXApplication& application) {
  TToolbarPreferences::Install(&SetAllowMaxZoomOut, &application.GetPreferences());
  TTools::GetInstance();
}

void ReadToolbarPreferences(TXApplication& application, TValueList& list) {
  const TPreferences& preferences = application.GetPreferences();
  TToolbarPreferences::sCrossFadeSeconds = preferences.transitionDuration;
  TToolbarPreferences::sLocationChangeFlagC = preferences.locationChangeFlagC;
  TLocationDialog::sKeepGazeOnLocationChange = preferences.locationChangeFlagC;
  TFieldPopupHelper::ReadFOVs(&list);
  TLocationDisplay::ReadElevations(&list);
}

void WriteToolbarPreferences(TValueList& list) { TFieldPopupHelper::WriteFOVs(&list); }
