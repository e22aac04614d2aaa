/*
 * Maps a developer command number to its floater, then fronts the open instance or opens a new one
 * from its layout. Two switches hold the mapping, to the instance pointer and to the layout id,
 * and Obey consults them only after IsEnabled has passed the command.
 */
#include "app/DeveloperWindowCommands.h"

#include "layers/universe3d/floaters/TConvertToolFloater.h"
#include "layers/universe3d/floaters/TDebugFloater.h"
#include "layers/universe3d/floaters/TGizmoFloater.h"
#include "layers/universe3d/floaters/TParticleGalaxyFloater.h"
#include "layers/universe3d/floaters/UDeveloperWindows.h"
#include "render/LWindow.h"

namespace {

LWindow* OpenInstance(SInt32 command) {
  switch (command) {
    case DeveloperWindowCommands::kParticleGalaxyEditor: return TParticleGalaxyFloater::sSingleInstance;
    case DeveloperWindowCommands::kDebugFloater: return TDebugFloater::sSingleInstance;
    case DeveloperWindowCommands::kGizmoFloater: return TGizmoFloater::sSingleInstance;
    case DeveloperWindowCommands::kConvertToolFloater: return TConvertToolFloater::sSingleInstance;
    default: return nullptr;
  }
}

SInt16 LayoutOf(SInt32 command) {
  switch (command) {
    case DeveloperWindowCommands::kParticleGalaxyEditor: return TParticleGalaxyFloater::kLayoutID;
    case DeveloperWindowCommands::kDebugFloater: return TDebugFloater::kLayoutID;
    case DeveloperWindowCommands::kGizmoFloater: return TGizmoFloater::kLayoutID;
    case DeveloperWindowCommands::kConvertToolFloater: return TConvertToolFloater::kLayoutID;
    default: return 0;
  }
}

}  // namespace

bool DeveloperWindowCommands::IsDeveloperWindowCommand(SInt32 command) {
  // The range test needs the four numbers to stay consecutive; a new command must widen it and be
  // added to both switches.
  return command >= kParticleGalaxyEditor && command <= kConvertToolFloater;
}

bool DeveloperWindowCommands::IsEnabled(SInt32 command) {
  return IsDeveloperWindowCommand(command) && LayoutOf(command) != 0 && UDeveloperWindows::IsSwitchedOn();
}

bool DeveloperWindowCommands::Obey(SInt32 command, LCommander* application) {
  // Tested before the instance lookup, so with the switch off even a window that is already open
  // is not brought forward.
  if (!IsEnabled(command)) return false;
  if (LWindow* open = OpenInstance(command)) {
    open->Select();
    return true;
  }
  const SInt16 layout = LayoutOf(command);
  return layout != 0 && UDeveloperWindows::OpenWindow(layout, application) != nullptr;
}
