#pragma once
// The answer to the question the user's lock asks when the object is below the horizon:
// hide the horizon and centre it now ('ok  ' where the edition toggles its horizon), or go
// to the time the object is highest and centre it there ('othr', or 'ok  ' elsewhere);
// 'not!' leaves the view as it is. It answers once and then deletes itself.

#include "render/LCommander.h"
#include "selection/TSelection.h"

class TScene;

class THideHorizonBeforeCenteringCompletion : public LCommander {
 public:
  // Keeps a copy of the selection; the transit is a Julian date (UT).
  THideHorizonBeforeCenteringCompletion(TScene* scene, const TSelection* selection, short undoIndex, EZoomState zoom,
                                        unsigned char animate, unsigned char select, unsigned char undoable,
                                        double transitJulianDate);
  ~THideHorizonBeforeCenteringCompletion() override;

  // 'ok  ', 'othr' and 'not!' are answered (and the object deleted); other commands are not.
  bool ObeyCommand(CommandT command, void* ioParam) override;

 private:
  // Goes to the transit and locks there without hiding the horizon.
  void LockAtTransit();

  TScene* fScene;  // not owned
  TSelection* fSelection;  // owned copy
  short fUndoIndex;
  EZoomState fZoom;
  unsigned char fAnimate;
  unsigned char fSelect;
  unsigned char fUndoable;
  double fTransit;  // Julian date, UT
};
