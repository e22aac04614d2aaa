// What the lower subsystems reach through their interfaces of the situation: the view's
// frames, the locations, the time and the bodies; and the changes built as value lists.

#include "document/TDocumentSceneServices.h"
#include "bodies/TPlanetDisplay.h"
#include "document/TLocationObserver.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document/TSituationLocalizer.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "location/TLocation.h"
#include "projection/TLocalizer.h"

namespace {

// The orientation of the frames in a change list (the localizer's orientation command).
constexpr SInt16 kOrientationKeyList = 10087;
constexpr SInt16 kOrientationKeyIndex = 1;

}  // namespace

TPlanetObserver* TSituation::GetObserver() { return fLocation != nullptr ? fLocation->GetPlanetObserver() : nullptr; }

TPlanetLocalizer* TSituation::GetPlanetLocalizer() { return fPlanetLocalizer; }

TPlanetDisplay* TSituation::GetPlanetDisplay() { return dynamic_cast<TPlanetDisplay*>(fPlanetLayer); }

TObserverLocation* TSituation::GetObserverLocation() { return fLocation != nullptr ? fObserver : nullptr; }

void TSituation::SetHorizonEditMode(bool) {
  // The three-dimensional horizon's editing belongs to the horizon subsystem.
}

bool TSituation::GetHorizonState(THorizonState&) { return false; }

void TSituation::InvalLocalizer() {
  if (fLocalizer != nullptr) fLocalizer->InvalLocalizer();
}

void TSituation::CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to,
                                              const TCartesian& in, TCartesian& out) {
  if (fLocalizer != nullptr)
    fLocalizer->CoordSystem2CoordSystemFloat(from, to, in, out);
  else
    out = in;
}

CoordinateSystemEnum TSituation::GetCoordinateSystemOfOrientation() {
  return fLocalizer != nullptr ? fLocalizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
}

TLocationScene* TSituation::GetScene() { return TDocumentSceneServices::Get().GetLocationSceneOfSituation(this); }

TTimeLocation* TSituation::GetTimeLocation() { return fLocation; }

void TSituation::ResetDocumentTimer() {
  // The document's time-change stopwatch belongs to the document.
}

// ---------------------------------------------------------------- changes as value lists

void TSituation::ExecuteValueList(TValueList* list) {
  if (list == nullptr) return;
  if (fOptionsList != nullptr) fOptionsList->ReadFromValueList(list);
  if (fTime != nullptr) fTime->ReadFromValueList(list);
  SInt32 orientation = 0;
  if (fLocalizer != nullptr && list->GetInt32(kOrientationKeyList, kOrientationKeyIndex, orientation))
    fLocalizer->SetOrientation(orientation);
  SetModified(true);
  RefreshScenes(false);
}

void TSituation::WritePresentValues(TValueList* list) {
  if (list == nullptr) return;
  const Boolean allowNew = list->fAllowNewEntries;
  list->fAllowNewEntries = false;
  if (fOptionsList != nullptr) fOptionsList->WriteToValueList(list);
  if (fTime != nullptr) fTime->WriteToValueList(list);
  if (fLocalizer != nullptr) list->SetInt32(kOrientationKeyList, kOrientationKeyIndex, fLocalizer->GetOrientation(), 0);
  list->fAllowNewEntries = allowNew;
}
