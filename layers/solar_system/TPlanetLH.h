#pragma once
// The layer handler of the solar system (identifier and drawing order 10000): it owns the
// planet data interface (the body tree and the planet data files) and the planets' scrap
// and default option sets, and makes every situation's planets layer. The registry makes
// it among the automatic handlers, or when it meets a planet data file while no planets
// handler exists yet.
//
// This handler keeps the planets' own option set only; the horizon, comet, asteroid,
// satellite and space-mission sets and the handler's preferences come with the planets
// layer's drawing.

#include "layers/TLayerHandler.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/solar_system/TPlanetDI.h"

// String list 10010 item 7: the handler's name.
constexpr SInt16 kPlanetHandlerNameStrings = 10010;
constexpr SInt16 kPlanetHandlerNameItem = 7;
// The planets' option sets: their group in menus and panels.
constexpr SInt32 kSolarSystemCategory = 2000;

class TPlanetLH : public TLayerHandler, public TPlanetDataInterface {
 public:
  TPlanetLH();
  ~TPlanetLH() override;

  // The registry's factory of the automatic planets handler.
  static TLayerHandler* Create();

  TLayer* CreateNewLayer(TSituation* situation) override;
  // Takes the text files whose names are those of the supplemental catalogues.
  bool ReadInTextFile(LFileStream* stream, LWindow* window) override;

  TPlanetDI& GetDataInterface() { return fDataInterface; }

  // ---- TPlanetDataInterface, over the planet data interface
  void AddFile(LFileStream* stream) override;
  bool HasPlanetFiles() const override;
  void ReadPlanetsFromDisk() override;
  bool HasPlanets() const override;
  TDynamicPlanet* CreateDynamicPlanets(TSituation* situation) override;

  // The one planets handler, null while there is none.
  static TPlanetLH* sSingleInstance;

 private:
  TPlanetDI fDataInterface;
};
