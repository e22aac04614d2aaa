// Which object lies under a window point: the situation's selected objects first, then the
// layers, with a cache for repeated questions in one frame; the closest-object searches
// that layers fill while a frame is drawn; the scene under a global point; and the
// viewport tests that layers use to skip what falls outside the pane.

#include <algorithm>
#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerOptions.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneSelections.h"

namespace {

// Layers that are never searched for the nearest object.
constexpr SInt32 kConstellationsLayer = 6000;
constexpr SInt32 kAllSkyImageLayer = 2100;
constexpr SInt32 kContinentOutlinesLayer = 2200;

// String list 10010 item 17: the layer searched without the all-sky image's flag.
constexpr SInt16 kPickingStrings = 10010;
constexpr SInt16 kLayerSearchedWithoutAllSkyFlag = 17;

// In pixels.
constexpr double kCacheRadius = 3.5;
constexpr double kPickRadius = 7.0;
// Wider than kPickRadius: a layer may offer an object 10 pixels away, which GetClosest then
// deletes as beyond 7.
constexpr double kLayerSearchRadius = 14.0;
constexpr double kListRadius = 15.0;

// The all-sky image is shown: its layer exists and is on or still fading out.
bool AllSkyImageShown(const std::vector<TLayer*>& layers) {
  // The first layer with the image's ID settles the answer; one without options counts as not
  // shown.
  for (TLayer* layer : layers)
    if (layer->GetLayerID() == kAllSkyImageLayer) {
      const TLayerOptions* options = layer->GetOptions();
      return options != nullptr && (options->GetShouldDrawLayer() || options->GetLayerOnFadeLevel() > 0.0);
    }
  return false;
}

bool IsLayerNamed(const TLayer* layer, const LStr255& name) {
  // An empty name matches no layer, so without the string every layer keeps the all-sky flag.
  if (layer->GetHandler() == nullptr || name.Length() == 0) return false;
  LStr255 own;
  layer->GetHandler()->GetLayerName(own);
  return own == name;
}

// The local frame of a pane, and whether a local point lies in it.
bool InFrame(const LPane* pane, const Point& local) {
  Rect frame;
  if (!pane->CalcLocalFrameRect(frame)) return false;
  // Bottom and right edges are outside: in a frame from 0 to 100, 99 is in and 100 is not, so
  // panes sharing an edge never both claim a point.
  return local.v >= frame.top && local.v < frame.bottom && local.h >= frame.left && local.h < frame.right;
}

Point GlobalToLocal(const LPane* pane, QDPoint global) {
  Point point{global.v, global.h};
  pane->GlobalToPortPoint(point);
  pane->PortToLocalPoint(point);
  return point;
}

}  // namespace

// ---------------------------------------------------------------- the nearest object

