#pragma once
// The undo action of a change that only a snapshot of the whole document can undo: it keeps
// the document as it was (a stream of the older binary form, version 33) and on each toggle
// writes the present document into a new snapshot, reads the kept one back and keeps the
// new one.

#include <memory>

#include "document/TToggler.h"

class LStream;
class TSituationDocument;

constexpr OSType kUberActionClassID = 'UBER';

class TUberAction : public TToggler {
 public:
  // Takes the snapshot and rewinds it.
  TUberAction(LStream* snapshot, TSituationDocument* document, const LStr255& redoText, const LStr255& undoText,
              bool alreadyDone);
  TUberAction(LStream* snapshot, TSituationDocument* document, SInt16 stringList, SInt16 index, bool alreadyDone);
  ~TUberAction() override;

  OSType GetClassID() const override;

 protected:
  void Toggle() override;

 private:
  TSituationDocument* fDocument;  // not owned
  std::unique_ptr<LStream> fSnapshot;
};
