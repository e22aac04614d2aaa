#include "horizon/TSceneryLocationServices.h"

#include "foundation/strings/LString.h"
#include "horizon/TScenery3File.h"
#include "horizon/UScenery.h"

bool TSceneryLocationServices::HasSceneryList() { return gScenery != nullptr && gScenery->HasList(); }

TSceneryFile* TSceneryLocationServices::GetSceneryFile(const LStr255& name) {
  return UScenery::GetSceneryFile(name, nullptr);
}

void TSceneryLocationServices::GetSceneryPrettyName(TSceneryFile* file, LStr255& out) {
  out = LStr255();
  if (file != nullptr) file->GetPrettyFileName(out);
}

T3DHorizonDrawer* TSceneryLocationServices::GetHorizonDrawer(TSceneryFile* file) {
  auto* scenery = dynamic_cast<TScenery3File*>(file);
  return scenery != nullptr ? scenery->GetDrawer() : nullptr;
}
