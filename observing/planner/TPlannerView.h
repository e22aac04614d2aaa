#pragma once
// TPlannerView: the observing planner, the second panel of the multi-feature window. Its
// upper part takes the search criteria (name and how it matches, database, object type,
// constellation, magnitude, whether the date counts, visibility window, minimum altitude)
// and lists what a search finds ('DBBr'); its lower part ('DBTl') is the working copy of the
// observing list it edits, the selected list of a sky window's planner panel.
//
// The planner computes on a situation of its own, made as a hidden calculating situation:
// its date is the planner's date field, its place the sky window's; the user's sky never
// moves. A search asks every layer of that situation through one search query and stops
// asking once 200 objects are in; the status line says how many were found, or that the
// limit was reached.
//
// The search runs on a worker thread (TPlannerSearchWorker): the sky keeps drawing and the
// window keeps answering meanwhile. While it runs the busy arrows turn, the status line
// counts what is found so far and the search button reads Stop, which stops it; closing the
// window stops it too. The results are listed on the main thread when it ends.
//
// The criteria popups share eight menus made once for the whole run; the type menu follows
// the chosen database.

#include <memory>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "render/LView.h"

class LMenu;
class LPeriodical;
class TNeoPlannerPanel;
class TPlannerBrowser;
class TPlannerSearchWorker;
class TResultsListItem;
class TSearchQuery;
class TSituation;

class TPlannerView : public LView, public LListener {
 public:
  static constexpr OSType class_ID = 'PlaV';
  static constexpr ResIDT kLayout = 1222;

  // Panes of the view (and of its window where noted).
  static constexpr PaneIDT kNamePane = 'SNam', kMatchPane = 'SchT', kDatabasePane = 'Data', kTypePane = 'Type',
                           kConstellationPane = 'Cons', kMagnitudePane = 'MagP', kMagnitudeView = 'MagV',
                           kDatePane = 'Date', kTimePane = 'StaT', kTimeView = 'TimD', kVisibilityPane = 'VisP',
                           kVisibilityView = 'VisV', kAltitudePane = 'AltP', kAltitudeView = 'AltV',
                           kSearchButton = 'SeaB', kAddButton = 'AddS', kAddAllButton = 'AdAl', kRemoveButton = 'RemS',
                           kResultsPane = 'DBBr', kTargetsPane = 'DBTl', kResultsFrame = 'dbf1', kTargetsFrame = 'dbf2',
                           kSpinPane = 'Spin', kSortStatusPane = 'sFee', kStatusPane = 'Stat',
                           kAltitudeSlider = 'MAlt', kVisibilitySlider = 'visT', kMagnitudeSlider = 20461,
                           kListNamePane = 'Name';

  // Menu commands the search reads.
  static constexpr CommandT kDateOff = 8958, kDateOn = 8959;
  static constexpr CommandT kAnyName = 8965;
  static constexpr CommandT kAnyConstellationCommand = 9000, kFirstConstellation = 8800;
  static constexpr CommandT kNoMagnitude = 8950, kMagnitudeRange = 8951;
  static constexpr CommandT kNoWindow = 8955, kHoursWindow = 8956, kNightWindow = 8957;
  static constexpr CommandT kNoAltitude = 8970, kMinimumAltitude = 8971;
  static constexpr CommandT kEveryDatabase = 1000;

  static constexpr long kResultLimit = 200;
  // Texts: string list 10197 (item 6 the count, 25 the limit reached).
  static constexpr SInt16 kPlannerStrings = 10197, kCountItem = 6, kLimitItem = 25;
  // While a search runs: the count so far (26), the search button's title (27); and the
  // status once the user stopped it (28).
  static constexpr SInt16 kSearchingItem = 26, kStopItem = 27, kStoppedItem = 28;

  explicit TPlannerView(LStream* stream);
  ~TPlannerView() override;

  void FinishCreateSelf() override;
  void ShowSelf() override;
  void ListenToMessage(const TMessage* message) override;

