/*
 * Keeps an ordered array of owned name and value pairs, each value held as bytes and turned into a
 * number, colour, path or flag when it is asked for. The typed setters make text and pass it to
 * one storing routine, which checks the write gate, looks for the name and then replaces the value
 * or inserts a new pair. The typed getters find the pair and parse its bytes. Lookup is a binary
 * search while fKeepSorted is set, so the array must then stay in the order of fComparator after
 * every change. Lists can also be marked, in a table shared by the whole process, to have the
 * names asked of them logged.
 */
#include "foundation/valuelists/TValueList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/valuelists/PreferenceKeyNotes.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "platform/LException.h"
#include "platform/LookupMisses.h"

namespace {

std::string NameText(const LStr255& name) {
  return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
}

// The lists marked for the preference-key log, and how many there are: while there are none,
// a lookup pays for one relaxed load.
struct KeyNoteMarks {
  std::mutex mutex;
  // Addresses serve as keys here and are not followed, so a mark has to be removed before its
  // list's memory can be used again.
  std::set<const TValueList*> reads;
};
// Equals the size of the marked set, and changes together with it under the mutex. Relaxed order
// is enough because the count guards no data: the set itself is read under the lock.
std::atomic<int> sKeyNoteMarkCount{0};

// Never destroyed: a list looked up while the process ends (an application object destroyed
// by an exit handler saves its preferences) must not meet a set that is already gone.
KeyNoteMarks& Marks() {
  static auto* marks = new KeyNoteMarks;
  return *marks;
}

bool IsMarked(const TValueList* list) {
  if (sKeyNoteMarkCount.load(std::memory_order_relaxed) == 0) return false;
  KeyNoteMarks& marks = Marks();
  std::lock_guard lock(marks.mutex);
  return marks.reads.count(list) != 0;
}

}  // namespace

void preferencekeynotes::NoteReadsOf(const TValueList* list, bool on) {
  if (list == nullptr) return;
  KeyNoteMarks& marks = Marks();
  std::lock_guard lock(marks.mutex);
  // The count moves only when the set really changed. Marking a list twice counts once, and
  // unmarking one that has no mark, as a list's destructor may do, leaves the count alone.
  const bool changed = on ? marks.reads.insert(list).second : marks.reads.erase(list) != 0;
  if (changed) sKeyNoteMarkCount.fetch_add(on ? 1 : -1, std::memory_order_relaxed);
}

void preferencekeynotes::NoteSaved(const TValueList& list) {
  // Walks the pairs directly instead of looking the names up, so saving a marked list does not log
  // its names as read.
  for (const TValuePair* pair : list.GetPairs()) {
    const ConstStringPtr name = pair->GetName();
    lookupmisses::NotePreferenceSaved(std::string(reinterpret_cast<const char*>(name + 1), name[0]));
  }
}

namespace {

// A block from the operating-system layer's allocator (released with free). A failed
// allocation throws 'nilP' rather than leaving a null value with a non-zero length.
unsigned char* AllocateBlock(unsigned long size) {
  return static_cast<unsigned char*>(ThrowIfNil_(gOS.malloc(size)));
}

unsigned char* CopyBlock(const void* bytes, unsigned long size) {
  // An empty value is a null block. Asking the allocator for 0 bytes may give null, which
  // AllocateBlock would turn into an exception.
  if (size == 0) return nullptr;
  unsigned char* block = AllocateBlock(size);
  std::memcpy(block, bytes, size);
  return block;
}

void Trim(LStr255& text) {
  text.StripLeadingSpaces();
  text.StripTrailingSpaces();
}

// "%ld" over at most the first 255 bytes of the text: leading blanks skipped, trailing text
// ignored, 0 when no number starts the text. Out-of-range numbers saturate.
long ParseLong(const LStr255& text) {
  // Room for the longest text, 255 bytes, and the terminating zero that strtoll needs.
  char buffer[256];
  text.CopyToCString(buffer);
  char* end = nullptr;
  long long value = std::strtoll(buffer, &end, 10);
  if (end == buffer) return 0;
  return static_cast<long>(value);
}

}  // namespace

