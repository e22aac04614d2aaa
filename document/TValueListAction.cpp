/*
 * Plays one of two owned value lists on a situation at each toggle, the two lists taking turns.
 */
#include "document/TValueListAction.h"

#include <utility>

#include "document/TSituation.h"
#include "foundation/valuelists/TValueList.h"

namespace {

TValueList* OrEmpty(TValueList* list) {
  return list != nullptr ? list : new TValueList(static_cast<unsigned char>(1), 2L);
}

}  // namespace

TValueListAction::TValueListAction(TValueList* nextList, TValueList* afterNextList, TSituation* situation,
                                   const LStr255& redoText, const LStr255& undoText, bool alreadyDone)
    : TToggler(redoText, undoText, alreadyDone),
      fSituation(situation),
      fAfterNextList(OrEmpty(afterNextList)),
      fNextList(OrEmpty(nextList)) {}

TValueListAction::~TValueListAction() = default;

OSType TValueListAction::GetClassID() const { return kValueListActionClassID; }

void TValueListAction::Toggle() {
  if (fSituation != nullptr) fSituation->ExecuteValueList(fNextList.get());
  // The exchange has to follow the execution: with A next and B after it, the first toggle runs A,
  // the second B, the third A again.
  std::swap(fNextList, fAfterNextList);
}
