#pragma once
// The sky view's selection services over the selection classes themselves: picking,
// labels and the situation's lists reach TSelection, TSelectionList and TSelectionMessage
// through these. The program installs them at start (Install), so that a click on an
// object selects it.

#include "scene/TSceneSelections.h"

class TSceneSelectionServices : public TSceneSelections {
 public:
  // Makes the program-wide instance the scene's selection services.
  static void Install();

  TSelection* Clone(const TSelection* selection) override;
  void Delete(TSelection* selection) override;
  double GetAngularDistance(const TSelection* selection) override;
  void SetAngularDistance(TSelection* selection, double radians) override;
  // The J2000 equatorial direction of the object's centre.
  bool GetCentreFloat(const TSelection* selection, TSituation* situation, TCartesian& out) override;
  // The selection's rule of distances and magnitudes, at the scale of the situation's scene.
  bool IsCloserSelection(TSelection* best, TSelection* candidate, TSituation* situation) override;
  SInt32 GetLayerID(const TSelection* selection) override;
  UInt32 GetKey(const TSelection* selection, TSituation* situation) override;

  TSelectionList* NewList() override;
  void DeleteList(TSelectionList* list) override;
  long GetCount(const TSelectionList* list) override;
  TSelection* GetItem(const TSelectionList* list, long index) override;
  void Append(TSelectionList* list, TSelection* selection) override;

  const TSelectionList* GetSelections(TSituation* situation) override;
  const TSelectionList* GetFadingSelections(TSituation* situation) override;
  const TSelectionList* GetAutoSelections(TSituation* situation) override;
  void AddSelectionsToNameList(TSituation* situation, TScene* scene) override;

  // The selection of a TSelectionMessage; null for any other message.
  TSelection* GetSelectionOfMessage(const TMessage* message) override;
};
