/*
 * Reads a JSON object keyed by Hipparcos number into a map of star names. ReadCelestialStarNames
 * loads the whole file, lets JsonReader call back for its members, and converts the fields on the
 * way: the proper name to Mac Roman, the Bayer letter through BayerCode. File and parse errors
 * come back as false with a message.
 */
#include "tools/CelestialStarNames.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/TextUtils.h"
#include "tools/JsonReader.h"

namespace {

// The next code point of UTF-8 text at `at`, which moves past it.
unsigned NextCodePoint(std::string const& text, std::size_t& at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  // The lead byte tells how many bytes follow. Alpha is CE B1: 0xCE & 0x1F is 0x0E, and (0x0E <<
  // 6) | 0x31 is 0x3B1.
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
  // Letters after the skipped final sigma move down by one, so the 24 letters run from 'a' to 'x':
  // rho is 'q', sigma 'r', omega 'x'.
  const int index = static_cast<int>(letter - 0x03B1) + 1 - (letter > 0x03C2 ? 1 : 0);
  std::string code(1, static_cast<char>('a' + index - 1));
  while (at < utf8.size()) {
    const unsigned c = NextCodePoint(utf8, at);
    if (c >= '0' && c <= '9') {
      code.push_back(static_cast<char>(c));
    } else if (c == 0x00B9) {
      // Superscript 1, 2 and 3 lie in Latin-1, apart from the block of the other superscript
      // digits, hence the separate cases.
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
    JsonReader(text).ForEachMemberObject([&](std::string const& key, JsonReader::Object const& fields) {
      const long hip = std::atol(key.c_str());
      // atol gives 0 for a key that does not start with a number, and such members are skipped.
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
      // A constellation alone does not make an entry; a number already in the map is overwritten.
      if (!name.proper.empty() || !name.bayer.empty() || !name.flamsteed.empty()) names[hip] = name;
    });
  } catch (std::exception const& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}
