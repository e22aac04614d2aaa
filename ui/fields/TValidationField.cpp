/*
 * Ties checking and broadcasting to the gain and loss of the keyboard. BeTarget has the subclass
 * save its value, the user edits, and DontBeTarget has it constrain the text before the value goes
 * out. Subclasses change the text through ReplaceText.
 */
#include "ui/fields/TValidationField.h"

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "platform/KeyCharacters.h"

namespace {

using keychar::kEnter;
using keychar::kTab;
using keychar::kReturn;
constexpr UInt8 kEscapeOrClear = 27;

}  // namespace

TValidationField::TValidationField(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text,
                                   SInt16 maxChars, MessageT valueMessage)
    : LEditText(info, superCommander, text, maxChars, valueMessage) {}

TValidationField::TValidationField(LStream* stream) : LEditText(stream) {
  // The message follows the edit field's record in the stream, so subclasses must read their own
  // data after this constructor.
  if (stream != nullptr) fValueMessage = stream->ReadInt32();
}

TValidationField::~TValidationField() = default;

void TValidationField::SetDescriptor(ConstStr255Param text) { LEditText::SetDescriptor(text); }

bool TValidationField::HandleKeyPress(const EventRecord& event) {
  if ((event.modifiers & cmdKey) == 0) {
    const UInt8 c = UInt8(event.message & 0xFF);
    // Calling LCommander's version directly bypasses the edit field, which would otherwise handle
    // these keys itself.
    if (c == kEnter || c == kTab || c == kReturn || c == kEscapeOrClear) return LCommander::HandleKeyPress(event);
    if (c == '-' && NegateValue()) return true;
  }
  return LEditText::HandleKeyPress(event);
}

bool TValidationField::NegateValue() { return false; }

void TValidationField::BeTarget() {
  SaveValue();
  LEditText::BeTarget();
}

void TValidationField::DontBeTarget() {
  // Constraining comes first so that listeners receive the accepted value, not the bad text.
  ConstrainValue();
  BroadcastValue();
  LEditText::DontBeTarget();
}

void TValidationField::BroadcastValue() {
  if (fValueMessage == msg_Nothing) return;
  BroadcastMessage(TMessage(fValueMessage, GetValue(), this));
}

void TValidationField::ReplaceText(const std::string& macRoman) {
  // Equal text is left alone, which keeps the user's undo.
  if (macRoman != fText) LEditText::SetText(macRoman);
}
