#pragma once
// What the selections ask of the subsystems built above them: the situation's layers find
// an object by its name, the situation's sky view locks on it, a layer is switched on from
// a value list, the sky view says which scene is writing its value list, and the online
// sky-information page gives an object's link. The sky view installs its host at start-up
// (Set); until then, and for what a host does not answer, the defaults answer none.

#include "platform/MacTypes.h"

class LStr255;
class TScene;
class TSelection;
class TSituation;
using ObjectType = UInt32;

class TSelectionHost {
 public:
  virtual ~TSelectionHost();

  // A new selection (the caller owns it) of the first of the situation's layers, in their
  // list order, that holds an object of that exact name (ASCII letter case ignored) whose
  // kind is of the pattern ('xxxx' any); null when none does.
  virtual TSelection* FindSelectionFromName(const LStr255& name, TSituation* situation, ObjectType type);
  // Has the situation's sky view lock on the object, animated and undoable, as a named
  // entry of a value list asks; false when the situation has no sky view. The view keeps
  // its own copy.
  virtual bool LockNamedSelection(TSituation* situation, TSelection* selection);
  // Switches the situation's layer with the id on or off through its option set's
  // value-list path; false when the situation has no such layer.
  virtual bool TurnLayerOnViaValueList(TSituation* situation, SInt32 layerID, bool on);
  // The scene whose value list is being written, with the situation it shows; null (and
  // the situation untouched) while none is.
  virtual TScene* GetValueListWritingScene(TSituation*& situation);
  // The link of the object's online sky-information page and the page's argument string,
  // for the scene; false (both empty) when the program cannot make them.
  virtual bool GetSkyInfoLink(const TSelection& selection, TScene* scene, LStr255& link, LStr255& args);

  // The installed host; a host that answers none while nothing is installed.
  static TSelectionHost& Get();
  // Installs the host (the caller keeps it); null puts the default back.
  static void Set(TSelectionHost* host);
};
