#include "scene/TSceneTimeServices.h"

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "scene/TScene.h"

TTimeSituation* TSceneTimeServices::GetSituationBeingRead() { return TSituation::GetSituationBeingRead(); }

TTimeScene* TSceneTimeServices::GetActiveScene() { return TScene::GetActiveScene(); }

void TSceneTimeServices::GetScenes(std::vector<TTimeScene*>& out) {
  out.assign(TScene::GetSceneList().begin(), TScene::GetSceneList().end());
}

long TSceneTimeServices::GetVersionBeingRead() { return UOptions::sVersionBeingRead; }
