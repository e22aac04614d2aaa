#pragma once
// STAND-IN until the edit field has the class library's key filters (a filter sees the
// field, the key and its modifiers and answers what the field is to do with it): the
// answers of such a filter. The edit field as it is asks only whether a typed character may
// go in; AcceptsCharacter bridges the two.

#include "platform/MacTypes.h"

enum EKeyStatus : SInt16 {
  keyStatus_Input,      // the character goes into the text
  keyStatus_Reject,     // refused: nothing is entered
  keyStatus_PassUp,     // not the field's: up the chain of command
  keyStatus_TEDelete,   // deletes backwards
  keyStatus_TECursor,   // moves the insertion point
  keyStatus_ExtraEdit,  // another editing key (Home, End, the page keys, Clear, forward delete)
};

namespace UKeyFilters {
// Whether a status lets a typed character into the text.
inline bool AcceptsCharacter(EKeyStatus status) { return status == keyStatus_Input; }
}  // namespace UKeyFilters
