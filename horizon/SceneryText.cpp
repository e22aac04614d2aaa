/*
 * Turns numbers, colours and string-list items into the byte strings of a scenery file and writes
 * them out as lines.
 */
#include "horizon/SceneryText.h"

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"

namespace scenerytext {

namespace {

// The texts stand in the string list; these keep a scenery readable where the list is not.
const char* const kFallbacks[] = {"", "", "Sceneries", "Default", "Profile", "Point", "Picture", "Far Horizon",
                                  "false", "true"};

}  // namespace

// The string list comes first; an empty answer falls back to the built-in word at the same index,
// so item 4 gives "Profile", and an item outside 0 to 9 gives an empty string.
std::string Item(SInt16 item) {
  const LStr255 text(kSceneryStrings, item);
  if (text.Length() > 0) return Bytes(text);
  return item >= 0 && item < SInt16(std::size(kFallbacks)) ? kFallbacks[item] : "";
}

std::string Bytes(const LStr255& text) {
  return ToStdString(text);
}

std::string Whole(double value) {
  LStr255 text;
  text.Assign(value, 1, 0);
  return Bytes(text);
}

std::string Component(UInt16 value) { return std::to_string(value); }

std::string Colour(const RGBColor& colour) {
  return Component(colour.red) + ", " + Component(colour.green) + ", " + Component(colour.blue);
}

void WriteLine(LStream* stream, const std::string& line) {
  // The copy takes the carriage return so that both go out in one block.
  std::string bytes = line;
  bytes.push_back('\r');
  stream->WriteBlock(bytes.data(), SInt32(bytes.size()));
}

}  // namespace scenerytext