TSelection* TScene::GetClosest(FPoint point, double& distance, unsigned char) {
  // The caller receives its own copy, while the cache keeps another. The distance is in pixels and
  // means something only when a selection is returned.
  if (!fProjector || fSituation == nullptr) return nullptr;
  TSceneSelections& access = TSceneSelections::Get();
  const double radiansPerPixel = fProjector->GetRadiansPerPixel();
  const double pixelsPerRadian = fProjector->GetPixelsPerRadian();

  // A hit does not move the cached point, so drift is measured from the point last searched: after
  // a search at 100, 103 is answered from the cache but 106 is searched anew.
  if (fClosestCacheFrame == fFrameCounter && DistanceBetweenFPoints(point, fClosestCachePoint) < kCacheRadius) {
    // A miss is remembered too, which spares the layers a second fruitless search in the same
    // frame.
    if (fClosestCache == nullptr) return nullptr;
    distance = DistanceBetweenFPoints(point, fClosestCachePoint);
    return access.Clone(fClosestCache);
  }
  // The key is renewed and the old selection dropped before searching, so whichever way the search
  // ends the cache holds this point's answer or null.
  fClosestCacheFrame = fFrameCounter;
  fClosestCachePoint = point;
  if (fClosestCache != nullptr) access.Delete(fClosestCache);
  fClosestCache = nullptr;

  // The selected objects first: one within seven pixels wins over anything in the layers.
  TCartesian pointer;
  // If the window point gives no direction on the sky, the selected objects are passed over and
  // the layers are still asked.
  if (fProjector->Window2CoordSphere(kJ2000Coordinates, point, pointer)) {
    const TSelectionList* selections = access.GetSelections(fSituation);
    const long count = selections != nullptr ? access.GetCount(selections) : 0;
    const TSelection* nearest = nullptr;
    double nearestSine = 0.0;
    for (long i = 0; i < count; ++i) {
      const TSelection* selection = access.GetItem(selections, i);
      if (selection == nullptr || !access.CoversSituationTime(selection, fSituation)) continue;
      TCartesian centre;
      if (!access.GetCentreFloat(selection, fSituation, centre)) continue;
      // The sine of the separation, for directions on the pointer's side of the sky.
      double sine = 1.0;
      // The sine shrinks again towards the opposite point of the sky: 179 degrees apart gives
      // 0.017, the same as 1 degree. Directions at 90 degrees or more therefore keep 1.0.
      if (centre.GetDotProduct(pointer) > 0.0) {
        TCartesian cross;
        cross.AssignCrossProduct(centre, pointer);
        sine = cross.GetLength();
      }
      if (nearest == nullptr || sine < nearestSine) {
        nearest = selection;
        nearestSine = sine;
      }
    }
    // At so small a separation the sine stands for the angle in radians: with 0.001 radians per
    // pixel the limit is 0.007.
    if (nearest != nullptr && nearestSine <= kPickRadius * radiansPerPixel) {
      fClosestCache = access.Clone(nearest);
      distance = nearestSine * pixelsPerRadian;
      return fClosestCache != nullptr ? access.Clone(fClosestCache) : nullptr;
    }
  }

  // Then the layers, in the situation's order.
  const std::vector<TLayer*>& layers = fSituation->GetLayers();
  const bool allSkyShown = AllSkyImageShown(layers);
  const LStr255 withoutFlag(kPickingStrings, kLayerSearchedWithoutAllSkyFlag);
  TSelection* best = nullptr;
  for (TLayer* layer : layers) {
    const SInt32 id = layer->GetLayerID();
    if (id == kConstellationsLayer || id == kAllSkyImageLayer || id == kContinentOutlinesLayer) continue;
    // Worked out per layer, since the layer named by the string list is searched without the flag
    // even while the image is shown.
    const bool flag = allSkyShown && !IsLayerNamed(layer, withoutFlag);
    TSelection* candidate = layer->GetClosest(this, point, kLayerSearchRadius * radiansPerPixel, flag);
    if (candidate == nullptr) continue;
    // Every candidate belongs to this loop: it either becomes the best or is deleted, and a best
    // that is replaced is deleted as well.
    if (access.GetAngularDistance(candidate) > kPickRadius * radiansPerPixel) {
      access.Delete(candidate);
    } else if (best == nullptr) {
      best = candidate;
    } else if (access.IsCloserSelection(best, candidate, fSituation)) {
      access.Delete(best);
      best = candidate;
    } else {
      access.Delete(candidate);
    }
  }
  distance = (best != nullptr ? access.GetAngularDistance(best) : 1.0) * pixelsPerRadian;
  // The cache takes over the best selection itself, or null after a miss; the caller gets a clone
  // and may delete it without harming the cache.
  fClosestCache = best;
  return best != nullptr ? access.Clone(best) : nullptr;
}

