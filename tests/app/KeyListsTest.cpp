// The string lists whose items are value-list keys, as the program ships them: a key that is
// empty, repeated or changed by the text form would lose or mix up stored values.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Resources.h"
#include "tests/support/Text.h"

namespace {

// Lists used for keys: preferences (10070, 10108), window places (10071), the sky window
// (10088), equipment colours (10159), locations (10089), spaceship keys (10142), panoramas and
// planet surfaces (10176), planet display (10107), situations (10086), time objects (10090),
// the time-step key (10093), shader state (13003).
constexpr short kKeyLists[] = {10070, 10071, 10086, 10088, 10089, 10090, 10093,
                               10107, 10108, 10142, 10159, 10176, 13003};


struct Item {
  short list, index;
  std::string text;
};

std::vector<Item> ShippedItems(short list) {
  std::vector<Item> items;
  for (short i = 1; i <= CountIndStrings(list); ++i) {
    const LStr255 text(list, i);
    if (text.Length() > 0) items.push_back({list, i, Text(text)});
  }
  return items;
}

std::string Where(const Item& item) {
  return "(" + std::to_string(item.list) + ", " + std::to_string(item.index) + ") \"" + item.text + "\"";
}

}  // namespace

TEST(KeyLists, EveryKeyListIsShipped) {
  for (short list : kKeyLists) EXPECT_GT(CountIndStrings(list), 0) << list;
}

TEST(KeyLists, ItemsAreDistinctWithinAndAcrossTheLists) {
  std::map<std::string, Item> seen;
  for (short list : kKeyLists) {
    for (const Item& item : ShippedItems(list)) {
      const auto [at, fresh] = seen.emplace(item.text, item);
      EXPECT_TRUE(fresh) << Where(item) << " repeats " << Where(at->second);
    }
  }
}

TEST(KeyLists, KeysOfTheRecordsAreNotEmpty) {
  // The items that preferences, window places and locations read and write by index.
  struct Range {
    short list, first, last;
  };
  constexpr Range kUsed[] = {{10071, 5, 21},  {10088, 1, 2},  {10159, 15, 19}, {10089, 1, 15},
                             {10089, 20, 27}, {10142, 7, 26}, {10176, 4, 8}};
  for (const Range& r : kUsed) {
    for (short i = r.first; i <= r.last; ++i) EXPECT_GT(LStr255(r.list, i).Length(), 0) << r.list << ", " << i;
  }
}

TEST(KeyLists, TextFormCarriesEveryKeyWhole) {
  TValueList list(false, 2);
  std::vector<Item> all;
  for (short list_id : kKeyLists) {
    for (const Item& item : ShippedItems(list_id)) {
      all.push_back(item);
      list.Set(LStr255(item.text.c_str()), LStr255(Where(item).c_str()), false);
    }
  }
  TFastHandleStream out(4096);
  list.WriteSelf(out, 32767, 0);
  std::string text(static_cast<size_t>(out.GetLength()), '\0');
  out.SetMarker(0, streamFrom_Start);
  out.ReadBlock(text.data(), out.GetLength());

  LDataStream in(text.data(), static_cast<SInt32>(text.size()));
  TValueList read(&in, true, nullptr, true);
  for (const Item& item : all) {
    LStr255 value;
    ASSERT_TRUE(read.Get(LStr255(item.text.c_str()), value)) << Where(item);
    EXPECT_EQ(Text(value), Where(item));
  }
}
