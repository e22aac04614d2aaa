#pragma once
// The answer to the question asked before a document with unsaved changes closes or the
// program quits, shown as an alert sheet on the document's window: save ('ok  ', key S),
// cancel ('not!', Escape) or don't save ('othr', key D). It lives from the question until
// it handles one of these answers, then deletes itself.

#include "foundation/files/TCompletionObject.h"

class TCorvantisDoc;

class TConfirmCloseCompletion : public TCompletionObject {
 public:
  explicit TConfirmCloseCompletion(TCorvantisDoc* document);
  ~TConfirmCloseCompletion() override;

  // Save: an untitled document asks for its file (Save As) and closes once it is written,
  // or stays when the dialog is cancelled; a document with a file saves and closes, but
  // stays open when the save failed (its changes would be lost). Don't save: closes. Cancel: the document stays and a quit under way stops. Each handled
  // answer deletes the completion and answers true; others are not handled.
  Boolean ObeyCommand(SInt32 answer, void* data) override;
  // S or s presses the first button, D or d the third, Escape the second.
  Boolean HandleKeyPress(const EventRecord& event) override;

  TCorvantisDoc* GetDocument() const { return fDocument; }
  // The document is going: later answers change nothing but the quit under way.
  void ForgetDocument() { fDocument = nullptr; }
  // The completion of the question now asked for the document, or null.
  static TConfirmCloseCompletion* FindForDocument(const TCorvantisDoc* document);

 private:
  TCorvantisDoc* fDocument;  // not owned; cleared once the document is closed
};
