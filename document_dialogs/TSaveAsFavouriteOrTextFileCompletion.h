#pragma once
// The answer to the question asked when an untitled sky window is saved while its favourites
// panel is there, shown as an alert sheet on the window: a favourite ('ok  ', key F), a file
// ('othr', key S, the save dialog) or nothing ('not!', Escape). It lives from the question
// until it handles one of these answers, then deletes itself.

#include "foundation/files/TCompletionObject.h"

class TCorvantisDoc;

class TSaveAsFavouriteOrTextFileCompletion : public TCompletionObject {
 public:
  explicit TSaveAsFavouriteOrTextFileCompletion(TCorvantisDoc* document);
  ~TSaveAsFavouriteOrTextFileCompletion() override;

  // Each handled answer takes the sheet handler off the window, deletes the completion and
  // answers true; others are not handled.
  Boolean ObeyCommand(SInt32 answer, void* data) override;
  // F or f presses the first button, S or s the third, Escape the second.
  Boolean HandleKeyPress(const EventRecord& event) override;

  // The document is going: a later answer changes nothing.
  static void ForgetDocument(const TCorvantisDoc* document);

 private:
  TCorvantisDoc* fDocument;  // not owned; cleared once the document is closed
};
