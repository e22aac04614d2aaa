#include "scene/TSceneDomeServices.h"

namespace {
TSceneDomeServices* sInstalled = nullptr;
}  // namespace

TSceneDomeServices::~TSceneDomeServices() = default;

TSceneDomeServices& TSceneDomeServices::Get() {
  static TSceneDomeServices none;
  return sInstalled != nullptr ? *sInstalled : none;
}

void TSceneDomeServices::Set(TSceneDomeServices* services) { sInstalled = services; }
