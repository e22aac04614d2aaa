#include "document/TCorvantisDoc.h"

#include <algorithm>
#include <vector>

#include "document/TSituation.h"

namespace {

std::vector<TCorvantisDoc*>& Documents() {
  static std::vector<TCorvantisDoc*> documents;
  return documents;
}

}  // namespace

TCorvantisDoc::TCorvantisDoc(TSituation* situation) : fSituation(situation) { Documents().push_back(this); }

TCorvantisDoc::~TCorvantisDoc() { std::erase(Documents(), this); }

TCorvantisDoc* TCorvantisDoc::GetCorvantisDocFromSituation(const TSituation* situation) {
  if (situation == nullptr) return nullptr;
  for (TCorvantisDoc* document : Documents()) {
    if (document->fSituation == situation) return document;
  }
  return nullptr;
}

void TCorvantisDoc::ReadFromValueList(TValueList* list, bool fullReset) {
  if (fSituation != nullptr) fSituation->ReadChangeFromValueList(list, fullReset);
}
