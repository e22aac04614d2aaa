// The unattended display's keys: the object under the mouse with Tab, the flow of time and
// the scene's quick files on the digits.

#include "app/SceneDocument.h"
#include "app/THarborviewProduct.h"
#include "document/TSituation.h"
#include "platform/EventLoop.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

bool THarborviewProduct::HandleSceneKeys(TScene* scene, const EventRecord& event) const {
  if (FindDocumentOfScene(scene) == nullptr || (event.modifiers & cmdKey) != 0)
    return TProduct::HandleSceneKeys(scene, event);
  const char key = char(event.message & 0xFF);
  switch (key) {
    case '\t':
      // Going to the object under the mouse comes with the mouse-over tracker's objects.
      return true;
    case ',':
    case '.':
    case '/':
      TFlowingTime::SetFlowViaValueList(scene->GetSituation(),
                                        key == ',' ? kFlowBackward : key == '.' ? kFlowStopped : kFlowForward, nullptr);
      return true;
    default:
      if (key >= '0' && key <= '9') {
        scene->OpenQuickFile(key - '0');
        return true;
      }
      return TProduct::HandleSceneKeys(scene, event);
  }
}