  // ---- the search
  // Starts a search of the criteria as the panes show them (a search still running is
  // stopped first): the search button.
  void StartSearch();
  // Runs a search to its end: starts it and waits for it, its results listed.
  void PerformSearch();
  bool IsSearching() const { return fSearch != nullptr; }
  // Stops the running search; the results list stays empty and the status says it stopped.
  void CancelSearch();
  // Waits for the running search to end and lists what it found.
  void FinishSearch();
  // Called by the search's timer on the main thread: the progress, and the results once the
  // search ended.
  void LookAtSearch();
  // Stopped searches that have not ended yet.
  bool HasSearchesEnding() const { return !fStopping.empty(); }
  // The count of results (or that the limit was reached) in the window's status line.
  void DoStatusPane(long limit);

  // ---- the shared menus (made on first use, kept for the run)
  static LMenu* GetDatabaseMenu();
  static LMenu* GetConstellationMenu();
  static LMenu* GetMagnitudeMenu();
  static LMenu* GetTypeMenu();
  static LMenu* GetTextSearchTypeMenu();
  static LMenu* GetVisibilityMenu();
  static LMenu* GetAltitudeMenu();
  static LMenu* GetVisibilityDateMenu();
  // Deletes the shared menus; the next use makes them again (the tests' applications, and
  // with them the databases and telescopes, change between tests).
  static void DisposeMenus();
  // Refills the type menu with the kinds of the database (1000: every database) and sets the
  // type popup to its first item.
  void SetTypesForDatabase(SInt32 database);

  // ---- the targets: the edited list's working copy
  // Binds the planner to the panel: its place and date, the list's name and a copy of each
  // of the selected list's objects as targets.
  void SetPlannerPanel(TNeoPlannerPanel* panel);
  // Writes the targets back into the selected list, in the targets' order, and saves it.
  void SaveSession();
  // Appends a copy of the result row's object to the targets and selects it.
  void AddResultToTargets(TResultsListItem* row);
  void AddAllResultsToTargetsList();

  // The command of a popup's current item (0 without the popup or its menu).
  CommandT CurrentCommand(PaneIDT popup);

  TSituation* GetSituation() const { return fSituation; }
  TPlannerBrowser* GetResultsBrowser() const { return fResultsBrowser; }
  TPlannerBrowser* GetTargetsBrowser() const { return fTargetsBrowser; }
  TNeoPlannerPanel* GetPlannerPanel() const { return fPlannerPanel; }

  TSituation* fSituation = nullptr;  // owned: a hidden calculating situation
  UInt8 fIsNewList = 0;
  TNeoPlannerPanel* fPlannerPanel = nullptr;  // not owned
  TPlannerBrowser* fResultsBrowser = nullptr;  // a subpane
  TPlannerBrowser* fTargetsBrowser = nullptr;  // a subpane

  // How many layers the last search asked (by name and by catalogue), for the benchmark.
  long fLayersAsked = 0;

 private:
  void ListFound();
  void ShowSearchButton(bool searching);

  std::unique_ptr<TPlannerSearchWorker> fSearch;  // the search running now
  // Stopped searches not yet ended: deleted once they have.
  std::vector<std::unique_ptr<TPlannerSearchWorker>> fStopping;
  std::unique_ptr<LPeriodical> fWatch;  // looks at the running search
  LStr255 fSearchTitle;  // the search button's own title
  LPane* FindInWindow(PaneIDT id);
  void EnableFor(PaneIDT pane, bool enabled);
  void UpdateDependentPanes();
  void SetUpBrowser(TPlannerBrowser* browser, PaneIDT frame, bool results);
  // The query of the criteria as the panes show them (the date moved to the day's end).
  void FillQuery(TSearchQuery& query);

  static LMenu* sDatabaseMenu;
  static LMenu* sConstellationMenu;
  static LMenu* sMagnitudeMenu;
  static LMenu* sTypeMenu;
  static LMenu* sTextSearchTypeMenu;
  static LMenu* sVisibilityMenu;
  static LMenu* sAltitudeMenu;
  static LMenu* sVisibilityDateMenu;
};
