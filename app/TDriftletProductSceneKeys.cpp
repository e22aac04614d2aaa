// The smaller dome controller steers the flow of time from its own keyboard, then has the
// dome controller's keys.

#include "app/SceneDocument.h"
#include "app/TDriftletProduct.h"
#include "document/TSituation.h"
#include "platform/EventLoop.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

bool TDriftletProduct::HandleSceneKeys(TScene* scene, const EventRecord& event) const {
  if (FindDocumentOfScene(scene) == nullptr || (event.modifiers & cmdKey) != 0)
    return TDriftmarkProduct::HandleSceneKeys(scene, event);
  const char key = char(event.message & 0xFF);
  if (key == ',' || key == '.' || key == '/') {
    TFlowingTime::SetFlowViaValueList(scene->GetSituation(),
                                      key == ',' ? kFlowBackward : key == '.' ? kFlowStopped : kFlowForward, nullptr);
    return true;
  }
  return TDriftmarkProduct::HandleSceneKeys(scene, event);
}
