/*
 * Generates an ephemeris by stepping a date from start to end, testing it against optional
 * altitude and Sun filters and inserting a row when it passes. The window owns two stopped
 * situations for the ends of the range, while stepping uses a third one shared by all windows and
 * deleted with the last. A press of Generate first counts the steps; if there are too many, a
 * sheet asks, and its completion object brings the answer back. Filter settings are read and
 * written through the pointers in TEphemerisPrefs. InitWithSelection has to follow creation,
 * because generating needs the cloned object.
 */
#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"

#include <cmath>

#include "plugins/TChooserItem.h"
#include "analysis/ephemeris/TEphemerisBrowser.h"
#include "analysis/ephemeris/TEphemerisPrefs.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/MacFileDialog.h"
#include "foundation/files/TExportText.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TMessage.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/LPushButton.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "panels/time/TDiscreetOnlyTimeStepControl.h"
#include "panels/time/TEditTimeView.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "platform/EventLoop.h"
#include "selection/TChooserAtom.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/buttons/TSpinningArrowsPane.h"
#include "ui/fields/TFloatRangeField.h"

namespace {

constexpr FlowT kTimeStopped = FlowT(2);
constexpr SInt16 kUnitStrings = 10021, kSecondsItem = 6, kHoursItem = 8;
// Step units are fractions of a day because Julian dates count days: 86400 seconds or 24 hours
// make 1.0.
constexpr double kSecond = 1.0 / 86400.0, kHour = 1.0 / 24.0;
constexpr double kDefaultSpan = 1.0;  // days
// Items of the window's string list.
constexpr SInt16 kRowsItem = 2, kOneRowItem = 3, kNoObjectItem = 4, kFileNameItem = 5, kTooManyItem = 7,
                 kTooManyExplanationItem = 8, kTooManyButtonItem = 9, kGeneratingItem = 12, kCloseButtonItem = 13,
                 kCloseOtherButtonItem = 14, kCloseQuestionItem = 15, kCloseExplanationItem = 16, kTitleItem = 11;
// The chooser's columns: a check box (the theme's check-box size and a margin) and the name.
constexpr SInt16 kCheckboxColumnWidth = 16 + 6;

// Answers null for a missing view, a missing pane or a pane of another class, so callers test the
// result and do without that pane.
template <class T>
T* Find(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

UInt32 SystemTicks() { return TickCount(); }
// The time source can be replaced through sTickSource; setting it to null falls back to the
// system's tick count.
UInt32 Ticks() { return TFieldTrigger::sTickSource != nullptr ? TFieldTrigger::sTickSource() : SystemTicks(); }

// These values back the preferences while no source is installed. They are shared by all windows
// and last for the run; sOwnItems starts empty, which means no choosable columns.
bool sOwnSun = false, sOwnAltitude = false;
double sOwnMinimum = 0.0;
std::vector<std::unique_ptr<TChooserAtom>> sOwnItems;
TEphemerisPrefs::Source sSource = nullptr;

}  // namespace

// ---------------------------------------------------------------- preferences

TEphemerisPrefs TEphemerisPrefs::Get() {
  // The structure holds pointers, so a copy still refers to the shared settings and writing
  // through it changes them for everyone. An installed source is asked again on each call.
  if (sSource != nullptr) return sSource();
  return TEphemerisPrefs{&sOwnSun, &sOwnAltitude, &sOwnMinimum, &sOwnItems};
}

// Passing null returns to the values kept here.
void TEphemerisPrefs::Install(Source source) { sSource = source; }

// ---------------------------------------------------------------- the date correction

TFieldTrigger::TickSource TFieldTrigger::sTickSource = &SystemTicks;

TFieldTrigger::TFieldTrigger(TEphemerisGeneratorWindow* window) : fWindow(window) {}

TFieldTrigger::~TFieldTrigger() = default;

// Arming again restarts the delay, so a run of quick edits leads to one correction after the last
// of them.
void TFieldTrigger::Arm(bool endEdited) {
  fEndEdited = endEdited;
  fFireTick = Ticks() + fDelay;
  // Zero marks the trigger as disarmed, so a tick sum that wraps round to exactly 0 is moved to 1.
  if (fFireTick == 0) fFireTick = 1;
  StartRepeating(0.1);
}

void TFieldTrigger::Disarm() {
  fFireTick = 0;
  StopRepeating();
}

void TFieldTrigger::SpendTime(const EventRecord&) {
  if (fFireTick == 0 || Ticks() < fFireTick) return;
  // Disarmed before the dates change: setting a date can notify the window, which may arm the
  // trigger again, and a later Disarm would cancel that.
  Disarm();
  if (fWindow == nullptr) return;
  // The date being edited is kept and the other one moves. With start 2451545.0 and end 2451540.0,
  // an edited end puts the start at 2451539.0; otherwise the end becomes 2451546.0.
  if (!fEndEdited)
    fWindow->SetEndDate(fWindow->GetStartDate() + kDefaultSpan);
  else
    fWindow->SetStartDate(fWindow->GetEndDate() - kDefaultSpan);
}

// ---------------------------------------------------------------- the two questions

TTooManyEphemeridesCompletion::TTooManyEphemeridesCompletion(TEphemerisGeneratorWindow* window)
    : TCompletionObject(window), fWindow(window) {}

// Any command other than the three answers is refused and leaves the object alive to wait for one.
// Cancel and the other button both count as not generating.
Boolean TTooManyEphemeridesCompletion::ObeyCommand(SInt32 answer, void*) {
  if (answer != UAskUser::kOKAnswer && answer != UAskUser::kCancelAnswer && answer != UAskUser::kOtherAnswer)
    return false;
  // Copied out because fWindow is a member and cannot be read once the object has deleted itself.
  TEphemerisGeneratorWindow* window = fWindow;
  delete this;
  if (window != nullptr) window->TooManyAnswered(answer == UAskUser::kOKAnswer);
  return true;
}

TExportOnWindowCloseCompletion::TExportOnWindowCloseCompletion(TEphemerisGeneratorWindow* window)
    : TCompletionObject(window), fWindow(window) {}

// Follows the same pattern, but hands on the answer itself because the window treats all three
// differently. The window may close during that call, so nothing of it is used afterwards.
Boolean TExportOnWindowCloseCompletion::ObeyCommand(SInt32 answer, void*) {
  if (answer != UAskUser::kOKAnswer && answer != UAskUser::kCancelAnswer && answer != UAskUser::kOtherAnswer)
    return false;
  TEphemerisGeneratorWindow* window = fWindow;
  delete this;
  if (window != nullptr) window->CloseQuestionAnswered(answer);
  return true;
}

// ---------------------------------------------------------------- the window

TSituation* TEphemerisGeneratorWindow::sCalculatingSituation = nullptr;
// Counts the live windows, to know when the shared calculating situation can go.
int TEphemerisGeneratorWindow::sWindowCount = 0;

// The trigger receives the window while it is still under construction and just stores the
// pointer.
TEphemerisGeneratorWindow::TEphemerisGeneratorWindow(LStream* stream)
    : LWindow(stream), fFieldTrigger(std::make_unique<TFieldTrigger>(this)) {
  ++sWindowCount;
}

TEphemerisGeneratorWindow::~TEphemerisGeneratorWindow() {
  // The trigger goes first, so that it cannot fire and set dates while the situations are being
  // taken apart.
  fFieldTrigger.reset();
  // The panes bound to the two situations let go of them before they go.
  if (fBrowser != nullptr) {
    // Rows hold a plain pointer to fSelection, so they have to be gone before it is reset below.
    fBrowser->RemoveAllRows();
    fBrowser->SetSituation(nullptr);
  }
  for (PaneIDT id : {kStartTime, kEndTime})
    if (auto* view = Find<TEditTimeView>(this, id)) view->SetSituation(nullptr);
  if (auto* step = Find<TTimeStepControl>(this, kTimeStep)) step->SetSituation(nullptr);
  if (auto* place = Find<TLocationDisplay>(this, kLocation)) place->SetSituation(nullptr);
  // Chooser rows borrow their atoms from the preferences, which keep them after the window has
  // gone.
  if (auto* chooser = Find<TDataBrowser>(this, kChooser)) chooser->RemoveAllRows();
  fStartSituation.reset();
  fEndSituation.reset();
  fSelection.reset();
  fSun.reset();
  // The shared situation holds the bodies and layers of the program's present run: it goes
  // with the last window.
  if (--sWindowCount == 0) {
    delete sCalculatingSituation;
    sCalculatingSituation = nullptr;
  }
}

// One position serves all windows. It is created at the first call and filled in by DoClose, so it
// lasts for the run.
WindowPosition& TEphemerisGeneratorWindow::RememberedPosition() {
  static WindowPosition sRemembered;
  return sRemembered;
}

TSituation* TEphemerisGeneratorWindow::GetCalculatingSituation() {
  if (sCalculatingSituation == nullptr) {
    // The default commander is put back afterwards, so that creating a situation in the middle of
    // other work does not change it.
    LCommander* savedDefault = LCommander::sDefaultCommander;
    sCalculatingSituation = new TSituation(nullptr, true);
    LCommander::sDefaultCommander = savedDefault;
    // Stopped, so that the date changes by explicit setting and not with the clock.
    if (TFlowingTime* time = sCalculatingSituation->GetTime()) time->SetFlowState(kTimeStopped);
  }
  return sCalculatingSituation;
}

// Answers null when the layout gives no window of this class. Position and contents are set before
// Show, so the window appears already filled.
TEphemerisGeneratorWindow* TEphemerisGeneratorWindow::Open(TSelection* selection, TSituation* situation) {
  auto* window = dynamic_cast<TEphemerisGeneratorWindow*>(LWindow::CreateLWindow(kLayoutID, LCommander::sTopCommander));
  if (window == nullptr) return nullptr;
  const WindowPosition& remembered = RememberedPosition();
  if (!remembered.IsEmpty()) {
    const QDRect& r = remembered.fRect;
    window->DoSetBounds(Rect{r.top, r.left, r.bottom, r.right}, false);
  }
  window->InitWithSelection(selection, situation);
  window->Show();
  window->Select();
  return window;
}

void TEphemerisGeneratorWindow::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  LDialogBox::PutPanesOnAFace(this, false);
  if (auto* generate = Find<LPushButton>(this, kGenerate)) generate->SetDefaultButton(true);
  for (PaneIDT id : {kGenerate, kExport, kClose})
    if (auto* control = Find<LControl>(this, id)) control->AddListener(this);

