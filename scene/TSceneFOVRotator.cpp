// The field-of-view rotator tool on the sky view: a press on the rotation hotspot of a
// shown camera frame of the situation's indicator layer turns that frame while dragged.

#include "document/TSituation.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLayer.h"
#include "scene/TFOVRotatorTracker.h"
#include "scene/TScene.h"

void TScene::DoFOVRotatorClick(const SMouseDownEvent& mouseDown, unsigned char onSphere) {
  if (fSituation == nullptr) return;
  if (onSphere) fSituation->SetModified(true);
  auto* layer = dynamic_cast<TTelradLayer*>(fSituation->FindLayer(kTelradLayerID));
  if (layer == nullptr) return;
  TIndicatorBase* indicator = layer->PointWithinAnyRotatorHotspot(this, mouseDown.whereLocal);
  if (indicator == nullptr) return;
  TFOVRotatorTracker rotator(this, QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h), indicator);
  rotator.TrackIt();
}
