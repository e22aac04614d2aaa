#include "ui/fields/FloatFieldFilter.h"

#include "framework/LEditText.h"
#include "platform/EventLoop.h"

namespace {

constexpr UInt8 kBackspace = 8;
constexpr UInt8 kHome = 1;
constexpr UInt8 kEnd = 4;
constexpr UInt8 kPageUp = 11;
constexpr UInt8 kPageDown = 12;
constexpr UInt8 kLeft = 28;
constexpr UInt8 kDown = 31;
constexpr UInt8 kForwardDelete = 127;
constexpr UInt16 kVK_ANSI_KeypadClear = 0x47;  // Clear: Escape's code, told apart by its key

}  // namespace

EKeyStatus FloatFieldFilter(const LEditText& field, UInt16 virtualKey, UInt8 character, UInt16) {
  if (character == kBackspace && virtualKey != kVK_ForwardDelete) return keyStatus_TEDelete;
  if (character >= kLeft && character <= kDown) return keyStatus_TECursor;
  if (character == kHome || character == kEnd || character == kPageUp || character == kPageDown ||
      virtualKey == kVK_ANSI_KeypadClear || virtualKey == kVK_ForwardDelete ||
      (character == kForwardDelete && virtualKey != kNoVirtualKey)) {
    return keyStatus_ExtraEdit;
  }
  if (character < 32 || character == kForwardDelete) return keyStatus_PassUp;
  if ((character >= '0' && character <= '9') || character == '.') return keyStatus_Input;
  if (character == '-' && field.GetSelectionStart() == 0) return keyStatus_Input;
  return keyStatus_Reject;
}