  LCommander* savedDefault = LCommander::sDefaultCommander;
  fStartSituation = std::make_unique<TSituation>(this, true);
  fEndSituation = std::make_unique<TSituation>(this, true);
  LCommander::sDefaultCommander = savedDefault;
  // Both ends report their date changes to the window, which checks in ListenToMessage that they
  // are in order.
  for (TSituation* situation : {fStartSituation.get(), fEndSituation.get()}) {
    if (TFlowingTime* time = situation->GetTime()) time->SetFlowState(kTimeStopped);
    situation->AddListener(this);
  }
  if (TFlowingTime* time = fStartSituation->GetTime()) {
    // This gives the start situation itself a step of one second. The spacing of the table comes
    // from the step control, which InitWithSelection sets to one hour.
    TTimeStep second;
    second.fUnitValue = kSecond;
    second.fUnitName = LStr255(kUnitStrings, kSecondsItem);
    second.fMultiplier = 1.0;
    time->SetTimeStep(second);
  }
  fSun = std::make_unique<TPlanetSelection>(kSunID);

  if (auto* place = Find<TLocationDisplay>(this, kLocation)) {
    place->SetSituation(fStartSituation.get());
    place->UpdateLocation();
  }
  if (auto* start = Find<TEditTimeView>(this, kStartTime)) {
    start->SetSuperCommander(this);
    start->SetSituation(fStartSituation.get());
  }
  if (auto* step = Find<TTimeStepControl>(this, kTimeStep)) {
    step->SetSuperCommander(this);
    step->SetSituation(fStartSituation.get());
  }
  if (auto* end = Find<TEditTimeView>(this, kEndTime)) end->SetSituation(fEndSituation.get());

