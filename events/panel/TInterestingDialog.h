#pragma once
// TInterestingDialog: the small window a new sky window may show at start-up, listing the
// interesting events of the 18 hours either side of the sky's present moment that can be
// seen from the observer's place ('LoLi'), with a button that views the selected event from
// that place ('Loca', enabled only when its target is up at its best moment) and a check box
// that keeps the dialog coming at later starts ('show', stored at once). It closes itself when
// it finds nothing, when quitting, and with its close button (901).
//
// Its search runs on a worker thread (TEventSearchWorker) while the sky keeps drawing: the
// dialog stays hidden until the search has ended, then shows what it found or closes.

#include <memory>

#include "document/TSituation.h"
#include "framework/LDialogBox.h"
#include "scene/TSceneAssociationMixin.h"

class TEventSearchWorker;
class TEventItem;
class TEventsBrowser;
class LPeriodical;

class TInterestingDialog : public LDialogBox, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'InDi';
  static constexpr ResIDT kLayoutID = 2100;
  static constexpr PaneIDT kBrowserPane = 'LoLi';
  static constexpr PaneIDT kFramePane = 'dbFR';
  static constexpr PaneIDT kLocalViewPane = 'Loca';
  static constexpr PaneIDT kShowPane = 'show';
  // The line that says which event the sky went to, when, and where its object stands.
  static constexpr PaneIDT kWentPane = 'Went';
  static constexpr SInt32 msg_Close = 901;
  // Half the span around the present that the dialog searches (days).
  static constexpr double kHalfSpan = 0.75;
  // The program's frame on which a new sky window may open it, and the tab title (string
  // list 10132) its window must have.
  static constexpr SInt32 kOpeningFrame = 5;
  static constexpr SInt16 kEventsTabTitleItem = 16;

  explicit TInterestingDialog(LStream* stream);
  ~TInterestingDialog() override;

  // Opens the dialog for the scene and starts its search; it shows once the search has found
  // at least one event to list and closes itself otherwise. Answers the dialog (hidden while
  // it searches), or null when it could not be made.
  static TInterestingDialog* CreateInterestingDialogForScene(TScene* scene);
  // Whether a sky window opens the dialog at start-up: the preference on, at most one
  // document made so far and an events tab in the window's side panels.
  static bool ShouldOpenAtStart(TScene* scene);
  // The same from its parts: the preference, the documents made so far and whether the
  // window has an events tab.
  static bool OpensAtStart(bool preference, SInt32 documentsCreated, bool hasEventsTab);
  // Whether the scene's window has a side-panel strip with an events tab.
  static bool HasEventsTab(TScene* scene);
  // Hands the scene's start-up check to the sky view.
  static void InstallStartUpHook();

  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;
  void CheckQuitStatusForWindow() override;
  void SetLocalViewButton();
  // Says on the 'Went' line where and when the sky went for the row's event; clears the line
  // when the sky is not at one of its moments (or without a row).
  void SayWhereWeWent(TEventItem* row);

  TEventsBrowser* GetBrowser() const { return fBrowser; }
  // Whether its search still runs.
  bool IsSearching() const { return fWorker != nullptr; }
  // Waits for the search (doing meanwhile the main-thread work it waits for) and lists what
  // it found. False when the dialog found nothing to list and has closed: it is deleted.
  bool FinishSearch();
  // Looks whether the search has ended, and if so lists what it found (from the event loop).
  void LookAtSearch();

  // The user's preference to show the dialog at start-up (none installed: shown).
  static bool* sShowPreference;
  // Told whenever the preference is changed from the dialog (the sky views' copy of it).
  static void (*sShowPreferenceChanged)(bool show);
  // Gives the dialog's situation its searches: the six event searches (the tests' own).
  static void (*sAddSearches)(TSituation* situation);

 protected:
  void FinishCreateSelf() override;

 private:
  TEventsBrowser* fBrowser = nullptr;  // the 'LoLi' pane, not owned
  TSituation* fHeard = nullptr;        // the scene's situation, heard for 10016; not owned
  // The situation that carries the searches and the start of their span (owned).
  std::unique_ptr<TSituation> fSearchSituation;
  // The search running now, which reads fSearchSituation's searches, and what looks at it.
  std::unique_ptr<TEventSearchWorker> fWorker;
  std::unique_ptr<LPeriodical> fWatch;
  double fSpanStart = 0.0;  // Julian date (UT) at which the search's span begins

  // Lists the ended search's events, then shows the dialog, or closes it (deleting it) when
  // a first search found nothing to list. False when it closed.
  bool ListFoundEvents();
  // Removes from the browser's list the events that neither happen nor last into the span of
  // the search that began at spanStart (Julian date).
  void DropEventsOutsideTheSpan(double spanStart);
  // Widens the 'When' column to its widest text, the name column taking the rest.
  void FitWhenColumn();
};
