#include "app/NCursor.h"

#include <cmath>
#include <cstdint>

#include "document/OptionEdits.h"
#include "document/TSituation.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/QDPoint.h"
#include "foundation/geometry/TPolar.h"
#include "layers/TChunkedLayer.h"
#include "layers/TLayer.h"
#include "layers/TLayerOptions.h"
#include "location/TLocation.h"
#include "projection/TProjector.h"
#include "render/LPane.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"
#include "scene/TSceneSelections.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"

NCursor* gMouseTracker = nullptr;

namespace {

// The information rows of the point under the mouse ask the tracker through the sky view.
bool TrackerPoint(const TScene*& scene, FPoint& point) {
  if (gMouseTracker == nullptr || gMouseTracker->GetMouseScene() == nullptr) return false;
  scene = gMouseTracker->GetMouseScene();
  point = gMouseTracker->GetMousePoint();
  return true;
}

void AddDirection(std::vector<double>& key, const TCartesian& direction) {
  key.push_back(direction.x);
  key.push_back(direction.y);
  key.push_back(direction.z);
}

// Where the view looks, in one frame of coordinates: the gaze, and the view's corner, which
// turns with the view's roll about the gaze.
std::vector<double> ViewDirections(TProjector* projector, CoordinateSystemEnum system) {
  std::vector<double> key;
  key.reserve(7);
  TCartesian gaze;
  projector->GetGazeVector(system, gaze);
  AddDirection(key, gaze);
  TCartesian corner;
  key.push_back(projector->Window2CoordSphere(system, FPoint(0.0f, 0.0f), corner) ? 1.0 : 0.0);
  AddDirection(key, corner);
  return key;
}

}  // namespace

// Everything the object under the point depends on, as numbers: the scene and the point;
// the view (gaze and roll on the horizon and among the stars, field, projection, size); the
// shown time; the location; the selections; the body tree; every layer's switch and labels
// with their fades; the option edits. Empty when the answer cannot be kept: a layer still
// loading what it draws.
NCursor::SearchState NCursor::MakeSearchState(TScene* scene, FPoint point) {
  SearchState state;
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (projector == nullptr || situation == nullptr) return state;
  const std::vector<TLayer*>& layers = situation->GetLayers();
  for (TLayer* layer : layers)
    if (const auto* chunked = dynamic_cast<const TChunkedLayer*>(layer))
      if (chunked->GetBytesToLoad() > 0 || chunked->GetMetaChunksLoaded() > 0) return state;
  std::vector<double>& key = state.fRest;
  key.reserve(40 + 5 * layers.size());
  key.push_back(double(reinterpret_cast<std::uintptr_t>(scene)));
  key.push_back(point.v);
  key.push_back(point.h);
  state.fOnHorizon = ViewDirections(projector, kLocalCoordinates);
  state.fAmongStars = ViewDirections(projector, kJ2000Coordinates);
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, false);
  key.push_back(width);
  key.push_back(height);
  key.push_back(projector->GetProjection());
  key.push_back(projector->GetViewSizePoint().v);
  key.push_back(projector->GetViewSizePoint().h);
  key.push_back(projector->GetPixelsPerRadian());
  // The time as the clock shows it, to the second: a sky flowing in real time is searched
  // once a second rather than at every frame (an object drifting under a still pointer is
  // found within that second); a faster flow changes the shown time, and so searches, at
  // every frame.
  const double date = situation->GetTime() != nullptr ? situation->GetTime()->GetJulianDate() : 0.0;
  key.push_back(std::floor(date * 86400.0));
  if (TLocation* location = situation->GetLocation()) {
    key.push_back(double(reinterpret_cast<std::uintptr_t>(location)));
    key.push_back(double(location->GetClassID()));
    key.push_back(double(location->GetPlanetID()));
    TCartesian surface;
    location->GetSurfaceLocation(surface);
    AddDirection(key, surface);
    key.push_back(location->GetElevation());
  }
  TSceneSelections& access = TSceneSelections::Get();
  const TSelectionList* selections = access.GetSelections(situation);
  const long count = selections != nullptr ? access.GetCount(selections) : 0;
  key.push_back(double(count));
  for (long i = 0; i < count; ++i) key.push_back(double(reinterpret_cast<std::uintptr_t>(access.GetItem(selections, i))));
  key.push_back(double(situation->GetBodyTreeStamp()));
  key.push_back(double(OptionEdits::Count()));
  for (TLayer* layer : layers) {
    const TLayerOptions* options = layer->GetOptions();
    key.push_back(layer->GetLayerID());
    if (options == nullptr) continue;
    bool labels = false;
    double labelFade = 0.0;
    options->GetLabelState(labels, labelFade);
    key.push_back(options->GetShouldDrawLayer() ? 1.0 : 0.0);
    key.push_back(options->GetLayerOnFadeLevel());
    key.push_back(labels ? 1.0 : 0.0);
    key.push_back(labelFade);
  }
  return state;
}

