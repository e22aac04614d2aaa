/*
 * Sends text to the system clipboard and keeps other types as unchanged bytes in a map. Text is
 * converted on the way out and again on the way in, so GetData may return fewer bytes than the
 * clipboard holds. Clear empties both places, which is what SetData does first when asked to
 * reset.
 */
#include "framework/LClipboard.h"

#include "platform/Clipboard.h"
#include "platform/TextUtils.h"

namespace {

// Carriage returns (and CR LF pairs) of Mac text become line feeds outside, and back.
std::string ToLineFeeds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      // Skips the line feed of a pair, so one line end does not become two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string ToCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the return is dropped; the line feed after it becomes the return on the next pass.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  return out;
}

}  // namespace

LClipboard* LClipboard::GetClipboard() {
  static LClipboard sClipboard;
  return &sClipboard;
}

void LClipboard::SetData(ResType type, const void* data, SInt32 length, bool reset) {
  if (reset) Clear();
  // Null data or a length of 0 or less gives an empty string.
  const std::string bytes(static_cast<const char*>(data), std::size_t(length > 0 && data != nullptr ? length : 0));
  if (type == kTextType) SetClipboardUTF8(MacRomanToUTF8(ToLineFeeds(bytes)));
  else fData[type] = bytes;
}

SInt32 LClipboard::GetData(ResType type, std::string& data, std::size_t* dropped) const {
  data.clear();
  if (dropped != nullptr) *dropped = 0;
  if (type == kTextType) {
    std::string utf8;
    if (!GetClipboardUTF8(utf8)) return 0;
    data = UTF8ToMacRomanDropping(ToCarriageReturns(utf8), dropped);
    return SInt32(data.size());
  }
  const auto found = fData.find(type);
  if (found == fData.end()) return 0;
  data = found->second;
  return SInt32(data.size());
}

bool LClipboard::HasData(ResType type) const {
  if (type == kTextType) return ClipboardHasText();
  return fData.count(type) != 0;
}

void LClipboard::Clear() {
  fData.clear();
  ClearClipboardText();
}
