/*
 * Splits the text of a line at its commas and hands the second and third fields to the two end
 * points, which parse them.
 */
#include "layers/constellations/TAsterismLine.h"

#include "foundation/strings/LString.h"

TAsterismLine::TAsterismLine(LStr255& text, unsigned char& resolvedByName)
    : fText(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()) {
  resolvedByName = 0;
  // Fields: tag, first end, second end; a missing field leaves its end invalid.
  std::string fields[3];
  std::size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const std::size_t comma = k < 2 ? fText.find(',', start) : std::string::npos;
    if (start > fText.size()) break;
    fields[k] = fText.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Without a comma, start moves past the end and the next pass stops: "x,y" has length 3, start
    // becomes 4 and the third field stays empty.
    start = comma == std::string::npos ? fText.size() + 1 : comma + 1;
  }
  unsigned char byName = 0;
  LStr255 first(fields[1].data(), static_cast<UInt8>(fields[1].size()));
  fFirst.Initialize(first, byName);
  // Initialize clears byName at each call, so the first end's result is saved before the second.
  if (byName) resolvedByName = 1;
  LStr255 second(fields[2].data(), static_cast<UInt8>(fields[2].size()));
  fSecond.Initialize(second, byName);
  if (byName) resolvedByName = 1;
}
