#include "ui/fields/TValidationField.h"

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"

namespace {

constexpr UInt8 kEnter = 3;
constexpr UInt8 kTab = 9;
constexpr UInt8 kReturn = 13;
constexpr UInt8 kEscapeOrClear = 27;

}  // namespace

TValidationField::TValidationField(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text,
                                   SInt16 maxChars, MessageT valueMessage)
    : LEditText(info, superCommander, text, maxChars, valueMessage) {}

TValidationField::TValidationField(LStream* stream) : LEditText(stream) {
  if (stream != nullptr) fValueMessage = stream->ReadInt32();
}

TValidationField::~TValidationField() = default;

void TValidationField::SetDescriptor(ConstStr255Param text) { LEditText::SetDescriptor(text); }

bool TValidationField::HandleKeyPress(const EventRecord& event) {
  if ((event.modifiers & cmdKey) == 0) {
    const UInt8 c = UInt8(event.message & 0xFF);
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
  ConstrainValue();
  BroadcastValue();
  LEditText::DontBeTarget();
}

void TValidationField::BroadcastValue() {
  if (fValueMessage == msg_Nothing) return;
  BroadcastMessage(TMessage(fValueMessage, GetValue(), this));
}

void TValidationField::ReplaceText(const std::string& macRoman) {
  if (macRoman != fText) LEditText::SetText(macRoman);
}
