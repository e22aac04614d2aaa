/*
 * Walks a family once and files its bodies in one hash map per requested type, keyed by the name's
 * bytes, so that Find needs two hash look-ups. The maps hold plain pointers and own no body.
 */
#include "bodies/TBodyNameIndex.h"

#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"

namespace {

std::string KeyOf(const LStr255& name) {
  return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), std::size_t(name.Length()));
}

}  // namespace

TBodyNameIndex::TBodyNameIndex(TStaticPlanet& root, std::initializer_list<PlanetType> types) {
  // The subscript creates an empty map for the type. This must precede Add, which skips bodies
  // whose type has no map.
  for (PlanetType type : types) fByType[type];
  Add(root);
}

void TBodyNameIndex::Add(TStaticPlanet& body) {
  // Pre-order, as the family's own walk: the first body of a name keeps its place.
  if (auto names = fByType.find(body.fPlanetType); names != fByType.end())
    names->second.try_emplace(KeyOf(body.GetEnglishName()), &body);
  for (TFamilyObject* child : body.GetChildren())
    if (auto* description = dynamic_cast<TStaticPlanet*>(child)) Add(*description);
}

TStaticPlanet* TBodyNameIndex::Find(const LStr255& name, PlanetType type) const {
  const auto names = fByType.find(type);
  if (names == fByType.end()) return nullptr;
  const auto found = names->second.find(KeyOf(name));
  return found != names->second.end() ? found->second : nullptr;
}
