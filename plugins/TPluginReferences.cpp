/*
 * Two maps kept in step, number to object and object to number, let the host hand out numbers
 * instead of pointers and check each one that comes back.
 */
#include "plugins/TPluginReferences.h"

std::uint32_t TPluginReferences::Reference(const void* object, Kind kind) {
  if (object == nullptr) return 0;
  if (auto found = fReferences.find(object); found != fReferences.end()) {
    Entry& entry = fObjects.at(found->second);
    if (entry.kind == kind) return found->second;
    // The same address now holds an object of another kind: the old one is gone.
    fObjects.erase(found->second);
    fReferences.erase(found);
  }
  // Numbers start at 1, which leaves 0 free to stand for null.
  const std::uint32_t reference = fNext++;
  fObjects.emplace(reference, Entry{const_cast<void*>(object), kind});
  fReferences.emplace(object, reference);
  return reference;
}

void* TPluginReferences::Resolve(std::uint32_t reference, Kind kind) const {
  const auto found = fObjects.find(reference);
  // A number issued for a scene but asked for as a window gives null, as does 0.
  if (found == fObjects.end() || found->second.kind != kind) return nullptr;
  return found->second.object;
}

void TPluginReferences::Forget(const void* object) {
  const auto found = fReferences.find(object);
  if (found == fReferences.end()) return;
  fObjects.erase(found->second);
  fReferences.erase(found);
}

void TPluginReferences::ForgetIf(Kind kind, const std::function<bool(void*)>& gone) {
  for (auto entry = fObjects.begin(); entry != fObjects.end();) {
    if (entry->second.kind == kind && gone(entry->second.object)) {
      // The address is read from the entry before the entry itself is erased; the loop then goes
      // on from the iterator erase returns.
      fReferences.erase(entry->second.object);
      entry = fObjects.erase(entry);
    } else {
      ++entry;
    }
  }
}

TPluginReferences& PluginReferences() {
  static TPluginReferences sReferences;
  return sReferences;
}
