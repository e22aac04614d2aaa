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
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"

namespace scenetest {

class SelectionSky : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const std::string folder = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(folder + "/Planets.ssd"))
      GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
    const char* old = std::getenv("CORVANTIS_DATA");
    fOldData = old != nullptr ? old : "";
    fHadData = old != nullptr;
    setenv("CORVANTIS_DATA", folder.c_str(), 1);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    TLHList::SetApplicationRegistry(nullptr);
    fRegistry = std::make_unique<TLHList>();
    fRegistry->Initialize(nullptr, nullptr);
    fRegistry->AddLayerHandler(TConstellationLH::Create());
    TLHList::SetApplicationRegistry(fRegistry.get());
    gOptions = new UOptions(fRegistry.get());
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
    if (fReady) {
      delete gOptions;
      gOptions = nullptr;
      TLayerHandlerFactories::Reset();
      TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
      if (fHadData)
        setenv("CORVANTIS_DATA", fOldData.c_str(), 1);
      else
        unsetenv("CORVANTIS_DATA");
    }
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
  std::string fOldData;
  bool fHadData = false;
};


}  // namespace scenetest
