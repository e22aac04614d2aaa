// UTF-8 to Mac Roman for what the user types or pastes: characters that Mac Roman cannot hold
// are left out, not replaced, so that the caller can refuse them.

#include <array>

#include "platform/TextUtils.h"

namespace {

// Mac Roman byte of each Unicode code point below 0x10000 that has one; built once from the
// byte-to-Unicode table, so that both directions agree.
struct ReverseTable {
  ReverseTable() {
    for (int b = 0; b < 256; ++b) {
      const char32_t u = MacRomanToUnicode(static_cast<unsigned char>(b));
      if (u < 0x10000) bytes[u] = static_cast<unsigned char>(b), known[u] = true;
    }
  }
  std::array<unsigned char, 0x10000> bytes{};
  std::array<bool, 0x10000> known{};
};

const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}

}  // namespace

std::string UTF8ToMacRomanDropping(std::string_view utf8, std::size_t* dropped) {
  const ReverseTable& table = Reverse();
  std::string out;
  out.reserve(utf8.size());
  std::size_t lost = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    int need = -1;
    char32_t u = 0;
    if (c < 0x80) {
      need = 0;
      u = c;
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
    bool valid = need >= 0 && i + std::size_t(need) < n;
    for (int k = 1; valid && k <= need; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) valid = false;
      else u = (u << 6) | (p[i + k] & 0x3F);
    }
    // Overlong and surrogate forms are not valid UTF-8.
    if (valid && ((need == 2 && u < 0x800) || (need == 3 && (u < 0x10000 || u > 0x10FFFF)) ||
                  (u >= 0xD800 && u <= 0xDFFF)))
      valid = false;
    if (!valid) {
      ++lost;
      ++i;
      continue;
    }
    i += std::size_t(need) + 1;
    if (u < 0x10000 && table.known[u]) out.push_back(char(table.bytes[u]));
    else ++lost;
  }
  if (dropped != nullptr) *dropped = lost;
  return out;
}
