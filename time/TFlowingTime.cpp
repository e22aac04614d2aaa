/*
 * Moves a simulated date along as a scene draws its frames, and carries the date, time step and
 * flow state through value lists, streams and the switch to synchronised time. DoTimeUpdate either
 * computes the date from an anchor (a date paired with a stopwatch reading) for continuous flow,
 * or adds one step at a time. Changing the rate or direction of continuous flow therefore needs a
 * new anchor, or time already elapsed would be counted at the new rate. The ViaValueList methods
 * do not change the time directly: they build a command that the situation executes with undo,
 * using the entry names that ReadFromValueList understands.
 */
#include "time/TFlowingTime.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "time/TTimeServices.h"

// One switch shared by all instances; SetSync changes it.
bool TFlowingTime::sSynchronizeTime = false;

namespace {

constexpr double kNowTolerance = 3.1;             // seconds from the clock that count as now
constexpr double kPauseThreshold = 0.5;           // seconds without a date: re-anchor
constexpr double kMovieFrameTime = 1.0 / 30.0;    // seconds of date per movie frame
constexpr double kMicrosecondsPerTick = 16666.666666666668;  // one sixtieth of a second
constexpr SInt32 kTimeLimitStops = 3;
constexpr long kLastOldStreamVersion = 20;

// Undo names (string list 11000) and the situation's cross-fade name (list 10086).
constexpr short kUndoNames = 11000;
constexpr short kSetDateUndo = 19;
constexpr short kRunTimeUndo = 21;
constexpr short kStopTimeUndo = 22;
constexpr short kSituationNames = 10086;
constexpr short kCrossFadeName = 10;

// A flow state of value lists: 4 starts real-time forward flow.
constexpr SInt16 kStartRealtimeFlow = 4;

LStr255 ValueName(short item) { return LStr255(kTimeValueListNames, item); }
LStr255 StepPrefix() { return ValueName(kTimeStepPrefix); }

// The range test holds only while the flow states are consecutive values from kFlowBackward to
// kFlowForward.
bool IsFlowState(long value) { return value >= kFlowBackward && value <= kFlowForward; }

void AddCrossFade(TValueList& command) {
  const double duration = gXApplication ? gXApplication->fCrossFadeDuration : 0.0;
  command.SetDouble(GetTimeListItem(kSituationNames, kCrossFadeName), duration, 1, 18, false);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction

TFlowingTime::TFlowingTime() {
  TTimeStep step;
  TTimeServices::Get().GetDefaultTimeStep(step);
  fTimeStep = step;
  ResetAnchor();
  BroadcastMessage(TMessage(msg_TimeStepChanged, 0));
  // The preference is checked as a plain number before the cast, so a value that names no flow
  // state leaves the initial state alone.
  const long flow = gXApplication ? long(gXApplication->fDefaultFlowState) : long(kFlowStopped);
  if (IsFlowState(flow)) SetFlowState(FlowT(flow));
}

TFlowingTime::TFlowingTime(LStream* stream) : TTime(stream) {
  // The base constructor has already consumed its part of the stream, so ReadSelf continues with
  // the fields of this class, matching the order in WriteSelf.
  ReadSelf(stream, TTimeServices::Get().GetVersionBeingRead());
}

TFlowingTime::~TFlowingTime() = default;

OSType TFlowingTime::GetClassID() const { return 'FlTi'; }

// ---------------------------------------------------------------------------------------
// Flow and step

void TFlowingTime::SetFlowState(FlowT flow) {
  // Setting the same state again must not re-anchor or notify listeners.
  if (flow == fFlowState) return;
  fFlowState = flow;
  if (fTimeStep.fRealtime) {
    // Without a fresh anchor, the time spent stopped would be added to the date when real-time
    // flow resumes.
    ResetAnchor();
  } else {
    fNow = false;
  }
  BroadcastMessage(TMessage(msg_FlowStateChanged, 0));
}

void TFlowingTime::SetTimeStep(const TTimeStep& step) {
  fTimeStep = step;
  ResetAnchor();
  BroadcastMessage(TMessage(msg_TimeStepChanged, 0));
}

void TFlowingTime::SetRealtime(double speed, unsigned char startFlowing) {
  // The step is made real-time before SetFlowState, which chooses between re-anchoring and
  // clearing fNow by that flag.
  fTimeStep.SetRealtime(speed);
  ResetAnchor();
  if (startFlowing) SetFlowState(kFlowForward);
  BroadcastMessage(TMessage(msg_TimeStepChanged, 0));
}

bool TFlowingTime::IsFlowingInRealtime() const {
  // Forward flow at one second of date per second. The unit is tested against a bound rather than
  // for equality, so a unit slightly off 1 still qualifies.
  return fFlowState == kFlowForward && fTimeStep.fRealtime && fTimeStep.fMultiplier == 1.0 &&
         fTimeStep.fUnitValue < 1.1;
}

void TFlowingTime::ComputerWhetherIsNow() {
  // Julian dates differ in days, so the difference is scaled to seconds before it meets the
  // tolerance. Flow at any other rate is not now, even when the date happens to match the clock.
  fNow = IsFlowingInRealtime() &&
         std::fabs(TTimeServices::Get().ComputerJulian() - fJulianDate) * kSecondsPerDay <=
             kNowTolerance;
}

double TFlowingTime::GetStepForwardJulian() const {
  double step = fTimeStep.fMultiplier * fTimeStep.fUnitValue;
  // Real-time units are in seconds and the others in days. A multiplier of 60 with a unit of 1
  // second therefore moves the date by 60 / 86400 of a day, while 3 with a unit of 1 means three
  // days.
  if (fTimeStep.fRealtime) step /= kSecondsPerDay;
  return fJulianDate + step;
}

double TFlowingTime::GetStepBackwardJulian() const {
  double step = fTimeStep.fMultiplier * fTimeStep.fUnitValue;
  if (fTimeStep.fRealtime) step /= kSecondsPerDay;
  return fJulianDate - step;
}

void TFlowingTime::GetTimeStepInformation(double& multiplier, LStr255& name,
                                          double& unitValue) const {
  multiplier = fTimeStep.fMultiplier;
  name = fTimeStep.fUnitName;
  unitValue = fTimeStep.fUnitValue;
}

// ---------------------------------------------------------------------------------------
// Dates

void TFlowingTime::SetJulianDateWOAnchor(double date, TTimeSituation*) {
  // The date is limited in place: the same variable is input and result.
  ConstrainJulianDate(date, date);
  // DoTimeUpdate computes continuous flow and the time limit from fAnchorDate, so a per-frame date
  // must not become the new anchor.
  SetJulianDirect(date, false);
}

void TFlowingTime::SetToSystemTime(unsigned char realtime) {
  double date = TTimeServices::Get().ComputerJulian();
  ConstrainJulianDate(date, date);
  SetJulianDirect(date, true);
  // This follows the date change so that the new anchor is taken at the system time.
  if (realtime) SetRealtime(1.0, true);
  if (IsFlowingInRealtime()) fNow = true;
}

void TFlowingTime::DoTimeUpdate(TTimeScene* scene) {
  if (scene == nullptr || scene->IsTimeSuspended()) return;
  TTimeServices& services = TTimeServices::Get();
  // A stopped flow also gets -1 here, but neither branch that uses the direction runs when flow is
  // stopped.
  const double direction = fFlowState == kFlowForward ? 1.0 : -1.0;

  if (fFlowState != kFlowStopped && fTimeStep.fRealtime) {
    // Continuous flow.
    const double now = services.Microseconds();
    // Seconds since the last recorded reading, as the stopwatch counts microseconds. True real
    // time is exempt from the pause rule below, so after a long pause it catches up with the clock
    // instead of resuming where it stood.
    const double gap = (now - fSetReading) / 1000000.0;
    if (gap < 0.0) {
      // The stopwatch went back: this frame leaves the date alone.
    } else if (gap > kPauseThreshold && !IsFlowingInRealtime()) {
      // After a pause (a dialog, a slow frame) flow resumes from where the date stands.
      fAnchorDate = fJulianDate;
      fAnchorReading = services.Microseconds();
      // Recording this reading makes the next gap short again; otherwise every later frame would
      // look like a pause and the date would never move.
      fSetReading = now;
    } else if (scene->IsMakingMovie()) {
      // Movie frames advance by a fixed amount however long they take to draw. With a multiplier
      // of 60 and a unit of 1 second, each frame adds 60 / 30 = 2 seconds of date.
      const double days =
          kMovieFrameTime * fTimeStep.fMultiplier * fTimeStep.fUnitValue / kSecondsPerDay;
      SetJulianDateWOAnchor(fJulianDate + direction * days);
    } else {
      // Aim at the instant the frame reaches the screen: the next display refresh that is
      // at least the expected drawing time ahead. The date is computed from the anchor so
      // that it does not drift from the clock.
      double rate = 60.0;
      double lead = SecondsUntilASwapMightHappen(rate);
      const double limit = scene->GetExpectedDrawingTime() / 1000.0;
      // At most two refreshes are added. At 60 Hz with 0.005 s to the next refresh and 0.030 s of
      // drawing expected, lead grows to about 0.022, still too short, and then to 0.038.
      if (lead < limit) {
        lead += 1.0 / rate;
        if (lead < limit) lead += 1.0 / rate;
      }
      // The direction applies to the lead as well, so backward flow aims at an earlier date for
      // the coming refresh.
      const double elapsed = direction * ((now - fAnchorReading) / 1000000.0 + lead);
      SetJulianDateWOAnchor(fAnchorDate + elapsed * fTimeStep.fUnitValue *
                                              fTimeStep.fMultiplier / kSecondsPerDay);
    }
  } else if (!scene->IsRedrawRequested() && fFlowState != kFlowStopped) {
    // Steps: one per frame, or per step interval when that is longer.
    const double interval = gXApplication ? double(gXApplication->fStepInterval) : 0.0;
    // The interval is in sixtieths of a second: 30 means half a second between steps, and 0 allows
    // a step on each update.
    if (services.Microseconds() - fSetReading >= interval * kMicrosecondsPerTick) {
      double step = fTimeStep.fUnitValue * fTimeStep.fMultiplier;
      const double reference = gXApplication ? gXApplication->fStepScalingReference : 0.0;
      if (reference > 0.0 && fTimeStep.fUnitValue != 1.0) {
        // Steps scale with the frame interval so that the apparent speed stays alike at different
        // frame rates: with a reference of 0.05 s and frames of 100 ms, a step doubles. A unit of
        // exactly one day is exempt, so the step remains the multiplier in days.
        step *= (scene->GetNominalFrameInterval() / 1000.0) / reference;
      }
      SetJulianDateWOAnchor(fJulianDate + direction * step);
    }
  }

  // The situation's time limit.
  TTimeSituation* situation = scene->GetTimeSituation();
  // The span is in days, measured from the anchor in either direction, so re-anchoring starts it
  // afresh. The date is not pulled back to the limit and can end somewhat beyond it.
  if (situation != nullptr && situation->GetTimeLimitMode() == kTimeLimitStops &&
      std::fabs(fJulianDate - fAnchorDate) > situation->GetTimeLimitSpan()) {
    if (fFlowState != kFlowStopped) SetFlowState(kFlowStopped);
    BroadcastMessage(TMessage(msg_TimeLimitReached, 0));
  }
}

double TFlowingTime::SecondsUntilASwapMightHappen(double& rate) {
  rate = 60.0;
  TTimeScene* scene = TTimeServices::Get().GetActiveScene();
  if (scene == nullptr) return 0.0;
  double displayRate = 0.0;
  double height = 0.0;
  double beam = 0.0;
  if (!scene->GetDisplayRefresh(displayRate, height, beam)) return 0.0;
  rate = displayRate > 0.0 ? displayRate : 60.0;
  // Written as a negation so that a NaN height also gets the default; a zero height would divide
  // by zero below.
  if (!(height > 0.0)) height = 1024.0;
  // The clamp gives 0, not a negative time, when the beam position is beyond the visible height.
  const double untilRefresh = std::clamp(1.0 - beam / height, 0.0, 1.0);
  return untilRefresh / rate;
}

// ---------------------------------------------------------------------------------------
// Synchronised time

void TFlowingTime::SetSync(unsigned char on) {
  const bool switchOn = on != 0;
  if (switchOn == sSynchronizeTime) return;
  TTimeServices& services = TTimeServices::Get();
  TFlowingTime* master = services.GetMasterTime();
  // The switch is set before the broadcast so that listeners who read it see the new state.
  sSynchronizeTime = switchOn;
  master->BroadcastMessage(TMessage(msg_SynchronizeTimeChanged, 0));

  // Switching on copies the active scene's time into the master; switching off copies the master
  // into each situation's own time.
  TFlowingTime* source = master;
  if (switchOn) {
    TTimeScene* active = services.GetActiveScene();
    TTimeSituation* situation = active ? active->GetTimeSituation() : nullptr;
    source = situation ? situation->GetTime() : nullptr;
    if (source == nullptr) return;
  }
  // These are copies, taken before SyncTime runs, so later changes to the source do not affect
  // what the receivers get.
  const double date = source->GetJulianDate();
  const TTimeStep step = source->GetTimeStep();
  const FlowT flow = source->GetFlowState();

  auto receive = [&](TFlowingTime* time) {
    // Each receiver applies its own date limits. The step goes in before the flow state because
    // SetFlowState acts on the step's real-time flag.
    double limited = date;
    time->ConstrainJulianDate(date, limited);
    time->SetJulianDirect(limited, true);
    time->SetTimeStep(step);
    time->SetFlowState(flow);
  };

  std::vector<TTimeScene*> scenes;
  services.GetScenes(scenes);
  for (TTimeScene* scene : scenes) {
    TTimeSituation* situation = scene ? scene->GetTimeSituation() : nullptr;
    if (situation == nullptr) continue;
    situation->SyncTime(on);
    if (!switchOn) {
      // The time is asked for only after SyncTime, and a situation that still returns the master
      // is skipped.
      TFlowingTime* own = situation->GetTime();
      if (own != nullptr && own != master) receive(own);
    }
  }
  if (switchOn) {
    receive(master);
  } else {
    master->SetFlowState(kFlowStopped);
  }
}

// ---------------------------------------------------------------------------------------
// Commands

void TFlowingTime::SetFlowViaValueList(TTimeSituation* situation, FlowT flow,
                                       const double* date) {
  // With no situation to command, the choice becomes the default that the constructor gives to new
  // times.
  if (situation == nullptr) {
    if (gXApplication) gXApplication->fDefaultFlowState = flow;
    return;
  }
  TValueList* command = new TValueList(1, 2);
  command->SetInt16(ValueName(kFlowStateName), SInt16(flow), false);
  if (date != nullptr) command->SetDouble(ValueName(kJulianDateName), *date, 1, 18, false);
  TValueList* undo = new TValueList(1, 2);
  // The undo list is filled before the command runs, so it holds the date, flow and step being
  // replaced.
  if (TFlowingTime* time = situation->GetTime()) time->WriteToValueList(undo);
  situation->ResetDocumentTimer();
  situation->ExecuteValueListWithUndo(command, kUndoNames,
                                      flow == kFlowStopped ? kStopTimeUndo : kRunTimeUndo, false,
                                      false, undo);
}

void TFlowingTime::SetJulianDateViaValueList(TTimeSituation* situation, double date,
                                             unsigned char crossFade) {
  if (situation == nullptr) return;
  TValueList* command = new TValueList(1, 2);
  command->SetDouble(ValueName(kJulianDateName), date, 1, 18, false);
  if (crossFade) AddCrossFade(*command);
  situation->ResetDocumentTimer();
  situation->ExecuteValueListWithUndo(command, kUndoNames, kSetDateUndo, false, false, nullptr);
}

void TFlowingTime::SetToSystemTimeViaValueList(TTimeSituation* situation, unsigned char realtime,
                                               unsigned char crossFade) {
  if (situation == nullptr) return;
  TValueList* command = new TValueList(1, 2);
  // The command carries the keyword rather than a date computed now.
  command->Set(ValueName(kJulianDateName), GetTimeListItem(kValueListKeywords, kNowKeyword),
               false);
  if (crossFade) AddCrossFade(*command);
  if (realtime) {
    // The change is made on a copy, so this time keeps its step until the command is executed.
    TTimeStep step(fTimeStep);
    step.SetRealtime(1.0);
    step.WriteToValueList(command, StepPrefix(), LStr255());
  }
  situation->ResetDocumentTimer();
  situation->ExecuteValueListWithUndo(command, kUndoNames, kSetDateUndo, false, false, nullptr);
}

// ---------------------------------------------------------------------------------------
// Value lists

void TFlowingTime::WriteToValueList(TValueList* list) {
  WriteJulianToValueList(list, true);
  WriteFlowAndStepToValueList(list);
}

void TFlowingTime::WriteJulianToValueList(TValueList* list, unsigned char allowNow) {
  if (list == nullptr) return;
  TTime::WriteToValueList(list);
  // The keyword goes in after the base class's entries so that it is the last value set under the
  // date's name.
  if (allowNow && fNow) {
    list->Set(ValueName(kJulianDateName), GetTimeListItem(kValueListKeywords, kNowKeyword), false);
  }
}

void TFlowingTime::WriteFlowAndStepToValueList(TValueList* list) {
  if (list == nullptr) return;
  list->SetInt16(ValueName(kFlowStateName), SInt16(fFlowState), false);
  fTimeStep.WriteToValueList(list, StepPrefix(), LStr255());
}

void TFlowingTime::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  TTime::ReadFromValueList(list);

  // Two separate comparisons: only a different step length moves the anchor, while any difference
  // that IsEqual finds is announced at the end.
  const double lengthBefore = fTimeStep.GetStepLength();
  const TTimeStep before(fTimeStep);
  fTimeStep.ReadFromValueList(list, StepPrefix(), LStr255());
  const bool stepChanged = !fTimeStep.IsEqual(before);
  if (fTimeStep.GetStepLength() != lengthBefore) ResetAnchor();

  SInt16 flow = 0;
  if (list->GetInt16(ValueName(kFlowStateName), flow)) {
    // This value overrides whatever step the list contained. The step is set first so that
    // SetFlowState treats the flow as real-time.
    if (flow == kStartRealtimeFlow) {
      fTimeStep.SetRealtime(1.0);
      ResetAnchor();
      SetFlowState(kFlowForward);
      BroadcastMessage(TMessage(msg_TimeStepChanged, 0));
    } else if (IsFlowState(flow)) {
      // Values that name no flow state are ignored.
      SetFlowState(FlowT(flow));
    }
  }
  if (stepChanged) BroadcastMessage(TMessage(msg_TimeStepChanged, 1));
}

// ---------------------------------------------------------------------------------------
// Streams

void TFlowingTime::WriteSelf(LStream* stream, long version) {
  if (stream == nullptr) return;
  TTime::WriteSelf(stream, version);
  // The field order and widths of both layouts must match ReadSelf. The old layout stores no
  // separate flow state: anything but true real-time flow is read back as stopped.
  if (version > kLastOldStreamVersion) {
    stream->WriteDouble(fTimeStep.fMultiplier);
    stream->WriteDouble(fTimeStep.fUnitValue);
    stream->WritePString(fTimeStep.fUnitName);
    stream->WriteInt16(SInt16(fFlowState));
  } else {
    stream->WriteUInt8(IsFlowingInRealtime() ? 1 : 0);
    stream->WriteDouble(fTimeStep.GetStepLength());
    // The old field is an integer, so a multiplier of 2.5 is stored as 2.
    stream->WriteInt32(SInt32(fTimeStep.fMultiplier));
    stream->WriteUInt8(2);       // the unit code of minutes
    stream->WriteDouble(0.0);    // the direction: stopped
  }
}

void TFlowingTime::ReadSelf(LStream* stream, long version) {
  if (stream == nullptr) return;
  if (version > kLastOldStreamVersion) {
    fTimeStep.fMultiplier = stream->ReadDouble();
    fTimeStep.fUnitValue = stream->ReadDouble();
    unsigned char name[256] = {0};
    stream->ReadPString(name);
    fTimeStep.fUnitName = ConstStringPtr(name);
    // The record has no real-time flag: the unit tells. A real-time time that kept its flag
    // on reading a 3-minute step would run at 0.002 times real time instead of stepping.
    fTimeStep.SetRealtimeFromUnit();
    // The real-time flag must be settled before this point, since SetFlowState depends on it. Only
    // the low byte counts, and a value that names no flow state becomes stopped.
    const UInt8 flow = UInt8(stream->ReadInt16() & 0xFF);
    SetFlowState(IsFlowState(flow) ? FlowT(flow) : kFlowStopped);
  } else {
    const bool realtime = stream->ReadBoolean();
    // The value is discarded, but it must be read to reach the fields after it.
    stream->ReadDouble();  // the step length, recomputed from the other fields
    fTimeStep.fMultiplier = double(stream->ReadInt32());
    fTimeStep.SetUnitFromOldCode(SInt16(stream->ReadUInt8()));
    const double direction = stream->ReadDouble();
    if (realtime) {
      // Replaces the multiplier and unit just read with plain real time and starts the flow.
      SetRealtime(1.0, true);
    } else {
      fTimeStep.fRealtime = false;
      SetFlowState(direction == -1.0  ? kFlowBackward
                   : direction == 1.0 ? kFlowForward
                                      : kFlowStopped);
    }
  }
  BroadcastMessage(TMessage(msg_TimeStepChanged, 0));
}

void TFlowingTime::RefreshFromStream(LStream* stream, long version) {
  if (stream == nullptr) return;
  // The date comes first in the stream and is set before ReadSelf, so any re-anchoring there
  // starts from the new date.
  SetJulianDirect(stream->ReadDouble(), true);
  ReadSelf(stream, version);
  // Listeners are told only after the date, step and flow have all been read.
  BroadcastMessage(TMessage(msg_DateWillBeAnnounced, 0));
  BroadcastMessage(TMessage(msg_DateWasSet, 0));
}
