// The base answer of the edition profile to a key typed into a sky view: the standard key
// table, which lives with the sky view and is installed from there.

#include <atomic>

#include "foundation/system/TProduct.h"

namespace {

std::atomic<TProduct::SceneKeyTable> sStandardSceneKeys{nullptr};

}  // namespace

bool TProduct::HandleSceneKeys(TScene* scene, const EventRecord& event) const {
  const SceneKeyTable table = sStandardSceneKeys.load();
  return table != nullptr && table(scene, event);
}

void TProduct::SetStandardSceneKeys(SceneKeyTable table) { sStandardSceneKeys.store(table); }

TProduct::SceneKeyTable TProduct::GetStandardSceneKeys() { return sStandardSceneKeys.load(); }
