/*
 * Sets up process-wide state for a test over the built data folder and makes a registry under it.
 * The caller's slot owns that registry and only a raw pointer is kept here, so it must still be
 * alive when Install and StartOptions use it.
 */
#include "tests/support/planets/PlanetsDataFolder.h"

#include <filesystem>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "tests/support/BuildFolders.h"

namespace testsupport {

bool PlanetsDataFolder::IsBuilt(std::initializer_list<const char*> files) {
  const std::string folder = BuiltDataFolder();
  // Names are appended as they stand, hence their leading slash; an empty list gives true.
  for (const char* file : files)
    if (!std::filesystem::exists(folder + file)) return false;
  return true;
}

PlanetsDataFolder::PlanetsDataFolder(std::unique_ptr<TLHList>& registry,
                                     void (*moreFactories)(TLayerHandlerFactories&)) {
  const std::string folder = BuiltDataFolder();
  fData = std::make_unique<ScopedEnv>("CORVANTIS_DATA", folder);
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
  TFileFinder::Init();
  TLayerHandlerFactories::Reset();
  TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
  if (moreFactories != nullptr) moreFactories(TLayerHandlerFactories::Get());
  // The assignment below destroys any registry already in the slot, so it must not be the
  // application's by then.
  TLHList::SetApplicationRegistry(nullptr);
  registry = std::make_unique<TLHList>();
  fRegistry = registry.get();
  fRegistry->Initialize(nullptr, nullptr);
}

PlanetsDataFolder::~PlanetsDataFolder() { Finish(); }

void PlanetsDataFolder::Install() { TLHList::SetApplicationRegistry(fRegistry); }

void PlanetsDataFolder::StartOptions() { gOptions = new UOptions(fRegistry); }

void PlanetsDataFolder::Finish() {
  // A test may call this itself; the destructor's call then does nothing.
  if (fFinished) return;
  fFinished = true;
  delete gOptions;
  gOptions = nullptr;
  TLayerHandlerFactories::Reset();
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
  fData.reset();
}

}  // namespace testsupport
