// Objects named in value lists: a script, a dome's network message or a document names an
// object by the text its catalogue or layer knows it by, and the situation's layers are
// asked for it; the layer of a stored selection switched on from a value list.

#include <cstring>
#include <memory>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHost.h"

namespace {

// The word after the name that asks for a lock, compared over its first three bytes.
constexpr char kLockWish[] = "Yes";
constexpr UInt8 kLockWishLength = 3;

// Whether the text after the name's ";" asks for a lock: its first comma-delimited field
// begins with "Yes", byte for byte.
bool AsksForLock(const LStr255& value, UInt8 semicolon) {
  const UInt8 length = value.Length();
  if (semicolon >= length) return false;
  const UInt8 start = static_cast<UInt8>(semicolon + 1);
  UInt8 end = value.Find(',', start);
  if (end == 0) end = static_cast<UInt8>(length + 1);
  const UInt8 fieldLength = static_cast<UInt8>(end - start);
  return fieldLength >= kLockWishLength &&
         std::memcmp(value.ConstTextPtr() + (start - 1), kLockWish, kLockWishLength) == 0;
}

}  // namespace

LStr255& TSelection::NamedKey(LStr255& out, long number) {
  out = LStr255(kSelectionKeyStrings, kSelectionNumberPrefix);
  out.Append(LStr255(kSelectionKeyStrings, kNamedSelectionKey));
  out.Append('_');
  out.Append(number);
  return out;
}

TSelection* TSelection::CreateSelectionsByName(const TValueList* list, long number, TSituation* situation) {
  if (situation == nullptr || list == nullptr) return nullptr;
  LStr255 key;
  LStr255 value;
  if (!list->Get(NamedKey(key, number), value)) return nullptr;
  // The name is everything before the first ";" (a name may hold commas).
  const UInt8 semicolon = value.Find(';');
  LStr255 name;
  if (semicolon == 0)
    name = value;
  else
    name.Assign(value.ConstTextPtr(), static_cast<UInt8>(semicolon - 1));
  const bool lock = semicolon != 0 && AsksForLock(value, semicolon);
  std::unique_ptr<TSelection> found(CreateSelectionFromName(name, situation, kAnyObjectType));
  if (found && lock) TSelectionHost::Get().LockNamedSelection(situation, found.get());
  return found.release();
}

TSelection* TSelection::CreateSelectionFromName(const LStr255& name, TSituation* situation, ObjectType type) {
  // An empty name would match every unnamed object.
  if (situation == nullptr || name.Length() == 0) return nullptr;
  return TSelectionHost::Get().FindSelectionFromName(name, situation, type);
}

bool TSelection::TurnLayerOnViaValueList(TSituation* situation, bool on) const {
  if (situation == nullptr) return false;
  return TSelectionHost::Get().TurnLayerOnViaValueList(situation, fLayerID, on);
}
