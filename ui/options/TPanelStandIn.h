#pragma once
// STAND-IN for the side-panel base (TPanel) that the side panels and scene tabs bring: a
// view that is a commander and is bound to one scene, with only what the options panel
// needs of it. Replace by TPanel when both are joined.

#include "render/LCommander.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TPanelStandIn : public LView, public LCommander, public TSceneAssociationMixin {
 public:
  explicit TPanelStandIn(LStream* stream);
  TPanelStandIn(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander);
  ~TPanelStandIn() override;

  // The commander that becomes the target when the panel is chosen: the panel itself.
  virtual LCommander* GetTargetWeShouldUse() { return this; }
};
