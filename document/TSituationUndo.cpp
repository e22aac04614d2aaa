// The situation's changes with undo: value lists executed and recorded, and the undo history.

#include <memory>

#include "document/TSituation.h"
#include "document/TSituationDocument.h"
#include "document/TUberAction.h"
#include "foundation/files/TFastHandleStream.h"
#include "document/TToggler.h"
#include "document/TValueListAction.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "document/TMultiUndoer.h"

namespace {

// The first allocation of a whole-document snapshot, bytes.
constexpr SInt32 kSnapshotBytes = 2000;

}  // namespace

// Takes over both value lists and leaves the caller's list pointer null on every path. A full
// reset or whole-document change is undone from a document snapshot, other changes from a second
// value list holding the old values.
void TSituation::ExecuteValueListWithUndo(TValueList*& list, const LStr255& redoText, const LStr255& undoText,
                                          bool fullReset, bool wholeDocument, TValueList* oldValues) {
  if (list == nullptr) {
    delete oldValues;
    return;
  }
  if (fullReset || wholeDocument) {
    std::unique_ptr<LStream> snapshot;
    TSituationDocument* document = TSituationDocument::Of(this);
    if (document != nullptr) {
      // The snapshot has to be written before the list is executed, or undo would bring back the
      // changed document. It is rewound so that reading starts at its first byte.
      snapshot = std::make_unique<TFastHandleStream>(kSnapshotBytes);
      document->WriteToOlderStream(*snapshot, kDocumentSnapshotVersion);
      snapshot->SetMarker(0, streamFrom_Start);
    }
    ExecuteValueList(list, true, fullReset, false);
    // Without a document there is no snapshot: the list is still executed, but no action is posted
    // and the change cannot be undone.
    if (snapshot) PostAction(new TUberAction(snapshot.release(), document, redoText, undoText, true));
    delete list;
    list = nullptr;
    delete oldValues;
    return;
  }
  // A caller that already holds the earlier values passes them in. Otherwise they are collected
  // here, before ExecuteValueList replaces them.
  if (oldValues == nullptr) {
    oldValues = new TValueList(list);
    WritePresentValues(oldValues);
  }
  ExecuteValueList(list, true, false, false);
  // The action receives the list, so the caller's pointer is cleared before posting and cannot be
  // used to delete it a second time.
  TValueList* change = list;
  list = nullptr;
  PostAction(new TValueListAction(oldValues, change, this, redoText, undoText, true));
}

void TSituation::ExecuteValueListWithUndo(TValueList*& list, short undoList, short undoIndex, bool fullReset,
                                          bool wholeDocument, TValueList* previous) {
  const LStr255 redo(undoList, undoIndex);
  // The undo text has the same index in the next string list: undoList 500 with index 3 takes redo
  // from 500 and undo from 501.
  const LStr255 undo(static_cast<short>(undoList + 1), undoIndex);
  ExecuteValueListWithUndo(list, redo, undo, fullReset, wholeDocument, previous);
}

void TSituation::ExecuteValueListWithUndo(TValueList*& command, short list, short index, unsigned char fullReset,
                                          unsigned char wholeDocument, TValueList* undo) {
  // Comparing with 0 makes real bool arguments, which select the overload above; passing the
  // unsigned char flags on unchanged would call this one again.
  ExecuteValueListWithUndo(command, list, index, fullReset != 0, wholeDocument != 0, undo);
}

namespace {

// The undoer keeps the action (null: it forgets the one it kept); without one the action is
// done and deleted, as at the top of a chain of command.
void HandOver(TMultiUndoer* undoer, LAction* action) {
  if (undoer != nullptr) {
    undoer->Execute(msg_PostAction, action);
  } else if (action != nullptr) {
    action->Redo();
    action->Finalize();
    delete action;
  }
}

}  // namespace

void TSituation::PostAction(LAction* action) {
  // Forgetting the kind keeps a later continued step from extending an action that is no longer
  // the latest.
  fLastActionKind = kNoActionKind;
  HandOver(fUndoer, action);
  SetModified(true);
}

void TSituation::PostCVAction(TToggler* action) {
  // The kind is read before the hand-over, because HandOver deletes the action when there is no
  // undoer. A null action records no kind.
  const OSType kind = action != nullptr ? action->GetClassID() : kNoActionKind;
  HandOver(fUndoer, action);
  fLastActionKind = kind;
}
