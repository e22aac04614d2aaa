#pragma once
// The sky view's answers to what the selections' heads-up texts ask (TSelectionHUDHost):
// whether a scene draws with OpenGL, its redraw, its on-screen information rectangle and its
// program-wide pixel buffers. Installed at start with the scene's other selection hosts.

#include "selection/TSelectionHUDHost.h"

class TSceneHUDHost : public TSelectionHUDHost {
 public:
  bool CanDrawWithOpenGL(TScene* scene) override;
  void Refresh(TScene* scene) override;
  void GetOnscreenInfoRect(TScene* scene, FRect& out) override;
  TPBuffer* GetPBuffer(TScene* scene, const std::string& name, UInt32 width, UInt32 height,
                       PBufferSetUp setUp) override;

  static void Install();
};
