/*
 * Rebuilds a list's name and objects from its value list. Each numbered object is first made from
 * its stored fields and, failing that, looked up by its stored name.
 */
#include "observing/lists/UObservingListReading.h"

#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/lists/UObservingListFiles.h"
#include "platform/LException.h"
#include "selection/TSelection.h"

namespace ObservingListReading {

namespace {

TSelection* NamedSelection(const TValueList& list, long number, const NameLookup& lookup) {
  if (!lookup) return nullptr;
  LStr255 key, value;
  if (!list.Get(TSelection::NamedKey(key, number), value)) return nullptr;
  // Only the text before the first semicolon is the name: in "M 31;x" it is found at 5, and 4
  // characters are kept. Zero means there is none, and the whole value is used.
  const UInt8 semicolon = value.Find(';');
  LStr255 name;
  if (semicolon == 0)
    name = value;
  else
    name.Assign(value.ConstTextPtr(), UInt8(semicolon - 1));
  name.StripLeadingSpaces();
  name.StripTrailingSpaces();
  return name.Length() > 0 ? lookup(name) : nullptr;
}

}  // namespace

void ReadName(const TValueList& list, LStr255& name) {
  LStr255 stored;
  // The caller's name stays as it was when none is stored.
  if (list.Get(LStr255(ObservingListFiles::kListStrings, ObservingListFiles::kNameKeyItem), stored)) name = stored;
}

void Read(const TValueList& list, LStr255& name, std::vector<std::unique_ptr<TSelection>>& objects,
          const NameLookup& lookup) {
  ReadName(list, name);
  SInt32 count = 0;
  const LStr255 countKey(ObservingListFiles::kCountStrings, ObservingListFiles::kCountItem);
  if (!GetStoredCount(list, countKey, count) || count <= 0) return;
  // The numbers run downwards, so with a count of 3 the vector receives objects 3, 2 and 1.
  for (long number = count; number >= 1; --number) {
    try {
      std::unique_ptr<TSelection> made(TSelection::CreateSelection(&list, number));
      // The unique_ptr takes over the looked-up object, so the lookup must return one that the
      // caller may own.
      if (!made) made.reset(NamedSelection(list, number, lookup));
      if (made) objects.push_back(std::move(made));
    } catch (const LException&) {
      // Stored fields that make no object: that object is dropped, the others stay.
    }
  }
}

}  // namespace ObservingListReading