// ---------------------------------------------------------------- TValuePair

TValuePair::TValuePair(LStr255& name, const LStr255& value, unsigned char trim) {
  // Trims the caller's own string, so the caller sees the trimmed name as well.
  if (trim) Trim(name);
  SetName(name);
  fValueLength = value.Length();
  fValue = CopyBlock(value.ConstTextPtr(), fValueLength);
}

TValuePair::TValuePair(const LStr255& name, unsigned char* block, unsigned long length,
                       bool isRaw)
    : fIsRaw(isRaw) {
  SetName(name);  // may throw; the block is then still the caller's
  AdoptValue(block, length);
}

TValuePair::~TValuePair() {
  delete[] fName;
  std::free(fValue);
}

// Stores the name as a Pascal string, the length byte first: "Mars" takes 5 bytes. The new copy is
// made before the old one is deleted, so a failed allocation leaves the pair with its old name.
void TValuePair::SetName(const LStr255& name) {
  auto* copy = new unsigned char[name.Length() + 1];
  std::memcpy(copy, static_cast<ConstStringPtr>(name), name.Length() + 1);
  delete[] fName;
  fName = copy;
}

// Takes over a block that must be releasable with free. It must not be the block the pair already
// holds, since that one is freed first; SetText handles that case before it gets here. Without
// bytes or without length the value becomes null with length 0, which the getters treat as if the
// entry were missing.
void TValuePair::AdoptValue(unsigned char* block, unsigned long length) {
  std::free(fValue);
  if (block == nullptr || length == 0) {
    std::free(block);
    block = nullptr;
    length = 0;
  }
  fValue = block;
  fValueLength = static_cast<UInt32>(length);
}

void TValuePair::GetLabel(LStr255& name) const { name.Assign(fName); }

void TValuePair::GetValue(LStr255& value) const {
  // The limit is applied before the length is narrowed to a byte: a value of 300 bytes gives its
  // first 255, while narrowing 300 directly would give 44. Longer values come whole from GetText
  // and GetTextCopy.
  value.Assign(fValue, static_cast<UInt8>(std::min<UInt32>(fValueLength, 255)));
}

// ---------------------------------------------------------------- construction

TValueList::TValueList(unsigned char recording, long version)
    : fVersion(static_cast<SInt32>(version)), fRecording(recording) {
  InitKeywords();
}

TValueList::TValueList(const char*) { InitKeywords(); }

TValueList::TValueList(TValueList* source) {
  InitKeywords();
  if (source == nullptr) return;
  fVersion = source->fVersion;
  fRecording = source->fRecording;
  fAcceptFlaggedWrites = source->fAcceptFlaggedWrites;
  fAcceptUnflaggedWrites = source->fAcceptUnflaggedWrites;
  fPairs.reserve(source->fPairs.size());
  try {
    for (const TValuePair* pair : source->fPairs) {
      LStr255 name(pair->GetName());
      LStr255 value;
      pair->GetValue(value);
      // The slot is made before the pair. If growing the array throws, no pair exists yet to be
      // lost; if making the pair throws, the slot holds null, which DeleteAllEntries may delete.
      fPairs.push_back(nullptr);
      fPairs.back() = new TValuePair(name, value, false);
    }
  } catch (...) {
    DeleteAllEntries();
    throw;
  }
  // The source's comparator is not taken over, so its order may not be the one that the binary
  // search in this list expects.
  SortPairs();
}

