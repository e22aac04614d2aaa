/*
 * Turns an answer into at most one ApplyGoTo at the event's ideal time; a command that is not one
 * of the three answers returns false and leaves the object alive.
 */
#include "events/TEventNotVisibleCompletion.h"

#include "events/TInterestingEvent.h"
#include "foundation/files/UAskUser.h"
#include "foundation/system/TProduct.h"
#include "scene/TScene.h"

TEventNotVisibleCompletion::~TEventNotVisibleCompletion() = default;

bool TEventNotVisibleCompletion::ObeyCommand(CommandT command, void*) {
  const bool ready = fScene != nullptr && fEvent != nullptr;
  switch (command) {
    case UAskUser::kOKAnswer: {
      const TProduct* product = TProduct::GetProduct(false);
      if (ready && product != nullptr && product->HasHorizonToggling())
        fEvent->ApplyGoTo(fScene, fEvent->fIdealTime, false, true);
      break;
    }
    case UAskUser::kOtherAnswer:
      if (ready) fEvent->ApplyGoTo(fScene, fEvent->fIdealTime, fEvent->HasBestView(), false);
      break;
    case UAskUser::kCancelAnswer:
      break;
    default:
      return false;
  }
  // All three answers arrive here, even with a null scene or event. No member may be touched
  // afterwards, and the object must have been made with new.
  delete this;
  return true;
}
