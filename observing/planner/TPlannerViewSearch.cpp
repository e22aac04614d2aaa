// The planner's search: the criteria of the panes as one search query, asked of every layer
// of a copy of the planner's own situation on a worker thread until 200 objects are in, each
// found object a results row once the search ends.

#include <algorithm>
#include <memory>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "equipment/TTelescope.h"
#include "find/TFindPanel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LStaticText.h"
#include "layers/TLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "observing/planner/TPlannerBrowser.h"
#include "observing/planner/TPlannerSearchWorker.h"
#include "observing/planner/TPlannerView.h"
#include "scene/TPluginHost.h"
#include "selection/TSearchQuery.h"
#include "selection/TTypeMenuItem.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "ui/buttons/TSpinningArrowsPane.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// Seconds between two looks at a running search.
constexpr double kWatchInterval = 0.05;

// Trims spaces only; tabs stay. A text of nothing but spaces gives an empty string. For two
// spaces, "M 31" and one space, first is 2 and last is 5, so four characters are kept.
LStr255 Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return LStr255();
  const std::size_t last = text.find_last_not_of(' ');
  return LStr255(text.substr(first, last - first + 1).c_str());
}

// Works on a copy, so the alias keeps its own spelling for the worker while the comparison in
// StartSearch uses capitals.
LStr255 Upper(const LStr255& text) {
  LStr255 out(text);
  out.ToUppercase();
  return out;
}

// Looks at the running search on the main thread, and keeps the busy arrows turning.
class SearchWatch : public LPeriodical {
 public:
  explicit SearchWatch(TPlannerView& view) : LPeriodical(false), fView(view) {
    // Progress and results keep coming while the user drags or holds a button.
    SetRunDuringInteraction(true);
  }
  void SpendTime(const EventRecord&) override { fView.LookAtSearch(); }

 private:
  // The view holds this watch in fWatch and must outlive it, as each look goes through this
  // reference.
  TPlannerView& fView;
};

}  // namespace

// With a limit of 200, 199 rows are reported as a count of 199, while 200 or more give the limit
// text with 200.
void TPlannerView::DoStatusPane(long limit) {
  LPane* status = FindInWindow(kStatusPane);
  if (status == nullptr || fResultsBrowser == nullptr) return;
  const long count = long(fResultsBrowser->GetItemCount(-1, true));
  LStr255 text(kPlannerStrings, count < limit ? kCountItem : kLimitItem);
  text.ReplaceArg(1, LStr255(count < limit ? count : limit));
  status->SetDescriptor(text);
}