  const TEphemerisPrefs prefs = TEphemerisPrefs::Get();
  if (auto* sun = Find<LControl>(this, kSunFilter)) {
    // A missing preference counts as off. The value is set before the listener is added, so that
    // the initial setting is not reported back as a change.
    sun->SetValue(prefs.sunBelowHorizon != nullptr && *prefs.sunBelowHorizon ? 1 : 0);
    sun->AddListener(this);
  }
  if (auto* altitude = Find<LControl>(this, kAltitudeFilter)) {
    altitude->SetValue(prefs.minimumAltitudeOn != nullptr && *prefs.minimumAltitudeOn ? 1 : 0);
    altitude->AddListener(this);
  }
  if (auto* minimum = Find<TFloatRangeField>(this, kMinimumAltitude)) {
    minimum->SetDoubleValue(prefs.minimumAltitude != nullptr ? *prefs.minimumAltitude : 0.0);
    minimum->AddListener(this);
  }
  // The minimum can be edited just while its filter is on; ListenToMessage keeps this up when the
  // check box changes.
  EnablePane(kMinimumAltitude, prefs.minimumAltitudeOn != nullptr && *prefs.minimumAltitudeOn);

  if (auto* chooser = Find<TDataBrowser>(this, kChooser)) {
    Rect frame{};
    chooser->CalcPortFrameRect(frame);
    // The name takes what the check box column (22) and a further 16 leave, but at least 40: a
    // frame 200 wide gives 162.
    const SInt16 nameWidth = SInt16(std::max(40, frame.right - frame.left - kCheckboxColumnWidth - 16));
    chooser->AddColumn(new TColumnInfo(TChooserItem::kOnColumn, LStr255(""), LStr255(""), kCheckboxColumnWidth,
                                       kCheckboxColumnWidth, kCheckboxColumnWidth, false, 1, true, false, true),
                       false);
    chooser->AddColumn(new TColumnInfo(TChooserItem::kNameColumn, LStr255(""), LStr255(""), nameWidth, nameWidth,
                                       nameWidth, false, 0, false, false, true),
                       false);
    chooser->SetDisclosureColumn(0);
    chooser->SetComparator(nullptr, false);
    // The rows receive plain pointers to the atoms, so the preference list must not drop an atom
    // while a chooser row shows it.
    if (prefs.items != nullptr)
      for (const auto& atom : *prefs.items)
        if (atom != nullptr) chooser->InsertItem(new TChooserItem(atom.get()), nullptr);
  }

