#pragma once
// LSingleDoc: a document with one window and one file. It holds the window (a sub-commander
// of the document, deleted with it), the file (owned) and whether the file is a favourite;
// closing the window closes the document.

#include <memory>

#include "framework/LDocument.h"

class LFile;
class LWindow;

class LSingleDoc : public LDocument {
 public:
  explicit LSingleDoc(LCommander* superCommander);
  ~LSingleDoc() override;

  LWindow* GetWindow() const { return fWindow; }
  void SetWindow(LWindow* window) { fWindow = window; }
  LFile* GetFile() const { return fFile.get(); }
  bool IsFavourite() const { return fIsFavourite; }
  // Takes the file over and marks the document specified (unspecified for null). With
  // deleteOldFile false the previous file object is handed back to the caller instead of
  // being deleted (release).
  LFile* SetFile(LFile* file, bool favourite, bool deleteOldFile);

  // The window's title.
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  // The window closing closes the document instead.
  bool AllowSubRemoval(LCommander* sub) override;

 protected:
  LWindow* fWindow = nullptr;
  std::unique_ptr<LFile> fFile;
  bool fIsFavourite = false;
};
