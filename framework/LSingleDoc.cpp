/*
 * Ties a document to its window and its file: the window supplies the title, and a request to
 * remove it becomes an attempt to close the document.
 */
#include "framework/LSingleDoc.h"

#include "foundation/files/LFile.h"
#include "render/LWindow.h"

LSingleDoc::LSingleDoc(LCommander* superCommander) : LDocument(superCommander) {}

LSingleDoc::~LSingleDoc() {
  // The window goes with the document's sub-commanders; it must not ask us again.
  fWindow = nullptr;
}

LFile* LSingleDoc::SetFile(LFile* file, bool favourite, bool deleteOldFile) {
  // Released before the reset, which would otherwise delete the old file that the caller may be
  // getting back to own.
  LFile* old = fFile.release();
  fFile.reset(file);
  fIsFavourite = favourite;
  SetSpecified(file != nullptr);
  if (deleteOldFile) {
    delete old;
    return nullptr;
  }
  return old;
}

StringPtr LSingleDoc::GetDescriptor(Str255 outDescriptor) const {
  if (fWindow != nullptr) return fWindow->GetDescriptor(outDescriptor);
  outDescriptor[0] = 0;
  return outDescriptor;
}

bool LSingleDoc::AllowSubRemoval(LCommander* sub) {
  if (fWindow != nullptr && sub == static_cast<LCommander*>(fWindow)) {
    AttemptClose(false);
    return false;
  }
  return true;
}
