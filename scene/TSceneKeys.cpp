#include "scene/TSceneKeys.h"

#include <bit>
#include <vector>

#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "location/TLocation.h"
#include "platform/EventLoop.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"
#include "scene/TSceneViewServices.h"
#include "time/SLongDateRec.h"
#include "time/TFlowingTime.h"
#include "time/TTimeStep.h"

namespace {

// Scene commands the keys send.
constexpr SInt32 kZoomIn = 6100;
constexpr SInt32 kZoomOut = 6101;
constexpr SInt32 kElevationDown = 6103;
constexpr SInt32 kElevationUp = 6104;
constexpr SInt32 kPanUp = 6107;
constexpr SInt32 kPanDown = 6108;
constexpr SInt32 kPanRight = 6109;
constexpr SInt32 kPanLeft = 6110;
constexpr SInt32 kPanLast = kPanLeft;
constexpr SInt32 kFaceNorth = 6111;
constexpr SInt32 kFaceSouth = 6112;
constexpr SInt32 kFaceEast = 6113;
constexpr SInt32 kFaceWest = 6114;
constexpr SInt32 kFaceZenith = 6124;
// Commands the situation hands to its option sets.
constexpr SInt32 kToggleHorizon = 5001;
constexpr SInt32 kLocalGrid = 5022;
constexpr SInt32 kEquatorialGrid = 5032;
constexpr SInt32 kEcliptic = 5040;
constexpr SInt32 kEclipticGrid = 5042;
constexpr SInt32 kAllLabels = 5110;
constexpr SInt32 kStarsBrighter = 5208;
constexpr SInt32 kStarsFainter = 5209;
constexpr SInt32 kConstellations = 6011;

// A pan moves the gaze by this share of the field of view.
constexpr double kKeyPanFraction = 0.06666666666666667;

TSceneKeys::RiseSetJump sRiseSetJump = nullptr;
TSceneKeys::HeadsUpSwitch sHeadsUpDelaySwitch = nullptr;

// The keys features added; characters upper-case, as the table compares them.
struct RegisteredKey {
  char key;
  UInt16 modifiers;
  TSceneKeys::KeyAction action;
};
constexpr UInt16 kRegisteredModifiers = shiftKey | optionKey | controlKey;

std::vector<RegisteredKey>& RegisteredKeys() {
  static std::vector<RegisteredKey> keys;
  return keys;
}

char UpperCase(char key) { return key >= 'a' && key <= 'z' ? char(key - 'a' + 'A') : key; }

// The registered key that the character and modifiers call for, the one asking the most
// modifiers of those held; false when none.
bool RunRegisteredKey(TScene* scene, char key, UInt16 modifiers) {
  const RegisteredKey* best = nullptr;
  for (const RegisteredKey& registered : RegisteredKeys()) {
    if (registered.key != key || (modifiers & registered.modifiers) != registered.modifiers) continue;
    if (best == nullptr || std::popcount(registered.modifiers) > std::popcount(best->modifiers)) best = &registered;
  }
  if (best == nullptr) return false;
  best->action(scene);
  return true;
}

void JumpToRiseOrSet(TScene* scene, bool moon, bool previous) {
  if (sRiseSetJump != nullptr) sRiseSetJump(scene, moon, previous);
}

// A zoom key obeys the scene's own zoom command, which also ends a zoom toward a locked
// object: otherwise, after a magnify, that zoom would take the view back to the object's
// field at the next frame and the key would seem to do nothing.
void SceneCommand(TScene* scene, SInt32 command) {
  if (command == kZoomIn || command == kZoomOut) {
    scene->ProcessCommand(command, nullptr);
    return;
  }
  const double amount = command >= kPanUp && command <= kPanLast ? kKeyPanFraction : 1.0;
  TSceneViewServices::Get().ObeySceneCommand(scene, command, amount);
}

// An arrow turns the gaze through the sky view's own pan command, which its attachments and
// the undo history see as a menu item's; with Shift it moves the observer instead. Shift is
// read from the key's own event: by the time a queued key is handled, the Shift key may be up
// again (or down, when the command would read it: then the gaze turns here).
void ArrowKey(TScene* scene, SInt32 command, bool shift) {
  if (shift) scene->ShiftLocation(command, 1.0);
  else if ((GetCurrentKeyModifiers() & shiftKey) != 0) scene->ShiftGazeUpdate(command, kKeyPanFraction * 100.0);
  else scene->ProcessCommand(command, nullptr);
}

// The key's command takes the way its menu item takes: through the sky view, which hands
// the situation what it does not take itself, with the view's attachments seeing it first.
void SituationCommand(TScene* scene, SInt32 command) {
  if (scene->GetSituation() != nullptr) scene->ProcessCommand(command, nullptr);
}

enum class DateUnit { kDay, kHour, kMonth, kMinute, kYear };

// The observer's civil date moved by one unit, set as one undoable change.
void AdjustDate(TScene* scene, DateUnit unit, bool back) {
  TSituation* situation = scene->GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (location == nullptr) return;
  OstrelDateTimeRec civil;
  location->GetCivilDate(civil);
  SLongDateRec date(civil);
  const long step = back ? -1 : 1;
  switch (unit) {
    case DateUnit::kDay: date.AdjustDays(double(step)); break;
    case DateUnit::kHour: date.AdjustHours(step); break;
    case DateUnit::kMonth: date.AdjustMonths(step); break;
    case DateUnit::kMinute: date.AdjustMinutes(step); break;
    case DateUnit::kYear: date.AdjustYears(step); break;
  }
  OstrelDateTimeRec adjusted;
  adjusted.Assign(date);
  TFlowingTime::SetJulianDateViaValueList(situation, location->Civil2Julian(adjusted), false);
}

void SetFlow(TScene* scene, FlowT flow) {
  if (TSituation* situation = scene->GetSituation(); situation != nullptr)
    TFlowingTime::SetFlowViaValueList(situation, flow, nullptr);
}

void StepMultiplier(TScene* scene, bool down) {
  TSituation* situation = scene->GetSituation();
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr) return;
  TTimeStep step(time->GetTimeStep());
  if (down) step.DecrementMultiplier();
  else step.IncrementMultiplier();
  time->SetTimeStep(step);
  time->ResetAnchor();
}

