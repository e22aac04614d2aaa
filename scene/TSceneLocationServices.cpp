/*
 * Connects the locations to the running program: keyboard state, the active scene, plug-ins,
 * planet selections and textures. The object holds no state of its own; each answer comes from
 * globals or static members at the time of the call. Where the commander, active scene, plug-in
 * host or settings sender is missing, the call returns false or null, or does nothing.
 */
#include "scene/TSceneLocationServices.h"

#include "bodies/PlanetFolders.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TPolar.h"
#include "layers/solar_system/TPlanetSelection.h"

#include "document/UOptions.h"
#include "platform/EventLoop.h"
#include "render/TOpenGLTexture.h"
#include "render/UDrawingUtils.h"
#include "render/LCommander.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "scene/TSceneJoystick.h"

bool TSceneLocationServices::IsApplicationOnDuty() {
  return LCommander::sTopCommander != nullptr && LCommander::sTopCommander->IsOnDuty();
}

// The leading :: picks the event loop's function; without it the method would call itself without
// end.
bool TSceneLocationServices::IsShiftKeyDown() { return ::IsShiftKeyDown(); }

bool TSceneLocationServices::IsOptionKeyDown() { return ::IsOptionKeyDown(); }

bool TSceneLocationServices::IsKeyDown(UInt16 keyCode) { return IsVirtualKeyDown(keyCode); }

TLocationScene* TSceneLocationServices::GetActiveScene() {
  TScene* active = TScene::GetActiveScene();
  return active != nullptr ? active->AsLocationScene() : nullptr;
}

std::unique_ptr<TLocationJoystick> TSceneLocationServices::NewJoystick() { return std::make_unique<TSceneJoystick>(); }

long TSceneLocationServices::GetVersionBeingRead() { return UOptions::sVersionBeingRead; }

TSelection* TSceneLocationServices::NewPlanetSelection(TStaticPlanet* body, const TPolar& position,
                                                       double elevationMetres, UInt8 hoverType) {
  if (body == nullptr) return nullptr;
  auto* selection = new TPlanetSelection(body);
  // The surface point keeps only the two angles; its third component is set to 0.0 and the height
  // travels separately in elevationMetres.
  selection->SetSurfaceLocation(TPolar(position.phi, position.theta, 0.0), elevationMetres);
  selection->SetHoverType(hoverType);
  return selection;
}

void TSceneLocationServices::TellPlugInsHomeLocation() {
  if (gPlugins != nullptr) gPlugins->OpHomeLocation(TScene::GetActiveScene());
}

void TSceneLocationServices::SendIdenticalPrefsToRenderMachines() {
  if (sSendSharedSettings != nullptr) sSendSharedSettings();
}

TOpenGLTexture* TSceneLocationServices::LoadTexture(SInt16 folderList, SInt16 folderItem, SInt16 nameList,
                                                    SInt16 nameItem) {
  LFile folder, file;
  // The order matters: the file is looked up only once the folder has been found.
  if (!GetProgramFolder(kDataFolder, GetLocationListItem(folderList, folderItem), folder) ||
      !GetFileInFolder(folder, GetLocationListItem(nameList, nameItem), file)) {
    return nullptr;
  }
  auto* texture = new TOpenGLTexture;
  // The mipmap setting and the image file must be in place before Load reads the picture.
  texture->SetLoadMipmaps(false);
  texture->SetImageFile(file);
  texture->Load(false);
  return texture;
}
