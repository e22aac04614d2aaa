/*
 * Passes what the heads-up texts ask on to the scene they name, with a plain answer for a null
 * scene where the scene itself would be called.
 */
#include "scene/TSceneHUDHost.h"

#include "foundation/geometry/FRect.h"
#include "scene/TScene.h"

namespace {
// Bits of the dome texts' pixel buffers: a depth buffer, no stencil.
constexpr UInt32 kDepthBits = 24;
constexpr UInt32 kStencilBits = 0;
}  // namespace

bool TSceneHUDHost::CanDrawWithOpenGL(TScene* scene) { return scene != nullptr && scene->OpenGLAvailable(); }

void TSceneHUDHost::Refresh(TScene* scene) {
  if (scene != nullptr) scene->Refresh();
}

void TSceneHUDHost::GetOnscreenInfoRect(TScene* scene, FRect& out) {
  if (scene == nullptr) {
    out = FRect();
    return;
  }
  Rect r;
  scene->GetOnscreenInfoRect(r);
  out = FRect(r);
}

TPBuffer* TSceneHUDHost::GetPBuffer(TScene* scene, const std::string& name, UInt32 width, UInt32 height,
                                    PBufferSetUp setUp) {
  return TScene::InitPBuffer(scene, name, width, height, setUp, kDepthBits, kStencilBits);
}

void TSceneHUDHost::Install() {
  // The static local outlives the call, so the pointer given to Set stays good, and installing
  // again passes the same object.
  static TSceneHUDHost host;
  TSelectionHUDHost::Set(&host);
}
