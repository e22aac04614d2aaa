#pragma once
// The undo action of a pan of the view: the gaze (altitude and azimuth, radians) and the
// selection the view was locked on (owned; none when it was free). Its toggle relocks the
// scene on the stored selection, or unlocks it and turns the gaze back to the stored
// direction, and keeps what was there instead. A run of pans extends one action (the
// situation remembers the kind of the last action it posted).

#include "document/TToggler.h"
#include "foundation/geometry/TPolar.h"

class TScene;
class TSelection;

constexpr OSType kScrollActionClassID = 'SCRO';
// Undo texts of the view's changes: list 11000 (redo) and 11001 (undo).
constexpr SInt16 kPanTextItem = 67;
constexpr SInt16 kZoomTextItem = 6;

class TScrollAction : public TToggler {
 public:
  // Takes the locked selection.
  TScrollAction(TScene* scene, const TPolar& gazeAltAz, TSelection* locked, SInt16 stringList, SInt16 index,
                bool alreadyDone);
  ~TScrollAction() override;

  OSType GetClassID() const override;
  const TPolar& GetGaze() const { return fGaze; }
  const TSelection* GetLocked() const { return fLocked; }

 protected:
  void Toggle() override;

  TScene* fScene;  // not owned
  TPolar fGaze;
  TSelection* fLocked;  // owned, may be null
};