// A view held still keeps its directions in its own frame, on the horizon or among the
// stars, while the other turns as time flows; turning the view moves both.
bool NCursor::SearchState::Same(const SearchState& other) const {
  return !fRest.empty() && fRest == other.fRest && (fOnHorizon == other.fOnHorizon || fAmongStars == other.fAmongStars);
}

NCursor::NCursor() : LPeriodical(true) {
  SetRunDuringInteraction(false);
  StartIdling(kInterval);
  TSceneSelectionActions::sMouseTracker = &TrackerPoint;
}

NCursor::~NCursor() {
  delete fCurrentObject;
  fCurrentObject = nullptr;
  if (gMouseTracker == this) {
    gMouseTracker = nullptr;
    TSceneSelectionActions::sMouseTracker = nullptr;
  }
}

void NCursor::SpendTime(const EventRecord& event) {
  fMoved = true;
  if (gPlugins == nullptr) return;
  const FPoint before = fMousePoint;
  TScene* scene = nullptr;
  TCartesian direction;
  FPoint point;
  const bool onSky = GetMouseSpherePosition(scene, direction, point);
  fMoved = fMousePoint.v != before.v || fMousePoint.h != before.h;
  if (scene != nullptr && onSky) {
    TSelection* object = nullptr;
    GetClosestObject(object, scene, direction, point);
    gPlugins->NewCursorPosition(fCurrentObject, scene, fMoved);
    scene->AdjustMouseSelf(point.ToPoint(), event, nullptr);
  } else {
    gPlugins->NewCursorPosition(nullptr, nullptr, fMoved);
  }
}

bool NCursor::GetMouseSpherePosition(TScene*& scene, TCartesian& direction, FPoint& point) {
  Point global;
  LPane::GetGlobalMouse(global);
  QDPoint local;
  scene = TScene::GetSceneUnderPoint(QDPoint(global.v, global.h), local);
  point = FPoint(float(local.v), float(local.h));
  if (scene == nullptr || !scene->FocusDraw()) {
    fMouseScene = nullptr;
    return false;
  }
  fMousePoint = point;
  fMouseScene = scene;
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return false;
  const bool onSky = projector->WindowOnSphere(point);
  projector->Window2CoordSphere(kJ2000Coordinates, point, direction);
  return onSky;
}

bool NCursor::GetClosestObject(TSelection*& object, TScene* scene, const TCartesian& direction, FPoint point) {
  SearchState state = MakeSearchState(scene, point);
  // Nothing the answer depends on moved: the search would find what it found last time,
  // which TakeCandidate would keep as the current object.
  if (fCurrentObject != nullptr && state.Same(fLastSearch)) {
    object = fCurrentObject;
    return false;
  }
  fLastSearch = std::move(state);
  ++fSearches;
  double distance = 0.0;
  TSelection* found = scene != nullptr ? scene->GetClosest(point, distance, true) : nullptr;
  const TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  const bool changed = TakeCandidate(found, direction, projector != nullptr ? projector->GetPixelsPerRadian() : 0.0);
  object = fCurrentObject;
  return changed;
}

bool NCursor::TakeCandidate(TSelection* found, const TCartesian& direction, double pixelsPerRadian) {
  if (found == nullptr) {
    // Bare sky: a spot of the direction, which does not count as a change of object.
    delete fCurrentObject;
    fCurrentObject = new TSpotSelection(TPolar(direction), kJ2000Coordinates, -1.0, -1.0);
    return false;
  }
  if (fCurrentObject == nullptr) {
    Replace(found, direction);
    return true;
  }
  if (found->IsSelectable()) {
    if (found->AreEqual(fCurrentObject)) {
      delete found;
      return false;
    }
    Replace(found, direction);
    return true;
  }
  if (fCurrentObject->IsSelectable()) {
    Replace(found, direction);
    return true;
  }
  // Two unselectable candidates (bare spots, for instance) replace each other only once the
  // mouse has travelled far enough over the sky.
  const double travel = TCartesian::AngleBetweenPoints(direction, fLastDirection, false) * pixelsPerRadian;
  if (travel > kMinimumTravel) {
    Replace(found, direction);
    return true;
  }
  delete found;
  return false;
}

void NCursor::Replace(TSelection* found, const TCartesian& direction) {
  delete fCurrentObject;
  fCurrentObject = found;
  fLastDirection = direction;
}
