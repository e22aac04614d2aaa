/*
 * Forwards both requests to static functions of the scene and the preference dialog, keeping no
 * state.
 */
#include "app/TShellBackgroundDialogServices.h"

#include "panels/preferences/TPreferenceDialog.h"
#include "scene/TScene.h"

void TShellBackgroundDialogServices::RefreshAllScenes() { TScene::RefreshAllScenes(true); }

void TShellBackgroundDialogServices::SendThesePrefsToLumenvault(TValueList* list) {
  TPreferenceDialog::SendThesePrefsToLumenvault(list);
}
