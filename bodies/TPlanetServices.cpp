/*
 * Answers the requests of body code when no other layer has installed its services. Some defaults
 * only report that nothing is available, by null, false or an empty list; others do real work
 * through the model registry, the file dialogs, the PNG reader and the file class. Callers should
 * ask Get each time, because a reference kept across Install still leads to the earlier object.
 */
#include "bodies/TPlanetServices.h"

#include <vector>

#include "bodies/T3DSModelRegistry.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/Image.h"

TDistanceSphereItem::~TDistanceSphereItem() = default;

// The result is a reference, so the empty string is static and outlives the call.
const std::string& TDistanceSphereItem::GetName() const {
  static const std::string kNoName;
  return kNoName;
}
TDistanceSpheresList::~TDistanceSpheresList() = default;
TLensFlarer::~TLensFlarer() = default;
TPlanetServices::~TPlanetServices() = default;

namespace {

TPlanetServices gDefaultServices;
TPlanetServices* gServices = nullptr;

}  // namespace

TPlanetServices& TPlanetServices::Get() { return gServices != nullptr ? *gServices : gDefaultServices; }

// The pointer is kept as given: the object must stay alive until another Install replaces it, or
// Get would return a dangling reference.
void TPlanetServices::Install(TPlanetServices* services) { gServices = services; }

TSurfaceFeatureOutlines* TPlanetServices::NewSurfaceFeatureOutlines() { return new TSurfaceFeatureOutlines; }

bool TPlanetServices::GetDistanceSpheresFile(TStaticPlanet*, LFile*) { return false; }

TDistanceSpheresList* TPlanetServices::NewDistanceSpheresList() { return nullptr; }

TLensFlarer* TPlanetServices::NewLensFlarer() { return nullptr; }

std::vector<TSituation*> TPlanetServices::GetSituations() { return {}; }

TDynamicPlanet* TPlanetServices::FindPlanet(TSituation*, PlanetID) { return nullptr; }

void TPlanetServices::PlanetAddedToSituation(TSituation*, TDynamicPlanet*) {}

// Both outputs are written even on failure, as 0.0 and an empty name, so a caller never sees
// values left from an earlier model.
T3DSModel* TPlanetServices::Get3DSModel(TStaticPlanet* body, const LFile& file, bool metadataOnly, bool userModel,
                                        double& size, LStr255& name) {
  T3DSModelRegistry& registry = T3DSModelRegistry::Get();
  T3DSModel* model = registry.GetInstance(body, file, metadataOnly, userModel);
  size = model != nullptr ? registry.GetBoundingRadius(model) : 0.0;
  if (model != nullptr) registry.GetName(model, name);
  else name = "";
  return model;
}

bool TPlanetServices::Remove3DSModel(TStaticPlanet* body, const LStr255& name) {
  return T3DSModelRegistry::Get().RemoveInstance(body, name);
}

bool TPlanetServices::OpenGLAvailableOnMachine() { return false; }
TOpenGLTexture* TPlanetServices::NewTileTexture(const LFile&, bool, bool) { return nullptr; }
void TPlanetServices::DeleteTileTexture(TOpenGLTexture*) {}
bool TPlanetServices::GetTileTextureSize(TOpenGLTexture*, SInt32&, SInt32&) { return false; }

void TPlanetServices::ObjectType2String(OSType objectType, LStr255& name) { name = LStr255(objectType); }

void TPlanetServices::TurnKindOn(OSType) {}

// The dialog also reports a name, which is dropped here; callers get only the file.
bool TPlanetServices::GetFileToOpen(OSType fileType, LFile& file) {
  TFileDialog dialog;
  dialog.SetTypeToFilter(fileType);
  LStr255 name;
  return dialog.GetFileToOpen(file, name);
}

bool TPlanetServices::ChooseFolder(const LStr255& instructions, LFile& folder) {
  TFileDialog dialog;
  dialog.SetDialogInstructions(instructions);
  return dialog.ChooseFolder(folder);
}

// On failure width and height keep the caller's values, so they mean nothing unless the result is
// true.
bool TPlanetServices::GetPictureBounds(const LFile& file, SInt32& width, SInt32& height) {
  // Without the drawing side's importers only PNG pictures can be opened.
  std::string path;
  if (!file.GetFileSystemPath(path)) return false;
  RGBAImage image;
  if (!ReadPNG(path, image)) return false;
  width = image.width;
  height = image.height;
  return true;
}

void TPlanetServices::SysBeep() { gOS.SysBeep(); }

bool TPlanetServices::MoveToTrash(LFile&) { return false; }

// Works depth first: the contents go before the folder that holds them. The first failure ends the
// whole run without restoring anything, so false can mean a partly emptied tree.
bool TPlanetServices::DeleteFolderTree(LFile& folder) {
  // A plain file is refused here and left in place; only files met inside a folder are deleted.
  if (!folder.RepresentsFolder()) return false;
  std::vector<LFile> children;
  folder.GetChildren(children);
  for (LFile& child : children) {
    if (child.RepresentsFolder()) {
      if (!DeleteFolderTree(child)) return false;
    } else if (child.DeleteFile() != noErr) {
      return false;
    }
  }
  return folder.DeleteFolder() == noErr;
}
