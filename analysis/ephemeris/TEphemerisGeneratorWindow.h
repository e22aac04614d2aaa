#pragma once
// The ephemeris generator: a window that tabulates one object (a clone of the selection it
// was opened on) from a start date to an end date in steps of the step control, one row a
// date with the columns the user switches on among the ephemeris items. Rows can be kept to
// dates when the object stands at least at a minimum altitude (after refraction) and to
// dates when the Sun is not above the horizon. At most kMaximumRows rows are made: a span
// with more dates asks first, and the end date moves to the date after the last row.
//
// The start situation holds the start date and the observer's place, the end situation the
// end date; every count, generation and cell uses one hidden situation shared by all
// windows, set to the start situation and then to the date it needs. An end before the
// start is put back in order a second after the change (the field trigger).
//
// The table is exported as text; closing a window whose table has not been exported (or
// offered for export) since it was made asks whether to export it first.

#include <memory>

#include "foundation/system/LListener.h"
#include "foundation/system/LPeriodical.h"
#include "framework/WindowPosition.h"
#include "foundation/files/TCompletionObject.h"
#include "render/LWindow.h"

class LFile;
class LStr255;
class TEphemerisBrowser;
class TEphemerisGeneratorWindow;
class TScene;
class TSelection;
class TSituation;

// Puts the dates back in order one second after the end was set before the start: the date
// that was not being edited moves to one day from the other.
class TFieldTrigger : public LPeriodical {
 public:
  static constexpr UInt32 kDelayTicks = 60;

  explicit TFieldTrigger(TEphemerisGeneratorWindow* window);
  ~TFieldTrigger() override;

  // endEdited: the end date is the one the user is editing.
  void Arm(bool endEdited);
  void Disarm();
  bool IsArmed() const { return fFireTick != 0; }
  bool IsEndEdited() const { return fEndEdited; }
  void SpendTime(const EventRecord& event) override;

  // The tick count (1/60 s) the trigger measures; tests set it.
  using TickSource = UInt32 (*)();
  static TickSource sTickSource;

 private:
  TEphemerisGeneratorWindow* fWindow;
  bool fEndEdited = false;
  UInt32 fDelay = kDelayTicks;
  UInt32 fFireTick = 0;
};

class TTooManyEphemeridesCompletion : public TCompletionObject {
 public:
  explicit TTooManyEphemeridesCompletion(TEphemerisGeneratorWindow* window);
  Boolean ObeyCommand(SInt32 answer, void* data) override;

 private:
  TEphemerisGeneratorWindow* fWindow;
};

class TExportOnWindowCloseCompletion : public TCompletionObject {
 public:
  explicit TExportOnWindowCloseCompletion(TEphemerisGeneratorWindow* window);
  Boolean ObeyCommand(SInt32 answer, void* data) override;

 private:
  TEphemerisGeneratorWindow* fWindow;
};

class TEphemerisGeneratorWindow : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'EphW';
  static constexpr ResIDT kLayoutID = 1226;
  static constexpr int kMaximumRows = 5000;
  static constexpr SInt16 kStrings = 10215;
  // Panes.
  static constexpr PaneIDT kGenerate = 'GenR', kExport = 'Save', kClose = 'Cncl', kStartTime = 'StaT',
                           kEndTime = 'EndT', kTimeStep = 'TStp', kLocation = 'EleS', kTarget = 'Targ',
                           kSunFilter = 'Sday', kAltitudeFilter = 'Shrz', kMinimumAltitude = 'minA',
                           kChooser = 'InfA', kChooserFrame = 'dbFR', kTableFrame = 'rsFR', kTable = 'EpBr',
                           kBusy = 'ESpn', kSortFeedback = 'sFee', kGenerating = 'EsFe', kStatus = 'ESta';

  explicit TEphemerisGeneratorWindow(LStream* stream);
  ~TEphemerisGeneratorWindow() override;

  // A new window on the object, sized as the last one closed, initialised with the object
  // and the situation and shown; null when the layout cannot be made.
  static TEphemerisGeneratorWindow* Open(TSelection* selection, TSituation* situation);

  void FinishCreateSelf() override;
  // Binds the window to a clone of the object and to the situation's place and date, over
  // one day in steps of one hour, and makes the first table. Nothing without an object.
  void InitWithSelection(TSelection* selection, TSituation* situation);
  // Whether the span holds at most kMaximumRows dates after the start; asks (a sheet) when
  // it holds more. False, asking nothing, when the start is after the end.
  bool IsNumberOfRestultsWithinLimits();
  void GenerateValues();
  // Asks for a file and writes the table into it; the table counts as exported afterwards
  // whether or not a file was chosen.
  void ExportToText();
  // Writes the table into the file; false when it could not be written.
  bool ExportToFile(const LFile& file);
  void UpdateButtons();
  void DoStatusPane();

  void ListenToMessage(const TMessage* message) override;
  void AttemptClose() override;
  void DoClose() override;
  void CheckQuitStatusForWindow() override;

  // ---- what the trigger, the completions and the tests reach
  TSituation* GetStartSituation() const { return fStartSituation.get(); }
  TSituation* GetEndSituation() const { return fEndSituation.get(); }
  TEphemerisBrowser* GetBrowser() const { return fBrowser; }
  TSelection* GetSelection() const { return fSelection.get(); }
  TFieldTrigger* GetFieldTrigger() const { return fFieldTrigger.get(); }
  bool IsExported() const { return fExported; }
  double GetStartDate() const;
  double GetEndDate() const;
  void SetStartDate(double jd);
  void SetEndDate(double jd);
  // The step of the step control (days); the step itself is the control's.
  void SetTimeStep(double multiplier, double unitDays, const LStr255& unitName);
  // The row count of the table.
  UInt32 GetRowCount() const;
  // Answers of the two sheets.
  void TooManyAnswered(bool generate);
  void CloseQuestionAnswered(SInt32 answer);

  // The hidden situation of every window's computations, made on first use and deleted with
  // the last window.
  static TSituation* GetCalculatingSituation();
  // The content rectangle of the last window closed (empty until one closes).
  static WindowPosition& RememberedPosition();

 private:
  // The calculating situation set to the start situation, with the step control's step.
  TSituation* PrepareCalculatingSituation();
  // The refracted altitude of the object in the situation at its present date (radians).
  double ObjectAltitude(TSituation* situation) const;
  void SetCaption(PaneIDT pane, const LStr255& text);
  void EnablePane(PaneIDT pane, bool on);

  bool fExported = false;
  std::unique_ptr<TSituation> fStartSituation;
  std::unique_ptr<TSituation> fEndSituation;
  TEphemerisBrowser* fBrowser = nullptr;  // a pane of the window
  std::unique_ptr<TSelection> fSelection;
  std::unique_ptr<TFieldTrigger> fFieldTrigger;
  std::unique_ptr<TSelection> fSun;

  static TSituation* sCalculatingSituation;
  static int sWindowCount;
};
