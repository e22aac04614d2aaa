/*
 * Stands in for the scene's selection services with plain Pick records, and provides a layer that
 * offers such picks for chosen directions or window points. The TSelection and TSelectionList
 * pointers passed around are really Pick and PickList objects, cast back on entry to each service.
 * Picks come from Make and go back through Delete, lists come from NewList and go back through
 * DeleteList, and two static counters track what is still alive. TestSelections installs itself on
 * construction, so it has to exist before lists are filled or destroyed through the current
 * services.
 */
#include "SelectionsFixture.h"

#include <cmath>

#include "foundation/system/TMessage.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace scenetest {

int TestSelections::sLivePicks = 0;
int TestSelections::sLiveLists = 0;

PickList::~PickList() {
  // Deleting through the installed services keeps sLivePicks in step, so a list that still holds
  // picks must die while TestSelections is installed.
  for (Pick* pick : fItems) TSceneSelections::Get().Delete(AsSelection(pick));
}

// The scene never looks inside a selection: the pointers only travel through the services.
TSelection* AsSelection(Pick* pick) { return reinterpret_cast<TSelection*>(pick); }
Pick* AsPick(TSelection* selection) { return reinterpret_cast<Pick*>(selection); }
TSelectionList* AsList(PickList* list) { return reinterpret_cast<TSelectionList*>(list); }
PickList* AsPickList(TSelectionList* list) { return reinterpret_cast<PickList*>(list); }

namespace {
const Pick* Of(const TSelection* selection) { return reinterpret_cast<const Pick*>(selection); }
const PickList* Of(const TSelectionList* list) { return reinterpret_cast<const PickList*>(list); }
}  // namespace

TestSelections::TestSelections() { TSceneSelections::Set(this); }

TestSelections::~TestSelections() {
  for (PickList* list : {&fSelected, &fFading, &fAuto}) {
    for (Pick* pick : list->fItems) Delete(AsSelection(pick));
    // The member lists are destroyed after this body, when the services are already uninstalled;
    // emptying them here keeps ~PickList from deleting the same picks again.
    list->fItems.clear();
  }
  TSceneSelections::Set(nullptr);
}

Pick* TestSelections::Make(const Pick& pick) {
  ++sLivePicks;
  return new Pick(pick);
}

TSelection* TestSelections::Clone(const TSelection* selection) {
  return selection != nullptr ? AsSelection(Make(*Of(selection))) : nullptr;
}

void TestSelections::Delete(TSelection* selection) {
  if (selection == nullptr) return;
  --sLivePicks;
  delete AsPick(selection);
}

double TestSelections::GetAngularDistance(const TSelection* selection) { return Of(selection)->fDistance; }

void TestSelections::SetAngularDistance(TSelection* selection, double radians) { AsPick(selection)->fDistance = radians; }

bool TestSelections::GetCentreFloat(const TSelection* selection, TSituation*, TCartesian& out) {
  out = Of(selection)->fDirection;
  return true;
}

bool TestSelections::CoversSituationTime(const TSelection* selection, TSituation*) { return Of(selection)->fCoversTime; }

bool TestSelections::IsCloserSelection(TSelection* best, TSelection* candidate, TSituation*) {
  // Strictly smaller, so at equal distances the earlier best stays.
  return AsPick(candidate)->fDistance < AsPick(best)->fDistance;
}

SInt32 TestSelections::GetLayerID(const TSelection* selection) { return Of(selection)->fLayerID; }

UInt32 TestSelections::GetKey(const TSelection* selection, TSituation*) { return Of(selection)->fKey; }

TSelectionList* TestSelections::NewList() {
  ++sLiveLists;
  return AsList(new PickList);
}

void TestSelections::DeleteList(TSelectionList* list) {
  if (list == nullptr) return;
  --sLiveLists;
  // The list takes its remaining picks with it: deleting a list of three lowers sLiveLists by 1
  // and sLivePicks by 3.
  delete AsPickList(list);
}

long TestSelections::GetCount(const TSelectionList* list) { return long(Of(list)->fItems.size()); }

