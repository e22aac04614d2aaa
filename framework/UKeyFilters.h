#pragma once
// UKeyFilters: the class library's key filters of edit fields. Each says whether a character
// (Mac Roman) may be typed into the field; editing keys (arrows, Backspace, Delete, Home,
// End) never reach a filter.
//
// A filter that needs the field itself (its text, where the selection starts) takes the
// fuller form, LEditText::FieldKeyFilter: it sees the field, the key and its modifiers and
// answers a key status; a typed character goes in only on keyStatus_Input.

#include "platform/MacTypes.h"

// What the field is to do with a key.
enum EKeyStatus : SInt16 {
  keyStatus_Input,      // the character goes into the text
  keyStatus_Reject,     // refused: nothing is entered
  keyStatus_PassUp,     // not the field's: up the chain of command
  keyStatus_TEDelete,   // deletes backwards
  keyStatus_TECursor,   // moves the insertion point
  keyStatus_ExtraEdit,  // another editing key (Home, End, the page keys, Clear, forward delete)
};

class UKeyFilters {
 public:
  // Any printing character: not a control character, not Delete.
  static bool PrintingCharField_TE(unsigned char macRomanCharacter);
  // Digits only.
  static bool IntegerField_TE(unsigned char macRomanCharacter);
  // Letters (with or without accents) and digits.
  static bool AlphaNumericField_TE(unsigned char macRomanCharacter);
};
