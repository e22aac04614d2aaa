#pragma once
// Which machine of a dome may ask what of which other. A render machine obeys its
// configured controlling machine alone: documents, options, preferences and the commands of
// string list 10193 it sends. A controlling machine hears only scene information and the
// answers to its preferences requests, and only from its configured render machine.
// Anything else received is dropped, with one line in the dome network's log.

#include <string>

#include "platform/MacTypes.h"

class TValueList;

class TDomeCommandPolicy {
 public:
  enum class Role { kRenderMachine, kController };

  // The command items of string list 10193.
  static constexpr SInt16 kCommandKeys = 10193;
  static constexpr SInt16 kSendDocument = 1, kSendSceneInfo = 2, kSceneInfoFollows = 3, kFinishAnimations = 4,
                          kSendPreferences = 5, kPreferencesFollow = 6, kPreferencesReply = 7, kQuit = 9,
                          kStoreDefaults = 10, kHide = 11, kShow = 12, kSlideCommand = 13, kRemoteCommands = 14,
                          kParticleRebuild = 19, kParticleSave = 20, kParticleLoad = 21;
  static constexpr SInt16 kLastCommandItem = 21;

  TDomeCommandPolicy(Role role, std::string configuredPeer) : fRole(role), fPeer(std::move(configuredPeer)) {}

  Role GetRole() const { return fRole; }
  // The sender's dotted address is the configured other machine.
  bool AcceptsSender(const std::string& sender) const { return !fPeer.empty() && sender == fPeer; }
  // A document or options list (the second section), and what it may ask for under item 14.
  bool AcceptsDocument() const { return fRole == Role::kRenderMachine; }
  // A preferences list (the third section).
  bool AcceptsPreferences() const { return true; }
  // The command of string list 10193 item `item` from the configured other machine.
  bool AllowsCommand(SInt16 item) const;
  // The items of the list's commands that are present and not allowed, each logged once
  // with the sender; answers how many were dropped.
  int LogRefusedCommands(const TValueList& commands, const std::string& sender) const;

 private:
  Role fRole;
  std::string fPeer;
};
