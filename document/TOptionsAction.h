#pragma once
// The undo action of option changes made as a whole (an option file or the defaults applied
// to a window, the settings dialog): it keeps the option sets as they were, as an option-set
// list in a stream, and swaps them with the present ones through the option manager's
// scrap: those of its situation, or, without one, the default sets.

#include <memory>

#include "document/TToggler.h"

class LStream;
class TSituation;

constexpr OSType kOptionsActionClassID = 'SETT';

// The undo texts of option changes: string lists 11000 and 11001, item 49.
constexpr SInt16 kOptionsChangeItem = 49;

// The stream version of the option sets kept for undo.
constexpr long kOptionsUndoStreamVersion = 33;

class TOptionsAction : public TToggler {
 public:
  // Takes the stream (an option-set list of version 33) and rewinds it.
  TOptionsAction(LStream* savedState, TSituation* situation, SInt16 stringList, SInt16 index, bool alreadyDone);
  ~TOptionsAction() override;

  OSType GetClassID() const override;

 protected:
  // Stream or value-list errors pass to the caller and the kept state stays as it was.
  void Toggle() override;

 private:
  TSituation* fSituation;  // not owned; null: the default option sets
  std::unique_ptr<LStream> fSavedState;
};
