#pragma once
// The observing-log pane (class 'LogP') of a sky window's toolbar: the log-entry icon at the
// pane's left edge, centred vertically (at its own size, also in a shorter pane), and, on a
// click, the menu of the observing-log entries near the sky's date (TLogPopupHelper) with
// its top-left corner at the pane's. Bound to the window's scene like every scene-bound pane
// of the toolbar; without a scene nothing is drawn and a click does nothing.

#include "render/LPane.h"
#include "scene/TSceneAssociationMixin.h"

class TUITexture;

class TLogPopup : public LPane, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'LogP';

  // The pane from its stream; no scene.
  explicit TLogPopup(LStream* stream);
  ~TLogPopup() override;

  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

  // Where the icon goes in a frame (local coordinates): the frame's left edge, the icon's
  // size, top = frame top + (frame height - icon height) / 2 truncated toward zero.
  static Rect IconRect(const Rect& frame, SInt32 iconWidth, SInt32 iconHeight);
};
