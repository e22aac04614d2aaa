/*
 * Keeps both ends of the follower link in step: the old location drops this object before the
 * pointer changes, and the new one gains it afterwards.
 */
#include "location/TLocationAssociationMixin.h"

#include "location/TLocation.h"

TLocationAssociationMixin::~TLocationAssociationMixin() {
  if (fLocation) fLocation->RemoveAssociation(this);
}

void TLocationAssociationMixin::SetLocation(TLocation* location) {
  if (location == fLocation) return;
  if (fLocation) fLocation->RemoveAssociation(this);
  fLocation = location;
  if (fLocation) fLocation->AddAssociation(this);
}
