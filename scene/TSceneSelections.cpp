/*
 * Keeps the installed selection services and the default answers used while none are installed.
 * Get returns a usable object either way, so callers need not test it, though the answers it gives
 * may be null.
 */
#include "scene/TSceneSelections.h"

namespace {
TSceneSelections* sInstalled = nullptr;
}  // namespace

TSceneSelections::~TSceneSelections() = default;

TSceneSelections& TSceneSelections::Get() {
  // The fallback is a plain base object that lasts for the whole run. A reference kept from an
  // earlier Get does not follow a later Set.
  static TSceneSelections none;
  return sInstalled != nullptr ? *sInstalled : none;
}

void TSceneSelections::Set(TSceneSelections* selections) { sInstalled = selections; }

TSelection* TSceneSelections::Clone(const TSelection*) { return nullptr; }
void TSceneSelections::Delete(TSelection*) {}
double TSceneSelections::GetAngularDistance(const TSelection*) { return 1.0; }
void TSceneSelections::SetAngularDistance(TSelection*, double) {}
bool TSceneSelections::GetCentreFloat(const TSelection*, TSituation*, TCartesian&) { return false; }
// True, unlike the other yes-or-no defaults, because false would rule the object out for picking.
bool TSceneSelections::CoversSituationTime(const TSelection*, TSituation*) { return true; }
bool TSceneSelections::IsCloserSelection(TSelection*, TSelection*, TSituation*) { return false; }
SInt32 TSceneSelections::GetLayerID(const TSelection*) { return 0; }
UInt32 TSceneSelections::GetKey(const TSelection*, TSituation*) { return 0; }

TSelectionList* TSceneSelections::NewList() { return nullptr; }
void TSceneSelections::DeleteList(TSelectionList*) {}
long TSceneSelections::GetCount(const TSelectionList*) { return 0; }
TSelection* TSceneSelections::GetItem(const TSelectionList*, long) { return nullptr; }
// Goes through the virtual Delete, so a derived class that overrides Delete but not Append still
// frees the selection.
void TSceneSelections::Append(TSelectionList*, TSelection* selection) { Delete(selection); }

const TSelectionList* TSceneSelections::GetSelections(TSituation*) { return nullptr; }
const TSelectionList* TSceneSelections::GetFadingSelections(TSituation*) { return nullptr; }
const TSelectionList* TSceneSelections::GetAutoSelections(TSituation*) { return nullptr; }
void TSceneSelections::AddSelectionsToNameList(TSituation*, TScene*) {}

TSelection* TSceneSelections::GetSelectionOfMessage(const TMessage*) { return nullptr; }
