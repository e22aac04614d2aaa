#pragma once
// What the sky view's labels and picking ask of selections and of a situation's selection
// lists. The selection classes (TSelection, TSelectionList, TSelectionMessage) sit in a
// subsystem of their own; the scene handles their objects only as pointers and reaches
// their operations through these services, which that subsystem installs. The defaults
// stand for a program without selections: nothing is selected, no list can be made, and
// an object handed over is dropped (only the selection subsystem can make one).
//
// Directions are unit vectors of the J2000 equatorial frame; angles radians.

#include "platform/MacTypes.h"

class TCartesian;
class TMessage;
class TScene;
class TSelection;
class TSelectionList;
class TSituation;

class TSceneSelections {
 public:
  virtual ~TSceneSelections();

  static TSceneSelections& Get();
  static void Set(TSceneSelections* selections);  // not owned; null restores the defaults

  // ---- one selection
  // An independent copy, owned by the caller.
  virtual TSelection* Clone(const TSelection* selection);
  virtual void Delete(TSelection* selection);
  // The angular distance (radians) from the pointer that a layer's GetClosest gave it.
  virtual double GetAngularDistance(const TSelection* selection);
  virtual void SetAngularDistance(TSelection* selection, double radians);
  // The direction of the object's centre; false when it has none.
  virtual bool GetCentreFloat(const TSelection* selection, TSituation* situation, TCartesian& out);
  // False for a body of a tabulated trajectory whose data do not cover the situation's
  // time: it is not where it would be drawn and cannot be picked.
  virtual bool CoversSituationTime(const TSelection* selection, TSituation* situation);
  // True when the candidate should replace the best so far as the object nearest the
  // pointer (the selection subsystem's rule of distances and magnitudes).
  virtual bool IsCloserSelection(TSelection* best, TSelection* candidate, TSituation* situation);
  // The layer whose name list holds the object's label, and the label's key there.
  virtual SInt32 GetLayerID(const TSelection* selection);
  virtual UInt32 GetKey(const TSelection* selection, TSituation* situation);

  // ---- lists (they own their selections)
  virtual TSelectionList* NewList();
  virtual void DeleteList(TSelectionList* list);
  virtual long GetCount(const TSelectionList* list);
  virtual TSelection* GetItem(const TSelectionList* list, long index);  // from 0
  // Takes the selection.
  virtual void Append(TSelectionList* list, TSelection* selection);

  // ---- a situation's selections (null when it has none)
  virtual const TSelectionList* GetSelections(TSituation* situation);
  virtual const TSelectionList* GetFadingSelections(TSituation* situation);
  // The automatic 3-D selections of the current frame.
  virtual const TSelectionList* GetAutoSelections(TSituation* situation);
  // The situation puts its selected and fading objects' labels into the scene's name lists.
  virtual void AddSelectionsToNameList(TSituation* situation, TScene* scene);

  // ---- the selection a selection message carries (10204: one is being removed)
  virtual TSelection* GetSelectionOfMessage(const TMessage* message);
};
