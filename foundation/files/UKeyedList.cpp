/*
 * Keeps an index of items filed by key, where an item is only a stream, an offset and a length.
 * The constructor walks the tables of its streams, gathers the items and groups them into fKeys,
 * which stays sorted so that lookups can use a binary search. SearchFor fetches an item's bytes on
 * demand, so the streams must outlive the list. Edits change the index in memory;
 * WriteOrphansToStream then copies out the live items whose streams are not in the shared
 * read-only array. Reading and writing move the streams' markers.
 */
#include "foundation/files/UKeyedList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/files/LStream.h"
#include "platform/LException.h"

namespace {

constexpr UInt32 kKeyedListMagic = 'KeyL';

// The bytes an item of `length` at `offset` can really have in its stream.
SInt64 AvailableBytes(LStream* stream, UInt32 offset, UInt32 length) {
  // An item without a stream has no bytes to offer.
  if (stream == nullptr) return 0;
  // The subtraction is signed and 64 bits wide, so an offset past the end goes negative and is
  // clamped to 0. In a stream of 100 bytes, an item of 20 at offset 90 has 10 available, and one
  // at offset 120 has none.
  const SInt64 left = SInt64(stream->GetLength()) - offset;
  return std::clamp<SInt64>(left, 0, length);
}

// Turns a failed write's status into an exception, so the writers below need no checks of their
// own.
void Write(LStream* out, SInt32 value) { ThrowIfOSErr_(out->WriteInt32(value)); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Reading

UKeyedList::UKeyedList(std::vector<LStream*>* streams) : fReadOnlyStreams(streams) {
  // Without an array the list starts empty, no stream counts as read-only and SetStreamReadOnly
  // does nothing.
  if (streams == nullptr) return;
  // All items in reading order, then one stable sort by key: items of one key keep
  // stream order and file order, and loading costs O(n log n) however the keys come.
  std::vector<std::pair<UInt32, UKeyedItem>> items;
  bool anyWhole = false;
  ExceptionCode damage = noErr;
  for (size_t index = 0; index < streams->size(); ++index) {
    LStream* stream = (*streams)[index];
    if (stream == nullptr) continue;
    // One damaged file must not take the others with it: its items are dropped whole,
    // since a table that is wrong in one place cannot be trusted in the others.
    const size_t before = items.size();
    try {
      anyWhole |= ReadStream(stream, items);
    } catch (const LException& e) {
      // ReadStream may have appended items before it met the damage; cutting back to the earlier
      // size removes just those.
      items.resize(before);
      fDamagedStreams.push_back(stream);
      if (damage == noErr) damage = e.GetErrorCode();
      std::fprintf(stderr, "Keyed list: stream %zu of %zu is damaged (error %ld)\n", index + 1,
                   streams->size(), long(e.GetErrorCode()));
    }
  }
  // A stream that is not a keyed list does not count as whole. One damaged stream beside a foreign
  // file is therefore refused, while one beside a valid empty list is accepted.
  if (damage != noErr && !anyWhole) {
    std::fprintf(stderr, "Keyed list: no stream could be read whole; the list is refused\n");
    Throw_(damage);
  }
  if (damage != noErr) {
    std::fprintf(stderr, "Keyed list: %zu damaged stream(s) skipped, the others kept\n",
                 fDamagedStreams.size());
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Equal keys are now neighbours, so comparing with the last key is enough to group them: (5,a),
  // (7,b), (5,c) sorts to 5, 5, 7 and gives key 5 with a, c and key 7 with b.
  for (const auto& [key, item] : items) {
    if (fKeys.empty() || fKeys.back().fKey != key) fKeys.push_back(UKey{key, {}});
    fKeys.back().fItems.push_back(item);
  }
}

bool UKeyedList::ReadStream(LStream* stream,
                            std::vector<std::pair<UInt32, UKeyedItem>>& items) {
  // Positions are kept in 64 bits, so adding lengths and multiplying counts from the file cannot
  // overflow.
  const SInt64 length = stream->GetLength();
  SInt64 position = stream->GetMarker();
  const auto need = [&](SInt64 bytes) {
    if (bytes < 0 || bytes > length - position) Throw_(eofErr);
  };

  if (length - position < 12) return false;  // too short to be a keyed-list file
  if (stream->ReadUInt32() != kKeyedListMagic) return false;
  stream->ReadInt32();  // reserved
  const SInt32 keyCount = stream->ReadInt32();
  position += 12;
  if (keyCount < 1) return true;
  // Refuses an impossible count before the loop starts: 1000 keys need at least 8000 more bytes.
  need(SInt64(keyCount) * 8);  // each key record takes at least 8 bytes

  for (SInt32 k = 0; k < keyCount; ++k) {
    need(8);
    const UInt32 key = stream->ReadUInt32();
    const SInt32 itemCount = stream->ReadInt32();
    position += 8;
    if (itemCount > 0) need(SInt64(itemCount) * 4);  // each item takes at least 4 bytes
    for (SInt32 i = 0; i < itemCount; ++i) {
      need(4);
      const SInt32 itemLength = stream->ReadInt32();
      position += 4;
      // This also refuses a negative length, so the cast to UInt32 below keeps the value.
      need(itemLength);
      // The offset is that of the item's first byte, after its length word. In a file read from 0,
      // the first item of the first key lies at 12 + 8 + 4 = 24; if it is 5 bytes long, the next
      // record starts at 29.
      items.push_back({key, UKeyedItem{false, UInt32(itemLength), stream, UInt32(position)}});
      position += itemLength;
      // The contents are stepped over, not read, which keeps the marker in step with position.
      stream->SetMarker(static_cast<SInt32>(position), streamFrom_Start);
    }
  }
  return true;
}

UKeyedList::~UKeyedList() = default;

void UKeyedList::WriteDefaultHeaderInfo(LStream* stream) {
  Write(stream, SInt32(kKeyedListMagic));
  Write(stream, 0);
  Write(stream, 0);
  // Back at 0, a header written at the start of the stream can be read at once; ReadStream accepts
  // its zero key count as a whole, empty list.
  stream->SetMarker(0, streamFrom_Start);
}

// ---------------------------------------------------------------------------------------
// Keys and items

UKey* UKeyedList::FindKey(UInt32 key) {
  // Casting const away is allowed because this object is itself not const here.
  return const_cast<UKey*>(static_cast<const UKeyedList*>(this)->FindKey(key));
}

const UKey* UKeyedList::FindKey(UInt32 key) const {
  // The binary search relies on fKeys being sorted. The pointer returned holds only until AddItem
  // inserts a new key, which may move the records.
  const auto it = std::lower_bound(fKeys.begin(), fKeys.end(), key,
                                   [](const UKey& k, UInt32 value) { return k.fKey < value; });
  return it != fKeys.end() && it->fKey == key ? &*it : nullptr;
}

UKeyedItem* UKeyedList::FindItem(UInt32 key, SInt32 number) {
  UKey* record = FindKey(key);
  if (record == nullptr) return nullptr;
  // Numbers count from 1, so number 3 is index 2; 1, 0 and negative numbers all mean the first
  // item.
  const size_t index = number < 2 ? 0 : size_t(number) - 1;
  return index < record->fItems.size() ? &record->fItems[index] : nullptr;
}

// The offset and length are stored unchecked; SearchFor compares them with the stream when the
// bytes are wanted.
SInt32 UKeyedList::AddItem(UInt32 key, LStream* stream, SInt32 offset, SInt32 length) {
  auto it = std::lower_bound(fKeys.begin(), fKeys.end(), key,
                             [](const UKey& k, UInt32 value) { return k.fKey < value; });
  if (it == fKeys.end() || it->fKey != key) it = fKeys.insert(it, UKey{key, {}});
  it->fItems.push_back(UKeyedItem{false, UInt32(length), stream, UInt32(offset)});
  return static_cast<SInt32>(it->fItems.size());
}

// A deleted item is still returned, with deleted set, so the caller must look at that flag. When
// the result is null, the three output arguments are left as they were.
unsigned char* UKeyedList::SearchFor(UInt32 key, SInt32 number, SInt32& length,
                                     unsigned char& readOnly, unsigned char& deleted) {
  const UKeyedItem* item = FindItem(key, number);
  if (item == nullptr) return nullptr;
  // An item whose bytes are not all in its stream is an error, not a short buffer.
  if (item->fStream == nullptr || AvailableBytes(item->fStream, item->fOffset, item->fLength) <
                                      SInt64(item->fLength))
    Throw_(eofErr);
  // An empty item still gets a one-byte array, so null keeps meaning that nothing was found. The
  // unique_ptr frees the array if the read throws.
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow)
                                              unsigned char[std::max<UInt32>(item->fLength, 1)]);
  if (!buffer) Throw_(err_NilPointer);
  item->fStream->SetMarker(static_cast<SInt32>(item->fOffset), streamFrom_Start);
  item->fStream->ReadBlock(buffer.get(), static_cast<SInt32>(item->fLength));
  length = static_cast<SInt32>(item->fLength);
  readOnly = GetStreamReadOnly(item->fStream);
  deleted = item->fDeleted;
  return buffer.release();
}

bool UKeyedList::DeleteItem(UInt32 key, SInt32 number) {
  UKeyedItem* item = FindItem(key, number);
  if (item == nullptr) return false;
  // The item is marked and not erased, because erasing would shift the numbers of those after it.
  item->fDeleted = true;
  return true;
}

// The new reference starts undeleted, so replacing a deleted item brings it back under the same
// number.
bool UKeyedList::ReplaceItemAt(UInt32 key, SInt32 number, LStream* stream, SInt32 offset,
                               SInt32 length) {
  UKeyedItem* item = FindItem(key, number);
  if (item == nullptr) return false;
  *item = UKeyedItem{false, UInt32(length), stream, UInt32(offset)};
  return true;
}

SInt32 UKeyedList::GetNumberOfItemsAtKey(UInt32 key, unsigned char includeDeleted) const {
  const UKey* record = FindKey(key);
  if (record == nullptr) return 0;
  if (includeDeleted) return static_cast<SInt32>(record->fItems.size());
  return static_cast<SInt32>(std::count_if(record->fItems.begin(), record->fItems.end(),
                                           [](const UKeyedItem& i) { return !i.fDeleted; }));
}

// Deleted items count here: a key whose items are all deleted still exists, though
// GetNumberOfItemsAtKey without deleted ones answers 0.
bool UKeyedList::RecordExists(UInt32 key) const {
  const UKey* record = FindKey(key);
  return record != nullptr && !record->fItems.empty();
}

UInt32 UKeyedList::GetKey(SInt32 index, unsigned char& found) const {
  found = index >= 0 && size_t(index) < fKeys.size();
  return found ? fKeys[size_t(index)].fKey : 0;
}

// ---------------------------------------------------------------------------------------
// Read-only streams

bool UKeyedList::GetStreamReadOnly(const LStream* stream) const {
  return fReadOnlyStreams != nullptr &&
         std::find(fReadOnlyStreams->begin(), fReadOnlyStreams->end(), stream) !=
             fReadOnlyStreams->end();
}

void UKeyedList::SetStreamReadOnly(LStream* stream, unsigned char readOnly) {
  if (fReadOnlyStreams == nullptr) return;
  auto& streams = *fReadOnlyStreams;
  if (readOnly) {
    // A stream is added once at most, while the removal below takes out every occurrence, since
    // the caller's array may hold repeats.
    if (std::find(streams.begin(), streams.end(), stream) == streams.end())
      streams.push_back(stream);
  } else {
    streams.erase(std::remove(streams.begin(), streams.end(), stream), streams.end());
  }
}

// ---------------------------------------------------------------------------------------
// Writing

void UKeyedList::WriteOrphansToStream(LStream* out) {
  Write(out, SInt32(kKeyedListMagic));
  Write(out, 0);
  const SInt32 countPosition = out->GetMarker();
  // Keys without live, writable items write no record, so the true count is known only after the
  // loop. With 5 keys of which 2 write nothing, the 5 put here is later overwritten with 3.
  Write(out, static_cast<SInt32>(fKeys.size()));  // placeholder
  SInt32 written = 0;
  for (const UKey& key : fKeys)
    if (key.WriteToStream(out, this)) ++written;
  const SInt32 end = out->GetMarker();
  out->SetMarker(countPosition, streamFrom_Start);
  Write(out, written);
  // The marker returns to the end of the list, so that further output does not overwrite the
  // records.
  out->SetMarker(end, streamFrom_Start);
}

bool UKey::WriteToStream(LStream* out, const UKeyedList* list) const {
  // The count and the loop below share this test; if they differed, the item count in the record
  // would not match the items after it.
  const auto isOrphan = [list](const UKeyedItem& item) {
    return !item.fDeleted && !list->GetStreamReadOnly(item.fStream);
  };
  const auto count = std::count_if(fItems.begin(), fItems.end(), isOrphan);
  if (count == 0) return false;
  Write(out, static_cast<SInt32>(fKey));
  Write(out, static_cast<SInt32>(count));
  for (const UKeyedItem& item : fItems) {
    if (!isOrphan(item)) continue;
    // Never more than the stream can supply, so a bad reference cannot ask for gigabytes.
    const auto wanted = static_cast<SInt32>(AvailableBytes(item.fStream, item.fOffset, item.fLength));
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[std::max(wanted, 1)]);
    if (!buffer) Throw_(err_NilPointer);
    SInt32 read = 0;
    if (wanted > 0) {
      item.fStream->SetMarker(static_cast<SInt32>(item.fOffset), streamFrom_Start);
      read = item.fStream->ReadData(buffer.get(), wanted);
    }
    // The length written is the number of bytes really read, not the one in the index, so the
    // length word and the data after it agree.
    Write(out, read);
    out->WriteBlock(buffer.get(), read);
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// CStr63

CStr63::CStr63(const char* text) {
  if (text == nullptr) return;
  // 63 is what the 64-byte array holds beside its length byte: a text of 70 characters is cut to
  // 63 and fills positions 1 to 63, with no terminator.
  const size_t length = std::min<size_t>(std::strlen(text), 63);
  fText[0] = static_cast<unsigned char>(length);
  std::memcpy(fText + 1, text, length);
}