void ToSystemTime(TScene* scene, bool realtimeOnly) {
  TSituation* situation = scene->GetSituation();
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr) return;
  if (realtimeOnly) time->SetRealtime(1.0, true);
  else time->SetToSystemTimeViaValueList(situation, true, false);
}

void StepOnce(TScene* scene, bool back) {
  TSituation* situation = scene->GetSituation();
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr || time->IsFlowingInRealtime()) return;
  const double date = back ? time->GetStepBackwardJulian() : time->GetStepForwardJulian();
  TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, &date);
}

}  // namespace

bool TSceneKeys::HandleStandardKeys(TScene* scene, const EventRecord& event) {
  if (scene == nullptr || (event.modifiers & cmdKey) != 0) return false;
  const bool shift = (event.modifiers & shiftKey) != 0;
  const bool control = (event.modifiers & controlKey) != 0;
  const TProduct* product = TProduct::GetProduct(true);
  const bool advanced = product->HasCobaltFeatures();
  const UInt16 keyCode = UInt16((event.message >> 8) & 0xFF);
  const char key = UpperCase(char(event.message & 0xFF));

  switch (keyCode) {
    case kVK_F11:
    case kVK_F10:
      // The next and the previous mouse tool in the advanced editions; the keys are taken in
      // every edition.
      if (advanced) {
        TSceneToolServices& tools = TSceneToolServices::Get();
        tools.StepTool(keyCode == kVK_F11);
        tools.SetCursorForTool(event, scene);
      }
      return true;
    case kVK_LeftArrow: ArrowKey(scene, kPanLeft, shift); return true;
    case kVK_RightArrow: ArrowKey(scene, kPanRight, shift); return true;
    case kVK_UpArrow: ArrowKey(scene, kPanUp, shift); return true;
    case kVK_DownArrow: ArrowKey(scene, kPanDown, shift); return true;
    case kVK_Tab:
      JumpToRiseOrSet(scene, false, shift);
      return false;
    default: break;
  }

  switch (key) {
    case '\t':
      JumpToRiseOrSet(scene, false, shift);
      return false;
    case '+':
    case '=': SceneCommand(scene, kZoomIn); return true;
    case '-': SceneCommand(scene, kZoomOut); return true;
    case ',': SetFlow(scene, kFlowBackward); return true;
    case '.': SetFlow(scene, kFlowStopped); return true;
    case '/': SetFlow(scene, kFlowForward); return true;
    case '8':
      // The application decides whether the editor opens (the developer switch).
      if (!control || !shift || LCommander::sTopCommander == nullptr) return false;
      return LCommander::sTopCommander->ProcessCommand(kParticleGalaxyEditorCommand);
    case 'B': SituationCommand(scene, kToggleHorizon); return true;
    case 'D': AdjustDate(scene, DateUnit::kDay, shift); return true;
    case 'E': SceneCommand(scene, kFaceEast); return true;
    case 'F': SituationCommand(scene, shift && advanced ? kEclipticGrid : kEcliptic); return true;
    case 'G': SituationCommand(scene, shift && advanced ? kLocalGrid : kEquatorialGrid); return true;
    case 'H': AdjustDate(scene, DateUnit::kHour, shift); return true;
    case 'I':
      if (sHeadsUpDelaySwitch != nullptr) sHeadsUpDelaySwitch();
      return true;
    case 'K': SituationCommand(scene, kConstellations); return true;
    case 'L': SituationCommand(scene, kAllLabels); return true;
    case 'M': AdjustDate(scene, DateUnit::kMonth, shift); return true;
    case 'N': SceneCommand(scene, kFaceNorth); return true;
    case 'O':
      if (!advanced) return false;
      JumpToRiseOrSet(scene, true, shift);
      return true;
    case 'P': StepMultiplier(scene, shift); return true;
    case 'R': ToSystemTime(scene, shift); return true;
    case 'S': SceneCommand(scene, kFaceSouth); return true;
    case 'T': AdjustDate(scene, DateUnit::kMinute, shift); return true;
    case 'U': StepOnce(scene, shift); return true;
    case 'V':
      if (!advanced) return false;
      SituationCommand(scene, shift ? kStarsFainter : kStarsBrighter);
      return true;
    case 'W': SceneCommand(scene, kFaceWest); return true;
    case 'Y': AdjustDate(scene, DateUnit::kYear, shift); return true;
    case 'Z': SceneCommand(scene, kFaceZenith); return true;
    case '[': SceneCommand(scene, kElevationDown); return true;
    case ']': SceneCommand(scene, kElevationUp); return true;
    default: return RunRegisteredKey(scene, key, event.modifiers);
  }
}

void TSceneKeys::Install() {
  if (TProduct::GetStandardSceneKeys() == nullptr) TProduct::SetStandardSceneKeys(&HandleStandardKeys);
  // The option sets' commands the table sends: ways in, where no menu offers them.
  for (SInt32 command : {kToggleHorizon, kLocalGrid, kEquatorialGrid, kEcliptic, kEclipticGrid, kAllLabels,
                         kStarsBrighter, kStarsFainter, kConstellations})
    TOptionsToolkitServices::NoteKeyCommand(command);
}

void TSceneKeys::SetRiseSetJump(RiseSetJump jump) { sRiseSetJump = jump; }

void TSceneKeys::SetHeadsUpDelaySwitch(HeadsUpSwitch toggle) { sHeadsUpDelaySwitch = toggle; }

void TSceneKeys::RegisterKey(char key, UInt16 modifiers, KeyAction action) {
  key = UpperCase(key);
  modifiers &= kRegisteredModifiers;
  std::vector<RegisteredKey>& keys = RegisteredKeys();
  std::erase_if(keys, [&](const RegisteredKey& registered) {
    return registered.key == key && registered.modifiers == modifiers;
  });
  if (action != nullptr) keys.push_back({key, modifiers, action});
}
