#include "tests/support/Text.h"

#include "foundation/files/TCVString.h"
#include "platform/TextUtils.h"

std::string Text(const TCVString& s) { return std::string(s.GetTextPtr(), s.GetLength()); }

std::string Utf8Text(const LString& s) { return MacRomanToUTF8(s.ConstTextPtr(), s.Length()); }
