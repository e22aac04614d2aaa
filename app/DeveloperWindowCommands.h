#pragma once
// The application's commands that open the developer windows: the particle-galaxy editor
// (5911, also Control-Shift-8 in a sky view), the debug floater (5912), the gizmo floater
// (5913) and the conversion floater (5914). Each opens its window once and brings an open
// one to the front; all are disabled unless the developer switch is on (UDeveloperWindows).

#include "platform/MacTypes.h"
#include "scene/TSceneKeys.h"

class LCommander;

namespace DeveloperWindowCommands {

constexpr SInt32 kParticleGalaxyEditor = TSceneKeys::kParticleGalaxyEditorCommand;
constexpr SInt32 kDebugFloater = 5912;
constexpr SInt32 kGizmoFloater = 5913;
constexpr SInt32 kConvertToolFloater = 5914;

bool IsDeveloperWindowCommand(SInt32 command);
// Whether the command is enabled (the switch is on).
bool IsEnabled(SInt32 command);
// Opens or fronts the window; false when the command is not one of these or is disabled.
bool Obey(SInt32 command, LCommander* application);

}  // namespace DeveloperWindowCommands
