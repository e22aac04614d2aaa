#include "app/TShellBackgroundDialogServices.h"

#include "scene/TScene.h"

void TShellBackgroundDialogServices::RefreshAllScenes() { TScene::RefreshAllScenes(true); }
