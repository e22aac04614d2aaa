#pragma once
// TXTracker: a tracker over a sky scene whose drag is one undoable change of the view. It
// remembers the view as the press found it (gaze as altitude and azimuth, the locked
// selection) and, when destroyed after the drag, posts one pan action on the situation
// with that view, so that Undo brings it back; the action counts as already done and is
// posted also when the drag changed nothing. A tracker that also zooms asks for the field
// of view to be kept as well (a zoom action). The scene is prepared for synchronous drawing
// for the drag and redrawn at once after every change.

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TPolar.h"
#include "scene/TTracker.h"

class TSelection;

class TXTracker : public TTracker {
 public:
  TXTracker(TScene* scene, QDPoint start);
  ~TXTracker() override;

  void StartTracking() override;
  void StopTracking() override;

  TScene* GetScene() const { return fScene; }

 protected:
  // Redraws the scene at once as one frame of an interactive change.
  void DrawTrackingFrame();
  // Posts the drag's undo action now rather than when the tracker is destroyed, so that a
  // change the tracker records after it (a lock) is undone first. Once only.
  void PostUndoAction();

  FRect fExtent;
  TScene* fScene;  // not owned
  SInt32 fUndoStringIndex = 76;
  TPolar fBeforeGaze;                    // altitude and azimuth, radians
  TSelection* fBeforeLocked = nullptr;   // owned until posted
  double fBeforeWidth = 0.0;             // field of view, radians
  double fBeforeHeight = 0.0;
  bool fUndoRestoresField = false;       // the drag may zoom: undo puts the field back too
  bool fUndoPosted = false;
  bool fPrepared = false;
};
