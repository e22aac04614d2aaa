/*
 * Keeps a mode and a sorted list of references, and saves and restores both through streams and
 * value lists. Lookups use binary search, so additions one at a time go through Insert, which
 * preserves the order. Both readers rebuild the list from what they find, and a single reference
 * read is enough to make the mode listed.
 */
#include "document/TStateList.h"

#include <algorithm>

#include "document/TOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"

namespace {

LStr255 NumberedKey(const LStr255& key, SInt32 position) {
  LStr255 numbered(key);
  numbered.Append('_');
  numbered.Append(static_cast<long>(position));
  return numbered;
}

}  // namespace

TStateList::TStateList() = default;

TStateList::~TStateList() = default;

bool TStateList::IsReferenceOn(SInt32 reference) const {
  switch (fMode) {
    case kAllOn: return true;
    case kAllOff: return false;
    default: return std::binary_search(fOnList.begin(), fOnList.end(), reference);
  }
}

bool TStateList::GetReferenceAt(SInt32 position, SInt32& outReference) const {
  // Positions count from 1, so position 1 is element 0 and position size() is the last valid one.
  if (fMode != kListed || position < 1 || position > static_cast<SInt32>(fOnList.size())) return false;
  outReference = fOnList[position - 1];
  return true;
}

void TStateList::SetToAllOff() {
  fMode = kAllOff;
  fOnList.clear();
}

void TStateList::Insert(SInt32 reference) {
  // Finds the first element not less than the reference: it is either the duplicate, which is
  // skipped, or the insertion point. Inserting 5 into 3, 7 gives 3, 5, 7.
  const auto at = std::lower_bound(fOnList.begin(), fOnList.end(), reference);
  if (at == fOnList.end() || *at != reference) fOnList.insert(at, reference);
}

void TStateList::AddToOnList(SInt32 reference, bool clearFirst) {
  if (fMode != kListed || clearFirst) fOnList.clear();
  fMode = kListed;
  Insert(reference);
}

void TStateList::ToggleSingleReference(SInt32 reference) {
  const auto at = std::lower_bound(fOnList.begin(), fOnList.end(), reference);
  const bool listed = at != fOnList.end() && *at == reference;
  // With everything on, the on-list is empty, so toggling one reference turns all of them off. In
  // listed mode with 3 and 7 on, toggling 7 leaves 3, while toggling 5 leaves only 5.
  if (fMode == kAllOn) {
    if (listed) fOnList.erase(at);
    fMode = fOnList.empty() ? kAllOff : kListed;
  } else if (fMode == kListed && listed) {
    fOnList.erase(at);
    if (fOnList.empty()) fMode = kAllOff;
  } else {
    fOnList.assign(1, reference);
    fMode = kListed;
  }
}

void TStateList::CopySettings(const TStateList& other) {
  fMode = other.fMode;
  fOnList = other.fOnList;
}

void TStateList::WriteToStream(LStream* stream) const {
  stream->WriteInt32(fMode);
  stream->WriteInt32(static_cast<SInt32>(fOnList.size()));
  for (SInt32 reference : fOnList) stream->WriteInt32(reference);
}

void TStateList::ReadFromStream(LStream* stream) {
  const SInt32 mode = stream->ReadInt32();
  const SInt32 count = stream->ReadInt32();
  // Each reference takes 4 bytes, so 10 remaining bytes allow a count of at most 2. The check
  // comes before any member is changed, which is why a refused count leaves the list intact.
  if (count < 0 || count > (stream->GetLength() - stream->GetMarker()) / 4) Throw_(err_AssertFailed);
  // An unknown mode number becomes all off, unless references follow it.
  fMode = mode == kAllOn ? kAllOn : mode == kListed ? kListed : kAllOff;
  fOnList.clear();
  for (SInt32 k = 0; k < count; ++k) {
    fMode = kListed;
    Insert(stream->ReadInt32());
  }
  if (fMode != kListed) fOnList.clear();
}

void TStateList::WriteToValueList(TValueList* list, const LStr255& key) const {
  if (list == nullptr) return;
  list->SetInt32(key, fMode, kSwitchMark);
  for (std::size_t k = 0; k < fOnList.size(); ++k)
    list->SetInt32(NumberedKey(key, static_cast<SInt32>(k + 1)), fOnList[k], kSwitchMark);
}

void TStateList::ReadFromValueList(TValueList* list, const LStr255& key) {
  SInt32 mode = 0;
  if (list == nullptr || !list->GetInt32(key, mode)) return;
  fOnList.clear();
  fMode = mode == kAllOn ? kAllOn : mode == kListed ? kListed : kAllOff;
  SInt32 reference = 0;
  // Reading stops at the first missing number: with _1, _2 and _4 present, only the first two are
  // read.
  for (SInt32 position = 1; list->GetInt32(NumberedKey(key, position), reference); ++position) {
    fMode = kListed;
    Insert(reference);
  }
}
