#include "scene/TSceneStandIns.h"

namespace {
TSceneStandIns* sInstalled = nullptr;
}  // namespace

TSceneStandIns::~TSceneStandIns() = default;

TSceneStandIns& TSceneStandIns::Get() {
  static TSceneStandIns standIn;
  return sInstalled != nullptr ? *sInstalled : standIn;
}

void TSceneStandIns::Set(TSceneStandIns* standIns) { sInstalled = standIns; }
