/*
 * Sends undo and redo alike to the subclass's Toggle. Undo then clears the last action kind of the
 * situation belonging to the active scene; with no such scene or situation, only the toggle takes
 * place.
 */
#include "document/TToggler.h"

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "render/TSceneServices.h"

TToggler::TToggler(SInt16 stringList, SInt16 index, bool alreadyDone) : LAction(stringList, index, alreadyDone) {}

TToggler::TToggler(const LStr255& redoText, const LStr255& undoText, bool alreadyDone)
    : LAction(redoText, undoText, alreadyDone) {}

OSType TToggler::GetClassID() const { return kTogglerClassID; }

void TToggler::RedoSelf() { Toggle(); }

void TToggler::UndoSelf() {
  Toggle();
  if (TScene* scene = TSceneServices::Get().GetActiveScene()) {
    if (TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene))
      situation->SetLastActionKind(kNoActionKind);
  }
}
