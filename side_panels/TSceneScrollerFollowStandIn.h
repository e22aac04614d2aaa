#pragma once
// STAND-IN for the scene scroller's answer to the tab strip (the scroller is not built yet;
// until it is, a plain view 'ScSc' holds the sky view, or the sky view 'SkyV' sits in the
// window alone): on every width change of the strip (23241) the sky's left edge moves to the
// strip's right edge (its left edge while the strip does not show), the sky's right edge
// staying where it is. With a divider in the window ('Divi') the divider moves onto that edge,
// keeping its width, and the sky starts right of it. A hidden, empty pane of the window, so
// that it goes with the window.
// When the scroller arrives, it listens to the strip itself and this pane goes.

#include "foundation/system/LListener.h"
#include "render/LPane.h"

class TSceneScrollerFollowStandIn : public LPane, public LListener {
 public:
  static constexpr PaneIDT kPaneID = 'ScFo';

  TSceneScrollerFollowStandIn();
  ~TSceneScrollerFollowStandIn() override;

  void ListenToMessage(const TMessage* message) override;
};
