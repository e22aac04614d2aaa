/*
 * Passes the list straight to the preference dialog's static sender.
 */
#include "app/TShellIndicatorPanelServices.h"

#include "panels/preferences/TPreferenceDialog.h"

void TShellIndicatorPanelServices::SendThesePrefsToLumenvault(TValueList* list) {
  TPreferenceDialog::SendThesePrefsToLumenvault(list);
}
