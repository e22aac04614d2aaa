// The keyed-list index: reading 'KeyL' files, items by key and number, writing the items
// that are not in read-only streams, and skipping or rejecting damaged files.
#include "foundation/files/UKeyedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "platform/LException.h"
#include "tests/support/ThrownCode.h"

namespace {

using testsupport::ThrownCode;

struct KeyRecord {
  UInt32 key;
  std::vector<std::string> items;
};

// A keyed-list file in a new memory stream, marker at 0.
std::unique_ptr<LHandleStream> KeyedListFile(const std::vector<KeyRecord>& keys) {
  auto s = std::make_unique<LHandleStream>();
  s->WriteUInt32('KeyL');
  s->WriteInt32(0);
  s->WriteInt32(SInt32(keys.size()));
  for (const auto& k : keys) {
    s->WriteUInt32(k.key);
    s->WriteInt32(SInt32(k.items.size()));
    for (const auto& item : k.items) s->WriteSTLString(item);
  }
  s->SetMarker(0, streamFrom_Start);
  return s;
}

std::string Item(UKeyedList& list, UInt32 key, SInt32 number, bool* deleted = nullptr) {
  SInt32 length = -1;
  unsigned char readOnly = 2, isDeleted = 2;
  std::unique_ptr<unsigned char[]> bytes(list.SearchFor(key, number, length, readOnly, isDeleted));
  if (!bytes) return "<none>";
  if (deleted) *deleted = isDeleted;
  return std::string(reinterpret_cast<char*>(bytes.get()), size_t(length));
}

std::vector<UInt32> Keys(const UKeyedList& list) {
  std::vector<UInt32> keys;
  unsigned char found = true;
  for (SInt32 i = 0;; ++i) {
    const UInt32 key = list.GetKey(i, found);
    if (!found) break;
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

TEST(UKeyedList, EmptyFileHasNoKeys) {
  LHandleStream s;
  UKeyedList::WriteDefaultHeaderInfo(&s);
  EXPECT_EQ(s.GetLength(), 12);
  EXPECT_EQ(s.GetMarker(), 0);
  EXPECT_EQ(0, std::memcmp(*s.GetDataHandle(), "KeyL\0\0\0\0\0\0\0\0", 12));

  std::vector<LStream*> streams{&s};
  UKeyedList list(&streams);
  unsigned char found = true;
  EXPECT_EQ(list.GetKey(0, found), 0u);
  EXPECT_FALSE(found);
  EXPECT_FALSE(list.RecordExists(0));
  EXPECT_EQ(Item(list, 0, 1), "<none>");
}

TEST(UKeyedList, KeysFromSeveralFilesMergeInStreamOrder) {
  auto first = KeyedListFile({{9, {"nine"}}, {7, {"7a", "7b"}}});
  auto second = KeyedListFile({{7, {"7c"}}, {3, {"three"}}});
  std::vector<LStream*> streams{first.get(), second.get()};
  UKeyedList list(&streams);

  EXPECT_EQ(Keys(list), (std::vector<UInt32>{3, 7, 9}));
  EXPECT_EQ(list.GetNumberOfItemsAtKey(7, false), 3);
  EXPECT_EQ(Item(list, 7, 1), "7a");
  EXPECT_EQ(Item(list, 7, 2), "7b");
  EXPECT_EQ(Item(list, 7, 3), "7c");
  EXPECT_EQ(Item(list, 7, 4), "<none>");
  EXPECT_EQ(Item(list, 7, 0), "7a");  // numbers below 2 mean the first item
  EXPECT_EQ(Item(list, 8, 1), "<none>");
  EXPECT_EQ(list.GetNumberOfItemsAtKey(8, true), 0);

  unsigned char found = true;
  list.GetKey(3, found);  // the key count itself is outside the list
  EXPECT_FALSE(found);
  list.GetKey(-1, found);
  EXPECT_FALSE(found);

  SInt32 length;
  unsigned char readOnly = false, deleted = true;
  delete[] list.SearchFor(3, 1, length, readOnly, deleted);
  EXPECT_TRUE(readOnly);  // every stream read is read-only at first
  EXPECT_FALSE(deleted);
}

TEST(UKeyedList, UnsignedKeysSortAboveTheSignedRange) {
  auto file = KeyedListFile({{0xFFFFFFF0u, {"high"}}, {'Sun ', {"sun"}}, {1, {"one"}}});
  std::vector<LStream*> streams{file.get()};
  UKeyedList list(&streams);
  EXPECT_EQ(Keys(list), (std::vector<UInt32>{1, 'Sun ', 0xFFFFFFF0u}));
  EXPECT_EQ(Item(list, 0xFFFFFFF0u, 1), "high");
}

TEST(UKeyedList, AddDeleteAndReplaceItems) {
  auto file = KeyedListFile({{5, {"a", "bb", "ccc"}}});
  LHandleStream extra;
  extra.WriteBlock("xxNEWyyOTHER", 12);
  std::vector<LStream*> streams{file.get()};
  UKeyedList list(&streams);

  EXPECT_EQ(list.AddItem(5, &extra, 2, 3), 4);
  EXPECT_EQ(Item(list, 5, 4), "NEW");
  EXPECT_EQ(list.AddItem(2, &extra, 7, 5), 1);  // a new key at its sorted place
  EXPECT_EQ(Keys(list), (std::vector<UInt32>{2, 5}));

  EXPECT_TRUE(list.DeleteItem(5, 2));
  EXPECT_EQ(list.GetNumberOfItemsAtKey(5, false), 3);
  EXPECT_EQ(list.GetNumberOfItemsAtKey(5, true), 4);
  bool deleted = false;
  EXPECT_EQ(Item(list, 5, 2, &deleted), "bb");  // a deleted item keeps its bytes and number
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(list.RecordExists(5));
  EXPECT_FALSE(list.DeleteItem(5, 9));
  EXPECT_FALSE(list.DeleteItem(6, 1));

  EXPECT_TRUE(list.ReplaceItemAt(5, 2, &extra, 7, 5));
  EXPECT_EQ(Item(list, 5, 2, &deleted), "OTHER");
  EXPECT_FALSE(deleted);
  EXPECT_EQ(list.GetNumberOfItemsAtKey(5, false), 4);
  EXPECT_FALSE(list.ReplaceItemAt(4, 1, &extra, 0, 1));
}

TEST(UKeyedList, ReadOnlyStreamsAreKeptOnce) {
  LHandleStream a, b;
  std::vector<LStream*> streams{&a};
  UKeyedList list(&streams);
  EXPECT_TRUE(list.GetStreamReadOnly(&a));
  EXPECT_FALSE(list.GetStreamReadOnly(&b));
  list.SetStreamReadOnly(&b, true);
  list.SetStreamReadOnly(&b, true);
  EXPECT_EQ(streams.size(), 2u);
  list.SetStreamReadOnly(&a, false);
  EXPECT_EQ(streams, (std::vector<LStream*>{&b}));
}

TEST(UKeyedList, WriteOrphansOfOnlyReadOnlyItemsIsTheEmptyFile) {
  auto file = KeyedListFile({{1, {"x"}}, {2, {"y"}}});
  std::vector<LStream*> streams{file.get()};
  UKeyedList list(&streams);
  LHandleStream out;
  list.WriteOrphansToStream(&out);
  ASSERT_EQ(out.GetLength(), 12);
  EXPECT_EQ(0, std::memcmp(*out.GetDataHandle(), "KeyL\0\0\0\0\0\0\0\0", 12));
}

TEST(UKeyedList, WrittenOrphansReadBackAsTheSameItems) {
  auto file = KeyedListFile({{10, {"ro1"}}, {20, {"ro2"}}});
  LHandleStream edits;
  edits.WriteBlock("alphabetagammadelta", 19);
  std::vector<LStream*> streams{file.get()};
  UKeyedList list(&streams);
  list.AddItem(10, &edits, 0, 5);   // alpha, after a read-only item of the same key
  list.AddItem(30, &edits, 5, 4);   // beta
  list.AddItem(30, &edits, 9, 5);   // gamma, deleted below
  list.AddItem(30, &edits, 14, 5);  // delta
  list.AddItem(40, &edits, 9, 5);   // a key whose only item is deleted
  list.DeleteItem(30, 2);
  list.DeleteItem(40, 1);

  LHandleStream out;
  out.WriteInt32(-1);  // written at the marker, after what is there
  list.WriteOrphansToStream(&out);
  out.SetMarker(4, streamFrom_Start);
  std::vector<LStream*> readBack{&out};
  UKeyedList copy(&readBack);
  copy.SetStreamReadOnly(&out, false);

  EXPECT_EQ(Keys(copy), (std::vector<UInt32>{10, 30}));  // 20 read-only, 40 deleted
  EXPECT_EQ(copy.GetNumberOfItemsAtKey(10, true), 1);
  EXPECT_EQ(Item(copy, 10, 1), "alpha");
  EXPECT_EQ(copy.GetNumberOfItemsAtKey(30, true), 2);
  EXPECT_EQ(Item(copy, 30, 1), "beta");
  EXPECT_EQ(Item(copy, 30, 2), "delta");
  // Header N counts the keys written: 'KeyL', 0, then 2.
  out.SetMarker(12, streamFrom_Start);
  EXPECT_EQ(out.ReadInt32(), 2);
}

TEST(UKeyedList, StreamsThatAreNotKeyedListsAreSkipped) {
  auto good = KeyedListFile({{1, {"one"}}});
  LHandleStream wrongMagic, shortStream, negativeCount;
  wrongMagic.WriteBlock("KeyX\0\0\0\0\0\0\0\1", 12);
  shortStream.WriteBlock("KeyL", 4);
  negativeCount.WriteUInt32('KeyL');
  negativeCount.WriteInt32(0);
  negativeCount.WriteInt32(-4);
  for (LStream* s : {(LStream*)&wrongMagic, (LStream*)&shortStream, (LStream*)&negativeCount})
    s->SetMarker(0, streamFrom_Start);
  std::vector<LStream*> streams{&wrongMagic, &shortStream, &negativeCount, good.get()};
  UKeyedList list(&streams);
  EXPECT_EQ(Keys(list), (std::vector<UInt32>{1}));
}

TEST(UKeyedList, NonPositiveItemCountMeansNoItems) {
  LHandleStream s;
  s.WriteUInt32('KeyL');
  s.WriteInt32(0);
  s.WriteInt32(2);
  s.WriteUInt32(4);
  s.WriteInt32(-3);  // no items, and nothing to skip
  s.WriteUInt32(6);
  s.WriteInt32(1);
  s.WriteSTLString("six");
  s.SetMarker(0, streamFrom_Start);
  std::vector<LStream*> streams{&s};
  UKeyedList list(&streams);
  EXPECT_FALSE(list.RecordExists(4));
  EXPECT_EQ(Item(list, 6, 1), "six");
}

// Damaged files: every count and length is checked against the bytes that are there, so
// none makes the reader loop, allocate wildly or refer past the end.
TEST(UKeyedList, DamagedCountsAndLengthsStopWithAnError) {
  struct Case {
    const char* what;
    std::vector<SInt32> words;  // after 'KeyL' and the reserved word
  };
  const Case cases[] = {
      {"key count beyond the file", {0x7FFFFFFF, 1, 1, 0}},
      {"item count beyond the file", {1, 7, 0x7FFFFFFF, 0}},
      {"negative item length", {1, 7, 1, -2, 0}},
      {"item length beyond the file", {1, 7, 1, 1000, 0}},
      {"second key missing", {2, 7, 1, 0}},
      {"item record cut short", {1, 7, 2, 0}},
  };
  for (const auto& c : cases) {
    LHandleStream s;
    s.WriteUInt32('KeyL');
    s.WriteInt32(0);
    for (SInt32 w : c.words) s.WriteInt32(w);
    s.SetMarker(0, streamFrom_Start);
    std::vector<LStream*> streams{&s};
    EXPECT_EQ(ThrownCode([&] { UKeyedList list(&streams); }), eofErr) << c.what;
  }
}

// A damaged file among others is skipped whole and reported; the intact ones are kept.
// Only when nothing could be read whole is the list refused.
TEST(UKeyedList, ADamagedFileIsSkippedAndTheOthersKept) {
  auto first = KeyedListFile({{7, {"seven"}}, {9, {"nine"}}});
  // Key 5 is whole, but key 7 claims an item longer than the file: none of it is trusted.
  auto damaged = KeyedListFile({{5, {"five"}}, {7, {"lost"}}});
  const SInt32 cut = damaged->GetLength() - 2;
  damaged->SetLength(cut);
  auto last = KeyedListFile({{7, {"again"}}});
  LHandleStream empty;
  UKeyedList::WriteDefaultHeaderInfo(&empty);
  LHandleStream notAList;
  notAList.WriteBlock("plain text, not a keyed list", 28);
  notAList.SetMarker(0, streamFrom_Start);

  std::vector<LStream*> streams{first.get(), damaged.get(), last.get()};
  UKeyedList list(&streams);
  EXPECT_EQ(list.GetDamagedStreams(), std::vector<LStream*>{damaged.get()});
  EXPECT_EQ(Keys(list), (std::vector<UInt32>{7, 9}));
  EXPECT_EQ(list.GetNumberOfItemsAtKey(7, true), 2);
  EXPECT_EQ(Item(list, 7, 1), "seven");
  EXPECT_EQ(Item(list, 7, 2), "again");

  // An intact empty file is something to keep.
  damaged->SetMarker(0, streamFrom_Start);
  std::vector<LStream*> withEmpty{&empty, damaged.get()};
  UKeyedList emptyList(&withEmpty);
  EXPECT_EQ(emptyList.GetDamagedStreams().size(), 1u);
  EXPECT_TRUE(Keys(emptyList).empty());

  // A stream that is no keyed list is not: a damaged file beside it is refused.
  damaged->SetMarker(0, streamFrom_Start);
  std::vector<LStream*> withText{&notAList, damaged.get()};
  EXPECT_EQ(ThrownCode([&] { UKeyedList refused(&withText); }), eofErr);

  // Intact files report nothing.
  first->SetMarker(0, streamFrom_Start);
  std::vector<LStream*> whole{first.get()};
  EXPECT_TRUE(UKeyedList(&whole).GetDamagedStreams().empty());
}

TEST(UKeyedList, ItemsPastTheEndOfTheirStreamAreAnError) {
  LHandleStream data;
  data.WriteBlock("short", 5);
  std::vector<LStream*> none;
  UKeyedList list(&none);
  list.AddItem(1, &data, 3, 10);
  list.AddItem(2, &data, 100, 1);
  SInt32 length;
  unsigned char readOnly, deleted;
  EXPECT_EQ(ThrownCode([&] { delete[] list.SearchFor(1, 1, length, readOnly, deleted); }), eofErr);
  EXPECT_EQ(ThrownCode([&] { delete[] list.SearchFor(2, 1, length, readOnly, deleted); }), eofErr);

  // Written out, such an item carries only the bytes that were there.
  LHandleStream out;
  list.WriteOrphansToStream(&out);
  out.SetMarker(0, streamFrom_Start);
  std::vector<LStream*> readBack{&out};
  UKeyedList copy(&readBack);
  EXPECT_EQ(Item(copy, 1, 1), "rt");
  EXPECT_EQ(Item(copy, 2, 1), "");
}

TEST(UKeyedList, ManyKeysInAnyOrderLoadSorted) {
  // Keys written in descending order across two files, the worst case for inserting
  // one key at a time.
  std::vector<KeyRecord> a, b;
  for (UInt32 k = 20000; k > 0; --k) (k % 3 ? a : b).push_back({k * 2, {std::to_string(k)}});
  b.push_back({40000, {"again"}});
  auto fa = KeyedListFile(a), fb = KeyedListFile(b);
  std::vector<LStream*> streams{fa.get(), fb.get()};
  UKeyedList list(&streams);
  const auto keys = Keys(list);
  ASSERT_EQ(keys.size(), 20000u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(Item(list, 40000, 1), "20000");
  EXPECT_EQ(Item(list, 40000, 2), "again");
  EXPECT_EQ(Item(list, 2, 1), "1");
}

namespace {
struct Star {
  int magnitude;
  int id;
};
class StarsByMagnitude : public TSortedList<Star> {
 public:
  SInt32 Compare(const Star& a, const Star& b) const override {
    return a.magnitude > b.magnitude ? 1 : (a.magnitude < b.magnitude ? -1 : 0);
  }
};
}  // namespace

TEST(TSortedList, ShellSortOrdersByTheComparison) {
  for (int count : {0, 1, 2, 13, 14, 41, 500}) {
    StarsByMagnitude list;
    std::mt19937 random(count);
    for (int i = 0; i < count; ++i) list.AddItem({int(random() % 50) - 10, i});
    list.Sort();
    ASSERT_EQ(list.GetCount(), count);
    EXPECT_TRUE(std::is_sorted(list.Items().begin(), list.Items().end(),
                               [](const Star& a, const Star& b) { return a.magnitude < b.magnitude; }))
        << count;
  }
  // With only a gap of 1 (fewer than 4 items) the sort is an insertion sort: equal items
  // keep their order.
  StarsByMagnitude few;
  few.AddItem({2, 0});
  few.AddItem({1, 1});
  few.AddItem({2, 2});
  few.Sort();
  EXPECT_EQ(few.Items()[0].id, 1);
  EXPECT_EQ(few.Items()[1].id, 0);
  EXPECT_EQ(few.Items()[2].id, 2);
}

TEST(CStr63, KeepsAtMost63Characters) {
  const std::string longText(100, 'q');
  CStr63 cut(longText.c_str());
  EXPECT_EQ(cut.Length(), 63);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.Get()) + 1, 63), longText.substr(0, 63));
  EXPECT_EQ(CStr63("Mira").Length(), 4);
  EXPECT_EQ(0, std::memcmp(CStr63("Mira").Get(), "\x04Mira", 5));
  EXPECT_EQ(CStr63(nullptr).Length(), 0);
}
