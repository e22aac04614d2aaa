#pragma once
// The answer to the question asked before a file dropped on a sky window replaces a
// document with unsaved changes, shown as an alert sheet on the window as closing asks:
// save (the document is saved, then reads the file; a failed or cancelled save keeps it),
// don't save (it reads the file) or cancel (it stays as it is). It lives from the question
// until it handles one of these answers, then deletes itself.

#include "foundation/files/LFile.h"
#include "foundation/files/TCompletionObject.h"

class TCorvantisDoc;

class TDropReplaceCompletion : public TCompletionObject {
 public:
  TDropReplaceCompletion(TCorvantisDoc* document, const LFile& file);
  ~TDropReplaceCompletion() override;

  Boolean ObeyCommand(SInt32 answer, void* data) override;
  // S or s presses the first button, D or d the third, Escape the second.
  Boolean HandleKeyPress(const EventRecord& event) override;

  // Asks the document's window; false (nothing asked) without a window or while another
  // sheet is up.
  static bool Ask(TCorvantisDoc* document, const LFile& file);
  // The question now asked for the document, or null.
  static TDropReplaceCompletion* FindForDocument(const TCorvantisDoc* document);

 private:
  TCorvantisDoc* fDocument;  // not owned
  LFile fFile;
};
