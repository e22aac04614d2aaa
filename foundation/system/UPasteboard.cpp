#include "foundation/system/UPasteboard.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/ClipboardImage.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

namespace {

struct Item {
  OSType type;
  std::vector<unsigned char> bytes;
};

// The clipboard's one item when it is not text.
std::optional<Item> sItem;

bool IsTextType(OSType type) { return type == kPasteboardTextType || type == kPasteboardUTF8Type; }

long CopyIntoHandle(const void* bytes, std::size_t count, Handle data) {
  if (!SetHandleSize(data, static_cast<Size>(count))) {
    const OSErr err = MemError();
    Throw_(err != noErr ? err : memFullErr);
  }
  if (count > 0) std::memcpy(*data, bytes, count);
  return static_cast<long>(count);
}

}  // namespace

void UPasteboard::ClearData() {
  sItem.reset();
  ClearClipboardText();
  ClearClipboardPNG();
}

OSStatus UPasteboard::SetData(UInt32 type, const void* data, long length, bool) {
  if (length < 0 || (data == nullptr && length > 0)) return paramErr;
  ClearData();
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (IsTextType(type)) {
    const std::string utf8 =
        type == kPasteboardTextType
            ? MacRomanToUTF8(bytes, static_cast<std::size_t>(length))
            : std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return SetClipboardUTF8(utf8) ? OSStatus(noErr) : badPasteboardSyncErr;
  }
  sItem = Item{type, std::vector<unsigned char>(bytes, bytes + length)};
  return noErr;
}

OSStatus UPasteboard::SetData(UInt32 type, Handle data, bool flag) {
  if (data == nullptr) return nilHandleErr;
  return SetData(type, *data, GetHandleSize(data), flag);
}

bool UPasteboard::HasData(UInt32 type) {
  if (IsTextType(type)) return ClipboardHasText();
  return sItem && sItem->type == type;
}

long UPasteboard::GetData(UInt32 type, Handle data) {
  if (IsTextType(type)) {
    std::string text;
    if (!GetClipboardUTF8(text)) return 0;
    if (type == kPasteboardTextType) text = UTF8ToMacRoman(text);
    return CopyIntoHandle(text.data(), text.size(), data);
  }
  if (sItem && sItem->type == type) return CopyIntoHandle(sItem->bytes.data(), sItem->bytes.size(), data);
  return 0;
}
