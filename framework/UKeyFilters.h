#pragma once
// UKeyFilters: the class library's key filters of edit fields. Each says whether a character
// (Mac Roman) may be typed into the field; editing keys (arrows, Backspace, Delete, Home,
// End) never reach a filter.

class UKeyFilters {
 public:
  // Any printing character: not a control character, not Delete.
  static bool PrintingCharField_TE(unsigned char macRomanCharacter);
  // Digits only.
  static bool IntegerField_TE(unsigned char macRomanCharacter);
  // Letters (with or without accents) and digits.
  static bool AlphaNumericField_TE(unsigned char macRomanCharacter);
};
