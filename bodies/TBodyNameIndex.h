#pragma once
// The bodies of a family by English name and type, for readers that look up thousands of
// names (the asteroid, comet and satellite catalogues): each look-up answers what
// TStaticPlanet::FindByNameAndType answers (the first body in pre-order, names compared byte
// for byte) without walking the family again. The index is a picture of the family when it
// was made: bodies added, renamed or deleted later are not seen, so a reader makes it after
// the family is complete and attaches the bodies it creates only after its last look-up.

#include <string>
#include <unordered_map>

#include "bodies/PlanetTypes.h"

class LStr255;
class TStaticPlanet;

class TBodyNameIndex {
 public:
  // Indexes the family of root (root first) with the types given.
  TBodyNameIndex(TStaticPlanet& root, std::initializer_list<PlanetType> types);

  // The first body of that exact English name and type; null when none (or the type was not
  // indexed).
  TStaticPlanet* Find(const LStr255& name, PlanetType type) const;

 private:
  void Add(TStaticPlanet& body);

  std::unordered_map<PlanetType, std::unordered_map<std::string, TStaticPlanet*>> fByType;
};
