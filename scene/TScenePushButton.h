#pragma once
// TScenePushButton: a textured push button bound to a sky view that changes the view while
// it is held. A click released before the first repeat makes one step; a longer press
// makes its first step after 15 ticks (1/60 s), then one every 2 ticks while the mouse stays
// over the button, each drawn into the view at once (the first in full, the others fast).
// The subclass commits the whole press once when the button is let go (PostTrack), so a
// press is one undoable change however many steps it made. Not created from layouts by
// itself: subclasses supply the step (ChangeSceneParameters).

#include "foundation/geometry/VRect.h"
#include "scene/TSceneAssociationMixin.h"
#include "ui/buttons/TChoiceButton.h"

class TScenePushButton : public TChoiceButton, public TSceneAssociationMixin {
 public:
  static constexpr UInt32 kRepeatTicks = 2;
  static constexpr UInt32 kInitialDelayTicks = 15;

  // The choice button's stream; nothing more is read. No scene yet.
  explicit TScenePushButton(LStream* stream);
  TScenePushButton(const SPaneInfo& paneInfo, MessageT valueMessage, const LStr255& overlayName);
  ~TScenePushButton() override;

  void EnableSelf() override;
  void DisableSelf() override;
  // The whole press: the view is prepared for direct drawing once around it. False, with
  // nothing changed, without a scene or when the view cannot be prepared.
  bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers) override;

  // One step of the view's change.
  virtual void ChangeSceneParameters() = 0;
  // Before and after a press, and after every repeated step: nothing here.
  virtual void PreTrack();
  virtual void PostTrack();
  virtual void UpdateOtherInfo();

  SInt16 GetActionCount() const { return fActionCount; }

 protected:
  // One repeated step when one is due, with the mouse over the enabled button.
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;

  VRect fSceneExtent;             // the view's extent at the start of the press
  SInt16 fActionCount = 0;        // repeated steps in the present press
  UInt32 fNextActionTick = 0;     // ticks (1/60 s)
  SInt32 fInitialDelay = kInitialDelayTicks;  // ticks
};
