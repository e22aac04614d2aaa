// A change of the observer's place as a change list: the new location writes itself into
// the list, with the flag that animates the change and, optionally, the selection the view
// locks on when it reads the list. With undo the change is recorded as a whole-document
// step, since a change of place also moves the view.

#include <memory>

#include "document/TSituation.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "selection/TSelection.h"

void TSituation::SetLocationViaValueList(TLocation* location, bool addToRecent, bool animate,
                                         TSelection* lockSelection, bool lockFlag, bool withUndo, SInt16 list,
                                         SInt16 item) {
  // The location is the callee's in every case.
  std::unique_ptr<TLocation, void (*)(TLocation*)> owned(location, [](TLocation* l) {
    if (l != nullptr) l->Release();
  });
  if (location == nullptr) return;
  if (addToRecent) AddLocationToRecentList(location);

  TValueList* change = new TValueList(static_cast<unsigned char>(1), 2L);
  location->WriteToValueList(change);
  change->SetBoolean(kLocationKeyStrings, kKeyNewLocation, animate, 0);
  if (lockSelection != nullptr && lockFlag) {
    lockSelection->SetAnimate(animate);
    lockSelection->WriteToValueList(change, 0);
  }
  if (withUndo)
    ExecuteValueListWithUndo(change, LStr255(list, item), LStr255(static_cast<SInt16>(list + 1), item), false, true);
  else
    ExecuteValueList(change, true, false, true);
}
