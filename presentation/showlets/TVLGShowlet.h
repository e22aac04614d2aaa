#pragma once
// One showlet of the show-control program: its key (the name the program knows it by in
// requests), its group's name, its shown name, its play state, the time last reported
// (seconds) and the status text of its row. States change only through the program's
// reports (TVLGShows); the toggle requests ask the program and change nothing here.

#include <string>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

enum ShowletState : UInt8 { kShowletStopped = 0, kShowletPlaying = 1, kShowletPaused = 2, kShowletInactive = 3 };

class TVLGShows;

class TVLGShowlet {
 public:
  // String lists: the texts a received state must equal (10148, items 5 to 7) and the status
  // text of each state (10147, items 1 to 3).
  static constexpr SInt16 kReportStrings = 10148, kStatusStrings = 10147;
  static constexpr SInt16 kStoppedText = 5, kPlayingText = 6, kPausedText = 7;

  TVLGShowlet(TVLGShows* owner, const LStr255& groupName, const LStr255& name, const std::string& key);

  const char* GetKey() const { return fKey.c_str(); }
  const LStr255& GetGroupName() const { return fGroupName; }
  const LStr255& GetName() const { return fName; }
  ShowletState GetState() const { return fState; }
  SInt32 GetTime() const { return fTime; }
  const LStr255& GetStatusMessage() const { return fStatusMessage; }

  // Stores a changed state, broadcasts 'stat' and sets the state's status text.
  void SetState(ShowletState state);
  // Stores a changed text and broadcasts 'smsg'.
  void SetStatusMessage(const LStr255& text);
  // Stores a changed time (seconds) and broadcasts 'stim'.
  void SetTime(SInt32 seconds);
  // The status text without a broadcast (a received status string).
  void StoreStatusMessage(const LStr255& text) { fStatusMessage = text; }
  void SetStatusMessageToReflectCurrentState();

  // The state a received text names: stopped, playing or paused; inactive for any other.
  static ShowletState GetStateForStringConstant(const LStr255& text);
  // The request a toggle sends in each state: "PLAY", "STOP" or "PAUSE".
  static const char* ToggleRequestFor(ShowletState state);

  // Asks the program to toggle the showlet; false when nothing was sent.
  bool RequestVLGToToggleState();
  // Asks the program to rewind and play: "INACTIVE" with "_ _" for the key.
  bool RequestVLGToRewindAndPlay();
  // Sends "<group>/<key>, <state>" to the show-control program (see TVLGShowControl).
  bool SendMessageToVLG(const LStr255& stateText, const char* key);

 private:
  TVLGShows* fOwner;  // not owned: the model that broadcasts for the showlet
  std::string fKey;
  LStr255 fGroupName;
  LStr255 fName;
  ShowletState fState = kShowletInactive;
  SInt32 fTime = 0;  // seconds
  LStr255 fStatusMessage;
};
