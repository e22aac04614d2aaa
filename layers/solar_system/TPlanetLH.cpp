#include "layers/solar_system/TPlanetLH.h"

#include "document/TOptions.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/solar_system/TPlanetLayer.h"

TPlanetLH* TPlanetLH::sSingleInstance = nullptr;

TPlanetLH::TPlanetLH() : TLayerHandler(kPlanetLayerID, kPlanetLayerID) {
  sSingleInstance = this;
  fName = LStr255(kPlanetHandlerNameStrings, kPlanetHandlerNameItem);
  auto* scrap = new TOptions(kSolarSystemCategory);
  auto* defaults = new TOptions(kSolarSystemCategory);
  scrap->SetOptionsID(kPlanetLayerID, fName);
  defaults->SetOptionsID(kPlanetLayerID, fName);
  fScrapOptions = scrap;
  fDefaultOptions = defaults;
}

TPlanetLH::~TPlanetLH() {
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

TLayerHandler* TPlanetLH::Create() { return new TPlanetLH(); }

TLayer* TPlanetLH::CreateNewLayer(TSituation* situation) { return new TPlanetLayer(situation, this); }

bool TPlanetLH::ReadInTextFile(LFileStream* stream, LWindow*) {
  if (stream == nullptr) return false;
  LStr255 name;
  stream->GetFileName(name, false);
  return fDataInterface.TakeCatalogueFile(stream, name);
}

void TPlanetLH::AddFile(LFileStream* stream) { fDataInterface.AddFile(stream); }

bool TPlanetLH::HasPlanetFiles() const { return !fDataInterface.GetPlanetFiles().empty(); }

void TPlanetLH::ReadPlanetsFromDisk() { fDataInterface.ReadPlanetsFromDisk(); }

bool TPlanetLH::HasPlanets() const { return fDataInterface.GetRootPlanet() != nullptr; }

TDynamicPlanet* TPlanetLH::CreateDynamicPlanets(TSituation* situation) {
  return fDataInterface.CreateDynamicPlanets(situation);
}
