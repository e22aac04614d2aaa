/*
 * Sorts a key press into delete, cursor, extra edit, pass up, input or reject. The tests run in
 * order and the first match wins, so the editing keys must be recognised before the general test
 * for control characters.
 */
#include "ui/fields/FloatFieldFilter.h"

#include "framework/LEditText.h"
#include "platform/EventLoop.h"
#include "platform/KeyCharacters.h"

namespace {

using namespace keychar;  // Return, Enter, Tab, Escape, the arrows and the editing keys
constexpr UInt16 kVK_ANSI_KeypadClear = 0x47;  // Clear: Escape's code, told apart by its key

}  // namespace

EKeyStatus FloatFieldFilter(const LEditText& field, UInt16 virtualKey, UInt8 character, UInt16) {
  if (character == kBackspace && virtualKey != kVK_ForwardDelete) return keyStatus_TEDelete;
  // Relies on the four arrow codes being consecutive, from kLeft up to kDown.
  if (character >= kLeft && character <= kDown) return keyStatus_TECursor;
  if (character == kHome || character == kEnd || character == kPageUp || character == kPageDown ||
      virtualKey == kVK_ANSI_KeypadClear || virtualKey == kVK_ForwardDelete ||
      (character == kForwardDelete && virtualKey != kNoVirtualKey)) {
    return keyStatus_ExtraEdit;
  }
  if (character < 32 || character == kForwardDelete) return keyStatus_PassUp;
  if ((character >= '0' && character <= '9') || character == '.') return keyStatus_Input;
  // With the caret before "5" the minus is accepted; with the caret after it, it is refused.
  if (character == '-' && field.GetSelectionStart() == 0) return keyStatus_Input;
  return keyStatus_Reject;
}
