/*
 * Undoes and redoes a change by exchanging the whole document with a kept snapshot. The action
 * owns its snapshot stream, and each toggle leaves it holding the state just replaced, ready for
 * the opposite step. Without a document or snapshot, Toggle does nothing.
 */
#include "document/TUberAction.h"

#include "document/TSituationDocument.h"
#include "foundation/files/TFastHandleStream.h"

namespace {

constexpr SInt32 kSnapshotBytes = 2000;

}  // namespace

TUberAction::TUberAction(LStream* snapshot, TSituationDocument* document, const LStr255& redoText,
                         const LStr255& undoText, bool alreadyDone)
    : TToggler(redoText, undoText, alreadyDone), fDocument(document), fSnapshot(snapshot) {
  if (fSnapshot) fSnapshot->SetMarker(0, streamFrom_Start);
}

TUberAction::TUberAction(LStream* snapshot, TSituationDocument* document, SInt16 stringList, SInt16 index,
                         bool alreadyDone)
    : TToggler(stringList, index, alreadyDone), fDocument(document), fSnapshot(snapshot) {
  if (fSnapshot) fSnapshot->SetMarker(0, streamFrom_Start);
}

TUberAction::~TUberAction() = default;

OSType TUberAction::GetClassID() const { return kUberActionClassID; }

void TUberAction::Toggle() {
  if (fDocument == nullptr || !fSnapshot) return;
  // The present state is saved first, because reading the kept snapshot overwrites the document.
  auto present = std::make_unique<TFastHandleStream>(kSnapshotBytes);
  fDocument->WriteToOlderStream(*present, kDocumentSnapshotVersion);
  present->SetMarker(0, streamFrom_Start);
  // A read that throws passes to the caller; the kept snapshot stays.
  fSnapshot->SetMarker(0, streamFrom_Start);
  fDocument->ReadFromOlderStream(*fSnapshot, kDocumentSnapshotVersion);
  // Reached only when the read has not thrown; the move frees the old snapshot and keeps the new
  // one, already rewound.
  fSnapshot = std::move(present);
}
