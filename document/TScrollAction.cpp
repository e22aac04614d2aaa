/*
 * Undoes and redoes a pan by exchange: Toggle puts the stored lock or gaze into the scene and
 * stores what the scene had, so one routine serves both directions.
 */
#include "document/TScrollAction.h"

#include <utility>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "projection/TProjector.h"
#include "selection/TSelection.h"

TScrollAction::TScrollAction(TScene* scene, const TPolar& gazeAltAz, TSelection* locked, SInt16 stringList,
                             SInt16 index, bool alreadyDone)
    : TToggler(stringList, index, alreadyDone), fScene(scene), fGaze(gazeAltAz), fLocked(locked) {}

TScrollAction::~TScrollAction() { delete fLocked; }

OSType TScrollAction::GetClassID() const { return kScrollActionClassID; }

void TScrollAction::Toggle() {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TProjector* projector = scenes.GetProjectorOfScene(fScene);
  // Without a projector the stored gaze is simply kept.
  TPolar present = fGaze;
  if (projector != nullptr) projector->GetGazePolarAltAz(present);
  const TSelection* locked = scenes.GetLockedSelection(fScene);
  // Cloned before SetLocked changes the scene's lock, so the action owns its own copy.
  TSelection* presentLock = locked != nullptr ? locked->Clone() : nullptr;

  scenes.SetLocked(fScene, fLocked);
  // The gaze is turned back only for a free view; a locked one takes its direction from the
  // selection.
  if (fLocked == nullptr && projector != nullptr) projector->SetGazePolar(kLocalCoordinates, fGaze, false);
  if (TSituation* situation = scenes.GetSituationOfScene(fScene)) situation->RefreshScenes(false);

  delete fLocked;
  fLocked = presentLock;
  fGaze = present;
}
