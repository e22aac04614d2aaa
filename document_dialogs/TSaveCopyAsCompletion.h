#pragma once
// The completion of a document's Save a Copy sheet: on save it has the document write a copy
// into the chosen file; the document keeps its own file, title and modified mark. It deletes
// itself when the sheet has ended.

#include "foundation/files/TNavCompletionObject.h"

class TCorvantisDoc;

class TSaveCopyAsCompletion : public TNavCompletionObject {
 public:
  // The document is not owned.
  explicit TSaveCopyAsCompletion(TCorvantisDoc* document);

  Boolean ObeyCommand(SInt32 command, void* data) override;

 private:
  TCorvantisDoc* fDocument;
};