TSelectionList* TScene::GetListOfClosestObjects(QDPoint point) {
  // Unlike GetClosest, this asks every layer and neither reads nor fills the cache. A returned
  // list is the caller's to delete; null stands for nothing found.
  if (!fProjector || fSituation == nullptr) return nullptr;
  TSceneSelections& access = TSceneSelections::Get();
  TSelectionList* list = access.NewList();
  if (list == nullptr) return nullptr;
  const FPoint where(point.v, point.h);
  const double radius = kListRadius * fProjector->GetRadiansPerPixel();
  for (TLayer* layer : fSituation->GetLayers()) layer->GetListOfClosestObjects(list, this, where, radius);
  if (access.GetCount(list) > 0) return list;
  access.DeleteList(list);
  return nullptr;
}

// ---------------------------------------------------------------- the searches of a frame

void TScene::StartClosestSelections(const QDRect& first, const QDRect& second) {
  fClosestSelections[0].Clear();
  fClosestSelections[1].Clear();
  fClosestSelections[0].fRect = FRect(first);
  fClosestSelections[1].fRect = FRect(second);
}

void TScene::AddCloseSelection(FPoint point, double distance, TSelection* selection) {
  // Takes ownership of the selection: a search that accepts it keeps it, otherwise it is deleted
  // here, so the caller must not use it afterwards. The second search is offered only what the
  // first refuses.
  if (selection == nullptr) return;
  if (fWantsClosestSelections && (fClosestSelections[0].SetSelection(point, distance, selection) ||
                                  fClosestSelections[1].SetSelection(point, distance, selection)))
    return;
  TSceneSelections::Get().Delete(selection);
}

void TScene::ForgetNamesAndPicks() {
  DeleteNameLists();
  fClosestSelections[0].Clear();
  fClosestSelections[1].Clear();
  if (fClosestCache != nullptr) TSceneSelections::Get().Delete(fClosestCache);
  // Cleared so that the next GetClosest neither clones nor deletes the freed selection.
  fClosestCache = nullptr;
}

// ---------------------------------------------------------------- the scene under a point

TScene* TScene::GetSceneUnderPoint(QDPoint const& globalPoint, QDPoint& localPoint) {
  if (gXApplication == nullptr || LCommander::sTopCommander == nullptr || !LCommander::sTopCommander->IsOnDuty())
    return nullptr;
  // Without an active scene at the front nothing is found, even if another scene in the list is
  // active.
  if (sActiveScene == nullptr || !sActiveScene->IsActive()) return nullptr;
  auto answer = [&](TScene* scene) {
    // Writes localPoint only on success, so the caller's value is unchanged when null is returned.
    const Point local = GlobalToLocal(scene, globalPoint);
    if (!InFrame(scene, local)) return false;
    localPoint = QDPoint(local.v, local.h);
    return true;
  };
  // Asked before the list, so the active scene wins where panes overlap.
  if (answer(sActiveScene)) return sActiveScene;
  for (TScene* scene : sSceneList)
    if (scene->IsActive() && answer(scene)) return scene;
  return nullptr;
}

// ---------------------------------------------------------------- the viewport

