/*
 * Prepares what a draw-time record carries from a layer: its info line and its 16-bit window
 * coordinates. Fields are appended one after another, each closed by the separator the constructor
 * loads, and CopyInto then writes the result out as a Pascal string.
 */
#include "layers/TDrawTimeFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/strings/LString.h"

namespace {
constexpr short kInfoSeparatorStrings = 10081;
constexpr short kInfoSeparatorItem = 8;
constexpr std::size_t kLongestLine = 255;
}  // namespace

TDrawTimeFunctions* TDrawTimeFunctions::sInstalled = nullptr;

// Clears the pointer only while it still names this host, so destroying a replaced host leaves its
// successor installed.
TDrawTimeFunctions::~TDrawTimeFunctions() {
  if (sInstalled == this) sInstalled = nullptr;
}

TDrawTimeInfoLine::TDrawTimeInfoLine() {
  LStr255 separator(kInfoSeparatorStrings, kInfoSeparatorItem);
  fSeparator.assign(reinterpret_cast<char const*>(separator.ConstTextPtr()), std::size_t(separator.Length()));
}

void TDrawTimeInfoLine::Add(std::string_view field) {
  fLine.append(field);
  fLine += fSeparator;
}

void TDrawTimeInfoLine::AddText(LStr255 const& field) {
  Add(std::string_view(reinterpret_cast<char const*>(field.ConstTextPtr()), std::size_t(field.Length())));
}

void TDrawTimeInfoLine::AddFixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  Add(text);
}

void TDrawTimeInfoLine::AddSignificant(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  Add(text);
}

void TDrawTimeInfoLine::AddInteger(long value) { Add(std::to_string(value)); }

void TDrawTimeInfoLine::CopyInto(unsigned char* buffer) const {
  if (buffer == nullptr) return;
  // The length byte holds at most 255: a line of 300 characters is cut to 255, which with that
  // byte fills the 256-byte buffer.
  const std::size_t length = std::min(fLine.size(), kLongestLine);
  buffer[0] = static_cast<unsigned char>(length);
  std::memcpy(buffer + 1, fLine.data(), length);
}

// The clamp comes before the cast because converting an out-of-range float is undefined: 40000
// gives 32767, and 12.7 is cut to 12.
SInt16 TDrawTimeInfoLine::WindowCoordinate(float value) {
  return static_cast<SInt16>(std::clamp(value, -32768.0f, 32767.0f));
}
