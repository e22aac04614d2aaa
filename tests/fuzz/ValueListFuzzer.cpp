// The value-list text reader. The list read from the input is read back through the typed
// getters, then written out and read again: the writer carries every name and value it is
// given, so an entry that does not come back the same is a fault and ends the run.

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"

namespace {

bool IsWriterTag(const LStr255& name) {
  for (const char* tag : {"ProductVersion", "ProductEdition", "CharacterSet", "ValueListVersion"}) {
    if (name.CompareTo(LStr255(tag)) == 0) return true;
  }
  return false;
}

// The values of each name, in list order (a list may hold a name more than once), without
// the entries the writer adds of its own.
std::map<std::string, std::vector<std::string>> Entries(const TValueList& list) {
  std::map<std::string, std::vector<std::string>> entries;
  for (const TValuePair* pair : list.GetPairs()) {
    LStr255 name;
    pair->GetLabel(name);
    if (IsWriterTag(name)) continue;
    const char* value = reinterpret_cast<const char*>(pair->GetValueBytes());
    entries[ToStdString(name)].emplace_back(
        value != nullptr ? std::string(value, pair->GetValueLength()) : std::string());
  }
  return entries;
}

void ReadEveryValue(const TValueList& list) {
  for (const TValuePair* pair : list.GetPairs()) {
    LStr255 name, text;
    pair->GetLabel(name);
    list.Get(name, text);
    double d;
    float f;
    RGBColor colour;
    unsigned char b;
    SInt8 i8;
    UInt8 u8;
    SInt16 i16;
    UInt16 u16;
    SInt32 i32;
    UInt32 u32;
    list.GetDouble(name, d);
    list.GetFloat(name, f);
    list.GetRGB(name, &colour);
    list.GetBoolean(name, b);
    list.GetInt8(name, i8);
    list.GetUInt8(name, u8);
    list.GetInt16(name, i16);
    list.GetUInt16(name, u16);
    list.GetInt32(name, i32);
    list.GetUInt32(name, u32);
    unsigned char* copy = nullptr;
    unsigned long length = 0;
    if (list.GetTextCopy(name, copy, length)) std::free(copy);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  std::vector<std::uint8_t> bytes(data, data + size);
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  TValueList::PassedStreamLooksLikeValueList(&stream);
  std::unique_ptr<TValueList> list;
  try {
    list = std::make_unique<TValueList>(&stream, 1, nullptr, 1);
  } catch (const LException&) {
    return 0;  // malformed text is refused
  }
  ReadEveryValue(*list);

  LHandleStream written;
  list->WriteSelf(written, 32767, 0);
  written.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TValueList> again;
  try {
    again = std::make_unique<TValueList>(&written, 1, nullptr, 1);
  } catch (const LException&) {
    std::abort();  // the reader refuses what the writer wrote
  }
  if (Entries(*list) != Entries(*again)) std::abort();  // an entry changed on its way through the text form
  return 0;
}
