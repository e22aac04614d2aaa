#pragma once
// STAND-IN for the side-panel base that the side panels bring (TPanel: a view, a commander
// and a scene association, with SetScene and GetTargetWeShouldUse virtual). The find panel
// derives from this until the real one joins it; it holds only what the find panel uses.

#include "render/LCommander.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TFindPanelBaseStandIn : public LView, public LCommander, public TSceneAssociationMixin {
 public:
  explicit TFindPanelBaseStandIn(LStream* stream) : LView(stream), LCommander() {}
  TFindPanelBaseStandIn(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}
  // The commander that gets the keyboard when the panel is activated; none by default.
  virtual LCommander* GetTargetWeShouldUse() { return nullptr; }
};
