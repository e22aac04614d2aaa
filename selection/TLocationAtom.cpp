/*
 * Has the location write the row's text; without one, out stays untouched.
 */
#include "selection/TLocationAtom.h"

#include "location/TLocation.h"

void TLocationAtom::GetDescriptorString(LStr255& out, TScene*, bool displayForm) {
  if (fLocation != nullptr) fLocation->GetAtomDescriptor(fType, out, displayForm);
}
