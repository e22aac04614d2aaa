#include "platform/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Unicode of Mac Roman 0x80-0xFF (Unicode Consortium, VENDORS/APPLE/ROMAN.TXT, with the
// euro sign at 0xDB).
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Upper case with diacritical marks kept (à -> À, ı -> I; ß, µ, π stay).
constexpr unsigned char kUpperKeepMarks[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0xE7, 0xCB, 0xE5, 0x80, 0xCC, 0x81, 0x82, 0x83, 0xE9,
    0xE6, 0xE8, 0xEA, 0xED, 0xEB, 0xEC, 0x84, 0xEE, 0xF1, 0xEF, 0x85, 0xCD, 0xF2, 0xF4, 0xF3, 0x86,
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xAE, 0xAF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCE,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD9, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0x49, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// Upper case without diacritical marks (é -> E, Ø -> O, ÿ -> Y).
constexpr unsigned char kUpperStripMarks[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    0x41, 0x41, 0x43, 0x45, 0x4E, 0x4F, 0x55, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x43, 0x45, 0x45,
    0x45, 0x45, 0x49, 0x49, 0x49, 0x49, 0x4E, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F, 0x55, 0x55, 0x55, 0x55,
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0x4F,
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xAE, 0x4F,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0x41, 0x41, 0x4F, 0xCE, 0xCE,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0x59, 0x59, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0x41, 0x45, 0x41, 0x45, 0x45, 0x49, 0x49, 0x49, 0x49, 0x4F, 0x4F,
    0xF0, 0x4F, 0x55, 0x55, 0x55, 0x49, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

void AppendUTF8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(char(u));
  } else if (u < 0x800) {
    out.push_back(char(0xC0 | (u >> 6)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(char(0xE0 | (u >> 12)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (u >> 18)));
    out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  }
}

int UnicodeToMacRoman(char32_t u) {
  if (u < 0x80) return int(u);
  for (int i = 0; i < 128; ++i)
    if (kMacRomanHigh[i] == u) return 0x80 + i;
  switch (u) {  // older and compatibility forms of the same characters
    case 0x2126: return 0xBD;  // ohm sign
    case 0x00A4: return 0xDB;  // currency sign, where the euro sign used to be
    case 0x2215: return 0xDA;  // division slash
    case 0x00AD: return '-';   // soft hyphen
    default: return -1;
  }
}

// Collation keys of one Mac Roman character: primary (letters without case or marks,
// ligatures as two letters), then marks, then case.
struct CollationKey {
  unsigned char primary[2];
  int primaryLength;
  unsigned char mark;   // 0 for a character without a diacritical mark
  unsigned char upper;  // 0 upper case or no case, 1 lower case
};

CollationKey KeyOf(unsigned char c) {
  CollationKey key{{kUpperStripMarks[c], 0}, 1, 0, 0};
  switch (c) {
    case 0xAE: case 0xBE: key = {{'A', 'E'}, 2, 0, 0}; break;  // Æ æ
    case 0xCE: case 0xCF: key = {{'O', 'E'}, 2, 0, 0}; break;  // Œ œ
    case 0xA7: key = {{'S', 'S'}, 2, 0, 0}; break;              // ß
    case 0xDE: key = {{'F', 'I'}, 2, 0, 0}; break;              // ﬁ
    case 0xDF: key = {{'F', 'L'}, 2, 0, 0}; break;              // ﬂ
    default: break;
  }
  const unsigned char keepMarks = kUpperKeepMarks[c];
  if (kUpperStripMarks[c] != keepMarks) key.mark = keepMarks;
  if (keepMarks != c || c == 0xBE || c == 0xCF || c == 0xA7 || c == 0xDE || c == 0xDF) key.upper = 1;
  return key;
}

// Digits without their leading zeros; all zeros (or none) give a lone "0".
std::string WithoutLeadingZeros(const std::string& digits) {
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  return firstNonZero == std::string::npos ? std::string("0") : digits.substr(firstNonZero);
}

}  // namespace

std::string MacRomanToUTF8(const void* bytes, std::size_t count) {
  std::string out;
  out.reserve(count);
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) AppendUTF8(out, MacRomanToUnicode(p[i]));
  return out;
}

std::string MacRomanToUTF8(std::string_view macRoman) {
  return MacRomanToUTF8(macRoman.data(), macRoman.size());
}

char32_t MacRomanToUnicode(unsigned char c) { return c < 0x80 ? char32_t(c) : char32_t(kMacRomanHigh[c - 0x80]); }

std::string UTF8ToMacRoman(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    int need = 0;
    char32_t u = 0;
    if (c < 0x80) {
      out.push_back(char(c));
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
      need = 1;
      u = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      need = 2;
      u = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
      need = 3;
      u = c & 0x07;
    }
    bool valid = need > 0 && i + std::size_t(need) < n;
    if (valid) {
      for (int k = 1; k <= need; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        u = (u << 6) | (p[i + k] & 0x3F);
      }
    }
    // Overlong and surrogate forms are not valid UTF-8.
    if (valid && ((need == 2 && u < 0x800) || (need == 3 && (u < 0x10000 || u > 0x10FFFF)) ||
                  (u >= 0xD800 && u <= 0xDFFF)))
      valid = false;
    if (!valid) {
      const int m = UnicodeToMacRoman(char32_t(c));  // read as ISO 8859-1
      out.push_back(m < 0 ? '?' : char(m));
      ++i;
      continue;
    }
    const int m = UnicodeToMacRoman(u);
    out.push_back(m < 0 ? '?' : char(m));
    i += std::size_t(need) + 1;
  }
  return out;
}

SInt16 CharacterByteType(const void*, SInt16, ScriptCode) { return smSingleByte; }

