/*
 * Holds what was last reported of one showlet and passes each change to the owner, which
 * broadcasts it. The setters compare before they store, so a repeated report stays silent.
 * Requests go out through TVLGShowControl and leave the fields as they are until a report comes
 * back.
 */
#include "presentation/showlets/TVLGShowlet.h"

#include "presentation/showlets/TVLGShowControl.h"
#include "presentation/showlets/TVLGShowMessage.h"
#include "presentation/showlets/TVLGShows.h"

namespace {
constexpr const char* kRewindAndPlayRequest = "INACTIVE";
constexpr const char* kRewindAndPlayKey = "_ _";
}  // namespace

TVLGShowlet::TVLGShowlet(TVLGShows* owner, const LStr255& groupName, const LStr255& name, const std::string& key)
    : fOwner(owner), fKey(key), fGroupName(groupName), fName(name) {}

void TVLGShowlet::SetState(ShowletState state) {
  // An unchanged state also leaves the status text alone, so a text stored from a report survives
  // the same state being reported again.
  if (state == fState) return;
  fState = state;
  // The state is stored before this broadcast, so listeners read the new one, but the status text
  // is still the old one; 'smsg' follows if it differs.
  if (fOwner != nullptr) fOwner->ShowletChanged(TVLGShowMessage::kStateChanged, this);
  SetStatusMessageToReflectCurrentState();
}

void TVLGShowlet::SetStatusMessage(const LStr255& text) {
  if (text == fStatusMessage) return;
  fStatusMessage = text;
  if (fOwner != nullptr) fOwner->ShowletChanged(TVLGShowMessage::kStatusChanged, this);
}

void TVLGShowlet::SetTime(SInt32 seconds) {
  if (seconds == fTime) return;
  fTime = seconds;
  if (fOwner != nullptr) fOwner->ShowletChanged(TVLGShowMessage::kTimeChanged, this);
}

void TVLGShowlet::SetStatusMessageToReflectCurrentState() {
  switch (fState) {
    case kShowletStopped: SetStatusMessage(LStr255(kStatusStrings, 1)); break;
    case kShowletPlaying: SetStatusMessage(LStr255(kStatusStrings, 2)); break;
    case kShowletPaused: SetStatusMessage(LStr255(kStatusStrings, 3)); break;
    default: SetStatusMessage(LStr255()); break;
  }
}

ShowletState TVLGShowlet::GetStateForStringConstant(const LStr255& text) {
  if (text == LStr255(kReportStrings, kStoppedText)) return kShowletStopped;
  if (text == LStr255(kReportStrings, kPlayingText)) return kShowletPlaying;
  if (text == LStr255(kReportStrings, kPausedText)) return kShowletPaused;
  return kShowletInactive;
}

const char* TVLGShowlet::ToggleRequestFor(ShowletState state) {
  switch (state) {
    case kShowletPlaying: return "STOP";
    case kShowletPaused: return "PAUSE";
    default: return "PLAY";
  }
}

// The last reported state picks the request, so two quick calls with no report between them send
// the same text.
bool TVLGShowlet::RequestVLGToToggleState() {
  return SendMessageToVLG(LStr255(ToggleRequestFor(fState)), GetKey());
}

bool TVLGShowlet::RequestVLGToRewindAndPlay() {
  // The fixed key stands in for the showlet's own, so the request names only the group: "Hall/_ _,
  // INACTIVE" for a showlet of group "Hall".
  return SendMessageToVLG(LStr255(kRewindAndPlayRequest), kRewindAndPlayKey);
}

bool TVLGShowlet::SendMessageToVLG(const LStr255& stateText, const char* key) {
  return TVLGShowControl::SendRequest(fGroupName, key, stateText);
}
