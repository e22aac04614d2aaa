#pragma once
// A body the user added in the orbit editor (and saved in the user's data file).

#include "bodies/TStaticPlanet.h"

class TStaticUserPlanet : public TStaticPlanet {
 public:
  TStaticUserPlanet(PlanetID planetID, PlanetID parentID);
  // Read from a data file.
  explicit TStaticUserPlanet(LStream* stream);
  // Made by the orbit editor below parent.
  explicit TStaticUserPlanet(TStaticPlanet* parent);

  bool fReadFromFile = false;  // read from a data file rather than made by the editor
};
