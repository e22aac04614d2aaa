#pragma once
// Selections for the sky view's label and picking tests. The scene reaches selections only
// through TSceneSelections; these tests give it plain records (Pick) behind the opaque
// selection pointers, count every record made and deleted (so that a lost or doubly
// deleted selection shows), and keep a situation's selected, fading and automatic lists.
// Layers that hold a few objects at fixed sky directions offer them as the catalogue
// layers do: GetClosest, the list of objects near a point, and the closest-object searches
// of a frame.

#include <memory>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "scene/TSceneSelections.h"

class TScene;

namespace scenetest {

struct Pick {
  SInt32 fLayerID = 0;
  UInt32 fKey = 0;
  TCartesian fDirection;     // J2000, unit
  double fDistance = 1.0;    // radians from the pointer, as a layer's GetClosest sets it
  bool fCoversTime = true;
};

struct PickList {
  ~PickList();
  std::vector<Pick*> fItems;  // owned
};

TSelection* AsSelection(Pick* pick);
Pick* AsPick(TSelection* selection);
TSelectionList* AsList(PickList* list);
PickList* AsPickList(TSelectionList* list);

class TestSelections : public TSceneSelections {
 public:
  TestSelections();  // installs itself
  ~TestSelections() override;

  static Pick* Make(const Pick& pick);

  TSelection* Clone(const TSelection* selection) override;
  void Delete(TSelection* selection) override;
  double GetAngularDistance(const TSelection* selection) override;
  void SetAngularDistance(TSelection* selection, double radians) override;
  bool GetCentreFloat(const TSelection* selection, TSituation*, TCartesian& out) override;
  bool CoversSituationTime(const TSelection* selection, TSituation*) override;
  // The nearer wins.
  bool IsCloserSelection(TSelection* best, TSelection* candidate, TSituation*) override;
  SInt32 GetLayerID(const TSelection* selection) override;
  UInt32 GetKey(const TSelection* selection, TSituation*) override;
  TSelectionList* NewList() override;
  void DeleteList(TSelectionList* list) override;
  long GetCount(const TSelectionList* list) override;
  TSelection* GetItem(const TSelectionList* list, long index) override;
  void Append(TSelectionList* list, TSelection* selection) override;
  const TSelectionList* GetSelections(TSituation*) override;
  const TSelectionList* GetFadingSelections(TSituation*) override;
  const TSelectionList* GetAutoSelections(TSituation*) override;
  void AddSelectionsToNameList(TSituation*, TScene*) override { ++fSelectionLabelCalls; }
  // The message's value is the selection.
  TSelection* GetSelectionOfMessage(const TMessage* message) override;

  // Records alive (made and not yet deleted), lists alive.
  static int sLivePicks;
  static int sLiveLists;
  PickList fSelected;
  PickList fFading;
  PickList fAuto;
  int fSelectionLabelCalls = 0;
};

// A layer of objects at fixed directions; its handler's identifier is the layer's.
class PickLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // The nearest object within the tolerance (radians), with its angular distance.
  TSelection* GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char flag) override;
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double tolerance) override;
  // Every object as a window point.
  std::vector<FPoint> WindowPoints(TScene* scene) const;

  std::vector<TCartesian> fObjects;
  // Objects drawn at these window points are offered to the scene's closest-object
  // searches, with their pixel distance from the pointer.
  std::vector<FPoint> fDrawnPoints;
  FPoint fPointer;
  int fClosestCalls = 0;
  std::vector<unsigned char> fFlags;
};

class PickHandler : public TLayerHandler {
 public:
  PickHandler(SInt32 id, SInt32 order) : TLayerHandler(id, order) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new PickLayer(situation, this); }
};

// The unit J2000 direction under a window point of the scene.
TCartesian DirectionAt(TScene* scene, FPoint point);

}  // namespace scenetest
