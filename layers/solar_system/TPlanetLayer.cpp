#include "layers/solar_system/TPlanetLayer.h"

#include "document/TOptions.h"
#include "layers/solar_system/TPlanetLH.h"

TPlanetLayer::TPlanetLayer(TSituation* situation, TPlanetLH* handler) : TLayer(situation, handler) {
  fSearchOrder = kPlanetSearchOrder;
  LStr255 name;
  if (handler != nullptr) handler->GetLayerName(name);
  auto* options = new TOptions(kSolarSystemCategory);
  options->SetOptionsID(fLayerID, name);
  fOptions = options;
}

TPlanetLayer::~TPlanetLayer() = default;

void TPlanetLayer::DrawLayer(TScene*, const VRect&, unsigned char) {}

void TPlanetLayer::SetPlanetList(std::vector<TDynamicPlanet*>* list) { fPlanetList.reset(list); }

bool TPlanetLayer::GetShouldDrawLayer(PlanetType) { return fOptions != nullptr && fOptions->GetShouldDrawLayer(); }
