#pragma once
// The undo action of a zoom step: as a pan's, and the field of view (width and height,
// radians) it replaced.

#include "document/TScrollAction.h"

constexpr OSType kZoomActionClassID = 'ZOOM';

class TZoomAction : public TScrollAction {
 public:
  TZoomAction(TScene* scene, double fieldWidth, double fieldHeight, const TPolar& gazeAltAz, TSelection* locked,
              SInt16 stringList, SInt16 index, bool alreadyDone);

  OSType GetClassID() const override;
  double GetFieldWidth() const { return fFieldWidth; }
  double GetFieldHeight() const { return fFieldHeight; }

 protected:
  void Toggle() override;

 private:
  double fFieldWidth;
  double fFieldHeight;
};
