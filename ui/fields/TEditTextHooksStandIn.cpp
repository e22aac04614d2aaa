/*
 * Reports the user's edits through one of two paths, chosen by fValueMessage, so that a change is
 * not reported twice. With a value message, the field hears its own broadcast in ListenToMessage;
 * without one, HandleKeyPress and ObeyCommand compare the text before and after the base class has
 * acted.
 */
#include "ui/fields/TEditTextHooksStandIn.h"

#include "foundation/system/TMessage.h"

TEditTextHooks::TEditTextHooks(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text,
                               SInt16 maxChars, MessageT valueMessage)
    : LEditText(info, superCommander, text, maxChars, valueMessage) {
  AddListener(this);
}

TEditTextHooks::TEditTextHooks(LStream* stream) : LEditText(stream) { AddListener(this); }

TEditTextHooks::~TEditTextHooks() = default;

void TEditTextHooks::UserChangedText() {}

void TEditTextHooks::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fReplacingText || fValueMessage == msg_Nothing) return;
  // The pane is checked as well, since another sender may use the same message number.
  if (message->GetAssociatedPane() == this && message->GetMessage() == fValueMessage) UserChangedText();
}

bool TEditTextHooks::HandleKeyPress(const EventRecord& event) {
  // Must be a copy, because the base class may change fText during the call.
  const std::string before = fText;
  const bool handled = LEditText::HandleKeyPress(event);
  if (fValueMessage == msg_Nothing && fText != before) UserChangedText();
  return handled;
}

bool TEditTextHooks::ObeyCommand(CommandT command, void* ioParam) {
  const std::string before = fText;
  const bool obeyed = LEditText::ObeyCommand(command, ioParam);
  if (fValueMessage == msg_Nothing && fText != before) UserChangedText();
  return obeyed;
}
