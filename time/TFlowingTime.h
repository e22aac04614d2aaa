#pragma once
// The clock of a sky window: a date that runs forward or backward, continuously at a
// multiple of real time or in discrete steps, or stands still. The scene calls DoTimeUpdate
// once before drawing each frame; the date then moves to the instant at which the frame
// will appear. Several windows may share one master clock (synchronised time).
//
// Flowing in real time: forward, a real-time step, multiplier 1 and unit value below 1.1.
// Then the date follows the computer's clock, and within 3.1 s of it shows the present.
//
// Messages: 10011 flow state changed; 10012 time step changed (value 1 when read from a value
// list); 10510 the situation's time limit was reached; 10115 from the master time when
// synchronisation is switched; and 9700, 9701 after every setting of the date.

#include "time/TTime.h"
#include "time/TTimeStep.h"

class TTimeScene;
class TTimeSituation;

constexpr SInt32 msg_FlowStateChanged = 10011;
constexpr SInt32 msg_TimeStepChanged = 10012;        // value 1 when read from a value list
constexpr SInt32 msg_SynchronizeTimeChanged = 10115;
constexpr SInt32 msg_TimeLimitReached = 10510;

enum FlowT : UInt8 { kFlowBackward = 1, kFlowStopped = 2, kFlowForward = 3 };

class TFlowingTime : public TTime {
 public:
  // The application's default step and flow state (message 10012, then 10011 when the
  // default flow is not stopped).
  TFlowingTime();
  // The date and the stream record after it, read with the stream version being read.
  explicit TFlowingTime(LStream* stream);
  ~TFlowingTime() override;

  OSType GetClassID() const override;  // 'FlTi'
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void RefreshFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  // The computer's clock (limited); with realtime also real-time forward flow at speed 1.
  void SetToSystemTime(unsigned char realtime) override;
  void ComputerWhetherIsNow() override;

  virtual void WriteFlowAndStepToValueList(TValueList* list);
  // With allowNow and the date at the present, the now keyword in place of the date, so that
  // a document saved while showing the present opens at the present.
  virtual void WriteJulianToValueList(TValueList* list, unsigned char allowNow);
  // The command: the now keyword, the cross-fade when asked, and with realtime a copy of
  // this time's step made real-time at speed 1.
  virtual void SetToSystemTimeViaValueList(TTimeSituation* situation, unsigned char realtime,
                                           unsigned char crossFade);

  // The record after the date: the step and the flow (version 20 and below: the old layout).
  void ReadSelf(LStream* stream, long version);

  // ---- flow and step
  void SetFlowState(FlowT flow);  // an equal state does nothing
  FlowT GetFlowState() const { return fFlowState; }
  void SetTimeStep(const TTimeStep& step);
  const TTimeStep& GetTimeStep() const { return fTimeStep; }
  void SetRealtime(double speed, unsigned char startFlowing);
  bool IsFlowingInRealtime() const;
  bool IsNow() const { return fNow != 0; }
  double GetStepForwardJulian() const;
  double GetStepBackwardJulian() const;
  void GetTimeStepInformation(double& multiplier, LStr255& name, double& unitValue) const;

  // ---- dates
  // Limits the date to the edition's range and sets it; the anchor stays.
  void SetJulianDateWOAnchor(double date, TTimeSituation* situation = nullptr);
  // Once per frame, before drawing.
  void DoTimeUpdate(TTimeScene* scene);

  // ---- commands, executed by the situation with undo
  // Without a situation only the application's default flow state changes.
  static void SetFlowViaValueList(TTimeSituation* situation, FlowT flow, const double* date);
  static void SetJulianDateViaValueList(TTimeSituation* situation, double date,
                                        unsigned char crossFade);

  // Switches the windows between their own times and the master time.
  static void SetSync(unsigned char on);
  static bool sSynchronizeTime;

  // Seconds until the display of the active sky view next starts its refresh, and its
  // refresh rate (60 without an active scene or display, when the lead is 0).
  static double SecondsUntilASwapMightHappen(double& rate);


 protected:
  Boolean fNow = false;  // the date is the computer's present
  FlowT fFlowState = kFlowStopped;
  TTimeStep fTimeStep;
};
