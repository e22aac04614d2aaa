/*
 * Decides by role which commands a machine accepts, and logs those it refuses. AllowsCommand is
 * the single table of permissions, and LogRefusedCommands tests a received list against it.
 * Logging removes nothing from the list, so code acting on a command has to ask AllowsCommand
 * itself.
 */
#include "presentation/TDomeCommandPolicy.h"

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/TThreadSafeLogger.h"

bool TDomeCommandPolicy::AllowsCommand(SInt16 item) const {
  switch (item) {
    case kSendDocument:
    case kSendSceneInfo:
    case kFinishAnimations:
    case kSendPreferences:
    case kPreferencesFollow:
    case kQuit:
    case kStoreDefaults:
    case kHide:
    case kShow:
    case kSlideCommand:
    case kParticleRebuild:  // the particle generators can run long: the controller alone
    case kParticleSave:
    case kParticleLoad:
      return fRole == Role::kRenderMachine;
    case kSceneInfoFollows:
    case kPreferencesReply:
      return fRole == Role::kController;
    // Unlisted numbers, such as 8 or 15 to 18, are refused for both roles; a new command needs a
    // case above.
    default:
      return false;
  }
}

int TDomeCommandPolicy::LogRefusedCommands(const TValueList& commands, const std::string& sender) const {
  int refused = 0;
  for (SInt16 item = 1; item <= kLastCommandItem; ++item) {
    const LStr255 key(kCommandKeys, item);
    // Item 14 is skipped because AllowsCommand would refuse it, though AcceptsDocument governs it.
    if (key.Length() == 0 || item == kRemoteCommands || AllowsCommand(item)) continue;
    LStr255 value;
    if (!commands.Get(key, value)) continue;
    ++refused;
    logWarning("TDocController::DoOptionsCommandsAndPrefs(): Dropped command \"%s\" from %s: not accepted by a %s.",
               ToStdString(key).c_str(), sender.c_str(),
               fRole == Role::kRenderMachine ? "render machine" : "controlling machine");
  }
  return refused;
}
