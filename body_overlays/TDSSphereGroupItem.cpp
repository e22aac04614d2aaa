#include "body_overlays/TDSSphereGroupItem.h"

namespace {

// The delete question of a group: list 10032 from this item.
constexpr SInt16 kDeleteGroupText = 82;

}  // namespace

TDSSphereGroupItem::TDSSphereGroupItem(TDistanceSpheresView* view, TDistanceSphereBase* object)
    : TDSItem(view, object) {}

void TDSSphereGroupItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyDoubleClicked:
      OpenEditor(true);
      return;
    case kNotifyDeleteKey:
      AskToDelete(kDeleteGroupText);
      return;
    default:
      TDSItem::HandleNotification(notification);
  }
}
