/*
 * Keeps one table from class identifier to creator functions; registering an identifier again
 * replaces its entry. The table is built on first use, so classes can be registered during static
 * initialisation.
 */
#include "framework/URegistrar.h"

#include <map>

namespace {

// A raw registration leaves typed null, so Create has to check it before calling.
struct Entry {
  URegistrar::TypedCreator typed = nullptr;
  ClassCreatorFunc raw = nullptr;
};

std::map<ClassIDT, Entry>& Table() {
  static std::map<ClassIDT, Entry> table;
  return table;
}

}  // namespace

void URegistrar::RegisterTheClass(ClassIDT id, ClassCreatorFunc creator) { Table()[id] = Entry{nullptr, creator}; }

void URegistrar::RegisterTyped(ClassIDT id, TypedCreator typed, ClassCreatorFunc raw) { Table()[id] = Entry{typed, raw}; }

bool URegistrar::IsRegistered(ClassIDT id) { return Table().count(id) > 0; }

void URegistrar::UnregisterClass(ClassIDT id) { Table().erase(id); }

void* URegistrar::CreateObject(ClassIDT id, LStream* stream) {
  const auto it = Table().find(id);
  if (it == Table().end()) return nullptr;
  return it->second.raw != nullptr ? it->second.raw(stream) : it->second.typed(stream).object;
}

SCreatedObject URegistrar::Create(ClassIDT id, LStream* stream) {
  const auto it = Table().find(id);
  if (it == Table().end()) return SCreatedObject{};
  if (it->second.typed != nullptr) return it->second.typed(stream);
  // With a raw creator the object pointer alone is filled in, so UReanimator's Build neither
  // places such an object in a view nor attaches it.
  SCreatedObject made;
  made.object = it->second.raw(stream);
  return made;
}