  // The table is kept in a member, unlike the other panes, which are looked up at each use. It
  // starts on the start situation, and GenerateValues later moves it to the calculating one.
  fBrowser = Find<TEphemerisBrowser>(this, kTable);
  if (fBrowser != nullptr) {
    fBrowser->SetSituation(fStartSituation.get());
    fBrowser->SetWindow(this);
  }
  UpdateButtons();
}

// ---------------------------------------------------------------- dates

double TEphemerisGeneratorWindow::GetStartDate() const {
  // Zero stands for a missing situation or time, so callers get a number in any case.
  TFlowingTime* time = fStartSituation != nullptr ? fStartSituation->GetTime() : nullptr;
  return time != nullptr ? time->GetJulianDate() : 0.0;
}

double TEphemerisGeneratorWindow::GetEndDate() const {
  TFlowingTime* time = fEndSituation != nullptr ? fEndSituation->GetTime() : nullptr;
  return time != nullptr ? time->GetJulianDate() : 0.0;
}

void TEphemerisGeneratorWindow::SetStartDate(double jd) {
  if (TFlowingTime* time = fStartSituation != nullptr ? fStartSituation->GetTime() : nullptr) time->SetJulianDate(jd);
}

void TEphemerisGeneratorWindow::SetEndDate(double jd) {
  if (TFlowingTime* time = fEndSituation != nullptr ? fEndSituation->GetTime() : nullptr) time->SetJulianDate(jd);
}

void TEphemerisGeneratorWindow::SetTimeStep(double multiplier, double unitDays, const LStr255& unitName) {
  auto* step = Find<TTimeStepControl>(this, kTimeStep);
  if (step == nullptr) return;
  step->fTimeStep.fMultiplier = multiplier;
  step->fTimeStep.fUnitValue = unitDays;
  step->fTimeStep.fUnitName = unitName;
  step->fTimeStep.fRealtime = false;
  step->Refresh();
}