long TScene::FindViewportLineIntersections(FPoint a, FPoint b, FPoint& out1, FPoint& out2) const {
  // Returns how many crossings were written: none, out1 alone, or both. Outputs beyond that count
  // are left untouched in the circle's case.
  if (!TProduct::GetProduct(true)->GetIsSceneSquare() || !fProjector) {
    Rect frame;
    CalcLocalFrameRect(frame);
    return FRect(frame).FindIntersections(a, b, out1, out2, false);
  }
  // A dome image: the viewport is the circle inscribed in the square, about the
  // projector's centre. Coordinates from the centre, the vertical axis upwards.
  FPoint centre;
  fProjector->GetGeometryCentre(centre);
  // The centre's horizontal coordinate is half the square's side: a pane 800 pixels wide gives
  // centre and radius 400.
  const double radius = centre.h;
  const double x1 = a.h - centre.h;
  const double y1 = centre.v - a.v;
  const double x2 = b.h - centre.h;
  const double y2 = centre.v - b.v;
  const double d1 = std::hypot(x1, y1);
  const double d2 = std::hypot(x2, y2);
  // Both ends strictly inside means the line never reaches the rim. An end exactly on the rim does
  // not count as inside.
  if (d1 < radius && d2 < radius) return 0;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double dr2 = dx * dx + dy * dy;
  // Two equal points make no line.
  if (dr2 == 0.0) return 0;
  const double D = x1 * y2 - x2 * y1;
  // The line passes the centre at a distance of |D| / sqrt(dr2); the discriminant is negative when
  // that exceeds the radius, and zero when the line just touches the circle.
  const double discriminant = radius * radius * dr2 - D * D;
  // Undoes the change of coordinates above, turning the vertical axis downwards again.
  auto toWindow = [&](double x, double y) { return FPoint(float(centre.v - y), float(x + centre.h)); };
  if (discriminant < 0.0) return 0;
  if (discriminant == 0.0) {
    out1 = toWindow(D * dy / dr2, -D * dx / dr2);
    return 1;
  }
  const double root = std::sqrt(discriminant);
  // Must not be zero for a level line, or both crossings would get the same x. With radius 5 and
  // ends (-10, 3) and (10, 3), D is -60, root 80 and sign -1, giving (4, 3) and then (-4, 3).
  const double sign = dy > 0.0 ? 1.0 : -1.0;
  const double px1 = (D * dy - sign * dx * root) / dr2;
  const double py1 = (-D * dx - std::fabs(dy) * root) / dr2;
  const double px2 = (D * dy + sign * dx * root) / dr2;
  const double py2 = (-D * dx + std::fabs(dy) * root) / dr2;
  if (d1 > radius && d2 > radius) {
    out1 = toWindow(px1, py1);
    out2 = toWindow(px2, py2);
    return 2;
  }
  // One end inside: the crossing that lies between the ends.
  bool second;
  // A positive product puts both ends on the same side of the first crossing, so the second is the
  // one wanted. From (0, 3) to (10, 3) with radius 5, the first is (4, 3) and -4 * 6 is negative:
  // it is kept. On a vertical line x cannot tell the crossings apart, so y decides.
  if (x1 != x2)
    second = (x1 - px1) * (x2 - px1) > 0.0;
  else
    second = (y1 - py1) * (y2 - py1) > 0.0;
  out1 = second ? toWindow(px2, py2) : toWindow(px1, py1);
  return 1;
}

long TScene::FindViewportLineIntersections(TScene* scene, FPoint const& a, FPoint const& b, FPoint& first,
                                           FPoint& second) {
  if (scene == nullptr) return TDrawingLabelServices::FindViewportLineIntersections(scene, a, b, first, second);
  return scene->FindViewportLineIntersections(a, b, first, second);
}

bool TScene::WillPatchIntersectScene(FPoint const& p1, FPoint const& p2, FPoint const& p3, FPoint const& p4) const {
  // Tests the box around the four corners, not the patch itself: a slanted patch that only passes
  // near a corner of the pane may still count as intersecting. Layers may draw such a patch
  // needlessly but do not lose a visible one.
  const FRect bounds(std::min({p1.v, p2.v, p3.v, p4.v}), std::min({p1.h, p2.h, p3.h, p4.h}),
                     std::max({p1.v, p2.v, p3.v, p4.v}), std::max({p1.h, p2.h, p3.h, p4.h}));
  Rect frame;
  CalcLocalFrameRect(frame);
  return !(bounds & FRect(frame)).Empty();
}

bool TScene::WillObjectIntersectScene(FPoint const& point, float radius) const {
  // Two opposite corners are enough for the box, so each is passed twice: a point at (100, 100)
  // with radius 10 is tested as the square from 90 to 110. The radius is in the pane's local
  // units, like the point.
  const FPoint p1(point.v - radius, point.h - radius);
  const FPoint p2(point.v + radius, point.h + radius);
  return WillPatchIntersectScene(p1, p2, p1, p2);
}
