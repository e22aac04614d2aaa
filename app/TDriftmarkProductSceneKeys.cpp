// The dome controller's keys: Tab and Z execute the document's pending changes on the render
// machines, R refreshes them.

#include "app/SceneDocument.h"
#include "app/TDriftmarkProduct.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/system/TMessage.h"
#include "platform/EventLoop.h"

namespace {

constexpr MessageT msg_Refresh = 'Refr';

}  // namespace

bool TDriftmarkProduct::HandleSceneKeys(TScene* scene, const EventRecord& event) const {
  TCorvantisDoc* document = FindDocumentOfScene(scene);
  if (document == nullptr || (event.modifiers & cmdKey) != 0) return TProduct::HandleSceneKeys(scene, event);
  switch (char(event.message & 0xFF)) {
    case '\t':
    case 'Z':
    case 'z': {
      const TMessage execute(msg_Execute, 0);
      document->ListenToMessage(&execute);
      return true;
    }
    case 'R':
    case 'r': {
      const TMessage refresh(msg_Refresh, 0);
      document->ListenToMessage(&refresh);
      return true;
    }
    default:
      return TProduct::HandleSceneKeys(scene, event);
  }
}
