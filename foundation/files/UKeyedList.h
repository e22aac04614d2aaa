#pragma once
// UKeyedList: an index of variable-length items filed under 32-bit keys, read from
// keyed-list files (the enclosure database keeps its index this way). Items are not
// loaded: each refers to its bytes in the stream it came from.
//
// File format, all integers big-endian:
//   'KeyL', a reserved word (0), the key count N (signed 32-bit), then N key records.
//   Key record: the key (unsigned 32-bit), the item count M (signed 32-bit; M <= 0 means
//   no items), then M items. Item: the length L (signed 32-bit), then L bytes.
// The empty file is the 12 bytes 'KeyL', 0, 0.
//
// Also here: TSortedList, a list that sorts itself with a Shell sort, and CStr63.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/MacTypes.h"

class LStream;
class UKeyedList;

// One item of a key: where its bytes are. Deleted items stay in their key's chain and
// keep their number.
struct UKeyedItem {
  bool fDeleted = false;
  UInt32 fLength = 0;          // bytes
  LStream* fStream = nullptr;  // not owned
  UInt32 fOffset = 0;          // bytes from the start of fStream
};

struct UKey {
  UInt32 fKey = 0;
  std::vector<UKeyedItem> fItems;  // the chain, item number n at index n - 1

  // Writes the key record of the items that are neither deleted nor held by a read-only
  // stream of the list; writes nothing and answers false when there are none.
  bool WriteToStream(LStream* out, const UKeyedList* list) const;
};

class UKeyedList {
 public:
  // Reads every stream of the array, in array order, from its current position. Every
  // stream of the array is read-only until SetStreamReadOnly says otherwise; the list
  // keeps the array (not owned) and adds to and removes from it. The streams must stay
  // open as long as the list. A stream that does not begin with 'KeyL', or whose key
  // count is below 1, is skipped. A stream whose table is damaged (a count or length runs
  // past its end) gives no items at all: it is skipped, listed by GetDamagedStreams and
  // reported on the error output, and the other streams are kept. When no stream could be
  // read whole and one was damaged, there is nothing to keep: LException(eofErr) is thrown.
  explicit UKeyedList(std::vector<LStream*>* streams);
  UKeyedList(const UKeyedList&) = delete;
  UKeyedList& operator=(const UKeyedList&) = delete;
  virtual ~UKeyedList();

  // The 12-byte empty file; the stream's marker is then set back to 0.
  static void WriteDefaultHeaderInfo(LStream* stream);

  // Appends an item to the key's chain (a new key is inserted at its sorted place);
  // answers the item's number, the key's item count including deleted ones.
  SInt32 AddItem(UInt32 key, LStream* stream, SInt32 offset, SInt32 length);

  // A new array (release with delete[]) holding the item's bytes, or null when the key
  // or the item is not there. A number below 2 means the first item. Throws 'nilP' when
  // the array cannot be made, and the stream's status (eofErr when the item's bytes lie
  // past the end of its stream) when the bytes cannot all be read.
  unsigned char* SearchFor(UInt32 key, SInt32 number, SInt32& length, unsigned char& readOnly,
                           unsigned char& deleted);

  bool DeleteItem(UInt32 key, SInt32 number);
  bool ReplaceItemAt(UInt32 key, SInt32 number, LStream* stream, SInt32 offset, SInt32 length);
  SInt32 GetNumberOfItemsAtKey(UInt32 key, unsigned char includeDeleted) const;
  bool RecordExists(UInt32 key) const;
  // The key at a 0-based position in key order; found false (and 0) outside the list.
  UInt32 GetKey(SInt32 index, unsigned char& found) const;

  // The streams skipped as damaged by the constructor, in array order. A caller that writes
  // the list back over such a file would lose what the file still holds.
  const std::vector<LStream*>& GetDamagedStreams() const { return fDamagedStreams; }

  bool GetStreamReadOnly(const LStream* stream) const;
  void SetStreamReadOnly(LStream* stream, unsigned char readOnly);

  // Writes every item that is neither deleted nor held by a read-only stream as a complete
  // keyed-list file at the stream's marker. Write failures throw the stream's status.
  void WriteOrphansToStream(LStream* out);

 private:
  UKey* FindKey(UInt32 key);
  const UKey* FindKey(UInt32 key) const;
  UKeyedItem* FindItem(UInt32 key, SInt32 number);
  // Appends the stream's items; true when it is a keyed-list file (not one: false, and
  // nothing read). Throws the error of a damaged table.
  bool ReadStream(LStream* stream, std::vector<std::pair<UInt32, UKeyedItem>>& items);

  std::vector<LStream*>* fReadOnlyStreams;  // not owned
  std::vector<UKey> fKeys;                  // sorted by key, no key twice
  std::vector<LStream*> fDamagedStreams;    // not owned
};

// A list that sorts itself: Compare answers 1 when the first item belongs after the
// second. The Shell sort exchanges only on 1, so equal items keep their order in a pass.
template <typename T>
class TSortedList {
 public:
  virtual ~TSortedList() = default;
  virtual SInt32 Compare(const T& first, const T& second) const = 0;

  void AddItem(const T& item) { fItems.push_back(item); }
  SInt32 GetCount() const { return static_cast<SInt32>(fItems.size()); }
  std::vector<T>& Items() { return fItems; }
  const std::vector<T>& Items() const { return fItems; }

  void Sort() { ShellSort(); }

  // Knuth's gaps 1, 4, 13, 40, ... (Knuth, TAOCP vol. 3, 5.2.1).
  void ShellSort() {
    const size_t count = fItems.size();
    size_t gap = 1;
    while (count >= gap) gap = 3 * gap + 1;
    do {
      gap /= 3;
      for (size_t i = gap; i < count; ++i)
        for (size_t j = i; j >= gap && Compare(fItems[j - gap], fItems[j]) == 1; j -= gap)
          std::swap(fItems[j - gap], fItems[j]);
    } while (gap > 1);
  }

 protected:
  std::vector<T> fItems;
};

// A string of a length byte and at most 63 characters.
class CStr63 {
 public:
  // The first 63 characters of the C string; empty for null.
  explicit CStr63(const char* text);
  ConstStringPtr Get() const { return fText; }
  operator ConstStringPtr() const { return fText; }
  UInt8 Length() const { return fText[0]; }

 private:
  unsigned char fText[64] = {};
};