// Beyond filling the query, this moves the time of fSituation and brings the calculating situation
// into line, so StartSearch must call it before it hands fSituation to a worker.
void TPlannerView::FillQuery(TSearchQuery& query) {
  query.fMaxResults = kResultLimit;
  query.fSearchHiddenLayers = 1;

  // The planner's date moves to the end of its day; the criteria are evaluated there.
  TLocation* location = fSituation->GetLocation();
  TFlowingTime* time = fSituation->GetTime();
  if (location != nullptr && time != nullptr) {
    OstrelDateTimeRec civil;
    // Only the time of day is replaced. The date stays the civil date at the location, and the
    // location converts it back, so the day does not slip with the time zone.
    location->GetCivilDate(civil);
    civil.hour = 23;
    civil.minute = 59;
    civil.second = 59;
    time->SetJulianDate(location->Civil2Julian(civil));
  }
  // This has to follow the change of time above, or the calculating situation would take over the
  // earlier moment.
  if (TSituation* calculating = TSearchQuery::GetCalculatingSituation(); calculating != nullptr)
    calculating->SynchronizeWith(fSituation);
  const double jd = time != nullptr ? time->GetJulianDate() : 0.0;

  // The visibility window and the minimum altitude apply only with the date switched on; otherwise
  // both flags end up 0, whatever their own menus say.
  const bool dated = FindPaneByID(kDatePane) != nullptr && CurrentCommand(kDatePane) == kDateOn;
  if (auto* name = dynamic_cast<LEditText*>(FindPaneByID(kNamePane)))
    query.SetQueryString(Trimmed(name->GetText()));
  else
    query.SetQueryString(LStr255());
  if (LPane* match = FindPaneByID(kMatchPane)) {
    const SInt32 item = match->GetValue();
    // Items 1 to 4 are cast straight to the search mode, so the menu order and the enum values
    // must stay in step. Another item drops the typed name.
    if (item >= 1 && item <= 4) {
      query.SetQueryMode(SearchModeT(item));
    } else {
      query.SetQueryString(LStr255());
      query.SetQueryMode(kSearchBeginsWith);
    }
  }
  if (FindPaneByID(kDatabasePane) != nullptr) query.SetQueryKind(CurrentCommand(kDatabasePane));
  if (FindPaneByID(kTypePane) != nullptr) query.SetObjectType(TTypeMenuItem::Command2Kind(CurrentCommand(kTypePane)));
  query.fConstellation = kAnyConstellation;
  // Only the low byte is kept: command 97 becomes 1, 96 becomes 0 and 95 wraps round to 255.
  if (FindPaneByID(kConstellationPane) != nullptr)
    query.fConstellation = UInt8((CurrentCommand(kConstellationPane) - 96) & 0xFF);

  if (FindPaneByID(kMagnitudePane) != nullptr) {
    const CommandT command = CurrentCommand(kMagnitudePane);
    if (command == kNoMagnitude) {
      query.fUseMagnitude = 0;
    } else if (command == kMagnitudeRange) {
      if (auto* slider = dynamic_cast<TNeoSlider*>(FindInWindow(kMagnitudeSlider))) {
        query.fUseMagnitude = 1;
        query.fMinMagnitude = slider->GetLeftValue();
        query.fMaxMagnitude = slider->GetRightValue();
      }
    } else if (command >= 1 && std::size_t(command) <= TTelescope::sTelescopes.size()) {
      if (const TTelescope* telescope = TTelescope::sTelescopes[std::size_t(command - 1)].get()) {
        LStr255 unused;
        query.fUseMagnitude = 1;
        // Brighter objects have smaller magnitudes and none comes near -100, so only the faint
        // limit of the telescope cuts anything off.
        query.fMinMagnitude = -100.0;
        query.fMaxMagnitude = TTelescope::GetLimitingMagnitude(telescope->GetAperture(), telescope->GetFocalRatio(), unused);
      }
    }
  }

  query.fUseVisibilityWindow = 0;
  if (dated && FindPaneByID(kVisibilityPane) != nullptr) {
    const CommandT command = CurrentCommand(kVisibilityPane);
    if (command == kHoursWindow) {
      if (auto* slider = dynamic_cast<TNeoSlider*>(FindInWindow(kVisibilitySlider))) {
        query.fUseVisibilityWindow = 1;
        // The slider counts hours from the last second of the date and Julian dates count days,
        // hence the division. Values of -6 and 6 give jd - 0.25 to jd + 0.25, about six in the
        // evening to six in the morning.
        query.fWindowStartJD = jd + slider->GetLeftValue() / 24.0;
        query.fWindowEndJD = jd + slider->GetRightValue() / 24.0;
      }
    } else if (command == kNightWindow && time != nullptr) {
      // The Sun's events come from the culmination nearest the moment asked; at the day's
      // last second that can be the next day's. Asked at noon of the date and of the next
      // day, they are the evening of the date and the morning after.
      TPlanetSelection sun(kSunID);
      double rise = 0.0, transit = 0.0, set = 0.0, nextRise = 0.0, nextSet = 0.0;
      // As jd is 23:59:59, half a day less is 11:59:59 of the date and half a day more is 11:59:59
      // of the next. Only the set of the first call and the rise of the second are used.
      time->SetJulianDate(jd - 0.5);
      sun.GetRiseSetTransit(fSituation, rise, transit, set, TSelection::kOwnHorizon, 0);
      time->SetJulianDate(jd + 0.5);
      sun.GetRiseSetTransit(fSituation, nextRise, transit, nextSet, TSelection::kOwnHorizon, 0);
      // The time object belongs to the planner's situation, which the worker is given next, so the
      // end of the day must be put back.
      time->SetJulianDate(jd);
      query.fUseVisibilityWindow = 1;
      query.fWindowStartJD = set;
      query.fWindowEndJD = nextRise;
    }
  }
  query.fUseAltitude = 0;
  if (dated && FindPaneByID(kAltitudePane) != nullptr && CurrentCommand(kAltitudePane) == kMinimumAltitude) {
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindInWindow(kAltitudeSlider))) {
      query.fUseAltitude = 1;
      // The slider is in degrees and the query in radians: 30 becomes about 0.524. Values outside
      // 0 to 90 are held at the nearer end.
      query.fAltitude = std::clamp(slider->GetRightValue(), 0.0, 90.0) * kRadiansPerDegree;
    }
  }
}

