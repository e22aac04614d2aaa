/*
 * Walks the document list and returns the first one holding the very same scene pointer.
 */
#include "app/SceneDocument.h"

#include "document_dialogs/TCorvantisDoc.h"

TCorvantisDoc* FindDocumentOfScene(const TScene* scene) {
  if (scene == nullptr) return nullptr;
  for (TCorvantisDoc* document : TCorvantisDoc::GetDocuments())
    if (document->GetScene() == scene) return document;
  return nullptr;
}
