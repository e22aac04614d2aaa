/*
 * Keeps a pane's help text in the pane's attachment list. Setting and reading both go through
 * Find, which takes the first attachment of this class, so a later text replaces the earlier one
 * in place.
 */
#include "framework/LHelpTagAttachment.h"

#include "render/LAttachable.h"
#include "render/LPane.h"

// Attached for no message: hosts never send msg_Nothing, so the pane's behaviour is untouched.
LHelpTagAttachment::LHelpTagAttachment(const LStr255& text) : LAttachment(msg_Nothing, true), fText(text) {}

void LHelpTagAttachment::ExecuteSelf(MessageT, void*) {}

LHelpTagAttachment* LHelpTagAttachment::Find(const LPane* pane) {
  // A null pane casts to null too, so GetHelpText needs no check of its own.
  const auto* host = dynamic_cast<const LAttachable*>(pane);
  if (host == nullptr) return nullptr;
  for (LAttachment* attachment : host->GetAttachments()) {
    if (auto* help = dynamic_cast<LHelpTagAttachment*>(attachment)) return help;
  }
  return nullptr;
}

void LHelpTagAttachment::SetHelpText(LPane* pane, const LStr255& text) {
  if (pane == nullptr) return;
  if (LHelpTagAttachment* help = Find(pane)) {
    // An empty text stays stored here, and GetHelpText then reports no help.
    help->SetText(text);
    return;
  }
  if (text.Length() == 0) return;
  pane->AddAttachment(new LHelpTagAttachment(text), true);
}

void LHelpTagAttachment::SetHelpText(LPane* pane, SInt16 listID, SInt16 index) {
  SetHelpText(pane, LStr255(listID, index));
}

bool LHelpTagAttachment::GetHelpText(const LPane* pane, LStr255& text) {
  const LHelpTagAttachment* help = Find(pane);
  // On false the caller's text is left as it was.
  if (help == nullptr || help->GetText().Length() == 0) return false;
  text = help->GetText();
  return true;
}
