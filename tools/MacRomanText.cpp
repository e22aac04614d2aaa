#include "tools/MacRomanText.h"

#include <unordered_map>

#include "platform/TextUtils.h"

namespace {

// Base letters of Latin Extended-A and -B (U+0100 ... U+024F) and of Latin Extended
// Additional (U+1E00 ... U+1EFF), '?' where there is none. Made with Python's unicodedata:
// the first character of each letter's canonical decomposition, plus the letters that
// have no decomposition (Đ, Ł, Ħ, ı, ŋ, ə ...) by hand.
constexpr const char kLatinExtended[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNn?NnOoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "bB????OCc?D????EEF?G???IKkl??N??Oo??Pp????????TUu?VYyZzZ????????"
    "?????????????AaIiOoUuUuUuUuUueAaAa????GgKkOoOo??j???Gg??NnAa????"
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt??Hh??????AaEeOoOoOoOoYy????????????"
    "????????????????";
constexpr const char kLatinExtendedAdditional[] =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwy??????AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy??????";

// Base letters of U+00C0 ... U+00FF, made like the tables above.
constexpr const char kLatin1Letters[] = "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty";

}  // namespace

// The next code point of UTF-8 text, or -1 for a malformed sequence.
long NextCodePoint(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return -1;
  }
  long code = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return code;
}

namespace {


const std::unordered_map<long, unsigned char>& MacRomanOf() {
  static const std::unordered_map<long, unsigned char> table = [] {
    std::unordered_map<long, unsigned char> t;
    for (int b = 0x80; b <= 0xFF; ++b) t[long(MacRomanToUnicode(static_cast<unsigned char>(b)))] = static_cast<unsigned char>(b);
    return t;
  }();
  return table;
}

}  // namespace

// UTF-8 text as Mac Roman. Letters that Mac Roman lacks become their base letter, preceded
// by a diacritic mark ("@*") when marks are asked for (the gazetteer's convention, which the
// converter removes). False when some character has no such form (other scripts).
bool ToMacRoman(const std::string& utf8, std::string& out, bool marks) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const long code = NextCodePoint(utf8, i);
    if (code < 0) return false;
    if (code < 0x80) {
      if (code < 0x20) return false;
      out.push_back(char(code));
      continue;
    }
    if (code >= 0x300 && code < 0x370) continue;  // a combining mark: its letter went before
    if (const auto found = MacRomanOf().find(code); found != MacRomanOf().end()) {
      out.push_back(char(found->second));
      continue;
    }
    char base = '?';
    if (code >= 0x100 && code < 0x250)
      base = kLatinExtended[code - 0x100];
    else if (code >= 0x1E00 && code < 0x1F00)
      base = kLatinExtendedAdditional[code - 0x1E00];
    else if (code == 0x2BB || code == 0x2BC || code == 0x2BE || code == 0x2BF || code == 0x2B9 || code == 0x2032)
      base = '\'';
    else if (code == 0x2010 || code == 0x2011)
      base = '-';
    if (base == '?') return false;
    if (marks && base != '\'' && base != '-') out += "@*";
    out.push_back(base);
  }
  return true;
}

namespace {

// The Greek letters' names, alpha (U+03B1) to omega (U+03C9); the final sigma (U+03C2) is
// sigma.
constexpr const char* kGreekNames[] = {"alpha", "beta",  "gamma",   "delta", "epsilon", "zeta", "eta",
                                       "theta", "iota",  "kappa",   "lambda", "mu",     "nu",   "xi",
                                       "omicron", "pi",  "rho",     "sigma", "sigma",   "tau",  "upsilon",
                                       "phi",   "chi",   "psi",     "omega"};

}  // namespace

bool TransliterateToMacRoman(const std::string& utf8, std::string& out) {
  std::string latin;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const long code = NextCodePoint(utf8, i);
    if (code < 0) return false;
    if (code >= 0x3B1 && code <= 0x3C9) {
      latin += kGreekNames[code - 0x3B1];
    } else if (code >= 0x391 && code <= 0x3A9 && code != 0x3A2) {
      std::string name = kGreekNames[code - 0x391];
      name[0] = char(name[0] - 'a' + 'A');
      latin += name;
    } else if (code == 0xB9) {
      latin += '1';
    } else if (code == 0xB2 || code == 0xB3) {
      latin += char('0' + (code - 0xB0));
    } else if (code == 0x2070 || (code >= 0x2074 && code <= 0x2079)) {
      latin += char('0' + (code - 0x2070));
    } else {
      latin.append(utf8, start, i - start);
    }
  }
  return ToMacRoman(latin, out, false);
}

// A name for comparing spellings: ASCII letters and digits, lower case, accents dropped,
// everything else a single space ("Reykjavík" and "Reykjavik", "St. John's" and
// "St Johns" compare equal).
std::string MatchKey(const std::string& utf8) {
  std::string key;
  for (std::size_t i = 0; i < utf8.size();) {
    const long code = NextCodePoint(utf8, i);
    char c = ' ';
    if (code >= 0 && code < 0x80)
      c = char(code);
    else if (code >= 0xC0 && code < 0x100)
      c = kLatin1Letters[code - 0xC0];
    else if (code >= 0x100 && code < 0x250)
      c = kLatinExtended[code - 0x100];
    else if (code >= 0x1E00 && code < 0x1F00)
      c = kLatinExtendedAdditional[code - 0x1E00];
    else if (code >= 0x300 && code < 0x370)
      continue;
    if (c == '\'' || c == '.') continue;
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = ' ';
    if (c == ' ' && (key.empty() || key.back() == ' ')) continue;
    key.push_back(c);
  }
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}
