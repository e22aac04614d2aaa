#include "app/TAppDataBrowserServices.h"

#include "app/TXApplication.h"

TValueList* TAppDataBrowserServices::GetPreferences() {
  TXApplication* application = GetXApplication();
  return application != nullptr ? application->GetPreferences().columnList : nullptr;
}

bool TAppDataBrowserServices::HelpTagsOn() {
  TXApplication* application = GetXApplication();
  return application != nullptr && application->GetPreferences().showHelpTags;
}

void TAppDataBrowserServices::Install() {
  static TAppDataBrowserServices services;
  TDataBrowserServices::Set(&services);
}
