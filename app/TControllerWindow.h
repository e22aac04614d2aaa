#pragma once
// TControllerWindow: a second window that some editions open beside the sky window to hold
// the controls of the same scene (layout class 'ConW'). It is associated with the scene.

#include "render/LWindow.h"
#include "scene/TSceneAssociationMixin.h"

constexpr OSType kControllerWindowClassID = 'ConW';

class TControllerWindow : public LWindow, public TSceneAssociationMixin {
 public:
  explicit TControllerWindow(LStream* stream);
  ~TControllerWindow() override;

  static void RegisterClass();
};
