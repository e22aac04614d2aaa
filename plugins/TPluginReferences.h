#pragma once
// The table of live program objects that records hand to plug-ins as 32-bit references
// (CVRef): a scene, a selection, an off-screen world, a menu, a drag, a window or a document. A plug-in may hand a
// reference back; one the table no longer holds, or one of another kind, resolves to null
// and is never followed. References are never reused within a run.

#include <cstdint>
#include <functional>
#include <unordered_map>

class TPluginReferences {
 public:
  enum Kind : std::uint8_t { kScene = 1, kSelection, kOffscreenWorld, kMenu, kDrag, kWindow, kDocument };

  // The object's reference, made on first use; 0 for null.
  std::uint32_t Reference(const void* object, Kind kind);
  // The object of a live reference of this kind; null otherwise.
  void* Resolve(std::uint32_t reference, Kind kind) const;
  // The object is gone: its reference resolves to null from now on.
  void Forget(const void* object);
  // Forgets every object of the kind for which gone answers true.
  void ForgetIf(Kind kind, const std::function<bool(void*)>& gone);
  std::size_t Count() const { return fObjects.size(); }

 private:
  struct Entry {
    void* object;
    Kind kind;
  };
  std::uint32_t fNext = 1;
  std::unordered_map<std::uint32_t, Entry> fObjects;
  std::unordered_map<const void*, std::uint32_t> fReferences;
};

// The host's table; plug-ins' records are filled from it.
TPluginReferences& PluginReferences();
