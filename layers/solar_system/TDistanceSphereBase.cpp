/*
 * Holds the state that spheres and groups have in common: resetting it, copying it between
 * entries, and building the value-list names they are stored under.
 */
#include "layers/solar_system/TDistanceSphereBase.h"

#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"

TDistanceSphereBase::TDistanceSphereBase() = default;

TDistanceSphereBase::~TDistanceSphereBase() = default;

void TDistanceSphereBase::UseDefaults() {
  fName.clear();
  fFarHalfFrame = 0;
  fNearHalfFrame = 0;
  fDrawLabel = true;
  fLabelPending = true;
  fOwnedBySituation = false;
  fDraw = TFadingBoolean(true);
  fEditable = true;
}

void TDistanceSphereBase::SetName(const std::string& name) { fName = name.substr(0, kLongestSphereName); }

// Ownership travels with the copy, so a caller that must keep the target's own has to set it again
// afterwards. Pass stamps and the label-pending flag stay the target's.
void TDistanceSphereBase::Copy(const TDistanceSphereBase* source) {
  if (source == nullptr || source == this) return;
  fName = source->fName;
  fDraw = source->fDraw;
  fDrawLabel = source->fDrawLabel;
  fOwnedBySituation = source->fOwnedBySituation;
  fEditable = source->fEditable;
}

LStr255 TDistanceSphereBase::EntryName(SInt16 kindField, long n, long m) {
  LStr255 name;
  return TStaticPlanet::CreateLabel(kSphereEntryStrings, kSpherePrefix, kindField, name, n, m);
}