void UppercaseText(void* text, SInt16 length, ScriptCode) {
  if (text == nullptr) return;
  auto* p = static_cast<unsigned char*>(text);
  for (SInt16 i = 0; i < length; ++i) p[i] = kUpperKeepMarks[p[i]];
}

void UpperString(StringPtr text, Boolean diacSensitive) {
  if (text == nullptr) return;
  const unsigned char* table = diacSensitive ? kUpperKeepMarks : kUpperStripMarks;
  for (int i = 1; i <= text[0]; ++i) text[i] = table[text[i]];
}

SInt16 CompareText(const void* a, const void* b, SInt16 lengthA, SInt16 lengthB, Handle) {
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  lengthA = std::max<SInt16>(lengthA, 0);
  lengthB = std::max<SInt16>(lengthB, 0);

  // Primary level: the expanded letter sequence.
  {
    int ia = 0, ib = 0, ka = 0, kb = 0;  // character index and position within its key
    while (true) {
      if (ia < lengthA && ka >= KeyOf(pa[ia]).primaryLength) { ++ia; ka = 0; continue; }
      if (ib < lengthB && kb >= KeyOf(pb[ib]).primaryLength) { ++ib; kb = 0; continue; }
      const bool endA = ia >= lengthA, endB = ib >= lengthB;
      if (endA || endB) {
        if (endA && endB) break;
        return endA ? -1 : 1;
      }
      const unsigned char ca = KeyOf(pa[ia]).primary[ka++];
      const unsigned char cb = KeyOf(pb[ib]).primary[kb++];
      if (ca != cb) return ca < cb ? -1 : 1;
    }
  }
  // Marks, then case, character by character.
  const int n = std::min(lengthA, lengthB);
  for (int i = 0; i < n; ++i) {
    const CollationKey ka = KeyOf(pa[i]), kb = KeyOf(pb[i]);
    if (ka.mark != kb.mark) return ka.mark < kb.mark ? -1 : 1;
  }
  for (int i = 0; i < n; ++i) {
    const CollationKey ka = KeyOf(pa[i]), kb = KeyOf(pb[i]);
    if (ka.upper != kb.upper) return ka.upper < kb.upper ? -1 : 1;
  }
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  const int c = std::memcmp(pa, pb, std::size_t(n));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void num2dec(const decform* format, double value, decimal* out) {
  if (out == nullptr) return;
  *out = decimal{};
  out->sgn = std::signbit(value) ? 1 : 0;
  if (std::isnan(value) || std::isinf(value)) {
    out->sig.length = 1;
    out->sig.text[0] = std::isnan(value) ? 'N' : 'I';
    return;
  }
  const char style = format ? format->style : FIXEDDECIMAL;
  // Digits beyond a hundred carry nothing a double holds.
  const int digits = std::clamp<int>(format ? format->digits : 0, 0, 100);
  char text[kDecStrLength];
  int exponent = 0;
  if (style == FLOATDECIMAL) {
    const int places = std::max(digits, 1) - 1;
    std::snprintf(text, sizeof text, "%.*e", places, std::fabs(value));
    char* e = std::strchr(text, 'e');
    exponent = e ? std::atoi(e + 1) : 0;
    if (e) *e = 0;
    exponent -= places;
  } else {
    std::snprintf(text, sizeof text, "%.*f", digits, std::fabs(value));
    exponent = -digits;
  }
  // Keep the digits only; leading zeros of a fixed text go, a lone zero stays.
  std::string sig;
  for (const char* p = text; *p; ++p)
    if (*p >= '0' && *p <= '9') sig.push_back(*p);
  if (style != FLOATDECIMAL) {
    sig = WithoutLeadingZeros(sig);
  }
  const std::size_t n = std::min(sig.size(), sizeof out->sig.text);
  std::memcpy(out->sig.text, sig.data(), n);
  out->sig.length = UInt16(n);
  out->exp = SInt16(exponent);
}

void dec2str(const decform* format, const decimal* number, char* out) {
  if (out == nullptr) return;
  out[0] = 0;
  if (number == nullptr) return;
  std::string text;
  if (number->sgn) text.push_back('-');
  const std::string sig(reinterpret_cast<const char*>(number->sig.text), number->sig.length);
  if (sig == "N") {
    std::strcpy(out, "NAN");
    return;
  }
  if (sig == "I") {
    text += "INF";
    std::strcpy(out, text.c_str());
    return;
  }
  const char style = format ? format->style : FIXEDDECIMAL;
  const int digits = std::clamp<int>(format ? format->digits : 0, 0, 100);
  if (style == FLOATDECIMAL) {
    const std::string mantissa = sig.empty() ? std::string("0") : sig;
    text.push_back(mantissa[0]);
    if (mantissa.size() > 1) {
      text.push_back('.');
      text += mantissa.substr(1);
    }
    const int exponent = int(number->exp) + int(mantissa.size()) - 1;
    text += exponent < 0 ? "e-" : "e+";
    text += std::to_string(std::abs(exponent));
  } else {
    // Integer part and fraction from sig x 10^exp, the fraction cut or padded to digits.
    std::string whole, fraction;
    if (number->exp >= 0) {
      whole = sig + std::string(std::size_t(number->exp), '0');
    } else {
      const std::size_t places = std::size_t(-number->exp);
      std::string padded = sig;
      if (padded.size() <= places) padded.insert(0, places + 1 - padded.size(), '0');
      whole = padded.substr(0, padded.size() - places);
      fraction = padded.substr(padded.size() - places);
    }
    whole = WithoutLeadingZeros(whole);
    fraction.resize(std::size_t(digits), '0');
    text += whole;
    if (digits > 0) text += "." + fraction;
  }
  const std::size_t n = std::min<std::size_t>(text.size(), kDecStrLength - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}
