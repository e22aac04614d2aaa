/*
 * Maintains a tree of commanders and the one target among them. The target and its
 * super-commanders up to the top are on duty, and ForceTargetSwitch keeps sTarget, fOnDuty and
 * fLatentSub in step whenever that chain changes. Commands, status questions and key presses climb
 * the tree from the commander asked, passing each level's attachments before its own handler.
 * Posted actions climb the same way until an attachment keeps them or the top carries them out.
 */
#include "render/LCommander.h"

#include <algorithm>
#include <cstring>

#include "render/LAction.h"

LCommander* LCommander::sTarget = nullptr;
LCommander* LCommander::sTopCommander = nullptr;
LCommander* LCommander::sDefaultCommander = nullptr;
bool LCommander::sUpdateCommandStatus = false;

namespace {

bool Contains(const std::vector<LCommander*>& list, const LCommander* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

LCommander::LCommander() : LCommander(sDefaultCommander) {}

LCommander::LCommander(LCommander* superCommander) { SetSuperCommander(superCommander); }

LCommander::~LCommander() {
  // Done while the links are intact, since the switch walks them. Overrides in derived classes are
  // already gone, so this commander's own duty hooks run as the empty base versions.
  if (fOnDuty == triState_On) ForceTargetSwitch(fSuperCommander);
  // Each sub-commander takes itself out of the list as it goes.
  while (!fSubCommanders.empty()) delete fSubCommanders.back();
  if (fSuperCommander != nullptr) {
    auto& subs = fSuperCommander->fSubCommanders;
    // A super-commander being destroyed deletes its last sub-commander until the list is empty;
    // without this removal it would delete the same one twice.
    subs.erase(std::remove(subs.begin(), subs.end(), this), subs.end());
  }
  // Nothing keeps a pointer to a dead commander.
  for (LCommander* c = fSuperCommander; c != nullptr; c = c->fSuperCommander) {
    if (c->fLatentSub == this) c->fLatentSub = nullptr;
  }
  if (sDefaultCommander == this) sDefaultCommander = nullptr;
  if (sTopCommander == this) sTopCommander = nullptr;
  if (sTarget == this) sTarget = nullptr;
}

void LCommander::SetSuperCommander(LCommander* superCommander) {
  if (superCommander == fSuperCommander || superCommander == this) return;
  // The chain of a commander on duty is rebuilt around the move.
  LCommander* target = fOnDuty == triState_On ? sTarget : nullptr;
  // The target is parked on the old super-commander during the move, so this branch leaves duty
  // along its old links. The last step makes it the target again, which brings the chain on duty
  // through the new super-commander.
  if (target != nullptr) ForceTargetSwitch(fSuperCommander);
  if (fSuperCommander != nullptr) {
    auto& subs = fSuperCommander->fSubCommanders;
    subs.erase(std::remove(subs.begin(), subs.end(), this), subs.end());
    // A latent link to a branch that has moved away would let RestoreTarget wander into another
    // part of the tree.
    if (fSuperCommander->fLatentSub == this) fSuperCommander->fLatentSub = nullptr;
  }
  fSuperCommander = superCommander;
  if (fSuperCommander != nullptr) fSuperCommander->fSubCommanders.push_back(this);
  if (target != nullptr) ForceTargetSwitch(target);
}

// ---------------------------------------------------------------------------------------
// Target and duty

bool LCommander::SwitchTarget(LCommander* newTarget) {
  if (newTarget == sTarget) return true;
  // The old target is asked before the new one, and both before anything changes, so a refusal
  // leaves target and duty as they were.
  if (sTarget != nullptr && !sTarget->AllowDontBeTarget(newTarget)) return false;
  if (newTarget != nullptr && !newTarget->AllowBeTarget(newTarget)) return false;
  ForceTargetSwitch(newTarget);
  return true;
}

void LCommander::ForceTargetSwitch(LCommander* newTarget) {
  // Both chains are recorded before any hook runs. For a switch from A to its sibling B under Top
  // they are B, Top and A, Top: A goes off duty, B comes on, and Top stays on throughout.
  LCommander* old = sTarget;
  std::vector<LCommander*> newChain;  // the new target first, the top last
  for (LCommander* c = newTarget; c != nullptr; c = c->fSuperCommander) newChain.push_back(c);
  std::vector<LCommander*> oldChain;
  for (LCommander* c = old; c != nullptr; c = c->fSuperCommander) oldChain.push_back(c);

  if (old != newTarget) {
    // There is no target while the duty hooks run; the new one is set only just before its
    // BeTarget.
    sTarget = nullptr;
    if (old != nullptr) old->DontBeTarget();
  }
  // Each commander of the new chain remembers the branch below it.
  for (std::size_t i = 1; i < newChain.size(); ++i) newChain[i]->fLatentSub = newChain[i - 1];

  // The old chain's commanders that leave: latent when their super-commander would restore
  // them, off otherwise.
  for (LCommander* c : oldChain) {
    // Above the first shared commander the two chains are the same, so nothing further up leaves
    // duty.
    if (Contains(newChain, c)) break;
    // Relies on the latent links having been updated just before. Switching from A up to its
    // super-commander leaves that link on A, so A turns latent; switching to a sibling moves the
    // link, so A turns off.
    const bool latent = c->fSuperCommander == nullptr || c->fSuperCommander->fLatentSub == c;
    c->fOnDuty = latent ? triState_Latent : triState_Off;
    c->TakeOffDuty();
  }
  // The new chain comes on duty from the top down.
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
    // Commanders shared with the old chain are still on duty and must not get PutOnDuty a second
    // time.
    if ((*it)->fOnDuty == triState_On) continue;
    (*it)->fOnDuty = triState_On;
    (*it)->PutOnDuty(newTarget);
  }
  if (old != newTarget) {
    sTarget = newTarget;
    if (newTarget != nullptr) newTarget->BeTarget();
  }
  SetUpdateCommandStatus(true);
}

void LCommander::RestoreTarget() {
  LCommander* c = this;
  // A latent chain never loops back, but a bad link must not hang the program.
  for (int guard = 0; c->fLatentSub != nullptr && guard < 1000; ++guard) c = c->fLatentSub;
  // Goes through SwitchTarget, so the current target or the restored one may refuse. With no
  // latent sub-commander, this commander itself is the one proposed.
  SwitchTarget(c);
}

bool LCommander::AllowBeTarget(LCommander*) { return true; }
bool LCommander::AllowDontBeTarget(LCommander*) { return true; }
void LCommander::BeTarget() {}
void LCommander::DontBeTarget() {}
void LCommander::PutOnDuty(LCommander*) {}
void LCommander::TakeOffDuty() {}

// ---------------------------------------------------------------------------------------
// Commands

bool LCommander::ProcessCommand(CommandT command, void* ioParam) {
  if (!ExecuteAttachments(command, ioParam)) return true;  // an attachment took it
  return ObeyCommand(command, ioParam);
}

void LCommander::ProcessCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                      StringPtr outName) {
  // Carries pointers to the caller's variables, so an attachment that answers the question itself
  // writes straight into them.
  SCommandStatus status{command, &outEnabled, &outUsesMark, &outMark, outName};
  if (ExecuteAttachments(msg_CommandStatus, &status)) FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool LCommander::ProcessKeyPress(const EventRecord& keyEvent) {
  // The attachment interface takes a plain void pointer, hence the cast; the event itself is not
  // copied.
  if (!ExecuteAttachments(msg_KeyPress, const_cast<EventRecord*>(&keyEvent))) return true;
  return HandleKeyPress(keyEvent);
}

bool LCommander::ObeyCommand(CommandT command, void* ioParam) {
  // Climbs through ProcessCommand rather than ObeyCommand, so the super-commander's attachments
  // are asked too. False means that the command reached the top unhandled.
  return fSuperCommander != nullptr && fSuperCommander->ProcessCommand(command, ioParam);
}

void LCommander::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                   StringPtr outName) {
  if (fSuperCommander != nullptr) {
    fSuperCommander->ProcessCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  } else {
    // At the top an unknown command is only disabled; the mark and name keep what the caller put
    // in them.
    outEnabled = false;
  }
}

