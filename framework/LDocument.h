#pragma once
// LDocument: a commander that stands for a document of the application: modified or not,
// specified (it has a file) or not. Every live document is in the program-wide list. Its
// command status: Close, Save As, Page Setup, Print and Print One enabled; Save while it is
// modified or has no file; Revert while it is modified and has a file; every other command is
// the super-commander's.

#include <vector>

#include "render/LCommander.h"

class LDocument : public LCommander {
 public:
  explicit LDocument(LCommander* superCommander);
  ~LDocument() override;

  static const std::vector<LDocument*>& GetDocumentList() { return sDocumentList; }

  virtual bool IsModified();
  // Asks for a command-status update when the flag changes.
  virtual void SetModified(bool modified);
  bool IsSpecified() const { return fIsSpecified; }
  void SetSpecified(bool specified) { fIsSpecified = specified; }
  // The document's name (its window's title for a one-window document); empty by default.
  virtual StringPtr GetDescriptor(Str255 outDescriptor) const;

  // Closes (the default does not ask about changes).
  virtual void AttemptClose(bool recordIt);
  // Asks the super-commander (AllowSubRemoval); deletes the document when it agrees.
  virtual void Close();
  // Quitting: the document goes (the default does not ask about changes).
  bool AttemptQuitSelf(SInt32 saveOption) override;

  // Saving and reverting; the defaults do nothing.
  virtual void DoSave();
  virtual void DoRevert();
  virtual void AskSaveAs();
  virtual void DoPrint();

  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;

 protected:
  bool fIsModified = false;
  bool fIsSpecified = false;

  static std::vector<LDocument*> sDocumentList;
};
