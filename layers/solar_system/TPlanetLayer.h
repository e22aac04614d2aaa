#pragma once
// The solar-system layer of one situation (identifier 10000, search order 1000): it keeps
// the situation's flat list of bodies and answers the bodies' questions about the planets
// layer (TPlanetDisplay) from its option set. Drawing the bodies comes with the body
// drawing; until then the layer draws nothing.

#include <memory>
#include <vector>

#include "bodies/TPlanetDisplay.h"
#include "layers/TLayer.h"
#include "layers/TPlanetLayerInterface.h"

class TPlanetLH;

constexpr SInt32 kPlanetSearchOrder = 1000;

class TPlanetLayer : public TLayer, public TPlanetDisplay, public TPlanetLayerInterface {
 public:
  TPlanetLayer(TSituation* situation, TPlanetLH* handler);
  ~TPlanetLayer() override;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;

  // The situation's bodies, parents before children (null before the situation gives them).
  void SetPlanetList(std::vector<TDynamicPlanet*>* list) override;
  const std::vector<TDynamicPlanet*>* GetPlanetList() const { return fPlanetList.get(); }

  // ---- TPlanetDisplay: one option set for every kind of body
  bool GetShouldDrawLayer(PlanetType type) override;

 private:
  std::unique_ptr<std::vector<TDynamicPlanet*>> fPlanetList;
};
