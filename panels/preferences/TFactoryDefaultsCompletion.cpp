/*
 * Resets the program to its factory settings once the sheet is answered with OK. The steps depend
 * on their order: the handler is detached, this object is destroyed, the window closes, the stores
 * are reset, and only then are the scenes redrawn.
 */
#include "panels/preferences/TFactoryDefaultsCompletion.h"

#include "layers/stars/TStarColours.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/alerts/UModalDialogs.h"

TFactoryDefaultsCompletion::TFactoryDefaultsCompletion(LWindow* sheetWindow)
    : TAlertCompletion(nullptr), fSheetWindow(sheetWindow) {}

TFactoryDefaultsCompletion::~TFactoryDefaultsCompletion() = default;

bool TFactoryDefaultsCompletion::ObeyCommand(CommandT command, void* ioParam) {
  if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel &&
      command != UModalDialogs::kAnswerOther) {
    TAlertCompletion::ObeyCommand(command, ioParam);
    return false;
  }
  // The pointer is copied to a local because the member is gone after delete this, while the
  // window still has to be closed.
  LWindow* window = fSheetWindow;
  if (window != nullptr) window->SetSheetHandler(nullptr);
  delete this;
  if (command != UModalDialogs::kAnswerOK) return false;
  // The window goes first, so that no page shows the values being replaced; its closing
  // saves what it held, which the reset then replaces.
  if (window != nullptr) window->DoClose();
  TPreferencesDialogServices& services = TPreferencesDialogServices::Get();
  services.ResetInternetPreferences();
  services.FactoryDefaultPrefs(true);
  if (gStarColours != nullptr) gStarColours->UseFactoryDefaults();
  services.ResetPlanetColours();
  TScene::RefreshAllScenes(false);
  return false;
}
