/*
 * Keeps a list of the living documents, which each joins on construction and leaves on
 * destruction, so that a situation leads back to its document.
 */
#include "document/TCorvantisDoc.h"

#include <algorithm>
#include <vector>

#include "document/TConfirmCloseCompletion.h"
#include "document/TSituation.h"

namespace {

std::vector<TCorvantisDoc*>& Documents() {
  static std::vector<TCorvantisDoc*> documents;
  return documents;
}

}  // namespace

TCorvantisDoc::TCorvantisDoc(TSituation* situation) : LSingleDoc(nullptr), fSituation(situation) {
  Documents().push_back(this);
}

TCorvantisDoc::~TCorvantisDoc() {
  // A question still open for this document drops it before the document is gone.
  if (TConfirmCloseCompletion* question = TConfirmCloseCompletion::FindForDocument(this)) question->ForgetDocument();
  std::erase(Documents(), this);
}

TCorvantisDoc* TCorvantisDoc::GetCorvantisDocFromSituation(const TSituation* situation) {
  if (situation == nullptr) return nullptr;
  // If two documents shared a situation, the one constructed first would be found.
  for (TCorvantisDoc* document : Documents()) {
    if (document->fSituation == situation) return document;
  }
  return nullptr;
}

void TCorvantisDoc::ReadFromValueList(TValueList* list, bool fullReset) {
  if (fSituation != nullptr) fSituation->ReadChangeFromValueList(list, fullReset);
}
