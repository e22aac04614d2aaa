/*
 * Carries out the answer to a question about centring an object, then deletes itself. The
 * constructor copies the selection and stores the options of the lock; ObeyCommand turns the
 * answer into a lock at the present time or, through LockAtTransit, a jump to the stored date
 * followed by the lock. The object must be created with new and not be touched once ObeyCommand
 * has returned true.
 */
#include "scene/THideHorizonBeforeCenteringCompletion.h"

#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {
constexpr short kViewUndoStrings = 11000;
constexpr CommandT kAnswerOK = 'ok  ';
constexpr CommandT kAnswerCancel = 'not!';
constexpr CommandT kAnswerOther = 'othr';
}  // namespace

THideHorizonBeforeCenteringCompletion::THideHorizonBeforeCenteringCompletion(
    TScene* scene, const TSelection* selection, short undoIndex, EZoomState zoom, unsigned char animate,
    unsigned char select, unsigned char undoable, double transitJulianDate)
    : fScene(scene),
      fSelection(selection != nullptr ? selection->Clone() : nullptr),
      fUndoIndex(undoIndex),
      fZoom(zoom),
      fAnimate(animate),
      fSelect(select),
      fUndoable(undoable),
      fTransit(transitJulianDate) {}

THideHorizonBeforeCenteringCompletion::~THideHorizonBeforeCenteringCompletion() { delete fSelection; }

void THideHorizonBeforeCenteringCompletion::LockAtTransit() {
  if (fScene == nullptr || fSelection == nullptr) return;
  TSituation* situation = fScene->GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  // The date is moved first, so the object is centred where it stands at the transit.
  TFlowingTime::SetJulianDateViaValueList(situation, fTransit, false);
  fScene->SetLockedViaValueList(fSelection->Clone(), kZoomStateKeep, fAnimate, 1, fSelect, 0, 0, fUndoable,
                                kViewUndoStrings, fUndoIndex);
}

bool THideHorizonBeforeCenteringCompletion::ObeyCommand(CommandT command, void*) {
  switch (command) {
    case kAnswerOK:
      if (TProduct::GetProduct(true)->HasHorizonToggling() && fScene != nullptr && fSelection != nullptr) {
        // The lock is given a clone, because fSelection dies with this object.
        fScene->SetLockedViaValueList(fSelection->Clone(), fZoom, fAnimate, 1, fSelect, 1, 0, fUndoable,
                                      kViewUndoStrings, fUndoIndex);
      } else {
        LockAtTransit();
      }
      break;
    case kAnswerOther:
      LockAtTransit();
      break;
    case kAnswerCancel:
      break;
    default:
      // Returning before the delete keeps the object alive for a later answer.
      return false;
  }
  delete this;
  return true;
}
