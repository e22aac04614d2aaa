/*
 * Loads a group of asterisms from a value list, writes it back and finds single asterisms in it.
 * Reading takes the group's name and search flag first, then numbered asterisms until the
 * numbering ends; writing uses the same key texts. The group owns its asterisms, and the searches
 * lend out plain pointers to them.
 */
#include "layers/constellations/TAsterismGroup.h"

#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr short kKeys = 10117;

}  // namespace

void TAsterismGroup::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  list->Get(LStr255(kKeys, 11), fName);
  unsigned char searchable = fSearchable;
  if (list->GetBoolean(LStr255(kKeys, 17), searchable)) fSearchable = searchable != 0;
  TranslateName();
  // Asterisms 1, 2, ... up to the first missing or empty name.
  for (long n = 1;; ++n) {
    LStr255 key(n), name;
    key.Append(LStr255(kKeys, 4));
    if (!list->Get(key, name) || name.Length() == 0) break;
    auto asterism = std::make_unique<TAsterism>();
    unsigned char byName = 0;
    asterism->ReadFromValueList(list, n, byName);
    // An asterism without lines is dropped, but n still advances, so the ones after it are read.
    if (asterism->GetLines().empty()) continue;
    if (byName) fNamesResolved = true;
    fAsterisms.push_back(std::move(asterism));
  }
}

void TAsterismGroup::WriteToValueList(TValueList* list) const {
  if (list == nullptr) return;
  list->Set(LStr255(kKeys, 11), fName, 1);
  list->SetBoolean(LStr255(kKeys, 17), fSearchable, 1);
  long n = 0;
  // Numbers are handed out afresh without gaps, since reading stops at the first missing one: if 2
  // of 1, 2, 3 was dropped, 3 is written as 2.
  for (const auto& asterism : fAsterisms) asterism->WriteToValueList(list, ++n);
}

TAsterism* TAsterismGroup::GetAsterism(LStr255 const& name) const {
  if (name.Length() == 0) return nullptr;
  const std::string wanted = ToStdString(name);
  for (const auto& asterism : fAsterisms)
    if (asterism->EnglishName() == wanted) return asterism.get();
  return nullptr;
}

TAsterism* TAsterismGroup::GetAsterismFromConstellation(Constellation c) const {
  for (const auto& asterism : fAsterisms)
    if (asterism->GetConstellation() == c) return asterism.get();
  return nullptr;
}

void TAsterismGroup::TranslateName() { fTranslatedName = fName; }
