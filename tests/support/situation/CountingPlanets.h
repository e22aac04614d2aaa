#pragma once
// A planets handler for the tests of the situation and everything above it: its tree is the
// Sun with the Earth (1 AU) and its Moon, whose bodies count their evaluations, so that a
// test can tell whether a frame computed the bodies again.

#include <memory>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetLayerInterface.h"

class LFileStream;
class TStaticPlanet;

// A body on a circular orbit around its parent (1 radian of longitude per century) that
// counts its evaluations.
class CountingBody : public TDynamicPlanet {
 public:
  CountingBody(TStaticPlanet* description, TSituation* situation, double distanceAU);
  void CalculateNaturalPosition() override;
  double fDistance;
  static int sEvaluations;  // every body's
};

// The planets layer of a situation: it keeps the body list; with an option set, the bodies'
// questions are answered from it.
class CountingPlanetLayer : public TLayer, public TPlanetDisplay, public TPlanetLayerInterface {
 public:
  CountingPlanetLayer(TSituation* situation, TLayerHandler* handler, bool withOptionSet);
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  void SetPlanetList(std::vector<TDynamicPlanet*>* list) override { fList.reset(list); }
  bool GetShouldDrawLayer(PlanetType) override { return true; }
  std::unique_ptr<std::vector<TDynamicPlanet*>> fList;
};

class CountingPlanetHandler : public TLayerHandler, public TPlanetDataInterface {
 public:
  // withOptionSet: whether the layers carry a planets option set ("Planets", group 2000).
  explicit CountingPlanetHandler(bool withOptionSet = true);
  ~CountingPlanetHandler() override;
  TLayer* CreateNewLayer(TSituation* situation) override {
    return new CountingPlanetLayer(situation, this, fWithOptionSet);
  }
  void AddFile(LFileStream*) override {}
  bool HasPlanetFiles() const override { return true; }
  void ReadPlanetsFromDisk() override {}
  bool HasPlanets() const override { return true; }
  TDynamicPlanet* CreateDynamicPlanets(TSituation* situation) override;
  // The Earth turns at this rate (radians per Julian century; it stands still until set).
  void SpinEarth(double radiansPerCentury);

 private:
  bool fWithOptionSet;
  std::vector<std::unique_ptr<TStaticPlanet>> fStatics;
};
