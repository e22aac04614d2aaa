/*
 * Turns a wheel movement over a sub-field into one step of its value, then has the control write
 * its cache, load it again and refresh, before the scene is refreshed too.
 */
#include "panels/time/TTimeStepField.h"

#include "panels/time/TTimeStepControl.h"
#include "render/LView.h"
#include "scene/TScene.h"

TTimeStepField::TTimeStepField(const SPaneInfo& info, LView* superView, LCommander* superCommander)
    : TField(info, superCommander), fTimeStepControl(dynamic_cast<TTimeStepControl*>(superView)) {
  // The cast above leaves the control null for any other kind of view, so code that uses it tests
  // it first.
  PutInside(superView);
}

TTimeStepField::~TTimeStepField() = default;

bool TTimeStepField::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32 delta) {
  if (delta > 0) AddOne();
  else SubtractOne();
  if (fTimeStepControl == nullptr) return true;
  // Applied even when nothing changed (the unit name takes no steps).
  fTimeStepControl->WriteCache(true);
  fTimeStepControl->LoadCache();
  fTimeStepControl->Refresh();
  if (TScene* scene = fTimeStepControl->GetScene()) scene->Refresh();
  return true;
}
