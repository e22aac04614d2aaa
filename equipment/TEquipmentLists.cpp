/*
 * Keeps the user's equipment in one static list per class and turns items into keyed text values
 * and back. WriteItem and ReadItemValues mirror each other: both build keys through ItemIO and
 * CreateLabel and choose the fields by dynamic_cast, so a field changed in one must be changed in
 * the other. Whole lists go through WriteEquipmentToValueList and ReadEquipmentFromValueList,
 * which the file functions wrap with the text form and the disk. Reading a file resolves lens
 * names in the user's Barlow and reducer lists, so those have to be filled before the eyepieces
 * and cameras are read.
 */
#include "equipment/TEquipmentLists.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/LDataStream.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"

namespace EquipmentLists {

namespace {

// Field names (string list 10183).
enum Field : short {
  // The numbers are positions in the string list and so decide each stored key: after inserting or
  // reordering values here, entries in existing files would no longer be found. Number 16 is
  // passed over, kMagFactor being 15.
  kChipWidth = 1, kChipHeight, kPixelsAcross, kPixelsDown, kColour, kIndicatorColour, kReductionFactor, kTrueField,
  kName, kNotes, kAperture, kFocalRatio, kFocalLength, kApparentField, kMagFactor,
  kBarrelSize = 17, kEyepieceType, kTelescopeType, kPower, kFinderKind, kEquatorial, kRotationAngle, kChecked,
  kTelescopeName, kBarlowName, kReducerName, kHasGuideChip, kGuideChipOffset, kGuideChipWidth, kGuideChipHeight,
  kGuidePixelsAcross, kGuidePixelsDown
};

// Reads and writes the values of one item under its number.
class ItemIO {
 public:
  ItemIO(const TEquipment& item, long number) : fItem(item), fNumber(number) {}
  LStr255 Key(short field) const {
    LStr255 key;
    CreateLabel(fItem, field, fNumber, key);
    return key;
  }
  // Writing.
  void Double(TValueList& list, short field, double value, short decimals) const {
    list.SetDouble(Key(field), value, 1, decimals, false);
  }
  void Boolean(TValueList& list, short field, bool value) const { list.SetBoolean(Key(field), value ? 1 : 0, false); }
  void Text(TValueList& list, short field, const LStr255& value) const { list.Set(Key(field), value, false); }
  // Reading: true when found; the value is untouched otherwise. A value that is no number
  // (an editor stores what is typed so) reads back as such, not as 0; an empty or infinite
  // one reads as 0.
  bool Double(const TValueList& list, short field, double& value) const {
    if (list.FindPair(Key(field)) == nullptr) return false;
    LStr255 text;
    list.Get(Key(field), text);
    double read = text.Length() == 0 ? 0.0 : static_cast<double>(text);
    if (std::isinf(read)) read = 0.0;
    value = read;
    return true;
  }
  bool Boolean(const TValueList& list, short field, bool& value) const {
    if (list.FindPair(Key(field)) == nullptr) return false;
    unsigned char read = 0;
    list.GetBoolean(Key(field), read);
    value = read != 0;
    return true;
  }
  // An entry with an empty value is found (an item may be named with nothing).
  bool Text(const TValueList& list, short field, LStr255& value) const {
    if (list.FindPair(Key(field)) == nullptr) return false;
    value = LStr255();
    list.Get(Key(field), value);
    return true;
  }

