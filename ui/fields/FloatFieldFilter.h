#pragma once
// The key filter of the floating-point entry fields: digits and the decimal point go in, a
// minus sign only at the start of the text, editing keys edit, other control characters go
// up the chain and every other printing character is refused. Several decimal points are
// not prevented; the fields read the longest leading number.

#include "framework/UKeyFilters.h"
#include "platform/MacTypes.h"

class LEditText;

// key: the character code of the key press (for typed text, the Mac Roman character);
// virtualKey: the platform's virtual key code, or kNoVirtualKey for typed text.
EKeyStatus FloatFieldFilter(const LEditText& field, UInt16 virtualKey, UInt8 character, UInt16 modifiers);
