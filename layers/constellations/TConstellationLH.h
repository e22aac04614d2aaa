#pragma once
// The program-wide handler of the constellations: identifier 6000, drawing order 6000. It
// owns the constellation data (boundaries, picker grid, names and the asterism groups),
// holds the scrap and default option sets and makes each situation's constellation layer.

#include "layers/TLayerHandler.h"

class TConstellationDI;

class TConstellationLH : public TLayerHandler {
 public:
  static constexpr SInt32 kHandlerID = 6000;
  static constexpr SInt32 kDrawingOrder = 6000;

  // Loads the constellation tables and names; throws what loading them throws.
  TConstellationLH();
  ~TConstellationLH() override;

  // The registry's factory of the automatic handler: the handler with the asterism groups of
  // the data folder read; null when the constellation tables are missing.
  static TLayerHandler* Create();
  TLayer* CreateNewLayer(TSituation* situation) override;
  // The find panel's databases this handler offers (TConstellationLHDatabases.cpp).
  void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) override;
  TConstellationDI* GetDataInterface() const { return fDataInterface; }

 private:
  TConstellationDI* fDataInterface = nullptr;  // owned
};