bool LCommander::HandleKeyPress(const EventRecord& keyEvent) {
  return fSuperCommander != nullptr && fSuperCommander->ProcessKeyPress(keyEvent);
}

void LCommander::PostAction(LAction* action) {
  if (action == nullptr) {
    // A null action climbs to the top without being offered to attachments, and nothing is carried
    // out.
    if (fSuperCommander != nullptr) fSuperCommander->PostAction(nullptr);
    return;
  }
  // Whoever took the action now owns it, so it must not be touched after this return.
  if (action->IsPostable() && !ExecuteAttachments(msg_PostAction, action)) return;  // kept by an undoer
  // An action that is not postable skips both the attachments and the climb, and is carried out
  // right here.
  if (action->IsPostable() && fSuperCommander != nullptr) {
    fSuperCommander->PostAction(action);
    return;
  }
  // Nobody keeps it: it is done, and cannot be undone.
  action->Redo();
  // LAction's own Redo does nothing to an action built as already done, so its change is not made
  // twice. Finalize comes before the delete, while a subclass's override can still run.
  action->Finalize();
  delete action;
}

// ---------------------------------------------------------------------------------------
// Quitting

bool LCommander::AttemptQuit(SInt32 saveOption) {
  // A sub-commander may delete itself (and others) while it quits.
  for (LCommander* sub : std::vector<LCommander*>(fSubCommanders)) {
    // Only compares the pointer, which may belong to a commander that is already deleted.
    if (!Contains(fSubCommanders, sub)) continue;
    // The first refusal stops the quit; this commander is asked last, once its whole branch has
    // agreed.
    if (!sub->AttemptQuit(saveOption)) return false;
  }
  return AttemptQuitSelf(saveOption);
}

bool LCommander::AttemptQuitSelf(SInt32) { return true; }

bool LCommander::AllowSubRemoval(LCommander*) { return true; }
