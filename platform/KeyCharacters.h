#pragma once
// The character codes of the keys that type no printable character, as the event loop puts
// them in a key event's message (the Mac's codes).

#include "platform/MacTypes.h"

namespace keychar {

constexpr UInt8 kHome = 1;
constexpr UInt8 kEnter = 3;  // the keypad's Enter
constexpr UInt8 kEnd = 4;
constexpr UInt8 kBackspace = 8;
constexpr UInt8 kTab = 9;
constexpr UInt8 kPageUp = 11;
constexpr UInt8 kPageDown = 12;
constexpr UInt8 kReturn = 13;
constexpr UInt8 kEscape = 27;
constexpr UInt8 kLeft = 28;
constexpr UInt8 kRight = 29;
constexpr UInt8 kUp = 30;
constexpr UInt8 kDown = 31;
constexpr UInt8 kForwardDelete = 127;

}  // namespace keychar
