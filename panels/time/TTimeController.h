#pragma once
// A time-flow button: a textured choice button, bound to a scene, whose pane identifier says
// what it does. 'Back', 'Stop' and 'Forw' set the flow backward, stopped or forward; 'sbac'
// and 'spla' stop time and step it one time step back or forward; 'BakD', 'StpD' and 'FrwD'
// only show a flow state. A click never sets the button's own value: it asks the scene's
// situation for an undoable flow change, and every button bound to that time lights from
// the flow state the time then broadcasts (10011): 'Back' and 'BakD' for 1 (backward),
// 'Stop' and 'StpD' for 2 (stopped), 'Forw' and 'FrwD' for 3 (forward).

#include "foundation/system/LListener.h"
#include "scene/TSceneAssociationMixin.h"
#include "time/TFlowingTime.h"
#include "ui/buttons/TChoiceButton.h"

class TSituation;

class TTimeController : public TChoiceButton, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'TCon';

  // A button made in code: a push-kind choice button showing the overlay picture (a strip of
  // two cells, not lit and lit), its value message its pane identifier.
  TTimeController(const SPaneInfo& paneInfo, ConstStr255Param overlayName);
  // The choice button's data and nothing more.
  explicit TTimeController(LStream* stream);
  ~TTimeController() override;

  // The flow change of this button on the situation (nothing without one or its time).
  void SetFlowUsingThisButton(TSituation* situation);
  // Lights the button when the state is its own; a state that is not 1, 2 or 3 changes
  // nothing.
  void SetValueFromFlowState(SInt16 flow);
  // Follows the new scene's time only, and shows its state at once.
  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;

 protected:
  // The click was released over the button.
  void HotSpotResult(SInt16 hotSpot) override;

 private:
  void ListenToTimeOf(TScene* scene, bool listen);
};
