// What the lower subsystems reach through their interfaces of the situation: the view's
// frames, the locations, the time and the bodies; and the changes built as value lists.

#include "document/TDocumentSceneServices.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "document/TLocationObserver.h"
#include "document/TOptionsList.h"
#include "document/TAgent.h"
#include "document/TSituation.h"
#include "document/TSituationDocument.h"
#include "document/TSituationLocalizer.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "projection/TLocalizer.h"

namespace {


}  // namespace

TPlanetObserver* TSituation::GetObserver() { return fLocation != nullptr ? fLocation->GetPlanetObserver() : nullptr; }

TPlanetLocalizer* TSituation::GetPlanetLocalizer() { return fPlanetLocalizer; }

TPlanetDisplay* TSituation::GetPlanetDisplay() { return fPlanetDisplay; }

TObserverLocation* TSituation::GetObserverLocation() { return fLocation != nullptr ? fObserver : nullptr; }

TSituation::HorizonEditModeHook TSituation::sHorizonEditModeHook = nullptr;

void TSituation::SetHorizonEditMode(bool on) {
  // The three-dimensional horizon's editing belongs to the horizon subsystem.
  if (sHorizonEditModeHook != nullptr) sHorizonEditModeHook(this, on);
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
  if (TSituationDocument* document = TSituationDocument::Of(this)) document->RestartTimeChangeStopwatch();
}

// ---------------------------------------------------------------- changes as value lists

void TSituation::ExecuteValueList(TValueList* list) {
  TValueList* kept = list;
  ExecuteValueList(kept, true, false, false);
}

void TSituation::ExecuteValueList(TValueList*& list, bool send, bool fullReset, bool deleteList) {
  if (list == nullptr) return;
  SetModified(true);
  // A controlling machine that transmits live sends the change to its render machines.
  if (send && TProduct::GetProduct(true) != nullptr && TProduct::GetProduct(true)->TransmitLiveExecute()) {
    TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
    if (TScene* scene = scenes.GetSceneOfSituation(this)) scenes.SendOptionsViaTCP(scene, list, fullReset);
  }
  if (TSituationDocument* document = TSituationDocument::Of(this))
    document->ReadFromValueList(list, fullReset);
  else
    ReadChangeFromValueList(list, fullReset);
  if (fullReset) FinalizeAllAgents();
  RefreshScenes(false);
  if (deleteList) {
    delete list;
    list = nullptr;
  }
}

void TSituation::ReadChangeFromValueList(TValueList* list, bool) {
  if (list == nullptr) return;
  // The time reads the now and today keywords of the situation being read, as when a
  // document reads the change.
  sSituationBeingRead = this;
  ReadOptionSetsFromValueList(list);
  // A change of place names the new location's kind (SetLocationViaValueList).
  LStr255 kind;
  if (list->Get(kLocationKeyStrings, kKeyLocationKind, kind) && kind.Length() > 0) ReadLocationFromValueList(list);
  if (fTime != nullptr) fTime->ReadFromValueList(list);
  // A change of place (the location scroller's drag and its undo), as a document reads it:
  // the time again afterwards, since the new place may have another time zone.
  if (fTime != nullptr && list->FindPair(LStr255(kLocationKeyStrings, kKeyLocationKind)) != nullptr) {
    ReadLocationFromValueList(list);
    fTime->ReadFromValueList(list);
  }
  SInt32 orientation = 0;
  if (fLocalizer != nullptr && list->GetInt32(kChangeKeys, kOrientationKey, orientation))
    fLocalizer->SetOrientation(orientation);
  ReadSelectionsFromValueList(*list);
  ReadBodySwitchesFromValueList(*list);
  // The switches of the bodies the list names, as a document reads them.
  if (fPlanets != nullptr) {
    unsigned char readBodies = 0;
    list->GetBoolean(kChangeKeys, kReadBodyPartKey, readBodies);
    if (list->fVersion <= 1 || readBodies != 0) fPlanets->ReadOrbitsAndPathsFromValueList(list);
    fPlanets->ReadShadowConesFromValueList(list);
  }
  ReadPlanetDiskSizeOverrides(list);
  ReadPlanetHidingOverrides(list);
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  if (TScene* scene = scenes.GetSceneOfSituation(this)) scenes.ReadSceneFromValueList(scene, list);
  for (TAgent* agent : std::vector<TAgent*>(fAgents)) agent->ReadFromValueList(list);
}

void TSituation::WritePresentValues(TValueList* list) {
  if (list == nullptr) return;
  const Boolean allowNew = list->fAllowNewEntries;
  list->fAllowNewEntries = false;
  if (fOptionsList != nullptr) fOptionsList->WriteToValueList(list);
  if (fTime != nullptr) fTime->WriteToValueList(list);
  if (fLocalizer != nullptr) list->SetInt32(kChangeKeys, kOrientationKey, fLocalizer->GetOrientation(), 0);
  // The motions' rates, so that undo sets the rate back.
  for (TAgent* agent : fAgents) agent->WriteToValueList(list);
  list->fAllowNewEntries = allowNew;
  // The scene may need keys the change does not hold (a lock's old value may be "none").
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  if (TScene* scene = scenes.GetSceneOfSituation(this)) scenes.WriteScenePresentValues(scene, list);
}
