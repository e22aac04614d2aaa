#pragma once
// The location services as far as the sky view answers them: the active scene (as the
// locations see a scene), whether the application is the active application and the keys
// held. The program installs it at start-up (TLocationServices::Set), or a services object
// of its own derived from it.

#include <memory>

#include "location/TLocationServices.h"

class TSceneLocationServices : public TLocationServices {
 public:
  bool IsApplicationOnDuty() override;
  // The keyboard as the event loop has taken it (the spaceship's keys, the elevation
  // step's modifiers).
  bool IsShiftKeyDown() override;
  bool IsOptionKeyDown() override;
  bool IsKeyDown(UInt16 keyCode) override;
  // The plug-ins hear of the new home location, with the active sky view.
  void TellPlugInsHomeLocation() override;
  // A dome controller's render machines receive the settings every machine of the dome
  // shares (the home location among them), through the sender the application installs.
  void SendIdenticalPrefsToRenderMachines() override;
  static inline void (*sSendSharedSettings)() = nullptr;
  TLocationScene* GetActiveScene() override;
  // The stream version of the document (or option file) being read or written.
  long GetVersionBeingRead() override;
  // The platform's first game controller (TSceneJoystick).
  std::unique_ptr<TLocationJoystick> NewJoystick() override;
  // The body as a selection of the planets layer, at the surface point (longitude east,
  // latitude; radians) and elevation (metres) with the hover kind: going there stands there.
  TSelection* NewPlanetSelection(TStaticPlanet* body, const TPolar& position, double elevationMetres,
                                 UInt8 hoverType) override;
  // A picture of the data folder as an OpenGL texture without mipmaps, read at once; null
  // when the file is not there.
  TOpenGLTexture* LoadTexture(SInt16 folderList, SInt16 folderItem, SInt16 nameList, SInt16 nameItem) override;
};
