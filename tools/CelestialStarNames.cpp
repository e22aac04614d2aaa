#include "tools/CelestialStarNames.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/TextUtils.h"

namespace {

// A reader for a JSON object whose values are objects of strings (other values are skipped).
class Json {
 public:
  explicit Json(std::string const& text) : fText(text) {}

  template <typename Visit>
  void ForEachObject(Visit visit) {
    Expect('{');
    if (Peek() == '}') return;
    for (;;) {
      const std::string key = String();
      Expect(':');
      std::map<std::string, std::string> fields;
      if (Peek() == '{') {
        Object(fields);
        visit(key, fields);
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

 private:
  [[noreturn]] void Fail(std::string const& what) { throw std::runtime_error(what + " at byte " + std::to_string(fAt)); }
  char Peek() {
    while (fAt < fText.size() && std::isspace(static_cast<unsigned char>(fText[fAt]))) ++fAt;
    if (fAt >= fText.size()) Fail("JSON ends too early");
    return fText[fAt];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("JSON: expected '") + c + "'");
    ++fAt;
  }
  void Append(std::string& out, unsigned code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  std::string String() {
    Expect('"');
    std::string out;
    while (fAt < fText.size() && fText[fAt] != '"') {
      char c = fText[fAt++];
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (fAt >= fText.size()) Fail("JSON: unfinished escape");
      c = fText[fAt++];
      switch (c) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'u': {
          if (fAt + 4 > fText.size()) Fail("JSON: short \\u escape");
          Append(out, static_cast<unsigned>(std::strtoul(fText.substr(fAt, 4).c_str(), nullptr, 16)));
          fAt += 4;
          break;
        }
        default: out.push_back(c);
      }
    }
    Expect('"');
    return out;
  }
  void Object(std::map<std::string, std::string>& fields) {
    Expect('{');
    if (Peek() == '}') {
      ++fAt;
      return;
    }
    for (;;) {
      const std::string key = String();
      Expect(':');
      if (Peek() == '"') fields[key] = String(); else Skip();
      if (Peek() == ',') {
        ++fAt;
        continue;
      }
      Expect('}');
      return;
    }
  }
  void Skip() {
    const char c = Peek();
    if (c == '"') {
      String();
    } else if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++fAt;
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

  std::string const& fText;
  std::size_t fAt = 0;
};

// The next code point of UTF-8 text at `at`, which moves past it.
unsigned NextCodePoint(std::string const& text, std::size_t& at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  unsigned code = extra == 0 ? c : c & (0x3F >> extra);
  ++at;
  while (extra-- > 0 && at < text.size()) code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return code;
}

std::string Trimmed(std::string const& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

}  // namespace

std::string BayerCode(std::string const& utf8) {
  if (utf8.empty()) return "";
  std::size_t at = 0;
  const unsigned letter = NextCodePoint(utf8, at);
  // Alpha (U+03B1) to omega (U+03C9), without the final sigma (U+03C2).
  if (letter < 0x03B1 || letter > 0x03C9 || letter == 0x03C2) return "";
  const int index = static_cast<int>(letter - 0x03B1) + 1 - (letter > 0x03C2 ? 1 : 0);
  std::string code(1, static_cast<char>('a' + index - 1));
  while (at < utf8.size()) {
    const unsigned c = NextCodePoint(utf8, at);
    if (c >= '0' && c <= '9') {
      code.push_back(static_cast<char>(c));
    } else if (c == 0x00B9) {
      code.push_back('1');
    } else if (c == 0x00B2) {
      code.push_back('2');
    } else if (c == 0x00B3) {
      code.push_back('3');
    } else if (c >= 0x2070 && c <= 0x2079) {
      code.push_back(static_cast<char>('0' + (c - 0x2070)));
    }
  }
  return code;
}

bool ReadCelestialStarNames(std::string const& path, std::map<long, CelestialStarName>& names, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    Json(text).ForEachObject([&](std::string const& key, std::map<std::string, std::string> const& fields) {
      const long hip = std::atol(key.c_str());
      if (hip <= 0) return;
      auto field = [&](char const* name) {
        auto found = fields.find(name);
        return found == fields.end() ? std::string() : Trimmed(found->second);
      };
      CelestialStarName name;
      name.proper = UTF8ToMacRoman(field("name"));
      name.bayer = BayerCode(field("bayer"));
      const std::string flamsteed = field("flam");
      bool digits = !flamsteed.empty();
      for (char c : flamsteed) digits = digits && std::isdigit(static_cast<unsigned char>(c));
      if (digits) name.flamsteed = flamsteed;
      name.constellation = field("c");
      if (!name.proper.empty() || !name.bayer.empty() || !name.flamsteed.empty()) names[hip] = name;
    });
  } catch (std::exception const& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}