// Turns a string list into a table from text to position: strings "A", "B", "C" become the entries
// A = 1, B = 2, C = 3. The first empty string ends the list, so strings behind a gap are not
// reached.
TValueList::TValueList(short stringList, const LComparator* comparator) {
  InitKeywords();
  fComparator = comparator ? comparator : DefaultValuePairComparator();
  fRecording = true;
  try {
    // The test index > 0 ends the loop if the short runs past 32767 and wraps to a negative
    // number.
    for (short index = 1; index > 0; ++index) {
      LStr255 name(stringList, index);
      if (name.Length() == 0) break;
      SetInt32(name, index, false);
    }
  } catch (...) {
    DeleteAllEntries();
    throw;
  }
  fRecording = false;
}

TValueList::~TValueList() {
  // Without this, a new list that happened to be created at the same address would count as
  // marked. The count is looked at first so that destroying a list takes no lock while nothing is
  // marked.
  if (sKeyNoteMarkCount.load(std::memory_order_relaxed) != 0) {
    preferencekeynotes::NoteReadsOf(this, false);
  }
  DeleteAllEntries();
}

void TValueList::InitKeywords() {
  if (fComparator == nullptr) fComparator = DefaultValuePairComparator();
  fEntryTag = ValueListText::kEntryTag;
  fRawEntryTag = ValueListText::kRawEntryTag;
  fRawEndTag = ValueListText::kRawEndTag;
  fNameTag = ValueListText::kNameTag;
  fValueTag = ValueListText::kValueTag;
}

// ---------------------------------------------------------------- order and lookup

void TValueList::SetKeepSorted(bool keepSorted) {
  // The pairs are sorted once, when the setting is turned on. Turning it off leaves them where
  // they are; from then on new pairs go to the end and lookups go through the array one by one.
  if (keepSorted && !fKeepSorted) {
    fKeepSorted = true;
    SortPairs();
  }
  fKeepSorted = keepSorted;
}

void TValueList::SetComparator(const LComparator* comparator) {
  fComparator = comparator ? comparator : DefaultValuePairComparator();
  // The old order means nothing to the new comparator, and a binary search over it could miss
  // names that are present.
  if (fKeepSorted) SortPairs();
}

void TValueList::SortPairs() {
  const LComparator* comparator = fComparator;
  // Stable, so that pairs of equal names keep the order in which they came.
  std::stable_sort(fPairs.begin(), fPairs.end(),
                   [comparator](TValuePair* const& a, TValuePair* const& b) {
                     // The comparator is given the addresses of array slots, each holding a
                     // pointer to a pair, so the sizes are those of a pointer. CompareToKey gets
                     // its slots in the same form.
                     return comparator->Compare(&a, &b, sizeof(a), sizeof(b)) < 0;
                   });
}