void TPlannerView::StartSearch() {
  if (fResultsBrowser == nullptr || fSituation == nullptr) return;
  // A search still running is of criteria the user no longer wants.
  if (fSearch) {
    fSearch->Cancel();
    // The cancelled worker is parked rather than waited for, so the new search starts at once.
    // LookAtSearch drops it when its thread is done.
    fStopping.push_back(std::move(fSearch));
  }
  TSearchQuery query;
  FillQuery(query);
  fLayersAsked = 0;
  // A common name of the alias file finds the catalogue objects of its designation, listed
  // under the common name.
  LStr255 primary, alias;
  // The order matters: FindAliasName fills the alias that the last test reads. When that last test
  // fails the names may already be filled, so both are cleared below.
  if (query.fQueryString.Length() == 0 ||
      !TFindPanel::FindAliasName(query.fQueryStringAsTyped, primary, false, alias) ||
      !query.IsNameMatchesCriteria(Upper(alias), nullptr, false)) {
    primary = LStr255();
    alias = LStr255();
  }

  gDudiFoundCartesian = TCartesian();
  fResultsBrowser->SetDeferAdjustment(true);
  fResultsBrowser->RemoveAllRows();
  fResultsBrowser->SetDataBrowserScrollPosition(0, 0);
  fResultsBrowser->SetDeferAdjustment(false);
  if (gPlugins != nullptr) gPlugins->FindFromStart();
  // The rows are gone by now, so this shows a count of 0 until the first look of the watch
  // replaces it.
  DoStatusPane(kResultLimit);

  fSearch = std::make_unique<TPlannerSearchWorker>(fSituation, query, primary, alias);
  ShowSearchButton(true);
  // The watch is made once and kept. It has to be started for each search because LookAtSearch
  // stops it when nothing is left to look at.
  if (!fWatch) fWatch = std::make_unique<SearchWatch>(*this);
  fWatch->StartRepeating(kWatchInterval);
}

// The blocking way to search: it returns with the results already listed, without needing the
// watch.
void TPlannerView::PerformSearch() {
  StartSearch();
  FinishSearch();
}

void TPlannerView::FinishSearch() {
  if (!fSearch) return;
  // ListFound does nothing for a search that is not done, so the wait has to come first.
  fSearch->Wait();
  ListFound();
}

// Objects found so far are not listed; the results stay empty as StartSearch left them. The watch
// is left running because it still has to drop the parked worker.
void TPlannerView::CancelSearch() {
  if (!fSearch) return;
  fSearch->Cancel();
  fStopping.push_back(std::move(fSearch));
  ShowSearchButton(false);
  if (auto* spin = dynamic_cast<TSpinningArrowsPane*>(FindInWindow(kSpinPane))) spin->StopSpinningChasingArrows();
  if (LPane* status = FindInWindow(kStatusPane)) status->SetDescriptor(LStr255(kPlannerStrings, kStoppedItem));
}

void TPlannerView::LookAtSearch() {
  // Done before the test at the end, so the look that drops the last parked worker can also stop
  // the watch.
  std::erase_if(fStopping, [](const std::unique_ptr<TPlannerSearchWorker>& search) { return search->IsDone(); });
  if (fSearch) {
    if (fSearch->IsDone()) {
      ListFound();
    } else {
      if (auto* spin = dynamic_cast<TSpinningArrowsPane*>(FindInWindow(kSpinPane))) spin->SpinChasingArrows();
      if (LPane* status = FindInWindow(kStatusPane)) {
        LStr255 text(kPlannerStrings, kSearchingItem);
        text.ReplaceArg(1, LStr255(fSearch->GetFoundCount()));
        status->SetDescriptor(text);
      }
    }
  }
  // ListFound empties fSearch, so the watch can stop in the same look that lists the results. It
  // goes on while a cancelled worker has yet to end.
  if (!fSearch && fStopping.empty() && fWatch) fWatch->StopRepeating();
}

void TPlannerView::ListFound() {
  if (!fSearch || !fSearch->IsDone()) return;
  // Taking the worker out first leaves fSearch empty while the panes and rows change, so a call
  // back into these methods finds no search to list again.
  std::unique_ptr<TPlannerSearchWorker> search = std::move(fSearch);
  ShowSearchButton(false);
  if (auto* spin = dynamic_cast<TSpinningArrowsPane*>(FindInWindow(kSpinPane))) spin->StopSpinningChasingArrows();
  std::vector<TSelection*> found;
  // The found objects become this method's to pass on: each goes into a results row, or is deleted
  // when there is no browser. The layer count must be read before the worker is destroyed.
  search->TakeFound(found);
  fLayersAsked = search->GetLayersAsked();
  search.reset();
  if (fResultsBrowser == nullptr) {
    for (TSelection* selection : found) delete selection;
    return;
  }
  fResultsBrowser->SetDeferAdjustment(true);
  for (TSelection* selection : found) fResultsBrowser->InsertItem(new TResultsListItem(selection), nullptr);
  fResultsBrowser->SetDeferAdjustment(false);
  DoStatusPane(kResultLimit);
}

void TPlannerView::ShowSearchButton(bool searching) {
  auto* button = dynamic_cast<LControl*>(FindPaneByID(kSearchButton));
  if (button == nullptr) return;
  // An empty fSearchTitle means the title has not been read yet. It is taken before the first
  // change of the button, so the stop text cannot be stored in its place.
  if (fSearchTitle.Length() == 0) {
    Str255 title;
    button->GetDescriptor(title);
    fSearchTitle = LStr255(title);
  }
  button->SetDescriptor(searching ? LStr255(kPlannerStrings, kStopItem) : fSearchTitle);
}