UInt32 TEphemerisGeneratorWindow::GetRowCount() const {
  return fBrowser != nullptr ? UInt32(fBrowser->GetItems().GetCount()) : 0;
}

// ---------------------------------------------------------------- the object

void TEphemerisGeneratorWindow::InitWithSelection(TSelection* selection, TSituation* situation) {
  // Without an object the window stays as it was, and Generate stays disabled.
  if (selection == nullptr) return;
  // The old rows point to the previous object, which the next line destroys.
  if (fBrowser != nullptr) fBrowser->RemoveAllRows();
  // The window keeps its own clone, so the caller's selection may go away while the window is
  // open.
  fSelection.reset(selection->Clone());
  if (situation != nullptr) {
    for (TSituation* own : {fStartSituation.get(), fEndSituation.get()}) {
      own->SynchronizeWith(situation);
      // Stopped again after synchronising, since the document's situation may have been running.
      if (TFlowingTime* time = own->GetTime()) time->SetFlowState(kTimeStopped);
    }
  }
  // One day at the hourly step set below gives at most 25 rows, both ends included. That is why
  // GenerateValues can be called here without counting first.
  SetEndDate(GetStartDate() + kDefaultSpan);
  if (auto* place = Find<TLocationDisplay>(this, kLocation)) place->UpdateLocation();

  LStr255 name;
  fSelection->GetName(name, fStartSituation.get());
  LStr255 title(kStrings, kTitleItem);
  title.ReplaceArg(1, name);
  SetDescriptor(title.ConstTextPtr() - 1);
  SetCaption(kTarget, name);

  // The step has to be in the control before GenerateValues, which takes it from there through
  // PrepareCalculatingSituation.
  SetTimeStep(1.0, kHour, LStr255(kUnitStrings, kHoursItem));
  GenerateValues();
  UpdateButtons();
}

// Readies the shared situation for stepping from this window. Call it before each run, because
// another window or a sidereal time cell may have left it at a different place or date.
TSituation* TEphemerisGeneratorWindow::PrepareCalculatingSituation() {
  TSituation* calculating = GetCalculatingSituation();
  calculating->SynchronizeWith(fStartSituation.get());
  TFlowingTime* time = calculating->GetTime();
  if (time != nullptr) {
    time->SetFlowState(kTimeStopped);
    if (auto* step = Find<TTimeStepControl>(this, kTimeStep)) {
      // GetStepForwardJulian advances by this step, so the spacing of the rows is decided here.
      time->SetTimeStep(step->fTimeStep);
    } else {
      TTimeStep hour;
      hour.fUnitValue = kHour;
      hour.fUnitName = LStr255(kUnitStrings, kHoursItem);
      time->SetTimeStep(hour);
    }
  }
  return calculating;
}

// The result is in radians. Without an object or a place for it the answer is -π/2, the lowest
// altitude there is, which falls below any higher minimum. Refraction is applied so that the
// filter judges the apparent altitude.
double TEphemerisGeneratorWindow::ObjectAltitude(TSituation* situation) const {
  TPolar geometric, refracted;
  if (fSelection == nullptr || !fSelection->GetPlaceIn(situation, kLocalCoordinates, geometric)) return -M_PI / 2;
  situation->DoAtmosphericRefractionCorrection(kLocalCoordinates, geometric, refracted);
  return refracted.theta;
}

// ---------------------------------------------------------------- counting and generating

