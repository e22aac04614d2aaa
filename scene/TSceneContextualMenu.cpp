// The right click on the sky view (also a Control-click and a press held still with the
// arrow): the contextual menu of the object under the point, with the objects near it, or
// of the bare sky point when there is no object.

#include <cstdlib>
#include <memory>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "layers/TLayer.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TScene.h"
#include "scene/TSceneViewServices.h"
#include "scene/TSceneToolServices.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "selection/TSelectionListComparator.h"
#include "selection/TSpotSelection.h"

namespace {

constexpr double kConstellationTolerancePixels = 7.0;
constexpr SInt16 kMenuOffset = 10;  // pixels: the menu opens up and left of the press
constexpr int kCloseDistance = 2;   // pixels either way: the mouse has not moved

}  // namespace

void TScene::RightClickSelf(const SMouseDownEvent& mouseDown) {
  if (!IsEnabled()) return;
  if (fMayBecomeActive) SwitchActiveScene(this);
  FocusDraw();
  if (!fProjector) return;
  const FPoint point(float(mouseDown.whereLocal.v), float(mouseDown.whereLocal.h));
  if (!fProjector->WindowOnSphere(point)) return;

  const auto tool = ToolSelectionT(TSceneToolServices::Get().GetToolForEvent(mouseDown.macEvent, this));
  std::unique_ptr<TSelection> object;
  std::unique_ptr<TSelectionList> nearby;
  if (tool == kConstellationTool) {
    TLayer* constellations = fSituation != nullptr ? fSituation->FindLayer(kConstellationLayerID) : nullptr;
    if (constellations != nullptr)
      object.reset(constellations->GetClosest(this, point,
                                              kConstellationTolerancePixels * fProjector->GetRadiansPerPixel(), 0));
    if (!object) return;  // no constellation near: no menu
  } else {
    double distance = 0.0;
    object.reset(GetClosest(point, distance));
    if (object && TProduct::GetProduct(true)->AllowSelectionListInContextPopup()) {
      nearby.reset(GetListOfClosestObjects(QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h)));
      if (nearby) {
        // By name first; the menu sorts again by kind and magnitude.
        TSelectionListComparator byName(fSituation);
        nearby->SetComparator(&byName, false);
        nearby->Sort();
        nearby->SetComparator(nullptr, false);
      }
    }
    if (!object) {
      TCartesian direction;
      if (!Window2CoordSphere(kJ2000Coordinates, point, direction)) return;
      double width = 0.0, height = 0.0;
      fProjector->GetFieldOfView(width, height, false);
      object = std::make_unique<TSpotSelection>(TPolar(direction), kJ2000Coordinates, width * kDegreesPerRadian,
                                                height * kDegreesPerRadian);
    }
  }

  TContextPopupHelper popup(0, 1, QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h), this, 0, object.get(),
                            nearby.get());
  FocusDraw();
  Point press = mouseDown.wherePort;
  PortToGlobalPoint(press);
  const Point mouse = ::GetGlobalMouse();
  if (std::abs(mouse.v - press.v) > kCloseDistance || std::abs(mouse.h - press.h) > kCloseDistance) return;
  popup.ShowAndTrack(this, Point{SInt16(mouseDown.whereLocal.v - kMenuOffset),
                                 SInt16(mouseDown.whereLocal.h - kMenuOffset)});
}
