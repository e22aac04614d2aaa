/*
 * Parses JSON in one forward pass, with fAt as the shared position that the methods move along the
 * caller's text. The two ForEach methods handle the outer array or object and call the visitor as
 * soon as an inner object is parsed, so visits made before a failure stand. FlatObject gathers
 * strings and scalars as text and leaves nested values to Skip. Peek steps over white space and
 * throws at the end of the text, so its callers can use the result without an end check.
 */
#include "tools/JsonReader.h"

#include <cctype>
#include <stdexcept>

namespace {

// The lead byte carries the high bits and each further byte six more: 0xE9 becomes 0xC3 0xA9.
void AppendUTF8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out.push_back(char(code));
  } else if (code < 0x800) {
    out.push_back(char(0xC0 | (code >> 6)));
    out.push_back(char(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(char(0xE0 | (code >> 12)));
    out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(char(0x80 | (code & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (code >> 18)));
    out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(char(0x80 | (code & 0x3F)));
  }
}

}  // namespace

void JsonReader::ForEachArrayObject(const std::function<void(const Object&)>& visit) {
  Expect('[');
  if (Peek() == ']') return;
  for (;;) {
    visit(FlatObject());
    // Another object must follow a comma, so a trailing comma throws in FlatObject.
    if (Peek() == ',') {
      ++fAt;
      continue;
    }
    Expect(']');
    return;
  }
}

void JsonReader::ForEachMemberObject(const std::function<void(const std::string&, const Object&)>& visit) {
  Expect('{');
  if (Peek() == '}') return;
  for (;;) {
    const std::string key = String();
    Expect(':');
    if (Peek() == '{') {
      visit(key, FlatObject());
    } else {
      Skip();
    }
    if (Peek() == ',') {
      ++fAt;
      continue;
    }
    Expect('}');
    return;
  }
}

void JsonReader::Fail(const std::string& what) const {
  throw std::runtime_error("JSON: " + what + " at byte " + std::to_string(fAt));
}

char JsonReader::Peek() {
  while (fAt < fText.size() && std::isspace(static_cast<unsigned char>(fText[fAt]))) ++fAt;
  if (fAt >= fText.size()) Fail("the text ends too early");
  return fText[fAt];
}

void JsonReader::Expect(char c) {
  if (Peek() != c) Fail(std::string("expected '") + c + "'");
  ++fAt;
}

std::string JsonReader::String() {
  Expect('"');
  std::string out;
  // Reads the characters directly, since Peek would drop the spaces inside a string. The loop also
  // stops at the end of the text, where the closing Expect throws.
  while (fAt < fText.size() && fText[fAt] != '"') {
    char c = fText[fAt++];
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (fAt >= fText.size()) Fail("unfinished escape");
    c = fText[fAt++];
    switch (c) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'u': {
        if (fAt + 4 > fText.size()) Fail("short \\u escape");
        unsigned long code = std::stoul(fText.substr(fAt, 4), nullptr, 16);
        fAt += 4;
        // A UTF-16 surrogate pair written as two escapes is one character.
        if (code >= 0xD800 && code < 0xDC00 && fAt + 6 <= fText.size() && fText[fAt] == '\\' &&
            fText[fAt + 1] == 'u') {
          const unsigned long low = std::stoul(fText.substr(fAt + 2, 4), nullptr, 16);
          fAt += 6;
          // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUTF8(out, code);
        break;
      }
      default: out.push_back(c);  // \" \\ \/
    }
  }
  Expect('"');
  return out;
}

JsonReader::Object JsonReader::FlatObject() {
  Object object;
  Expect('{');
  if (Peek() == '}') {
    ++fAt;
    return object;
  }
  for (;;) {
    const std::string key = String();
    Expect(':');
    const char c = Peek();
    if (c == '"') {
      // When a key is repeated, the later string or scalar replaces the earlier one.
      object[key] = String();
    } else if (c == '{' || c == '[') {
      Skip();
    } else {
      const std::size_t start = fAt;
      // White space ends a scalar too, so 4.5 followed by a space is kept as "4.5". Nothing at all
      // before the comma, as in {"a":,}, throws below.
      while (fAt < fText.size() && fText[fAt] != ',' && fText[fAt] != '}' && fText[fAt] != ']' &&
             !std::isspace(static_cast<unsigned char>(fText[fAt])))
        ++fAt;
      if (fAt == start) Fail("unexpected value");
      object[key] = fText.substr(start, fAt - start);
    }
    if (Peek() == ',') {
      ++fAt;
      continue;
    }
    Expect('}');
    return object;
  }
}

void JsonReader::Skip() {
  const char c = Peek();
  if (c == '"') {
    String();
  } else if (c == '{' || c == '[') {
    const char close = c == '{' ? '}' : ']';
    ++fAt;
    // Recursion pairs the brackets level by level, and strings go through String, so a bracket
    // inside quotes closes nothing.
    while (Peek() != close) {
      if (c == '{') {
        String();
        Expect(':');
      }
      Skip();
      if (Peek() == ',') ++fAt;
    }
    ++fAt;
  } else {
    while (fAt < fText.size() && fText[fAt] != ',' && fText[fAt] != '}' && fText[fAt] != ']') ++fAt;
  }
}
