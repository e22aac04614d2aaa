#pragma once
// The window in which the user chooses where the observer is: on the surface of a body, at
// its centre, hovering over it, at a fixed point in space. It never edits the observer's live
// location: it works on a copy, held by a private situation at the destination's date, shows
// the panes that suit the copy's kind (layouts 2020 to 2033), and only on OK hands the result
// to the destination situation as one undoable change. Cancel gives the destination a copy of
// the location it had when the dialog opened. The same window edits the home location
// (layout 2003), where only 'Home' makes the copy the home location.

#include <memory>

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "framework/LDialogBox.h"
#include "location/TLocationAssociationMixin.h"

class LTimerSuspender;
class LView;
class TLocation;
class TScene;
class TSituation;
class WindowPosition;

class TLocationDialog : public LDialogBox, public LBroadcaster, public TLocationAssociationMixin {
 public:
  static constexpr OSType class_ID = 'LoDi';
  static constexpr ResIDT kHomeLayoutID = 2003;
  static constexpr SInt32 kLocationCommand = 4002;
  static constexpr SInt32 kHomeLocationCommand = 4017;
  // The developer's gazetteer conversion: builds the Earth's city file from a gazetteer of
  // populated places and its country and province names, each chosen in a panel.
  static constexpr SInt32 kConvertGazetteerCommand = 9020;
  // Panes the dialog uses.
  static constexpr PaneIDT kKindPopup = 'LoKi';
  static constexpr PaneIDT kPlanetPopup = 'PlPo';
  static constexpr PaneIDT kStationaryPopup = 'HePo';
  static constexpr PaneIDT kNamePane = 'Nice';
  static constexpr PaneIDT kStyleTabs = 'Styl';
  static constexpr PaneIDT kMultiPanel = 'Mult';
  static constexpr PaneIDT kHomePane = 'LHoM';
  static constexpr PaneIDT kNoHomePane = 'LNoR';
  static constexpr MessageT msg_Home = 'Home';
  static constexpr MessageT msg_GetSystemLocation = 'GetS';
  static constexpr MessageT msg_ListEntryOpened = 20550;

  explicit TLocationDialog(LStream* stream);
  ~TLocationDialog() override;

  void FinishCreateSelf() override;

  // Opens the dialog on the situation's location (layout by edition) as a sheet of its sky
  // window; null when it cannot be made.
  static TLocationDialog* OpenForSituation(TSituation* situation, ResIDT layoutID, LCommander* commander);
  // Opens layout 2003 on a copy of the home location.
  static TLocationDialog* OpenForHomeLocation(LCommander* commander);
  // Asks for the home location at start-up: layout 2003 on a copy of the home location,
  // open beside the starting program.
  static void RunHomeLocationDialog(LCommander* commander);
  // Installs the openers: the situation's command 4002 and the start-up home question.
  static void InstallCommandHooks();
  // The layout of the situation's dialog; set by the edition profile.
  static ResIDT sSituationLayoutID;
  // The application's preference that a change of place keeps the gaze as it is (no
  // selection of the new place to follow); off by factory default.
  static inline bool sKeepGazeOnLocationChange = false;
  // The application's record of where the dialog was (saved with the preferences): the
  // dialog writes its place there as it goes. None: nothing is written.
  using PositionSource = WindowPosition* (*)();
  static inline PositionSource sSavedPositionSource = nullptr;

  void SetDestinationSituation(TSituation* situation);
  void SetDestinationLocation(TLocation* location);
  TScene* GetAssociatedScene();
  bool IsLocationKindHoveringOver();
  void SwitchLocationKind(SInt16 kind);
  void SwitchToPlanet();
  void LoadViewsForLocation();

  TLocation* GetWorkingLocation() const { return fWorkingLocation; }
  TSituation* GetPrivateSituation() const { return fPrivateSituation.get(); }
  LView* GetKindView() const { return fKindView; }
  class LTabsControl* GetStyleTabs() const { return fStyleTabs; }

  void ListenToMessage(const TMessage* message) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool ObeyCommand(SInt32 command, void* param) override;
  // The gazetteer conversion: the gazetteer, the country names and the province names asked
  // for in open panels, then the city file in a save panel; a cancelled panel ends it with
  // nothing written. Throws LException when a file cannot be opened or created.
  static void ConvertCIALocations();

  // Brings the dialog in front at the next idle time of the event loop (the start-up opens
  // the sky window after the home question).
  void SelectWhenIdle();

 private:
  void SetWorkingLocation(TLocation* location);
  void GiveLocationToPanes(LView* view);
  // 'Nice' names the working location.
  void ShowLocationName();
  void Confirm();
  void Cancel();
  // A working location that changed its kind by itself (a hovering observer given an
  // elevation below the lowest hover elevation lands) gets the panes of its new kind at the
  // next idle time: the pane whose edit changed it is still at work until then.
  void FollowKindWhenIdle();

  std::unique_ptr<LTimerSuspender> fTimerSuspender;
  std::unique_ptr<class LPeriodical> fSelectWhenIdle;
  std::unique_ptr<class LPeriodical> fFollowKindWhenIdle;
  SInt16 fKindViewID = 0;                        // the layout of fKindView
  LView* fKindView = nullptr;                    // owned by the view hierarchy
  class TPlanetPopup* fPlanetPopup = nullptr;    // a subpane
  std::unique_ptr<TSituation> fPrivateSituation;
  TLocation* fSavedLocation = nullptr;           // owned until Cancel hands it back
  TLocation* fWorkingLocation = nullptr;         // shared with the private situation
  TSituation* fDestinationSituation = nullptr;   // null when a bare location is edited
  bool fEditsHome = false;       // opened on the home location: OK makes the place home
  bool fAsksAtStartUp = false;   // the start-up's question: any answer settles the home
  class LTabsControl* fStyleTabs = nullptr;      // 'Styl' of the surface kind's panes, else null
};
