/*
 * Extends the scroll action's toggle by exchanging the stored field of view with the projector's
 * current one, so the same code serves undo and redo.
 */
#include "document/TZoomAction.h"

#include "document/TDocumentSceneServices.h"
#include "projection/TProjector.h"

TZoomAction::TZoomAction(TScene* scene, double fieldWidth, double fieldHeight, const TPolar& gazeAltAz,
                         TSelection* locked, SInt16 stringList, SInt16 index, bool alreadyDone)
    : TScrollAction(scene, gazeAltAz, locked, stringList, index, alreadyDone),
      fFieldWidth(fieldWidth),
      fFieldHeight(fieldHeight) {}

OSType TZoomAction::GetClassID() const { return kZoomActionClassID; }

void TZoomAction::Toggle() {
  TProjector* projector = TDocumentSceneServices::Get().GetProjectorOfScene(fScene);
  // These start from the stored values so that, without a projector, the assignments at the end
  // leave the fields unchanged.
  double width = fFieldWidth;
  double height = fFieldHeight;
  if (projector != nullptr) projector->GetFieldOfView(width, height, false);
  TScrollAction::Toggle();
  if (projector != nullptr) projector->SetFieldOfView(fFieldWidth, fFieldHeight, false);
  fFieldWidth = width;
  fFieldHeight = height;
}
