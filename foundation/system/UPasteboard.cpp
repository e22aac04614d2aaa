#include "foundation/system/UPasteboard.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/files/UPicture.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardImage.h"
#include "platform/Handles.h"
#include "platform/Image.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

namespace {

struct Item {
  OSType type;
  std::vector<unsigned char> bytes;
};

// The clipboard's one item when it is not text.
std::optional<Item> sItem;
// The item is a picture that other programs were offered as PNG: once one of them puts
// something of its own on the clipboard, the item is no longer what the clipboard holds.
bool sItemOfferedAsPNG = false;

constexpr OSType kPictureType = 'PICT';

bool IsTextType(OSType type) { return type == kPasteboardTextType || type == kPasteboardUTF8Type; }

// Forgets the item when another program has replaced the clipboard since it was put there.
void DropStaleItem() {
  if (sItem && sItemOfferedAsPNG && !ClipboardPNGStillOwned()) {
    sItem.reset();
    sItemOfferedAsPNG = false;
  }
}

// Other programs read pictures as PNG: the picture is offered to them in that form too.
bool OfferPictureToOtherPrograms(const std::vector<unsigned char>& bytes) {
  if (!UPicture::LooksLikePicture(bytes.data(), long(bytes.size()))) return false;
  Handle picture = HandleFromBytes(bytes.data(), static_cast<Size>(bytes.size()));
  if (picture == nullptr) return false;
  RGBAImage image;
  const bool decoded = UPicture::PictureToImage(reinterpret_cast<Picture**>(picture), image);
  DisposeHandle(picture);
  return decoded && SetClipboardImage(image);
}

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
  sItemOfferedAsPNG = false;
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
  if (type == kPictureType) sItemOfferedAsPNG = OfferPictureToOtherPrograms(sItem->bytes);
  return noErr;
}

OSStatus UPasteboard::SetData(UInt32 type, Handle data, bool flag) {
  if (data == nullptr) return nilHandleErr;
  return SetData(type, *data, GetHandleSize(data), flag);
}

bool UPasteboard::HasData(UInt32 type) {
  if (IsTextType(type)) return ClipboardHasText();
  DropStaleItem();
  return sItem && sItem->type == type;
}

long UPasteboard::GetData(UInt32 type, Handle data) {
  if (IsTextType(type)) {
    std::string text;
    if (!GetClipboardUTF8(text)) return 0;
    if (type == kPasteboardTextType) text = UTF8ToMacRoman(text);
    return CopyIntoHandle(text.data(), text.size(), data);
  }
  DropStaleItem();
  if (sItem && sItem->type == type) return CopyIntoHandle(sItem->bytes.data(), sItem->bytes.size(), data);
  return 0;
}
