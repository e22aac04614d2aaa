#pragma once
// What the two drag trackers of the horizon edit mode share: the selection dragged, its
// window point at the press (the element's direction, J2000, through the scene's
// projector), and one undo step of the element's move in place of the view's (the view
// does not move during such a drag). Each step marks the scenery edited and redraws the
// scene at once.

#include "horizon/THorizonEditAction.h"
#include "scene/TXTracker.h"

class THorizonSelection;

class THorizonElementTracker : public TXTracker {
 public:
  THorizonElementTracker(TScene* scene, QDPoint start, THorizonSelection* selection);
  // Posts the element's undo step when the drag moved it.
  ~THorizonElementTracker() override;

  // The element's window point when the drag began.
  QDPoint GetElementStart() const { return fElementStart; }

 protected:
  // The scene drawn at once with the element where the step left it.
  void DrawStep();
  // Whether the option key is held (it changes what a vertical drag does).
  static bool OptionKeyDown();

  THorizonSelection* fSelection;  // not owned
  QDPoint fElementStart;
  THorizonEditAction::Place fBefore;
};
