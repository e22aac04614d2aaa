#pragma once
// What the coordinate frames and the projectors ask of the situation of a sky window: its
// time, its location, its mode and its horizon. The document model's situation implements
// it.

class TTime;
class TObserverLocation;
class LBroadcaster;
class TValueList;

// The horizon options of the situation's planet layer.
struct THorizonState {
  bool fOn = false;          // the horizon's on switch
  double fFade = 0.0;        // 0 (off) to 1 (on); above 0 while fading
  bool fDomeSwitch = false;  // the dome editions' own switch
};

class TViewSituation {
 public:
  virtual ~TViewSituation();

  virtual TTime* GetTime() = 0;                           // null when there is none
  virtual TObserverLocation* GetObserverLocation() = 0;   // null when there is none
  // True while the observer flies a spaceship.
  virtual bool IsSpaceShipMode() const = 0;
  // The broadcaster on which the situation announces location changes (9600) and set
  // dates (9700).
  virtual LBroadcaster* GetSituationBroadcaster() = 0;
  // Applies the list to the situation as one undoable change, with the undo text of the
  // string list item; takes the list (and sets the pointer to null).
  virtual void ExecuteValueListWithUndo(TValueList*& list, short undoList, short undoIndex, bool, bool,
                                        TValueList* previous) = 0;
  // Switches editing of the situation's 3D horizon on or off.
  virtual void SetHorizonEditMode(bool on) = 0;
  // The horizon options; false when the situation has no planet layer.
  virtual bool GetHorizonState(THorizonState& out) = 0;
};
