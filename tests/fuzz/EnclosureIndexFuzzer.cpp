// The enclosure index: the keyed list read from the input, every record of every key fetched
// and read as an enclosure record, then the live records written back as a new index, which
// must read again with the same keys and records. A damaged table is refused whole; nothing
// is read past the input's end and no count or length drives a loop beyond it.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UKeyedList.h"
#include "observing/enclosures/UEnclosureRecord.h"
#include "platform/LException.h"

namespace {

// Reads a record as the enclosures do: the header, then a date or a name and the text.
void ReadRecord(const unsigned char* bytes, SInt32 length) {
  UEnclosureRecord::Reader reader(bytes, std::size_t(length));
  UEnclosureRecord::Header header;
  if (!UEnclosureRecord::ReadHeader(reader, header)) return;
  double date = 0.0;
  LStr255 name;
  if (header.type == UEnclosureRecord::kLogType) {
    reader.ReadDouble(date);
  } else if (reader.ReadPString(name)) {
    if (reader.Left() > std::size_t(length)) std::abort();
  }
}

// Every record of every key: (key, number, bytes, deleted).
struct Item {
  UInt32 key;
  std::vector<unsigned char> bytes;
};

std::vector<Item> ReadAll(UKeyedList& list) {
  std::vector<Item> items;
  for (SInt32 position = 0;; ++position) {
    unsigned char found = 0;
    const UInt32 key = list.GetKey(position, found);
    if (found == 0) break;
    const SInt32 count = list.GetNumberOfItemsAtKey(key, 1);
    for (SInt32 number = 1; number <= count; ++number) {
      SInt32 length = 0;
      unsigned char readOnly = 0, deleted = 0;
      std::unique_ptr<unsigned char[]> bytes(list.SearchFor(key, number, length, readOnly, deleted));
      if (!bytes) std::abort();  // every counted record is there
      ReadRecord(bytes.get(), length);
      items.push_back({key, std::vector<unsigned char>(bytes.get(), bytes.get() + length)});
    }
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  std::vector<std::uint8_t> copy(data, data + size);
  LDataStream input(copy.data(), SInt32(copy.size()));
  std::vector<LStream*> streams{&input};
  std::unique_ptr<UKeyedList> list;
  try {
    list = std::make_unique<UKeyedList>(&streams);
  } catch (const LException&) {
    return 0;  // refused whole
  }
  list->SetStreamReadOnly(&input, 0);
  const std::vector<Item> items = ReadAll(*list);

  LHandleStream written;
  list->WriteOrphansToStream(&written);
  written.SetMarker(0, streamFrom_Start);
  std::vector<LStream*> again{&written};
  UKeyedList reread(&again);
  const std::vector<Item> back = ReadAll(reread);
  if (back.size() != items.size()) std::abort();
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i].key != items[i].key || back[i].bytes != items[i].bytes) std::abort();
  return 0;
}
