// The vocabulary of object kinds: 77 four-character codes with their names from string
// list 10200, and four further names (list 10201) accepted for codes but never produced.
// Two tables are built once: one sorted by code, one by name (ASCII letters upper-cased,
// then compared byte by byte).

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "selection/TSelection.h"
#include "selection/TObjectTypeVocabulary.h"

namespace objecttypes {

const std::array<VocabularyEntry, kVocabularySize>& Vocabulary() {
  static constexpr std::array<VocabularyEntry, kVocabularySize> kEntries{{
      {'xxxx', 77}, {'Cxxx', 1},  {'CAxx', 4},  {'CCxx', 2},  {'CSxx', 3},  {'sxxx', 6},  {'sSxx', 12}, {'sPxx', 7},
      {'sCxx', 8},  {'sAxx', 9},  {'sMxx', 10}, {'ssxx', 11}, {'sOxx', 13}, {'sDxx', 14}, {'Sxxx', 16}, {'SMxx', 17},
      {'SM2x', 18}, {'SM3x', 19}, {'SxxV', 20}, {'SMxV', 21}, {'SxEV', 22}, {'Gxxx', 24}, {'GCxx', 25}, {'GExx', 26},
      {'GEe-', 27}, {'GEe0', 28}, {'GEe+', 29}, {'GES-', 30}, {'GLS0', 31}, {'GLS+', 32}, {'GTS0', 33}, {'GBxx', 80},
      {'GBax', 81}, {'GBab', 82}, {'GBbx', 83}, {'GBbc', 84}, {'GBcx', 85}, {'GBcd', 86}, {'GBdx', 87}, {'GBmx', 88},
      {'GSxx', 34}, {'GSSa', 35}, {'GSSA', 36}, {'GSSb', 37}, {'GSSB', 38}, {'GSSc', 39}, {'GSSC', 40}, {'GSSd', 41},
      {'GIxx', 42}, {'GISd', 43}, {'GISm', 44}, {'GImx', 45}, {'GI0x', 46}, {'Nxxx', 50}, {'NDxx', 51}, {'Ndxx', 52},
      {'NPxx', 53}, {'NRxx', 54}, {'Kxxx', 55}, {'KGxx', 56}, {'KOxx', 57}, {'KNxx', 78}, {'Oxxx', 58}, {'OGxx', 59},
      {'OHxx', 60}, {'OQxx', 61}, {'ORxx', 62}, {'ONxx', 63}, {'OBxx', 64}, {'Xxxx', 67}, {'Mxxx', 71}, {'MSxx', 72},
      {'MSGx', 73}, {'MSAx', 74}, {'MPxx', 75}, {'MMxx', 76}, {'Zxxx', 79},
  }};
  return kEntries;
}

}  // namespace objecttypes

namespace {

using objecttypes::Vocabulary;

constexpr SInt16 kKindNames = 10200;
constexpr SInt16 kKindAliases = 10201;
constexpr SInt16 kGenericKindName = 77;
// The codes that the aliases of list 10201 (items 1 to 4) stand for.
constexpr ObjectType kAliasCodes[] = {'Xxxx', 'SxEV', 'Gxxx', 'Sxxx'};

struct Named {
  ObjectType code;
  std::string name;  // as in the list (Mac Roman)
  std::string key;   // upper-cased ASCII letters
};

std::string Upper(const LStr255& text) {
  LStr255 copy(text);
  copy.ToUppercaseFasterANSIonly();
  return ToStdString(copy);
}

// Byte-by-byte order, the shorter first when one begins the other.
bool ByteLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return UInt8(x) < UInt8(y); });
}

struct Tables {
  std::vector<Named> byCode;  // 77, sorted by code
  std::vector<Named> byName;  // 81, sorted by upper-cased name
};

Tables* sTables = nullptr;

Named Make(ObjectType code, SInt16 list, SInt16 index) {
  const LStr255 name(list, index);
  return {code, ToStdString(name), Upper(name)};
}

}  // namespace

void TSelection::MakeObjectTypeArrays() {
  if (sTables != nullptr) return;
  // Kept for the life of the program, as the tables are.
  auto* tables = new Tables;
  for (const auto& entry : Vocabulary()) tables->byCode.push_back(Make(entry.code, kKindNames, entry.nameIndex));
  tables->byName = tables->byCode;
  for (SInt16 i = 0; i < SInt16(std::size(kAliasCodes)); ++i)
    tables->byName.push_back(Make(kAliasCodes[i], kKindAliases, SInt16(i + 1)));
  // Codes compare as signed 32-bit numbers.
  std::sort(tables->byCode.begin(), tables->byCode.end(),
            [](const Named& a, const Named& b) { return SInt32(a.code) < SInt32(b.code); });
  std::stable_sort(tables->byName.begin(), tables->byName.end(),
                   [](const Named& a, const Named& b) { return ByteLess(a.key, b.key); });
  sTables = tables;
}

ObjectType TSelection::String2ObjectType(const LStr255& name) {
  if (name.Length() == 0) return kAnyObjectType;
  MakeObjectTypeArrays();
  const std::string key = Upper(name);
  const auto& table = sTables->byName;
  const auto at = std::lower_bound(table.begin(), table.end(), key,
                                   [](const Named& item, const std::string& k) { return ByteLess(item.key, k); });
  return at != table.end() && at->key == key ? at->code : kAnyObjectType;
}

void TSelection::ObjectType2String(ObjectType code, LStr255& out) {
  MakeObjectTypeArrays();
  const auto& table = sTables->byCode;
  const auto at = std::lower_bound(table.begin(), table.end(), code,
                                   [](const Named& item, ObjectType c) { return SInt32(item.code) < SInt32(c); });
  if (at != table.end() && at->code == code)
    out = LStr255(at->name.data(), UInt8(std::min<std::size_t>(at->name.size(), 255)));
  else
    out = LStr255(kKindNames, kGenericKindName);
}

void TSelection::ObjectType2CodeString(ObjectType code, LStr255& out) {
  const char text[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
  out = LStr255(text, 4);
}

bool TSelection::ObjectTypeMatches(ObjectType pattern, ObjectType code) {
  for (int i = 0; i < 4; ++i) {
    const int shift = 24 - 8 * i;
    const char p = char(pattern >> shift);
    if (i > 0 && p == 'x') return true;
    if (p != char(code >> shift)) return false;
  }
  return true;
}
