#pragma once
// The sky view's answers to what the selections ask of the program above them: objects
// found by name in a situation's layers, the lock that a named entry of a value list asks
// for, a stored selection's layer switched on, and which scene is writing its value list.
// The program installs it at start (Install).

#include <vector>

#include "selection/TSelectionHost.h"

class TLayer;

class TSceneSelectionHost : public TSelectionHost {
 public:
  // Makes the program-wide instance the selections' host.
  static void Install();

  // Asks every layer of the situation's list, in its order, that supports selections: its
  // own name lookup (TSelectionNameSource) where it has one, else an exact-name search of
  // its objects and then of its catalogues; an answer of another kind is dropped.
  TSelection* FindSelectionFromName(const LStr255& name, TSituation* situation, ObjectType type) override;
  // The active scene when it shows the situation, else the first scene that does, locks on
  // the object: undo text 8, the field kept, animated, the object selected.
  bool LockNamedSelection(TSituation* situation, TSelection* selection) override;
  bool TurnLayerOnViaValueList(TSituation* situation, SInt32 layerID, bool on) override;
  TScene* GetValueListWritingScene(TSituation*& situation) override;
  // The program's sky-information link of the object, as the selections' scene host makes it.
  bool GetSkyInfoLink(const TSelection& selection, TScene* scene, LStr255& link, LStr255& args) override;

  // The first object of that name and kind in the layers, in their order.
  static TSelection* FindInLayers(const std::vector<TLayer*>& layers, const LStr255& name, ObjectType type);
};
