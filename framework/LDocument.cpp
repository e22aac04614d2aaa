/*
 * Keeps the list of live documents and turns document commands into calls of the virtual closing,
 * saving and printing methods. The constructor and destructor keep the list in step with the
 * documents that exist. FindCommandStatus enables the same commands from the modified and
 * specified flags, and both methods hand the rest to LCommander. Closing and quitting end in the
 * object deleting itself, so a document must be made with new.
 */
#include "framework/LDocument.h"

#include <algorithm>

std::vector<LDocument*> LDocument::sDocumentList;

LDocument::LDocument(LCommander* superCommander) : LCommander(superCommander) { sDocumentList.push_back(this); }

LDocument::~LDocument() {
  // The list shrinks here, so a loop over GetDocumentList that closes documents must not hold an
  // iterator across the call.
  sDocumentList.erase(std::remove(sDocumentList.begin(), sDocumentList.end(), this), sDocumentList.end());
}

bool LDocument::IsModified() { return fIsModified; }

void LDocument::SetModified(bool modified) {
  if (modified != fIsModified) SetUpdateCommandStatus(true);
  fIsModified = modified;
}

StringPtr LDocument::GetDescriptor(Str255 outDescriptor) const {
  outDescriptor[0] = 0;
  return outDescriptor;
}

void LDocument::AttemptClose(bool) { Close(); }

void LDocument::Close() {
  // With no super-commander nobody is asked. After the delete no member may be touched, here or in
  // a caller.
  if (fSuperCommander != nullptr && !fSuperCommander->AllowSubRemoval(this)) return;
  delete this;
}

// Unlike Close, this does not ask AllowSubRemoval.
bool LDocument::AttemptQuitSelf(SInt32) {
  delete this;
  return true;
}

void LDocument::DoSave() {}
void LDocument::DoRevert() {}
void LDocument::AskSaveAs() {}
void LDocument::DoPrint() {}

bool LDocument::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_Close:
      AttemptClose(true);
      return true;
    case cmd_Save:
      if (IsSpecified()) DoSave();
      else AskSaveAs();
      return true;
    case cmd_SaveAs:
      AskSaveAs();
      return true;
    case cmd_Revert:
      DoRevert();
      return true;
    case cmd_Print:
    case cmd_PrintOne:
      DoPrint();
      return true;
    case cmd_PageSetup:
      return true;
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

void LDocument::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                  StringPtr outName) {
  switch (command) {
    case cmd_Close:
    case cmd_SaveAs:
    case cmd_PageSetup:
    case cmd_Print:
    case cmd_PrintOne:
      outEnabled = true;
      return;
    case cmd_Save:
      outEnabled = IsModified() || !IsSpecified();
      return;
    case cmd_Revert:
      outEnabled = IsModified() && IsSpecified();
      return;
    default:
      LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}