 private:
  const TEquipment& fItem;
  long fNumber;
};

// Folds only the letters a to z, by subtracting 32 ('a' 97 becomes 'A' 65); all other bytes,
// accented letters among them, must be equal. The UInt8 counter is enough, since a length is at
// most 255 and the loop ends when i reaches it.
bool SameNameASCII(const LStr255& a, const LStr255& b) {
  if (a.Length() != b.Length()) return false;
  for (UInt8 i = 0; i < a.Length(); ++i) {
    unsigned char x = a.ConstTextPtr()[i], y = b.ConstTextPtr()[i];
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// With two items of the same name the first in the list wins, and an empty name matches nothing,
// not even an item without a name. The list keeps ownership of the result.
template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>* list, const LStr255& name) {
  if (list == nullptr || name.Length() == 0) return nullptr;
  for (const auto& item : *list)
    if (SameNameASCII(item->GetName(), name)) return item.get();
  return nullptr;
}

// Transfers only the items that are of class T; the others, and null entries, stay behind in
// items. The cast comes before release, because a released item that did not fit would have no
// owner.
template <class T>
void AppendAs(std::vector<std::unique_ptr<T>>& to, std::vector<std::unique_ptr<TEquipment>>& items) {
  for (auto& item : items)
    if (auto* typed = dynamic_cast<T*>(item.get())) {
      item.release();
      to.emplace_back(typed);
    }
}

template <class T>
void Collect(const std::vector<std::unique_ptr<T>>& from, std::vector<const TEquipment*>& to) {
  for (const auto& item : from) to.push_back(item.get());
}

// Compares addresses, not names, so items of equal name are not mixed up. The pointer is released
// before erase, which would otherwise destroy the item, and the loop is left at once because erase
// invalidates the iterator.
template <class T>
std::unique_ptr<TEquipment> TakeOut(std::vector<std::unique_ptr<T>>& from, const TEquipment* item) {
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == item) {
      std::unique_ptr<TEquipment> out(it->release());
      from.erase(it);
      return out;
    }
  return nullptr;
}

}  // namespace

// The item serves only for its kind label; none of its values enter the key, so a default item
// finds what another item of the kind has stored.
void CreateLabel(const TEquipment& item, short field, long number, LStr255& key) {
  key = item.GetKindLabel();
  key.Append(number);
  key.Append(LStr255(kEquipmentFieldNames, field));
}

// The result is never null. Callers that need a certain class have to pass a kind with a case
// here, as any other number gives a plain TEquipment.
std::unique_ptr<TEquipment> CreateDefaultItem(long kind) {
  const LStr255 name(kEquipmentTexts, 1);
  switch (kind) {
    case kEquipmentKindTelescope: return std::make_unique<TTelescope>(name);
    case kEquipmentKindEyepiece: return std::make_unique<TEyepiece>(name);
    case kEquipmentKindBarlow: return std::make_unique<TBarlow>(name);
    case kEquipmentKindFocalReducer: return std::make_unique<TFocalReducer>(name);
    case kEquipmentKindFinderscope: return std::make_unique<TFinderscope>(name);
    case kEquipmentKindCCD: return std::make_unique<TCCD>(name);
    case kEquipmentKindDSLR: return std::make_unique<TDSLR>(name);
    case kEquipmentKindBinoculars: return std::make_unique<TBinoculars>(name);
    case kEquipmentKindFilters: return std::make_unique<TFilters>(name);
    default: return std::make_unique<TEquipment>(name, TEquipment::sDefaultEyepieceIndicatorColour);
  }
}

void WriteItem(const TEquipment& item, TValueList& list, long number) {
  const ItemIO io(item, number);
  io.Boolean(list, kChecked, item.IsChecked());
  io.Text(list, kName, item.GetName());
  const std::string& notes = item.GetNotes();
  // One byte more than the text is asked for, so that empty notes do not call malloc with 0, which
  // may return null. The block is passed on to SetText and not freed here; if malloc fails, the
  // notes are left out.
  auto* block = static_cast<unsigned char*>(std::malloc(notes.size() + 1));
  if (block != nullptr) {
    if (!notes.empty()) std::memcpy(block, notes.data(), notes.size());
    list.SetText(io.Key(kNotes), block, notes.size(), false);
  }
  RGBColor colour;
  item.GetIndicatorColour(colour);
  list.SetRGB(io.Key(kIndicatorColour), &colour, false);

  if (const auto* telescope = dynamic_cast<const TTelescope*>(&item)) {
    io.Double(list, kAperture, telescope->GetAperture(), 3);
    io.Double(list, kFocalRatio, telescope->GetFocalRatio(), 3);
    io.Text(list, kTelescopeType, telescope->GetTelescopeType());
    io.Boolean(list, kEquatorial, telescope->AlignsFramesWithEquator());
  } else if (const auto* barlow = dynamic_cast<const TBarlow*>(&item)) {
    io.Double(list, kMagFactor, barlow->GetFactor(), 4);
  } else if (const auto* reducer = dynamic_cast<const TFocalReducer*>(&item)) {
    io.Double(list, kReductionFactor, reducer->GetFactor(), 4);
  } else if (const auto* finder = dynamic_cast<const TFinderscope*>(&item)) {
    // Angles are radians in the item and degrees in the list; ReadItemValues turns them back in
    // its angle helper. A field of 0.1 radians is about 5.7296 degrees.
    io.Double(list, kTrueField, finder->GetFieldOfView() * kDegreesPerRadian, 4);
    list.SetInt32(io.Key(kFinderKind), finder->GetKind(), false);
  } else if (const auto* binoculars = dynamic_cast<const TBinoculars*>(&item)) {
    io.Double(list, kTrueField, binoculars->GetFieldOfView() * kDegreesPerRadian, 4);
    io.Double(list, kPower, binoculars->GetPower(), 4);
    io.Double(list, kAperture, binoculars->GetAperture(), 4);
  } else if (const auto* device = dynamic_cast<const TFocalPointBase*>(&item)) {
    // Only the name of a linked item is stored, and an empty text stands for no link. A lens
    // renamed later is therefore not found again under the stored name.
    io.Text(list, kTelescopeName, device->GetTelescope() ? device->GetTelescope()->GetName() : LStr255());
    io.Text(list, kBarlowName, device->GetBarlow() ? device->GetBarlow()->GetName() : LStr255());
    io.Text(list, kReducerName, device->GetFocalReducer() ? device->GetFocalReducer()->GetName() : LStr255());
    if (const auto* eyepiece = dynamic_cast<const TEyepiece*>(&item)) {
      io.Double(list, kFocalLength, eyepiece->GetFocalLength(), 4);
      io.Double(list, kApparentField, eyepiece->GetApparentField() * kDegreesPerRadian, 4);
      io.Text(list, kBarrelSize, eyepiece->GetBarrelSize());
      io.Text(list, kEyepieceType, eyepiece->GetEyepieceType());
    } else if (const auto* camera = dynamic_cast<const TCCD*>(&item)) {
      io.Double(list, kChipWidth, camera->GetChipWidth(), 3);
      io.Double(list, kChipHeight, camera->GetChipHeight(), 3);
      io.Double(list, kPixelsAcross, camera->GetPixelWidth(), 3);
      io.Double(list, kPixelsDown, camera->GetPixelHeight(), 3);
      io.Double(list, kRotationAngle, camera->GetRotationAngle() * kDegreesPerRadian, 3);
      io.Boolean(list, kColour, camera->IsColour());
      // The cast to TCCD succeeds for a TDSLR too, so the guide chip fields need this second test;
      // reading makes the same one.
      if (dynamic_cast<const TDSLR*>(&item) == nullptr) {
        io.Boolean(list, kHasGuideChip, camera->HasGuideChip());
        io.Double(list, kGuideChipOffset, camera->GetGuideChipOffset(), 3);
        io.Double(list, kGuideChipWidth, camera->GetGuideChipWidth(), 3);
        io.Double(list, kGuideChipHeight, camera->GetGuideChipHeight(), 3);
        io.Double(list, kGuidePixelsAcross, camera->GetGuideChipPixelWidth(), 3);
        io.Double(list, kGuidePixelsDown, camera->GetGuideChipPixelHeight(), 3);
      }
    }
  }
}

namespace {

// Returns true when at least one value was found, which is how ReadEquipmentFromValueList knows
// where the items end. A value not stored leaves the item as it was, so a new item should come in
// with its defaults; the notes and the telescope type are the exceptions and are cleared first.
bool ReadItemValues(TEquipment& item, const TValueList& list, long number, const Associations& associations) {
  const ItemIO io(item, number);
  bool found = false;
  bool flag = false;
  if (io.Boolean(list, kChecked, flag)) found = true, item.SetChecked(flag);
  LStr255 text;
  if (io.Text(list, kName, text)) found = true, item.SetName(text);
  item.SetNotes(std::string());
  unsigned char* notes = nullptr;
  unsigned long length = 0;
  if (list.GetTextCopy(io.Key(kNotes), notes, length)) {
    found = true;
    if (notes != nullptr) item.SetNotes(std::string(reinterpret_cast<const char*>(notes), length));
  }
  // If GetTextCopy gave nothing, notes is still null, which free accepts; otherwise the string
  // made above has its own copy of the bytes.
  std::free(notes);
  RGBColor colour;
  if (list.FindPair(io.Key(kIndicatorColour)) != nullptr && list.GetRGB(io.Key(kIndicatorColour), &colour))
    found = true, item.SetIndicatorColour(colour);

  double value = 0.0;
  auto number_ = [&](short field, auto&& set) {
    if (io.Double(list, field, value)) found = true, set(value);
  };
  auto angle = [&](short field, auto&& set) {
    if (io.Double(list, field, value)) found = true, set(value * kRadiansPerDegree);
  };
  if (auto* telescope = dynamic_cast<TTelescope*>(&item)) {
    number_(kAperture, [&](double v) { telescope->SetAperture(v); });
    number_(kFocalRatio, [&](double v) { telescope->SetFocalRatio(v); });
    telescope->SetTelescopeType(LStr255());
    if (io.Text(list, kTelescopeType, text)) found = true, telescope->SetTelescopeType(text);
    if (io.Boolean(list, kEquatorial, flag)) found = true, telescope->SetAlignsFramesWithEquator(flag);
  } else if (auto* barlow = dynamic_cast<TBarlow*>(&item)) {
    number_(kMagFactor, [&](double v) { barlow->SetMagFactor(v); });
  } else if (auto* reducer = dynamic_cast<TFocalReducer*>(&item)) {
    number_(kReductionFactor, [&](double v) { reducer->SetReductionFactor(v); });
  } else if (auto* finder = dynamic_cast<TFinderscope*>(&item)) {
    angle(kTrueField, [&](double v) { finder->SetFinderFOV(v); });
    SInt32 kind = 0;
    if (list.FindPair(io.Key(kFinderKind)) != nullptr) {
      found = true;
      list.GetInt32(io.Key(kFinderKind), kind);
      // Only the three kinds can be drawn: a stored number outside them is an optical finder.
      finder->SetFinderKind(kind);
    }
  } else if (auto* binoculars = dynamic_cast<TBinoculars*>(&item)) {
    angle(kTrueField, [&](double v) { binoculars->SetFOV(v); });
    number_(kPower, [&](double v) { binoculars->SetPower(v); });
    number_(kAperture, [&](double v) { binoculars->SetAperture(v); });
  } else if (auto* device = dynamic_cast<TFocalPointBase*>(&item)) {
    if (auto* eyepiece = dynamic_cast<TEyepiece*>(&item)) {
      number_(kFocalLength, [&](double v) { eyepiece->SetFocalLength(v); });
      angle(kApparentField, [&](double v) { eyepiece->SetAFOV(v); });
      if (io.Text(list, kBarrelSize, text)) found = true, eyepiece->SetBarrelSize(text);
      if (io.Text(list, kEyepieceType, text)) found = true, eyepiece->SetEyepieceType(text);
    } else if (auto* camera = dynamic_cast<TCCD*>(&item)) {
      number_(kChipWidth, [&](double v) { camera->SetImagingWidth(v); });
      number_(kChipHeight, [&](double v) { camera->SetImagingHeight(v); });
      number_(kPixelsAcross, [&](double v) { camera->SetPixelWidth(v); });
      number_(kPixelsDown, [&](double v) { camera->SetPixelHeight(v); });
      angle(kRotationAngle, [&](double v) { camera->SetRotationAngle(v); });
      if (io.Boolean(list, kColour, flag)) found = true, camera->SetIsColour(flag);
      if (dynamic_cast<TDSLR*>(&item) == nullptr) {
        if (io.Boolean(list, kHasGuideChip, flag)) found = true, camera->SetHasChipGuide(flag);
        number_(kGuideChipOffset, [&](double v) { camera->SetGuideChipOffset(v); });
        number_(kGuideChipWidth, [&](double v) { camera->SetGuideChipWidth(v); });
        number_(kGuideChipHeight, [&](double v) { camera->SetGuideChipHeight(v); });
        number_(kGuidePixelsAcross, [&](double v) { camera->SetGuideChipPixelWidth(v); });
        number_(kGuidePixelsDown, [&](double v) { camera->SetGuideChipPixelHeight(v); });
      }
    }
    // The lenses to choose from are those the links are resolved in.
    if (associations.barlows != nullptr) device->SetBarlowList(associations.barlows);
    if (associations.reducers != nullptr) device->SetFocalReducerList(associations.reducers);
    // The links, found by name; stored as they stand (no listening, no message).
    TBarlow* barlowLink = device->GetBarlow();
    // The links start as the device has them now, so a name that is absent, empty or not in the
    // list keeps the present lens. Both go to LinkAccessories in a single call.
    TFocalReducer* reducerLink = device->GetFocalReducer();
    if (io.Text(list, kTelescopeName, text) && text.Length() > 0) {
      if (TTelescope* telescope = FindByName(associations.telescopes, text)) found = true, device->SetTelescope(telescope);
    }
    if (io.Text(list, kBarlowName, text) && text.Length() > 0) {
      if (TBarlow* lens = FindByName(associations.barlows, text)) found = true, barlowLink = lens;
    }
    if (io.Text(list, kReducerName, text) && text.Length() > 0) {
      if (TFocalReducer* lens = FindByName(associations.reducers, text)) found = true, reducerLink = lens;
    }
    device->LinkAccessories(barlowLink, reducerLink);
  }
  return found;
}

}  // namespace

// With empty associations no stored name is looked up, so the item's links are not read from the
// list.
bool ReadItem(TEquipment& item, const TValueList& list, long number) { return ReadItemValues(item, list, number, {}); }

long WriteEquipmentToValueList(TValueList& list, const std::vector<const TEquipment*>& items, long first) {
  long number = first;
  // The number advances only for items really written, which keeps it without gaps: for an item, a
  // null and another item from 1, the numbers are 1 and 2 and the result is 3.
  for (const TEquipment* item : items)
    if (item != nullptr) WriteItem(*item, list, number++);
  return number;
}

std::vector<std::unique_ptr<TEquipment>> ReadEquipmentFromValueList(const TValueList& list, long kind,
                                                                     const Associations& associations) {
  std::vector<std::unique_ptr<TEquipment>> items;
  // Numbers run without gaps, and there can be no more items than entries.
  for (long number = 1; number <= list.GetNumberOfEntries(); ++number) {
    // The item is made before it is known whether one is stored, because the keys need its kind
    // label. The first number without a value ends the loop and its trial item is dropped: with 1,
    // 2 and 4 stored, 4 is not reached.
    std::unique_ptr<TEquipment> item = CreateDefaultItem(kind);
    if (!ReadItemValues(*item, list, number, associations)) break;
    items.push_back(std::move(item));
  }
  return items;
}

// The vector is a snapshot of borrowed pointers: later additions to the list do not show in it,
// and its pointers must not be used once their items are destroyed.
std::vector<const TEquipment*> UserList(long kind) {
  std::vector<const TEquipment*> items;
  switch (kind) {
    case kEquipmentKindTelescope: Collect(TTelescope::sTelescopes, items); break;
    case kEquipmentKindEyepiece: Collect(TEyepiece::sEyepieces, items); break;
    case kEquipmentKindBarlow: Collect(TBarlow::sBarlows, items); break;
    case kEquipmentKindFocalReducer: Collect(TFocalReducer::sFocalReducers, items); break;
    case kEquipmentKindFinderscope: Collect(TFinderscope::sFinderscopes, items); break;
    case kEquipmentKindCCD: Collect(TCCD::sCCDs, items); break;
    case kEquipmentKindDSLR: Collect(TDSLR::sDSLRs, items); break;
    case kEquipmentKindBinoculars: Collect(TBinoculars::sBinoculars, items); break;
    case kEquipmentKindFilters: Collect(TFilters::sFilters, items); break;
    default: break;
  }
  return items;
}

void AppendToUserList(long kind, std::vector<std::unique_ptr<TEquipment>> items) {
  switch (kind) {
    case kEquipmentKindTelescope: AppendAs(TTelescope::sTelescopes, items); break;
    case kEquipmentKindEyepiece: AppendAs(TEyepiece::sEyepieces, items); break;
    case kEquipmentKindBarlow: AppendAs(TBarlow::sBarlows, items); break;
    case kEquipmentKindFocalReducer: AppendAs(TFocalReducer::sFocalReducers, items); break;
    case kEquipmentKindFinderscope: AppendAs(TFinderscope::sFinderscopes, items); break;
    case kEquipmentKindCCD: AppendAs(TCCD::sCCDs, items); break;
    case kEquipmentKindDSLR: AppendAs(TDSLR::sDSLRs, items); break;
    case kEquipmentKindBinoculars: AppendAs(TBinoculars::sBinoculars, items); break;
    case kEquipmentKindFilters: AppendAs(TFilters::sFilters, items); break;
    default: break;
  }
}

// Only the list entry goes: links that eyepieces or cameras hold to the item are not touched here,
// so the caller must keep the item alive while such links exist.
std::unique_ptr<TEquipment> TakeFromUserList(long kind, const TEquipment* item) {
  switch (kind) {
    case kEquipmentKindTelescope: return TakeOut(TTelescope::sTelescopes, item);
    case kEquipmentKindEyepiece: return TakeOut(TEyepiece::sEyepieces, item);
    case kEquipmentKindBarlow: return TakeOut(TBarlow::sBarlows, item);
    case kEquipmentKindFocalReducer: return TakeOut(TFocalReducer::sFocalReducers, item);
    case kEquipmentKindFinderscope: return TakeOut(TFinderscope::sFinderscopes, item);
    case kEquipmentKindCCD: return TakeOut(TCCD::sCCDs, item);
    case kEquipmentKindDSLR: return TakeOut(TDSLR::sDSLRs, item);
    case kEquipmentKindBinoculars: return TakeOut(TBinoculars::sBinoculars, item);
    case kEquipmentKindFilters: return TakeOut(TFilters::sFilters, item);
    default: return nullptr;
  }
}

// Copies by writing the item to a temporary value list and reading it back under the same number
// 1, so a value that WriteItem does not write is not copied. ReadItem resolves no names, which is
// why the links are left out.
std::unique_ptr<TEquipment> CopyItem(const TEquipment& item) {
  std::unique_ptr<TEquipment> copy = CreateDefaultItem(item.GetEquipmentType());
  TValueList list(1, 2);
  WriteItem(item, list, 1);
  ReadItem(*copy, list, 1);
  // Notes and colour are set once more straight from the source, so they do not depend on the
  // passage through the list.
  copy->SetNotes(item.GetNotes());
  RGBColor colour;
  item.GetIndicatorColour(colour);
  copy->SetIndicatorColour(colour);
  return copy;
}

bool ReadEquipmentFile(long kind, LFile& file, std::string& reason) {
  std::unique_ptr<TValueList> list;
  try {
    unsigned long size = 0;
    file.OpenDataFork(fsRdPerm);
    // With free as its deleter the buffer is released also when the reader throws; it is declared
    // before the stream that reads from it and so outlives it.
    std::unique_ptr<char, decltype(&std::free)> data(file.ReadDataForkAsPtr(size), &std::free);
    file.CloseDataFork();
    LDataStream stream(data.get(), SInt32(size));
    list = ValueListText::ReadWholeText(stream, nullptr, true);
  } catch (...) {
    // The fork may still be open if the read failed, or not open at all; closing may then throw
    // itself, and that must not hide the reason returned below.
    try {
      file.CloseDataFork();
    } catch (...) {
    }
    reason = "it is not a whole value list";
    return false;
  }
  if (list == nullptr) {
    reason = "it cannot be opened";
    return false;
  }
  // The user's list is touched only now, after all that can refuse the file. No telescope list is
  // given, so stored telescope names are not looked up; reading the same file twice adds its items
  // twice.
  AppendToUserList(kind, ReadEquipmentFromValueList(*list, kind, {nullptr, &TBarlow::sBarlows, &TFocalReducer::sFocalReducers}));
  return true;
}

// The text is made in full in memory and written to a temporary file; the real file is touched
// only by the exchange, so a failed write leaves it as it was.
bool WriteEquipmentFile(long kind, LFile& file) {
  TValueList list(true, 2);
  list.fRecording = true;
  WriteEquipmentToValueList(list, UserList(kind));
  const std::string text = ValueListText::MakeText(list, ValueListText::kNoHeaderLine, 0);
  LFile temporary;
  // A folder in the place of the temporary file is refused here, before Delete is called on it.
  if (!file.CreateTempFile(temporary) || temporary.RepresentsFolder()) return false;
  // A temporary file left by an earlier run would keep its longer tail: start afresh.
  temporary.Delete();
  if (!file.CreateTempFile(temporary)) return false;
  try {
    temporary.OpenDataFork(fsRdWrPerm);
    temporary.WriteDataFork(text.data(), long(text.size()));
    temporary.CloseDataFork();
  } catch (...) {
    try {
      temporary.CloseDataFork();
    } catch (...) {
    }
    temporary.Delete();
    return false;
  }
  const bool exchanged = UFileUtilities::ExchangeFiles(file, temporary) == noErr;
  // After a successful exchange this holds the old contents, after a failed one the new text;
  // either way it is not needed any more.
  temporary.Delete();
  return exchanged;
}

}  // namespace EquipmentLists
