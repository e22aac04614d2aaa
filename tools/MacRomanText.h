#pragma once
// Text of the data builders' UTF-8 sources turned into the Mac Roman bytes of the program's
// files, and names reduced to a form for comparing spellings.

#include <cstddef>
#include <string>

// The next code point of UTF-8 text at byte i (advanced past it), or -1 for a malformed
// sequence.
long NextCodePoint(const std::string& text, std::size_t& i);

// UTF-8 text as Mac Roman. Letters that Mac Roman lacks become their base letter, preceded
// by a diacritic mark ("@*") when marks are asked for (the gazetteer's convention, which the
// converter removes). False when some character has no such form (other scripts).
bool ToMacRoman(const std::string& utf8, std::string& out, bool marks);

// UTF-8 text as Mac Roman for names that are shown and typed (object and star names): as
// ToMacRoman without marks, and besides a Greek letter becomes its name in Latin letters
// ("η Car Nebula" is "eta Car Nebula", a capital "Ω" "Omega") and a superscript digit the
// digit. False when some character still has no form; nothing is ever written as "?".
bool TransliterateToMacRoman(const std::string& utf8, std::string& out);

// A name for comparing spellings: ASCII letters and digits, lower case, accents dropped,
// everything else a single space ("Reykjavík" and "Reykjavik", "St. John's" and
// "St Johns" compare equal).
std::string MatchKey(const std::string& utf8);