bool TEphemerisGeneratorWindow::IsNumberOfRestultsWithinLimits() {
  const double start = GetStartDate(), end = GetEndDate();
  // Reversed dates answer false without a question; the field trigger is what puts them in order.
  if (start > end) return false;
  // The count is a trial run with the stepping of GenerateValues but without its filters, so it
  // measures dates to be tested, and the finished table may have fewer rows.
  TSituation* calculating = PrepareCalculatingSituation();
  TFlowingTime* time = calculating->GetTime();
  if (time == nullptr) return true;
  double jd = start;
  int counted = 0;
  for (;;) {
    time->SetJulianDate(jd);
    const double next = time->GetStepForwardJulian();
    // A step that does not advance would loop for ever, so it ends the count in the same way as
    // passing the end date.
    if (!(next > jd) || next > end) return true;
    if (++counted > kMaximumRows) break;
    jd = next;
  }
  LStr255 explanation(kStrings, kTooManyExplanationItem);
  // The number is written as text, apart from kMaximumRows, so the two have to be changed
  // together.
  explanation.ReplaceArg(1, "5000");
  // The sheet is answered later, so false here means not yet. The completion object deletes itself
  // on the answer and then calls TooManyAnswered.
  UAskUser::AskUserSheet(kStrings, LStr255(kStrings, kTooManyItem), explanation, kTooManyButtonItem,
                         UAskUser::kStandardButton, UAskUser::kNoButton, new TTooManyEphemeridesCompletion(this), this);
  return false;
}

void TEphemerisGeneratorWindow::GenerateValues() {
  const double start = GetStartDate(), end = GetEndDate();
  if (start > end) return;
  auto* busy = Find<TSpinningArrowsPane>(this, kBusy);
  const TEphemerisPrefs prefs = TEphemerisPrefs::Get();
  // Takes the field's present content, whether or not its change has been reported as a message.
  if (auto* minimum = Find<TFloatRangeField>(this, kMinimumAltitude))
    if (prefs.minimumAltitude != nullptr) *prefs.minimumAltitude = minimum->GetDoubleValue();

  if (fBrowser != nullptr) {
    // Redrawing adjustments are held back while rows are removed and added. The matching call
    // after the loop has to be reached, so do not return in between.
    fBrowser->SetDeferAdjustment(true);
    fBrowser->RemoveAllRows();
    fBrowser->SetDataBrowserScrollPosition(0, 0);
  }
  DoStatusPane();
  SetCaption(kGenerating, LStr255(kStrings, kGeneratingItem));
  // Draws the emptied status and the generating caption now, because the loop below does not go
  // back to the event loop.
  UpdatePort();

  if (fSelection != nullptr && fBrowser != nullptr) {
    // Columns are rebuilt on each run, so a change in the chooser shows at the next generation.
    fBrowser->AddColumnsFromEphemerisAtomPrefs();
    fBrowser->SetSortColumn(kColumnLocalTime);
    TSituation* calculating = PrepareCalculatingSituation();
    fBrowser->SetSituation(calculating);
    const bool altitudeFilter = prefs.minimumAltitudeOn != nullptr && *prefs.minimumAltitudeOn;
    const bool sunFilter = prefs.sunBelowHorizon != nullptr && *prefs.sunBelowHorizon;
    // The preference is in degrees and altitudes are in radians: 30 degrees becomes about 0.5236.
    // With the filter off, the value is the lowest possible altitude.
    const double minimum =
        altitudeFilter && prefs.minimumAltitude != nullptr ? *prefs.minimumAltitude / kDegreesPerRadian : -M_PI / 2;
    TFlowingTime* time = calculating->GetTime();
    double jd = start;
    int rows = 0;
    while (time != nullptr) {
      time->SetJulianDate(jd);
      bool keep = true;
      // An altitude equal to the minimum is kept.
      if (altitudeFilter && ObjectAltitude(calculating) < minimum) keep = false;
      // The Sun is computed just for dates that passed the first filter. A Sun exactly on the
      // horizon, at 0, still keeps the row.
      if (keep && sunFilter && fSun->FindAltitude(calculating, jd) > 0.0) keep = false;
      if (keep) {
        // The row stores the date and borrows the window's object; all rows share that one clone.
        fBrowser->InsertItem(new TEphemerisItem(fSelection.get(), jd), nullptr);
        ++rows;
      }
      if (busy != nullptr) busy->SpinChasingArrows();
      // Set again because the filters work on the same situation; the step must start from jd
      // whatever they left there.
      time->SetJulianDate(jd);
      const double next = time->GetStepForwardJulian();
      // A step that does not move on (the edge of the edition's dates) ends the table.
      if (!(next > jd) || next > end) break;
      // Dates rejected by a filter do not count towards the limit. On reaching it, the end date is
      // pulled back to the first date not tested, so the window shows where the table stopped.
      if (rows >= kMaximumRows) {
        SetEndDate(next);
        break;
      }
      jd = next;
    }
  }

  if (fBrowser != nullptr) {
    fBrowser->SetDeferAdjustment(false);
    fBrowser->Refresh();
  }
  if (busy != nullptr) busy->StopSpinningChasingArrows();
  SetCaption(kGenerating, LStr255(""));
  // The new rows have not been exported yet, so AttemptClose will ask about them.
  fExported = false;
  DoStatusPane();
}

