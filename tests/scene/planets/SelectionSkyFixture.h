#pragma once
// The sky of the selections' tests over the built data folder: the planets and
// constellation handlers registered, the selections' services installed, and observers at
// sea level on a body. Skips a test while the data folder is not built.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/constellations/TConstellationSelectionNames.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace scenetest {

class SelectionSky : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
    fRegistry->AddLayerHandler(TConstellationLH::Create());
    fPlanets->Install();
    fPlanets->StartOptions();
    TPlanetSelection::RegisterClass();
    TSceneSelectionSkyServices::Install();
    TConstellationSelectionNames::Install();
    fReady = true;
  }
  void TearDown() override {
    if (fReady) {
      TSceneSelectionSkyServices::DisposeSituations();
      TSelectionSkyServices::Set(nullptr);
      TConstellationSelectionNames::Uninstall();
    }
    fWindow.reset();
    fSituations.clear();
    if (fPlanets) fPlanets->Finish();
    SceneTest::TearDown();
  }

  // A situation whose observer stands at sea level at the place (degrees, east positive),
  // at the date (UT).
  static constexpr double kDegrees = M_PI / 180.0;

  TSituation* ObserverAt(double latitude, double longitude, double jd, PlanetID body = kEarthID) {
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(body);
    situation->SetLocation(location, false, false);
    location->SetLatitude(latitude * kDegrees, false, false);
    location->SetLongitude(longitude * kDegrees, false, false, false);
    location->SetElevation(0.0, false);
    situation->GetTime()->SetJulianDate(jd);
    return situation;
  }

  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
};


}  // namespace scenetest
