#include "bodies/TPanoLocationAssociation.h"

#include <algorithm>

#include "bodies/PlanetFolders.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"

namespace {

TPanoLocationAssociation::PrefsSender gPrefsSender = nullptr;

LStr255 Item(short list, short index) { return LStr255(list, index); }

constexpr short kKeyStrings = 10176;

LStr255 BodyKey(long k) {
  LStr255 key = Item(kKeyStrings, 4);
  key.Append(k);
  key.Append(Item(kKeyStrings, 5));
  return key;
}

LStr255 ItemKey(long k, long j) {
  LStr255 key = Item(kKeyStrings, 4);
  key.Append(k);
  key.Append(Item(kKeyStrings, 6));
  key.Append('_');
  key.Append(j);
  return key;
}

// The place as it is stored: its first comma becomes a colon.
LStr255 StoredPlaceName(const LStr255& place) {
  LStr255 copy = place;
  if (const UInt8 at = copy.Find(','); at != 0) copy[at] = ':';
  return copy;
}

LStr255 Trimmed(const LStr255& text) {
  LStr255 copy = text;
  copy.StripLeadingSpaces();
  copy.StripTrailingSpaces();
  return copy;
}

const std::vector<TPanoLocationAssociation::TPanoramaItem> kNoItems;

}  // namespace

TPanoLocationAssociation::~TPanoLocationAssociation() = default;

void TPanoLocationAssociation::SetPrefsSender(PrefsSender sender) { gPrefsSender = sender; }

const std::vector<TPanoLocationAssociation::TPanoramaItem>& TPanoLocationAssociation::GetItems(
    const LStr255& body) const {
  auto entry = fTable.find(body);
  return entry == fTable.end() ? kNoItems : entry->second;
}

bool TPanoLocationAssociation::DoesLocationHaveAssociatedPano(const LStr255& body, const LStr255& place,
                                                              TPanoramaItem*& item) {
  auto entry = fTable.find(body);
  if (entry == fTable.end()) return false;
  const LStr255 key = StoredPlaceName(place);
  for (TPanoramaItem& candidate : entry->second) {
    if (candidate.fPlaceName == key) {
      item = &candidate;
      return true;
    }
  }
  return false;
}

void TPanoLocationAssociation::AddPanoLocationAssociation(const LStr255& body, const LStr255& place,
                                                          const LStr255& panorama) {
  RemovePanoLocationAssociation(body, place);
  if (body.Length() == 0 || place.Length() == 0 || panorama.Length() == 0) return;
  // Stored as looked up, so that the association can be found, replaced and written back.
  fTable[body].push_back(TPanoramaItem{StoredPlaceName(place), panorama});
}

bool TPanoLocationAssociation::RemovePanoLocationAssociation(const LStr255& body, const LStr255& place) {
  TPanoramaItem* item = nullptr;
  if (!DoesLocationHaveAssociatedPano(body, place, item)) return false;
  std::vector<TPanoramaItem>& items = fTable[body];
  items.erase(items.begin() + (item - items.data()));  // the list stays even when empty
  return true;
}

bool TPanoLocationAssociation::WritePanoLocationAssociationsToValueList(TValueList* list) const {
  if (list == nullptr) return false;
  long k = 0;
  for (const auto& [body, items] : fTable) {
    if (items.empty()) continue;
    ++k;
    LStr255 value = body;
    value.Append(", 1, ");
    value.Append(static_cast<long>(items.size()));
    list->Set(BodyKey(k), value, 0);
    long j = 0;
    for (const TPanoramaItem& item : items) {
      LStr255 text = item.fPlaceName;
      text.Append(", ");
      text.Append(item.fPanoramaName);
      list->Set(ItemKey(k, ++j), text, 0);
    }
  }
  return k > 0;
}

void TPanoLocationAssociation::ReadPanoLocationAssociationsFromValueList(TValueList* list) {
  if (list == nullptr) return;
  for (long k = 1;; ++k) {
    LStr255 entry;
    if (!list->Get(BodyKey(k), entry)) break;
    // "<name>, 1, <count>": the count and the ignored field are the last two fields, so a
    // body name holding a comma is read whole.
    const UInt8 last = entry.ReverseFind(',');
    const UInt8 middle = last > 1 ? entry.ReverseFind(',', static_cast<UInt8>(last - 1)) : 0;
    if (last == 0 || middle == 0) continue;
    const LStr255 body = Trimmed(entry(1, static_cast<UInt8>(middle - 1)));
    // The items are numbered from 1 by the writer, so no more of them can be found than the
    // list has entries: a larger count (a damaged file) would only be counted down for nothing.
    const long count = std::min(static_cast<long>(Trimmed(entry(static_cast<UInt8>(last + 1), 255))),
                                list->GetNumberOfEntries());
    for (long j = count; j >= 1; --j) {
      LStr255 text;
      if (!list->Get(ItemKey(k, j), text)) continue;
      // Place names hold no comma; the panorama is everything after the first one.
      const UInt8 comma = text.Find(',');
      if (comma == 0) continue;
      const LStr255 place = Trimmed(text(1, static_cast<UInt8>(comma - 1)));
      const LStr255 panorama = Trimmed(text(static_cast<UInt8>(comma + 1), 255));
      AddPanoLocationAssociation(body, place, panorama);
    }
  }
}

bool TPanoLocationAssociation::GetAssociationsFile(LFile& file, bool create) {
  LFile folder;
  if (!GetProgramFolder(kPreferencesFolder, Item(5001, 1), folder, create)) return false;
  LStr255 name = Item(5001, 31);
  name.Append(Item(10063, 5));
  file.SetPath(folder);
  file.AppendRelativePath(PathComponent(name));
  return true;
}

void TPanoLocationAssociation::WritePanoLocationAssociations() {
  TValueList list(1, 2);
  WritePanoLocationAssociationsToValueList(&list);
  LFile file;
  if (GetAssociationsFile(file, true)) {
    LFile temporary;
    if (file.CreateTempFile(temporary)) {
      list.WriteToFile(temporary);
      UFileUtilities::ExchangeFiles(file, temporary);
      temporary.Delete();
    }
  }
  if (gPrefsSender) gPrefsSender(&list);
}

void TPanoLocationAssociation::ReadPanoLocationAssociations() {
  LFile file;
  if (!GetAssociationsFile(file, false) || !file.FileOrFolderExists()) return;
  TValueList* list = nullptr;
  try {
    list = TValueList::File2ValueList(file, 1);
  } catch (const LException&) {
    return;  // a damaged file: the table stays as it was
  }
  ReadPanoLocationAssociationsFromValueList(list);
  delete list;
}
