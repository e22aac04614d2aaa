#pragma once
// The undo action of a change made through a value list: it keeps the list of the old values
// (run on undo) and the list of the change (run on redo), and runs whichever comes next on
// its situation, then swaps them.

#include <memory>

#include "document/TToggler.h"

class TSituation;
class TValueList;

constexpr OSType kValueListActionClassID = 'VaAc';

class TValueListAction : public TToggler {
 public:
  // Takes both lists; a missing one is an empty list (recording, version 2). Posted done:
  // the change has been made, so the next toggle (undo) runs nextList, the old values.
  TValueListAction(TValueList* nextList, TValueList* afterNextList, TSituation* situation, const LStr255& redoText,
                   const LStr255& undoText, bool alreadyDone);
  ~TValueListAction() override;

  OSType GetClassID() const override;
  TValueList* GetNextList() const { return fNextList.get(); }

 protected:
  void Toggle() override;

 private:
  TSituation* fSituation;  // not owned
  std::unique_ptr<TValueList> fAfterNextList;
  std::unique_ptr<TValueList> fNextList;
};