void TEphemerisGeneratorWindow::TooManyAnswered(bool generate) {
  SetSheetHandler(nullptr);
  if (!generate) return;
  // No second count is made: the user has accepted a shortened table, and GenerateValues stops at
  // the limit by itself.
  GenerateValues();
  UpdateButtons();
}

// ---------------------------------------------------------------- status and buttons

void TEphemerisGeneratorWindow::DoStatusPane() {
  // No rows leave the status empty. The plural text takes the count as argument 1 and the name as
  // argument 2; for a single row just the name is filled in.
  const UInt32 rows = GetRowCount();
  LStr255 status;
  if (rows == 1) {
    status = LStr255(kStrings, kOneRowItem);
  } else if (rows > 1) {
    status = LStr255(kStrings, kRowsItem);
    status.ReplaceArg(1, LStr255(SInt32(rows)));
  }
  if (rows > 0) {
    LStr255 name;
    if (fSelection != nullptr && fStartSituation != nullptr)
      fSelection->GetName(name, fStartSituation.get());
    else
      name = LStr255(kStrings, kNoObjectItem);
    status.ReplaceArg(2, name);
  }
  SetCaption(kStatus, status);
  Refresh();
}

// Call this after anything that changes the rows or the object. The default button passes from
// Generate to Export once there are rows, so that Return carries out the likely next step.
void TEphemerisGeneratorWindow::UpdateButtons() {
  EnablePane(kGenerate, fSelection != nullptr);
  const bool rows = GetRowCount() > 0;
  EnablePane(kExport, rows);
  if (auto* exportButton = Find<LPushButton>(this, kExport)) exportButton->SetDefaultButton(rows);
  if (auto* generate = Find<LPushButton>(this, kGenerate)) generate->SetDefaultButton(!rows);
}

void TEphemerisGeneratorWindow::SetCaption(PaneIDT pane, const LStr255& text) {
  // SetDescriptor takes a Pascal string, so the pointer steps back to the length byte. A pane
  // missing from the layout is passed over.
  if (LPane* caption = FindPaneByID(pane)) caption->SetDescriptor(text.ConstTextPtr() - 1);
}

void TEphemerisGeneratorWindow::EnablePane(PaneIDT pane, bool on) {
  if (LPane* found = FindPaneByID(pane)) {
    if (on)
      found->Enable();
    else
      found->Disable();
  }
}

// ---------------------------------------------------------------- export

bool TEphemerisGeneratorWindow::ExportToFile(const LFile& file) {
  if (fBrowser == nullptr) return false;
  // ExportToTextFile is given a local copy, which leaves the caller's constant file untouched.
  LFile destination(file);
  return fBrowser->ExportToTextFile(destination);
}

void TEphemerisGeneratorWindow::ExportToText() {
  LStr255 proposed(kStrings, kFileNameItem);
  LStr255 name;
  // The name is cleaned from its end, so that a removal does not shift characters still to be
  // checked: A:B/C becomes ABC. An empty name skips the loop.
  if (fSelection != nullptr) fSelection->GetName(name, fStartSituation.get());
  // A name holding a folder delimiter would name another folder.
  for (UInt8 i = name.Length(); i >= 1; --i)
    if (name[i] == '/' || name[i] == ':') name.Remove(i, 1);
  proposed.ReplaceArg(1, name);
  LFile chosen, start;
  LStr255 chosenName;
  long type = 'TEXT';
  const LStr255 prompt;
  if (MacFileDialog::GetFileToSave(chosen, chosenName, proposed, &type, start, &prompt)) ExportToFile(chosen);
  fExported = true;
}

