#pragma once
// The planets layer of a situation (layer identifier 10000) as the situation reaches it:
// it receives the flat list of the situation's bodies once their tree is made.

#include <vector>

class TDynamicPlanet;

class TPlanetLayerInterface {
 public:
  virtual ~TPlanetLayerInterface();

  // The situation's bodies, parents before children; the layer owns the list (not the
  // bodies, which belong to their tree).
  virtual void SetPlanetList(std::vector<TDynamicPlanet*>* list) = 0;
};
