/*
 * Builds and dismantles the surroundings a situation needs in a test: a scratch data folder with
 * one planet file, the folder and file lookups pointed at it, and an application registry fed by
 * an automatic planets handler. SetUp puts the folder and its file in place before the registry is
 * initialized, and TearDown restores the environment value that SetUp kept.
 */
#include "PlanetsInASituationFixture.h"

#include <cstdlib>

#include "PlanetFileFixture.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"

void PlanetsInASituation::SetUp() {
  const char* old = std::getenv("CORVANTIS_DATA");
  // The flag is kept apart from the text, because a variable that was set to an empty string must
  // come back as empty, while one that was not set must be unset.
  fHadData = old != nullptr;
  fOldData = old != nullptr ? old : "";
  setenv("CORVANTIS_DATA", fScratch.String().c_str(), 1);
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fScratch.String()));
  TFileFinder::Init();

  std::unique_ptr<TStaticPlanet> sun(MakeBody(kSunID, 0, kSunType, "Sun", 0.0));
  std::unique_ptr<TStaticPlanet> earth(MakeBody(kEarthID, kSunID, kPlanetType, "Earth", 1.0));
  std::unique_ptr<TStaticPlanet> moon(MakeBody(kMoonID, kEarthID, kMoonType, "Moon", 0.00257));
  std::unique_ptr<TStaticPlanet> mars(MakeBody(6, kSunID, kPlanetType, "Mars", 1.52));
  WriteBytes(fScratch.PathTo("Planets.ssd"),
             PlanetFileBytes(2, 1, {},
                             {{9, BodyBytes(*sun)}, {9, BodyBytes(*earth)}, {9, BodyBytes(*moon)},
                              {9, BodyBytes(*mars)}}));

  TLayerHandlerFactories::Reset();
  TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
  fRegistry = std::make_unique<TLHList>();
  fRegistry->Initialize(nullptr, nullptr);
  TLHList::SetApplicationRegistry(fRegistry.get());
  TSituation::SetupToolboxStatics();
}

void PlanetsInASituation::TearDown() {
  delete gOptions;
  gOptions = nullptr;
  // The application's pointer is cleared before the registry it points at is destroyed.
  TLHList::SetApplicationRegistry(nullptr);
  fRegistry.reset();
  TLayerHandlerFactories::Reset();
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
  if (fHadData)
    setenv("CORVANTIS_DATA", fOldData.c_str(), 1);
  else
    unsetenv("CORVANTIS_DATA");
}
