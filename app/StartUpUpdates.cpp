#include "app/StartUpUpdates.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/TXApplication.h"
#include "foundation/system/TProduct.h"
#include "internet/UNetscape.h"
#include "internet/updates/UApplicationUpdateCheck.h"
#include "internet/updates/UDataUpdate.h"
#include "internet/updates/UStartUpUpdateChecks.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "plugins/UPlugins.h"

namespace {

void QuitForUpdater(bool whileStarting) {
  if (whileStarting) {
    // Nothing is open yet that could be lost.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  if (TXApplication* application = GetXApplication()) application->DoQuit(kAEAsk);
}

}  // namespace

void InstallUpdateServices() {
  UUpdateCheckServices& services = UUpdateCheckServices::Get();
  services.quit = &QuitForUpdater;
  services.pluginsFolder = [] { return UPlugins::GetPluginsFolderPath(); };
  // A server of one's own in place of the update and data servers answers the online test too.
  if (const char* server = std::getenv("CORVANTIS_UPDATE_SERVER"); server != nullptr && *server != 0 &&
                                                                    gInternetConnection != nullptr)
    gInternetConnection->SetProbeAddress(std::string(server) + "/asdf.html");
}

bool RunStartUpUpdateChecks(TValueList* preferences, void (*redraw)()) {
  if (gInternetConnection == nullptr) return false;
  const TProduct* product = TProduct::GetProduct(0);
  return startup_update_checks::RunWhenDue(*gInternetConnection, preferences,
                                           product == nullptr || product->WantsAutoApplicationUpdates(), redraw);
}

bool CheckForNewVersion() {
  return gInternetConnection != nullptr && UApplicationUpdateCheck::CheckForApplicationUpdates(*gInternetConnection, true);
}

bool CheckForNewData() {
  return gInternetConnection != nullptr && UDataUpdate::CheckForDataUpdates(*gInternetConnection);
}
