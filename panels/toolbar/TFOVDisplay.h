#pragma once
// TFOVDisplay: the toolbar's LCD display of its sky view's field of view ("width × height"
// in the short angle texts, or the zoom factor in the Tessary edition), opening the
// field-of-view menu on a click.

#include "panels/toolbar/TLCDDisplay.h"
#include "scene/TSceneAssociationMixin.h"

class TFOVDisplay : public TLCDDisplay, public TSceneAssociationMixin {
 public:
  static constexpr SInt32 kClassID = 'FOVd';
  static constexpr PaneIDT kPaneID = 'fovD';

  explicit TFOVDisplay(LStream* stream);
  TFOVDisplay(const SPaneInfo& info, bool hasPopup);
  ~TFOVDisplay() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void SetScene(TScene* scene) override;
  // Recomputes the text; true when it changed (the pane is then refreshed).
  virtual bool UpdateFOV();
  // The text for the bound scene; false without a scene.
  bool GetFOVText(LStr255& out);

  static void RegisterClass();
};