TSelection* TestSelections::GetItem(const TSelectionList* list, long index) {
  // An index past the end throws, and so does a negative one, which turns into a huge size_t.
  return AsSelection(Of(list)->fItems.at(std::size_t(index)));
}

void TestSelections::Append(TSelectionList* list, TSelection* selection) {
  AsPickList(list)->fItems.push_back(AsPick(selection));
}

const TSelectionList* TestSelections::GetSelections(TSituation*) { return AsList(&fSelected); }
const TSelectionList* TestSelections::GetFadingSelections(TSituation*) { return AsList(&fFading); }
const TSelectionList* TestSelections::GetAutoSelections(TSituation*) { return AsList(&fAuto); }

TSelection* TestSelections::GetSelectionOfMessage(const TMessage* message) {
  return reinterpret_cast<TSelection*>(message->GetValue());
}

// ---------------------------------------------------------------- the layer

TCartesian DirectionAt(TScene* scene, FPoint point) {
  TCartesian direction;
  scene->GetProjector()->Window2CoordSphere(kJ2000Coordinates, point, direction);
  return direction;
}

namespace {
double Angle(const TCartesian& a, const TCartesian& b) {
  TCartesian cross;
  cross.AssignCrossProduct(a, b);
  // The lengths of a and b scale both arguments alike, so neither has to be normalized, and small
  // angles keep the precision an arc cosine would lose.
  return std::atan2(cross.GetLength(), a.GetDotProduct(b));
}
}  // namespace

// The result of the projection is not checked, so point i belongs to fObjects[i] even when that
// object has no place in the window.
std::vector<FPoint> PickLayer::WindowPoints(TScene* scene) const {
  std::vector<FPoint> points;
  for (const TCartesian& object : fObjects) {
    FPoint where;
    scene->CoordSphere2Window(kJ2000Coordinates, object, where);
    points.push_back(where);
  }
  return points;
}

void PickLayer::DrawLayer(TScene* scene, const VRect&, unsigned char) {
  if (!scene->IsCollectingCloseSelections()) return;
  UInt32 key = 1;
  for (const FPoint& where : fDrawnPoints) {
    Pick pick;
    pick.fLayerID = GetLayerID();
    pick.fKey = key++;
    pick.fDirection = DirectionAt(scene, where);
    // The distance handed over is in window pixels from fPointer, not an angle as in GetClosest.
    scene->AddCloseSelection(where, DistanceBetweenFPoints(where, fPointer), AsSelection(TestSelections::Make(pick)));
  }
}

TSelection* PickLayer::GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char flag) {
  ++fClosestCalls;
  fFlags.push_back(flag);
  const TCartesian pointer = DirectionAt(scene, point);
  const TCartesian* nearest = nullptr;
  double best = tolerance;
  UInt32 key = 0;
  for (std::size_t i = 0; i < fObjects.size(); ++i) {
    const double angle = Angle(fObjects[i], pointer);
    // The limit itself counts, and a tie goes to the later object: with tolerance 0.02 and angles
    // 0.01, 0.03 and 0.01, the first sets best to 0.01, the second is passed over and the third
    // wins with key 3.
    if (angle <= best) {
      best = angle;
      nearest = &fObjects[i];
      key = UInt32(i + 1);
    }
  }
  if (nearest == nullptr) return nullptr;
  Pick pick;
  pick.fLayerID = GetLayerID();
  pick.fKey = key;
  pick.fDirection = *nearest;
  pick.fDistance = best;
  return AsSelection(TestSelections::Make(pick));
}

// Appends a new pick for each object within the tolerance, in the order of fObjects and not by
// distance; the keys match those of GetClosest.
void PickLayer::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double tolerance) {
  const TCartesian pointer = DirectionAt(scene, point);
  for (std::size_t i = 0; i < fObjects.size(); ++i) {
    const double angle = Angle(fObjects[i], pointer);
    if (angle > tolerance) continue;
    Pick pick;
    pick.fLayerID = GetLayerID();
    pick.fKey = UInt32(i + 1);
    pick.fDirection = fObjects[i];
    pick.fDistance = angle;
    TSceneSelections::Get().Append(list, AsSelection(TestSelections::Make(pick)));
  }
}

}  // namespace scenetest
