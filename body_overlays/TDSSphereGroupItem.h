#pragma once
// TDSSphereGroupItem: a group's row of the distance-spheres browser; its spheres are its
// child rows.

#include "body_overlays/TDSItem.h"

class TDSSphereGroupItem : public TDSItem {
 public:
  TDSSphereGroupItem(TDistanceSpheresView* view, TDistanceSphereBase* object);

  bool IsContainer() const override { return true; }
  void HandleNotification(SInt32 notification) override;
};
