/*
 * Passes a location down a list of raw pointers, so a subpane must be removed before it is
 * destroyed; adding a pane already listed or removing an unlisted one changes nothing.
 */
#include "location/TViewWithLocation.h"

#include <algorithm>

TViewWithLocation::~TViewWithLocation() = default;

void TViewWithLocation::SetLocation(TLocation* location) {
  TLocationAssociationMixin::SetLocation(location);
  for (TLocationAssociationMixin* pane : fSubPanes) pane->SetLocation(location);
}

void TViewWithLocation::AddSubPane(TLocationAssociationMixin* pane) {
  if (pane && std::find(fSubPanes.begin(), fSubPanes.end(), pane) == fSubPanes.end()) fSubPanes.push_back(pane);
}

void TViewWithLocation::RemoveSubPane(TLocationAssociationMixin* pane) {
  fSubPanes.erase(std::remove(fSubPanes.begin(), fSubPanes.end(), pane), fSubPanes.end());
}
