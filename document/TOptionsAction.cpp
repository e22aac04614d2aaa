/*
 * Undo and redo are one and the same step here: the sets in force are written out through the
 * scrap, the kept ones are loaded over them, and what was written becomes the kept state for the
 * next call.
 */
#include "document/TOptionsAction.h"

#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFastHandleStream.h"

namespace {

constexpr SInt32 kSnapshotBytes = 2000;

}  // namespace

TOptionsAction::TOptionsAction(LStream* savedState, TSituation* situation, SInt16 stringList, SInt16 index,
                               bool alreadyDone)
    : TToggler(stringList, index, alreadyDone), fSituation(situation), fSavedState(savedState) {
  if (fSavedState) fSavedState->SetMarker(0, streamFrom_Start);
}

TOptionsAction::~TOptionsAction() = default;

OSType TOptionsAction::GetClassID() const { return kOptionsActionClassID; }

void TOptionsAction::Toggle() {
  if (gOptions == nullptr || !fSavedState) return;
  if (fSituation != nullptr)
    gOptions->Situation2Scrap(fSituation);
  else
    gOptions->Default2Scrap();

  // The present state has to be captured first, because reading the kept stream below overwrites
  // the scrap.
  auto present = std::make_unique<TFastHandleStream>(kSnapshotBytes);
  gOptions->Scrap2Stream(*present, kOptionsUndoStreamVersion);
  present->SetMarker(0, streamFrom_Start);

  fSavedState->SetMarker(0, streamFrom_Start);
  gOptions->Stream2Scrap(*fSavedState, kOptionsUndoStreamVersion);
  if (fSituation != nullptr)
    gOptions->Scrap2Situation(fSituation, true);
  else
    gOptions->Scrap2Default();

  // Replaced last, so an exception in any step above leaves the old state kept.
  fSavedState = std::move(present);
}