// ---------------------------------------------------------------- messages

void TEphemerisGeneratorWindow::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const TEphemerisPrefs prefs = TEphemerisPrefs::Get();
  switch (message->GetMessage()) {
    case kGenerate:
      // False means either reversed dates or a question on screen; in the second case
      // TooManyAnswered carries on from the answer.
      if (IsNumberOfRestultsWithinLimits()) {
        GenerateValues();
        UpdateButtons();
      }
      break;
    case kExport:
      ExportToText();
      break;
    case msg_Cancel:
      DoClose();
      break;
    case kSunFilter:
      // Just the preference changes here; existing rows stay until the next generation.
      if (auto* sun = Find<LControl>(this, kSunFilter))
        if (prefs.sunBelowHorizon != nullptr) *prefs.sunBelowHorizon = sun->GetValue() == 1;
      break;
    case kAltitudeFilter:
      if (auto* altitude = Find<LControl>(this, kAltitudeFilter)) {
        if (prefs.minimumAltitudeOn != nullptr) *prefs.minimumAltitudeOn = altitude->GetValue() == 1;
        EnablePane(kMinimumAltitude, altitude->GetValue() == 1);
      }
      break;
    case kMinimumAltitude:
      if (auto* minimum = Find<TFloatRangeField>(this, kMinimumAltitude))
        if (prefs.minimumAltitude != nullptr) *prefs.minimumAltitude = minimum->GetDoubleValue();
      break;
    case msg_DateWasSet:
      // The destructor drops the trigger first, so a date message that arrives during teardown
      // finds none.
      if (fFieldTrigger == nullptr) break;
      // The correction is delayed rather than made at once, because a date can pass through
      // earlier values while it is being typed. Equal dates are in order and cancel a pending
      // correction.
      if (GetEndDate() < GetStartDate()) {
        auto* end = Find<TEditTimeView>(this, kEndTime);
        // The end field being on duty tells that the end was edited, so the start will be the one
        // to move.
        fFieldTrigger->Arm(end != nullptr && end->IsOnDuty());
      } else {
        fFieldTrigger->Disarm();
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- closing

void TEphemerisGeneratorWindow::AttemptClose() {
  // An empty table or one already marked as exported holds nothing to ask about.
  if (GetRowCount() == 0 || fExported) {
    DoClose();
    return;
  }
  Select();
  // A sheet already on the window leaves no room for the question, so the window closes without
  // asking.
  if (HasSheet()) {
    DoClose();
    return;
  }
  UAskUser::AskUserSheet(kStrings, LStr255(kStrings, kCloseQuestionItem), LStr255(kStrings, kCloseExplanationItem),
                         kCloseButtonItem, UAskUser::kStandardButton, kCloseOtherButtonItem,
                         new TExportOnWindowCloseCompletion(this), this);
}

void TEphemerisGeneratorWindow::CloseQuestionAnswered(SInt32 answer) {
  // Cleared for all three answers, before the window may close.
  SetSheetHandler(nullptr);
  if (answer == UAskUser::kOKAnswer) {
    ExportToText();
    DoClose();
  } else if (answer == UAskUser::kOtherAnswer) {
    DoClose();
  } else if (LCarbonApp* application = LCarbonApp::GetApplication()) {
    // Cancel keeps the window open and also calls off a quit that was waiting for it.
    application->SetQuitting(false);
  }
}

// With a sheet open nothing is done here, and the pending question stays with the user.
void TEphemerisGeneratorWindow::CheckQuitStatusForWindow() {
  if (!HasSheet()) AttemptClose();
}

void TEphemerisGeneratorWindow::DoClose() {
  // Rows go while the object and the situations they use still exist.
  if (fBrowser != nullptr) fBrowser->RemoveAllRows();
  Rect content{};
  GetContentRect(content);
  WindowPosition& remembered = RememberedPosition();
  // The content rectangle is stored because Open hands it back to DoSetBounds; both places list
  // top, left, bottom, right.
  remembered.fRect = QDRect{content.top, content.left, content.bottom, content.right};
  // The base call comes last, since closing can destroy the window and its members must not be
  // used after that.
  LWindow::DoClose();
}
