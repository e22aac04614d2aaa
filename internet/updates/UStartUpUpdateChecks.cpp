/*
 * Runs the data check and then the application check at start-up, once internet use is on, the key
 * is no placeholder and the preferences say a check is due. The optional redraw is called before,
 * between and after them.
 */
#include "internet/updates/UStartUpUpdateChecks.h"

#include "internet/UNetscape.h"
#include "internet/updates/UApplicationUpdateCheck.h"
#include "internet/updates/UDataUpdate.h"
#include "internet/updates/UUpdateCheckServices.h"

namespace startup_update_checks {

bool RunWhenDue(UNetscape& internet, TValueList* preferences, bool wantsApplicationUpdates, Redraw redraw) {
  UUpdateCheckServices& services = UUpdateCheckServices::Get();
  if (!internet.IsInternetEnabled() || update_signature::IsPlaceholder(services.key) ||
      !internet.IsTimeToUpdate(services.JulianNow()))
    return false;
  if (redraw != nullptr) redraw();
  UUpdateCheckServices::sStarting = true;
  // The result is ignored: the application check follows whether or not any data was replaced.
  UDataUpdate::CheckForDataUpdates(internet);
  if (redraw != nullptr) redraw();
  if (wantsApplicationUpdates) UApplicationUpdateCheck::CheckForApplicationUpdates(internet, false);
  UUpdateCheckServices::sStarting = false;
  if (redraw != nullptr) redraw();
  internet.WritePreferences(preferences);
  return true;
}

}  // namespace startup_update_checks
