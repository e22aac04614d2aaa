/*
 * Turns the numbered keys of a value list into tree rows. BuildTree takes the numbers from
 * EntryNumbers and gives each to AddEntry, which reads the entry and calls itself for a parent
 * that has no row yet. fInProgress holds the entries on the current path of calls, which is how a
 * looping parent chain is noticed. An entry already added as another's parent is skipped when its
 * own turn comes.
 */
#include "internet/TSolarWeatherList.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"

LStr255 TSolarWeatherList::Key(long number, SInt16 item) {
  LStr255 key(number);
  key.Append(LStr255(kKeyStrings, item));
  return key;
}

std::vector<long> TSolarWeatherList::EntryNumbers() const {
  std::vector<long> numbers;
  if (fList == nullptr) return numbers;
  const std::string name = ToStdString(LStr255(kKeyStrings, kNameKey));
  if (name.empty()) return numbers;
  for (const TValuePair* pair : fList->GetPairs()) {
    LStr255 label;
    pair->GetLabel(label);
    std::string key = ToStdString(label);
    // The name text is cut out wherever it stands in the label: a label of 12 and the name text
    // leaves "12".
    const std::size_t at = key.find(name);
    if (at == std::string::npos) continue;
    key.erase(at, name.size());
    // The rest must be a plain decimal number.
    if (key.empty() || key.size() > 9 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    // At most nine digits get this far, so the value fits even a 32-bit long.
    const long number = std::strtol(key.c_str(), nullptr, 10);
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
  }
  return numbers;
}

bool TSolarWeatherList::ReadEntry(long number, TSolarWeatherEntry& entry) const {
  if (fList == nullptr) return false;
  // Cleared first, so that nothing of an entry read earlier into the same struct remains.
  entry = TSolarWeatherEntry{};
  entry.fNumber = number;
  if (!fList->Get(Key(number, kNameKey), entry.fName)) return false;
  unsigned char group = 0;
  if (fList->GetBoolean(Key(number, kGroupKey), group)) entry.fIsGroup = group != 0;
  fList->GetInt32(Key(number, kIDKey), entry.fID);
  fList->GetInt32(Key(number, kParentKey), entry.fParentID);
  fList->Get(Key(number, kImageAddressKey), entry.fImageAddress);
  fList->Get(Key(number, kSourceKey), entry.fSource);
  fList->Get(Key(number, kInformationKey), entry.fInformation);
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (fList->GetText(Key(number, kDescriptionKey), bytes, length) && bytes != nullptr)
    entry.fDescription.assign(reinterpret_cast<const char*>(bytes), length);
  return true;
}

void TSolarWeatherList::BuildTree(TSolarWeatherTree& tree) {
  fInProgress.clear();
  for (const long number : EntryNumbers()) AddEntry(number, tree);
}

bool TSolarWeatherList::IsInProgress(long number) const {
  return std::find(fInProgress.begin(), fInProgress.end(), number) != fInProgress.end();
}

void TSolarWeatherList::AddEntry(long number, TSolarWeatherTree& tree) {
  TSolarWeatherEntry entry;
  if (!ReadEntry(number, entry)) return;
  // Every row is named by its ID; 0 stands for the top level and can name no row.
  if (entry.fID == 0 || tree.HasRow(entry.fID)) return;
  if (entry.fParentID == 0 || tree.HasRow(entry.fParentID)) {
    tree.AddRow(entry);
    return;
  }
  if (entry.fParentID == entry.fID || IsInProgress(number)) return;  // a cycle
  // The first candidate with the wanted ID decides, even if it cannot be added itself. When none
  // has it, the loop runs out and the entry is dropped.
  for (long candidate = kFirstParentEntry; candidate <= kLastParentEntry; ++candidate) {
    SInt32 id = 0;
    if (!fList->GetInt32(Key(candidate, kIDKey), id) || id != entry.fParentID) continue;
    if (IsInProgress(candidate)) return;  // the parent chain comes back: a cycle
    // Say entry 3 has entry 4 as parent and 4 has 3. Adding 3 pushes 3 and goes on to 4; 4 finds
    // its parent 3 in progress and returns without a row, so 3 gets none either.
    fInProgress.push_back(number);
    AddEntry(candidate, tree);
    fInProgress.pop_back();
    // The parent's own chain may have been dropped; then so is this entry.
    if (tree.HasRow(entry.fParentID) && !tree.HasRow(entry.fID)) tree.AddRow(entry);
    return;
  }
}
