#pragma once
// A row about the scene (its time, field and gaze), computed by the scene each time.

#include "selection/TInfoAtom.h"

class TSceneAtom : public TInfoAtom {
 public:
  using TInfoAtom::TInfoAtom;
  void GetDescriptorString(LStr255& out, TScene* scene, bool displayForm) override;
  bool GetHasDynamicDescriptor() override { return true; }

  // The scene's own descriptor maker (installed by the sky view; null: none).
  static void (*sSceneDescriptor)(TScene* scene, UInt32 type, LStr255& out, bool displayForm);
};