// Gives the position of the first pair whose name matches, or -1, in both modes. The key is built
// as a Pascal string for the comparator; a length of one byte cannot exceed the 255 bytes that
// Str255 has room for.
long TValueList::IndexOf(const unsigned char* name, UInt8 length) const {
  Str255 key;
  key[0] = length;
  std::memcpy(key + 1, name, length);
  const long count = static_cast<long>(fPairs.size());
  if (!fKeepSorted) {
    for (long i = 0; i < count; ++i) {
      if (fComparator->CompareToKey(&fPairs[i], sizeof(TValuePair*), key) == 0) return i;
    }
    return -1;
  }
  // The first pair that is not before the key.
  long low = 0;
  long high = count;
  // Example with names A, B, B, C and key B: the range 0 to 4 shrinks to 0 to 2 and then 0 to 1, A
  // is before the key, and low ends at 1, the first B. A key that is absent ends where it would
  // belong, hence the comparison after the loop.
  while (low < high) {
    long middle = low + (high - low) / 2;
    if (fComparator->CompareToKey(&fPairs[middle], sizeof(TValuePair*), key) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < count && fComparator->CompareToKey(&fPairs[low], sizeof(TValuePair*), key) == 0) {
    return low;
  }
  return -1;
}

long TValueList::InsertionIndex(const unsigned char* name, UInt8 length) const {
  if (!fKeepSorted) return static_cast<long>(fPairs.size());
  Str255 key;
  key[0] = length;
  std::memcpy(key + 1, name, length);
  // After every pair that is not after the key.
  long low = 0;
  long high = static_cast<long>(fPairs.size());
  // Differs from the search in IndexOf by accepting equality, so it passes all equal names. With
  // A, B, B, C and key B it tests position 2, then 3, and ends at 3, behind the last B. New pairs
  // thus follow older ones of the same name, as in the stable sort.
  while (low < high) {
    long middle = low + (high - low) / 2;
    if (fComparator->CompareToKey(&fPairs[middle], sizeof(TValuePair*), key) <= 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// Takes ownership of the pair in either outcome: if the array cannot grow, the pair and its value
// are deleted here, so callers must not release them after an exception.
void TValueList::InsertPair(TValuePair* pair) {
  ConstStringPtr name = pair->GetName();
  long index = InsertionIndex(name + 1, name[0]);
  try {
    fPairs.insert(fPairs.begin() + index, pair);
  } catch (...) {
    delete pair;
    throw;
  }
}

// The getters come through here, while setters and DeleteEntry use IndexOf, so writing or deleting
// an entry is not logged as a read. A name is noted even when the list does not hold it. The
// returned pair still belongs to the list.
const TValuePair* TValueList::FindPair(const LStr255& name) const {
  if (IsMarked(this)) lookupmisses::NotePreferenceRead(NameText(name));
  long index = IndexOf(name.ConstTextPtr(), name.Length());
  return index < 0 ? nullptr : fPairs[index];
}

// The flag selects which of two independent switches applies, so a list can take flagged writes
// while it refuses unflagged ones, or the reverse. Deleting entries does not ask here.
bool TValueList::PassesWriteGate(unsigned char flagged) const {
  return flagged ? fAcceptFlaggedWrites != 0 : fAcceptUnflaggedWrites != 0;
}

// ---------------------------------------------------------------- setters

bool TValueList::StoreBytes(const LStr255& name, const void* bytes, unsigned long length,
                            unsigned char flagged) {
  // False covers three outcomes: the write was refused, the name is not allowed as a new entry, or
  // the entry was newly added. True means that an existing entry was overwritten.
  if (!PassesWriteGate(flagged)) return false;
  long index = IndexOf(name.ConstTextPtr(), name.Length());
  LStr255 trimmed(name);
  Trim(trimmed);
  if (index >= 0) {
    TValuePair* pair = fPairs[index];
    // Copied before AdoptValue frees the old value, so bytes may point into that value.
    unsigned char* copy = CopyBlock(bytes, length);
    pair->SetName(trimmed);
    pair->AdoptValue(copy, length);  // the raw mark stays as it was
    return true;
  }
  // A template list accepts new values for the names it already has and ignores others.
  if (!fAllowNewEntries) return false;
  unsigned char* copy = CopyBlock(bytes, length);
  TValuePair* pair = nullptr;
  try {
    pair = new TValuePair(trimmed, copy, length, false);
  } catch (...) {
    std::free(copy);
    throw;
  }
  // The pair owns the copy from here on, and InsertPair deletes both if it fails.
  InsertPair(pair);
  return false;
}

bool TValueList::Set(const LStr255& name, const LStr255& value, unsigned char flagged) {
  return StoreBytes(name, value.ConstTextPtr(), value.Length(), flagged);
}

// For values that may exceed 255 bytes: all of them are stored, though Get returns no more than
// the first 255.
bool TValueList::Set(const LStr255& name, const std::string& value, unsigned char flagged) {
  return StoreBytes(name, value.data(), value.size(), flagged);
}

bool TValueList::SetText(const LStr255& name, unsigned char* block, unsigned long length,
                         unsigned char flagged) {
  long index = IndexOf(name.ConstTextPtr(), name.Length());
  // The block can be one that GetText lent out and the caller changed in place. Adopting it would
  // free the bytes and then keep a pointer to them, and a refused write must not free it either,
  // so this case is settled before the common gate below.
  if (index >= 0 && block != nullptr && fPairs[index]->fValue == block) {
    // The entry's own bytes handed back: nothing to adopt.
    if (!PassesWriteGate(flagged)) return false;
    fPairs[index]->fIsRaw = true;
    return true;
  }
  if (!PassesWriteGate(flagged)) {
    std::free(block);  // adopted either way: the caller never releases it
    return false;
  }
  LStr255 trimmed(name);
  Trim(trimmed);
  if (index >= 0) {
    TValuePair* pair = fPairs[index];
    try {
      // The one step here that can throw comes before the adoption, while the old value is still
      // whole and the block can be freed without the pair pointing at it.
      pair->SetName(trimmed);
    } catch (...) {
      std::free(block);
      throw;
    }
    pair->AdoptValue(block, length);
    pair->fIsRaw = true;
    return true;
  }
  // Blocks are added even to a template list.
  TValuePair* pair = nullptr;
  try {
    pair = new TValuePair(trimmed, block, length, true);
  } catch (...) {
    // The constructor can throw only while it stores the name, before it adopts the block, so this
    // does not free the block twice.
    std::free(block);
    throw;
  }
  InsertPair(pair);
  return false;
}

bool TValueList::SetLFile(const LStr255& name, const LFile& file, unsigned char flagged) {
  std::string path;
  if (!file.GetFileSystemPath(path) || path.empty()) return false;
  return Set(name, path, flagged);
}

bool TValueList::SetDouble(const LStr255& name, double value, char style, short digits,
                           unsigned char flagged) {
  LStr255 text(value, static_cast<signed char>(style), digits);
  return Set(name, text, flagged);
}

bool TValueList::SetFloat(const LStr255& name, float value, char style, short digits,
                          unsigned char flagged) {
  // Every float is exactly representable as a double, so the conversion loses nothing; the digits
  // decide what the text keeps.
  return SetDouble(name, static_cast<double>(value), style, digits, flagged);
}

bool TValueList::SetRGB(const LStr255& name, const RGBColor* colour, unsigned char) {
  if (colour == nullptr) return false;
  LStr255 text;
  RGB2String(colour, text);
  // Goes in as a flagged write whatever the caller passed, so fAcceptFlaggedWrites alone decides
  // whether colours are stored.
  return Set(name, text, true);
}

bool TValueList::SetBoolean(const LStr255& name, unsigned char value, unsigned char flagged) {
  LStr255 text;
  text.AssignBoolean(value);
  return Set(name, text, flagged);
}

namespace {
// Used for the narrow types as well, so that they are written as numbers: a UInt8 of 65 is stored
// as "65" and not as the letter A.
LStr255 Int32Text(SInt32 value) { return LStr255(static_cast<long>(value)); }
}  // namespace

bool TValueList::SetInt8(const LStr255& name, SInt8 value, unsigned char flagged) {
  return Set(name, Int32Text(value), flagged);
}
bool TValueList::SetUInt8(const LStr255& name, UInt8 value, unsigned char flagged) {
  return Set(name, Int32Text(value), flagged);
}
bool TValueList::SetInt16(const LStr255& name, SInt16 value, unsigned char flagged) {
  return Set(name, Int32Text(value), flagged);
}
bool TValueList::SetUInt16(const LStr255& name, UInt16 value, unsigned char flagged) {
  return Set(name, Int32Text(value), flagged);
}
bool TValueList::SetInt32(const LStr255& name, SInt32 value, unsigned char flagged) {
  return Set(name, Int32Text(value), flagged);
}
bool TValueList::SetUInt32(const LStr255& name, UInt32 value, unsigned char flagged) {
  // Values above 2147483647 are stored as negative numbers: 4294967295 becomes "-1". GetUInt32
  // converts -1 back to 4294967295, so the round trip keeps the value.
  return Set(name, Int32Text(static_cast<SInt32>(value)), flagged);
}

// ---------------------------------------------------------------- getters

bool TValueList::Get(const LStr255& name, LStr255& value) const {
  const TValuePair* pair = FindPair(name);
  if (pair == nullptr || pair->fValueLength == 0) return false;
  pair->GetValue(value);
  return true;
}

// Lends the list's own bytes without copying. They stay valid until the entry is overwritten or
// deleted or the list is destroyed, and the caller must not free them. On entry bytes must be null
// or a block that free accepts, because a found entry replaces it.
bool TValueList::GetText(const LStr255& name, unsigned char*& bytes,
                         unsigned long& length) const {
  const TValuePair* pair = FindPair(name);
  if (pair == nullptr || pair->fValueLength == 0) return false;
  // The caller's old block is released, unless it is one this list lent out earlier (a
  // caller that asks twice with the same pointer must not free the list's own bytes).
  if (bytes != nullptr) {
    bool lent = std::any_of(fPairs.begin(), fPairs.end(),
                            [bytes](const TValuePair* p) { return p->fValue == bytes; });
    if (!lent) std::free(bytes);
  }
  bytes = pair->fValue;
  length = pair->fValueLength;
  return true;
}

bool TValueList::GetTextCopy(const LStr255& name, unsigned char*& bytes,
                             unsigned long& length) const {
  const TValuePair* pair = FindPair(name);
  if (pair == nullptr || pair->fValueLength == 0) return false;
  // The copy is made before the caller's old block is released, so a failed allocation leaves the
  // caller's pointer valid. The caller owns the copy and releases it with free.
  unsigned char* copy = CopyBlock(pair->fValue, pair->fValueLength);
  if (bytes != nullptr) {
    bool lent = std::any_of(fPairs.begin(), fPairs.end(),
                            [bytes](const TValuePair* p) { return p->fValue == bytes; });
    if (!lent) std::free(bytes);
  }
  bytes = copy;
  length = pair->fValueLength;
  return true;
}

bool TValueList::GetLFile(const LStr255& name, LFile& file) const {
  const TValuePair* pair = FindPair(name);
  if (pair == nullptr || pair->fValueLength == 0) return false;
  // Built from the stored bytes and not through Get, which would cut a path longer than 255 bytes.
  std::string path(reinterpret_cast<const char*>(pair->fValue), pair->fValueLength);
  return file.SetPath(path);
}

bool TValueList::GetFSSpec(const LStr255& name, FSSpec& file) const {
  LStr255 text;
  if (!Get(name, text)) return false;
  // Positions in a Pascal string start at 1. The same variable goes through all three calls, so
  // the fields have to be read in their stored order: volume, directory, file name.
  long position = 1;
  LStr255 volume;
  LStr255 directory;
  LStr255 fileName;
  UStrings::ExtractCommaDelimitedField(text, position, volume, true);
  UStrings::ExtractCommaDelimitedField(text, position, directory, true);
  UStrings::ExtractCommaDelimitedField(text, position, fileName, true);
  LStream::ConstructFSSpec(static_cast<SInt32>(ParseLong(volume)),
                           static_cast<SInt32>(ParseLong(directory)), fileName, file);
  return true;
}

bool TValueList::GetDouble(const LStr255& name, double& value) const {
  LStr255 text;
  if (!Get(name, text)) return false;
  double parsed = text;  // "%lf"; NaN when nothing converts
  // Text that is no number reads as 0 with the answer true, the same as in the integer getters, so
  // callers do not meet a NaN.
  value = std::isnan(parsed) ? 0.0 : parsed;
  return true;
}

bool TValueList::GetFloat(const LStr255& name, float& value) const {
  double parsed = 0.0;
  if (!GetDouble(name, parsed)) return false;
  value = static_cast<float>(parsed);
  return true;
}

bool TValueList::GetRGB(const LStr255& name, RGBColor* colour) const {
  LStr255 text;
  if (!Get(name, text)) return false;
  return String2RGB(text, colour);
}

bool TValueList::GetBoolean(const LStr255& name, unsigned char& value) const {
  const TValuePair* pair = FindPair(name);
  if (pair == nullptr || pair->fValueLength == 0) return false;
  // Exactly these three bytes mean true. "yes", "1" or "Yes" followed by a blank read as false,
  // still with the answer true because the entry exists.
  value = pair->fValueLength == 3 && std::memcmp(pair->fValue, "Yes", 3) == 0;
  return true;
}

namespace {
template <typename T>
bool GetInteger(const TValueList& list, const LStr255& name, T& value) {
  LStr255 text;
  if (!list.Get(name, text)) return false;
  // The number is narrowed without a range check: "300" read as UInt8 gives 44, and "-1" gives
  // 255. Text that starts with no number gives 0.
  value = static_cast<T>(ParseLong(text));
  return true;
}
}  // namespace

bool TValueList::GetInt8(const LStr255& name, SInt8& value) const {
  return GetInteger(*this, name, value);
}
bool TValueList::GetUInt8(const LStr255& name, UInt8& value) const {
  return GetInteger(*this, name, value);
}
bool TValueList::GetInt16(const LStr255& name, SInt16& value) const {
  return GetInteger(*this, name, value);
}
bool TValueList::GetUInt16(const LStr255& name, UInt16& value) const {
  return GetInteger(*this, name, value);
}
bool TValueList::GetInt32(const LStr255& name, SInt32& value) const {
  return GetInteger(*this, name, value);
}
bool TValueList::GetUInt32(const LStr255& name, UInt32& value) const {
  return GetInteger(*this, name, value);
}

// ---------------------------------------------------------------- string-list twins

bool TValueList::Set(short list, short index, const LStr255& value, unsigned char flagged) {
  // These twins fetch the name from the string list and leave the rest to the version that takes a
  // name, so gates, ownership and return values are the same for both.
  return Set(LStr255(list, index), value, flagged);
}
bool TValueList::Set(short list, short index, const std::string& value, unsigned char flagged) {
  return Set(LStr255(list, index), value, flagged);
}
bool TValueList::SetText(short list, short index, unsigned char* block, unsigned long length,
                         unsigned char flagged) {
  return SetText(LStr255(list, index), block, length, flagged);
}
bool TValueList::SetDouble(short list, short index, double value, char style, short digits,
                           unsigned char flagged) {
  return SetDouble(LStr255(list, index), value, style, digits, flagged);
}
bool TValueList::SetRGB(short list, short index, const RGBColor* colour, unsigned char flagged) {
  return SetRGB(LStr255(list, index), colour, flagged);
}
bool TValueList::SetBoolean(short list, short index, unsigned char value, unsigned char flagged) {
  return SetBoolean(LStr255(list, index), value, flagged);
}
bool TValueList::SetInt16(short list, short index, SInt16 value, unsigned char flagged) {
  return SetInt16(LStr255(list, index), value, flagged);
}
bool TValueList::SetUInt8(short list, short index, UInt8 value, unsigned char flagged) {
  return SetUInt8(LStr255(list, index), value, flagged);
}
bool TValueList::SetUInt32(short list, short index, UInt32 value, unsigned char flagged) {
  return SetUInt32(LStr255(list, index), value, flagged);
}
bool TValueList::SetInt32(short list, short index, SInt32 value, unsigned char flagged) {
  return SetInt32(LStr255(list, index), value, flagged);
}
bool TValueList::DeleteEntry(short list, short index) { return DeleteEntry(LStr255(list, index)); }
bool TValueList::Get(short list, short index, LStr255& value) const {
  return Get(LStr255(list, index), value);
}
bool TValueList::GetText(short list, short index, unsigned char*& bytes,
                         unsigned long& length) const {
  return GetText(LStr255(list, index), bytes, length);
}
bool TValueList::GetDouble(short list, short index, double& value) const {
  return GetDouble(LStr255(list, index), value);
}
bool TValueList::GetRGB(short list, short index, RGBColor* colour) const {
  return GetRGB(LStr255(list, index), colour);
}
bool TValueList::GetBoolean(short list, short index, unsigned char& value) const {
  return GetBoolean(LStr255(list, index), value);
}
bool TValueList::GetInt16(short list, short index, SInt16& value) const {
  return GetInt16(LStr255(list, index), value);
}
bool TValueList::GetUInt16(short list, short index, UInt16& value) const {
  return GetUInt16(LStr255(list, index), value);
}
bool TValueList::GetUInt8(short list, short index, UInt8& value) const {
  return GetUInt8(LStr255(list, index), value);
}
bool TValueList::GetUInt32(short list, short index, UInt32& value) const {
  return GetUInt32(LStr255(list, index), value);
}
bool TValueList::GetInt32(short list, short index, SInt32& value) const {
  return GetInt32(LStr255(list, index), value);
}

// ---------------------------------------------------------------- entries

bool TValueList::DeleteEntry(const LStr255& name) {
  long index = IndexOf(name.ConstTextPtr(), name.Length());
  if (index < 0) return false;
  TValuePair* pair = fPairs[index];
  // Taken out of the array before it is deleted, so the list holds no pointer to a dead pair. The
  // others keep their order and need no sorting. With several pairs of one name, the first goes
  // and the next becomes the one that lookups find.
  fPairs.erase(fPairs.begin() + index);
  delete pair;
  return true;
}

void TValueList::DeleteAllEntries() {
  // Ends the life of every block lent out by GetText.
  for (TValuePair* pair : fPairs) delete pair;
  fPairs.clear();
}

// Must run once per list: a second pass would translate bytes that are already in the native
// character set.
void TValueList::ISO2Native() {
  for (TValuePair* pair : fPairs) {
    LStr255 name(pair->GetName());
    name.ISO2Mac();
    pair->SetName(name);
    LString::TranslateISO2Mac(pair->fValue, pair->fValueLength);
    LString::TranslateWindowsOrUnixLineEndsToMac(pair->fValue, pair->fValueLength);
  }
  // New names can mean a new order.
  if (fKeepSorted) SortPairs();
}

// ---------------------------------------------------------------- colour text

void TValueList::RGB2String(const RGBColor* colour, LStr255& text) {
  if (colour == nullptr) {
    text.Assign("");
    return;
  }
  char buffer[32];
  // Each component has at most 5 digits, so the longest text, "65535, 65535, 65535", is 19
  // characters and fits the buffer with its terminator.
  std::snprintf(buffer, sizeof(buffer), "%u, %u, %u", unsigned(colour->red),
                unsigned(colour->green), unsigned(colour->blue));
  text.Assign(buffer);
}

bool TValueList::String2RGB(const LStr255& text, RGBColor* colour) {
  if (colour == nullptr) return false;
  // The components are written as the fields are read. If the text ends early the answer is false,
  // but the colour already holds the fields found before that, so callers should not count on the
  // old colour after a failure.
  UInt16* components[3] = {&colour->red, &colour->green, &colour->blue};
  long position = 1;
  for (UInt16* component : components) {
    // A field is present while the position still lies within the text.
    if (position > text.Length()) return false;
    LStr255 field;
    // The field's number is then narrowed to 16 bits, so 65535 is the largest that survives and
    // 65536 becomes 0.
    UStrings::ExtractCommaDelimitedField(text, position, field, false);
    *component = static_cast<UInt16>(ParseLong(field));
  }
  return true;
}
