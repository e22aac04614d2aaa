#pragma once
// The planets of the built data folder, for the tests of a sky with real bodies in it:
// CORVANTIS_DATA and the data location point at the built folder, the layer handlers'
// factories make the planets handler, and a registry is made from them into the test's own
// slot. The test adds its own handlers, installs the registry as the application's and
// starts the option manager, in the order it needs; Finish (or the destructor) puts
// everything back but the registry, which stays the test's.
//
//   if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
//   fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
//   fRegistry->AddLayerHandler(new BlackHandler());
//   fPlanets->Install();
//   fPlanets->StartOptions();

#include <initializer_list>
#include <memory>
#include <string>

#include "layers/TLHList.h"
#include "tests/support/ScopedEnv.h"

class TLayerHandlerFactories;

namespace testsupport {

constexpr const char* kDataFolderNotBuilt = "the data folder is not built (target corvantis_data)";

class PlanetsDataFolder {
 public:
  // Whether the built data folder holds the files (names under it, "/Planets.ssd").
  static bool IsBuilt(std::initializer_list<const char*> files = {"/Planets.ssd"});

  // The data folder and the factories as above; the registry is made into `registry` (any
  // registry there before goes) and initialized while no registry is the application's, after
  // `moreFactories` (when given) filled in the test's own factories.
  explicit PlanetsDataFolder(std::unique_ptr<TLHList>& registry,
                             void (*moreFactories)(TLayerHandlerFactories&) = nullptr);
  ~PlanetsDataFolder();
  PlanetsDataFolder(const PlanetsDataFolder&) = delete;
  PlanetsDataFolder& operator=(const PlanetsDataFolder&) = delete;

  // The registry becomes the application's.
  void Install();
  // The option manager (gOptions) over the registry's handlers.
  void StartOptions();
  // The option manager goes; the factories, the data location and CORVANTIS_DATA are as
  // before. Once only; the destructor calls it.
  void Finish();

 private:
  TLHList* fRegistry;  // the test's
  std::unique_ptr<ScopedEnv> fData;  // CORVANTIS_DATA
  bool fFinished = false;
};

}  // namespace testsupport
