#pragma once
// The completion of a document's save sheet (Save As): on save it takes the chosen file and
// has the document save into it and become it; on cancel, or a save that failed, it keeps
// the document open (a close that asked for the save is given up, and so is quitting). When
// the sheet has ended it deletes the document if it was to close after the save, then itself.

#include "foundation/files/TNavCompletionObject.h"

class TCorvantisDoc;

class TSaveAsCompletion : public TNavCompletionObject {
 public:
  // The document is not owned.
  TSaveAsCompletion(TCorvantisDoc* document, bool closeAfterSave);

  Boolean ObeyCommand(SInt32 command, void* data) override;

 private:
  TCorvantisDoc* fDocument;
  bool fCloseAfterSave;
};
