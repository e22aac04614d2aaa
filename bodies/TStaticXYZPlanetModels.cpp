// The 3D models of a space mission: each model definition names a model of the data
// folder's models folder and the span of time in which it stands for the craft. The craft
// takes the radius of the model in force from the model's side file, so that it is drawn at
// its real size; until a model gives one, it is 5 m across.

#include <cmath>

#include "bodies/PlanetFolders.h"
#include "bodies/PlanetTypes.h"
#include "bodies/T3DSModelRegistry.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "time/TFlowingTime.h"
#include "time/TTimeServices.h"

namespace {

// The dynamical time (centuries) of the active sky view; false without one.
bool ActiveSceneTime(double& T) {
  TTimeScene* scene = TTimeServices::Get().GetActiveScene();
  TTimeSituation* situation = scene != nullptr ? scene->GetTimeSituation() : nullptr;
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr) return false;
  T = time->GetDynamicDecimalCenturies();
  return true;
}

}  // namespace

TModelDefinition* TStaticXYZPlanet::GetModelDefinitionAt(double T) {
  // A start that is not a number never holds T.
  for (auto& [number, definition] : fModelDefinitions)
    if (definition.fStartTime <= T && T < definition.fEndTime) return &definition;
  return nullptr;
}

const TModelDefinition* TStaticXYZPlanet::GetModelDefinitionAt(double T) const {
  return const_cast<TStaticXYZPlanet*>(this)->GetModelDefinitionAt(T);
}

TModelDefinition* TStaticXYZPlanet::GetCurrentModelDefinition() {
  double T = 0.0;
  return ActiveSceneTime(T) ? GetModelDefinitionAt(T) : nullptr;
}

bool TStaticXYZPlanet::ModelFile(TModelDefinition const& definition, LFile& file) const {
  if (definition.fModelName.empty() || definition.fModelName.size() > 255) return false;
  LStr255 name(definition.fModelName.c_str());
  name += LStr255(kModelFileStrings, kModelExtensionItem);
  LFile folder;
  return GetProgramFolder(kDataFolder, LStr255(kPlanetFileStrings, kModelsFolderItem), folder) &&
         GetFileInFolder(folder, name, file);
}

void TStaticXYZPlanet::TakeModelSize(T3DSModel* model) {
  T3DSModelRegistry& registry = T3DSModelRegistry::Get();
  // A model whose side file gives no radius leaves the craft its size.
  const double radius = registry.GetPhysicalRadius(model);  // AU
  if (radius > 0.0 && std::isfinite(radius)) fRadius = radius;
  // Metres per model unit; the bounding radius is known once the geometry is read.
  const double bounding = registry.GetBoundingRadius(model);
  if (bounding > 0.0) f3DSModelScale = fRadius * kMetresPerAU / bounding;
}

bool TStaticXYZPlanet::Load3DSModelByDefinition(TModelDefinition& definition, bool metadataOnly) {
  // A missing file is no model, without a word: the registry would ask the user about it
  // at every frame.
  LFile file;
  if (!ModelFile(definition, file)) return false;
  double size = 0.0;
  LStr255 registeredName;
  T3DSModel* model = TPlanetServices::Get().Get3DSModel(this, file, metadataOnly, false, size, registeredName);
  f3DSModel = model;
  f3DSModelName = registeredName;
  if (!metadataOnly) definition.fLoaded = model != nullptr;
  if (model == nullptr) return false;
  TakeModelSize(model);
  return true;
}

bool TStaticXYZPlanet::Has3DSModel() {
  if (fModelDefinitions.empty()) return TStaticPlanet::Has3DSModel();
  if (!TPlanetServices::Get().OpenGLAvailableOnMachine()) return false;
  TModelDefinition* definition = GetCurrentModelDefinition();
  if (definition == nullptr) return false;
  if (!definition->fLoaded) {
    Load3DSModelByDefinition(*definition, true);
    return f3DSModel != nullptr;
  }
  LFile file;
  LStr255 name;
  if (!ModelFile(*definition, file) || !file.GetPrettyFileName(name)) return false;
  T3DSModel* model = T3DSModelRegistry::Get().GetInstanceByName(this, name);
  if (model == nullptr) return false;
  f3DSModel = model;
  f3DSModelName = name;
  TakeModelSize(model);
  return true;
}

bool TStaticXYZPlanet::Load3DSModel() {
  // Without definitions the base's answer stands, also after its first look: a model the
  // craft found by its name is drawn at every frame, not only the first.
  if (fModelDefinitions.empty()) return TStaticPlanet::Load3DSModel();
  TModelDefinition* definition = GetCurrentModelDefinition();
  if (definition == nullptr) return false;
  if (!definition->fLoaded) Load3DSModelByDefinition(*definition, false);
  return definition->fLoaded;
}

double TStaticXYZPlanet::GetRealRadius() const {
  if (!fModelDefinitions.empty()) {
    // The radius is the model's: its side file is read when the model in force is not yet
    // known to the registry.
    auto* self = const_cast<TStaticXYZPlanet*>(this);
    TModelDefinition* definition = self->GetCurrentModelDefinition();
    // The model in force is the one the craft holds already: its radius is taken.
    if (definition != nullptr && f3DSModel != nullptr && definition->fModelName.size() <= 255 &&
        f3DSModelName == LStr255(definition->fModelName.c_str()))
      return fRadius;
    if (definition != nullptr) {
      LFile file;
      LStr255 name;
      if (ModelFile(*definition, file) && file.GetPrettyFileName(name) &&
          T3DSModelRegistry::Get().GetInstanceByName(self, name) == nullptr)
        self->Load3DSModelByDefinition(*definition, true);
    }
  }
  return fRadius;
}
