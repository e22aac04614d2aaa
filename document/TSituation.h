#pragma once
// The state behind one sky window: the time and its flow, the observer's location, the
// solar-system bodies computed for that time and place, the running agents, the
// situation's own option set, the coordinate frames (localizer) and one layer for every
// layer handler. Every scene is bound to one situation and draws what it holds; a
// situation can be shown by more than one scene, which then show the same sky. Besides the
// situations of the windows there is a hidden calculating situation for the tools.
//
// The situation is what the lower subsystems reach through their interfaces: the view's
// frames and projectors (TViewSituation), the locations (TLocationSituation), the time
// (TTimeSituation) and the bodies (TPlanetSituation); it installs the resolvers that find
// those interfaces of a TSituation.
//
// The change counter (the bodies' computation stamp) grows whenever what is seen from the
// situation changes: a date set, a location moved or switched, a daylight-saving change.
// Bodies compute their positions again only when it moved, so a frame in which nothing
// changed computes nothing again.
//
// Messages: the situation passes on its time's and location's messages (9600, 9601, 9602,
// 9700, 9701, 9710, 10011, 10021, 10022, 10114), announces a location switch with
// TLocationMessage 9600 and 9501, and asks its scenes to redraw with 10199 (10200: in
// full).

#include <functional>
#include <memory>
#include <vector>

#include "bodies/TPlanetSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "location/TLocationServices.h"
#include "projection/TViewSituation.h"
#include "time/TFlowingTime.h"
#include "time/TTimeServices.h"

class LAction;
class LCommander;
class LStr255;
class LStream;
class TMultiUndoer;
class TAgent;
class TDynamicPlanet;
class TGoThereTripper;
class TLayer;
class TLocalizer;
class TLocation;
class TLocationObserver;
class TOptionsList;
class TPolar;
class TScene;
class TSelection;
class TOptions;
class TSelectionList;
class TSelectionHourAngleOptions;
class TSituationLocalizer;
class TToggler;
class TValueList;

// Messages of the situation to its scenes.
constexpr SInt32 msg_SituationRefresh = 10199;
constexpr SInt32 msg_SituationFullRefresh = 10200;
// A scene drew a frame (passed on).
constexpr SInt32 msg_SceneDrewFrame = 10022;
// A scene of the situation went to a go-to file or an event (no data).
constexpr SInt32 msg_SceneWentToEvent = 10016;

// Messages of the selections (TSelectionMessage where they carry a selection).
constexpr SInt32 msg_SituationSelectionsReplaced = 10202;
constexpr SInt32 msg_SituationSelectionAdded = 10203;
constexpr SInt32 msg_SituationSelectionRemoving = 10204;    // carries the removed selection
constexpr SInt32 msg_SituationSelectionMade = 10600;        // carries the new selection (or none) and the situation
constexpr SInt32 msg_SituationSelectionsChanged = 10601;  // always sent last

// The keys of a situation's change lists: string list 10087, items as named.
constexpr SInt16 kChangeKeys = 10087;
constexpr SInt16 kOrientationKey = 1;
constexpr SInt16 kSelectionCountKey = 4;
constexpr SInt16 kRemoveSelectionsKey = 14;
constexpr SInt16 kClearOrbitsAndPathsKey = 15;
constexpr SInt16 kClearSelectionsKey = 16;
constexpr SInt16 kReadBodyPartKey = 17;
constexpr SInt16 kClearShadowConesKey = 23;
constexpr SInt16 kHourAngleCountKey = 24;
constexpr SInt16 kRemoveHourAnglesKey = 25;
constexpr SInt16 kClearHourAnglesKey = 26;
// Hour-angle selections are numbered from 1001 in change lists.
constexpr long kFirstHourAngleNumber = 1001;

// The layer identifiers the situation keeps shortcuts to.
constexpr SInt32 kBackgroundLayerID = 1000;
constexpr SInt32 kConstellationLayerID = 6000;
constexpr SInt32 kStarLayerID = 9000;

class TSituation : public LListener,
                   public LBroadcaster,
                   public TViewSituation,
                   public TLocationSituation,
                   public TTimeSituation,
                   public TPlanetSituation {
 public:
  // The super commander stands for the window's commander chain (unused until the
  // situation joins the chain). A calculating situation keeps no undo history.
  explicit TSituation(LCommander* superCommander = nullptr, bool calculating = false);
  ~TSituation() override;

  TSituation(const TSituation&) = delete;
  TSituation& operator=(const TSituation&) = delete;

  // ---- program-wide
  // Makes the scrap and the default situation option sets (once, at start-up).
  static void SetupToolboxStatics();
  static void GetSettings(TSituationOptions** outScrap, TSituationOptions** outDefault);
  // The master time of synchronised situations (the time services' own, made on first use).
  static TFlowingTime* GetMasterTime();
  // The hidden situation of the tools' computations, made on first request; on a thread that
  // installed one of its own (SetThreadCalculatingSituation), that one.
  static TSituation* GetCalculatingSituation();
  // A thread that computes beside the main one installs a calculating situation of its own
  // (null removes it), so that it never moves the one the main thread uses meanwhile.
  static void SetThreadCalculatingSituation(TSituation* situation);
  // A new hidden situation for such a thread, made on the main thread (the sky services'
  // calculating situation): its own clock, stopped, never the master time the sky windows
  // share, synchronised with `like` when given; null when situations cannot be made.
  static TSituation* NewStoppedCalculatingSituation(TSituation* like);
  static void SetSituationBeingRead(TSituation* situation) { sSituationBeingRead = situation; }
  static TSituation* GetSituationBeingRead() { return sSituationBeingRead; }
  // Every live situation in order of creation; null when there is none.
  static const std::vector<TSituation*>* GetSituationList() { return sSituationList; }

  // ---- bodies
  // A new list of every body, parents before children (the caller owns the list); null
  // without a body tree.
  std::vector<TDynamicPlanet*>* CreateDynamicPlanetList();
  TDynamicPlanet* FindPlanet(PlanetID planetID) override;
  TDynamicPlanet* FindPlanetByNameAndType(const LStr255& name, PlanetType type) override;
  TDynamicPlanet* GetRootPlanet() override { return fPlanets; }
  void SetRootPlanet(TDynamicPlanet* root) override {
    fPlanets = root;
    BodyTreeChanged();
  }

  // ---- layers
  // In drawing order, ties in registration order: the order of the scene's two passes.
  const std::vector<TLayer*>& GetLayers() const { return fLayers; }
  // The same layers by ascending search order (the find panel's full search).
  const std::vector<TLayer*>& GetLayerSearchOrder() const { return fLayerSearchOrder; }
  // The first layer of that identifier; null for 0 or none.
  TLayer* FindLayer(SInt32 layerID) const;
  // The first layer whose handler's name contains the text (byte-exact).
  TLayer* FindLayerByName(const LStr255& text) const;
  TLayer* GetPlanetLayer() const { return fPlanetLayer; }
  TLayer* GetBackgroundLayer() const { return fBackgroundLayer; }
  TLayer* GetConstellationLayer() const { return fConstellationLayer; }
  TLayer* GetStarLayer() const { return fStarLayer; }
  // Every option set of the situation and its layers (not owning); null without a registry.
  TOptionsList* GetOptionsList() const { return fOptionsList; }
  // Appends the option set to the options list and keeps it until the situation goes (the
  // sets that belong to the situation rather than to a layer, such as its event searches).
  void AdoptOptions(TOptions* options);
  TSituationOptions& GetSituationOptions() { return fSettings; }

  // ---- time
  TFlowingTime* GetTime() override { return fTime; }
  TFlowingTime* GetOwnTime() const { return fOwnTime; }
  // Follows the master time (on) or its own (off).
  void SyncTime(unsigned char on) override;
  // The other's location (a clone) and date; nothing for this situation itself.
  void SynchronizeWith(TSituation* other);

  // ---- location
  TLocation* GetLocation() override { return fLocation; }
  // Takes the caller's reference of the location. With animate (and the preferences
  // allowing it) the location becomes the goal of an animated change that the scene's frames
  // carry out (TSituationFlights.cpp); otherwise the switch is made at once, and a pending
  // goal other than this location is dropped.
  void SetLocation(TLocation* location, bool addToRecentList, bool animate);
  void SetLocationInternal(TLocation* location);
  void DropLocation() override;
  TLocation* GetGoalLocation() override { return fGoalLocation; }
  // A clone goes to the front of the recent locations unless an equal one is there or it
  // is the home location; the list keeps the application's limit.
  void AddLocationToRecentList(TLocation* location);
  // Corrects the altitude of a direction for atmospheric refraction (Saemundsson's formula
  // in the standard atmosphere at the observer's elevation), for an observer on the Earth
  // between 0 and 43000 m; other positions are left as they are.
  void DoAtmosphericRefractionCorrection(CoordinateSystemEnum system, const TPolar& in, TPolar& out);
  TLocalizer* GetLocalizer() const { return fLocalizer; }

  // ---- animated changes of place (TSituationFlights.cpp), spaceship mode and the total
  // reset (TSituationSpaceShip.cpp), undoable changes of place (TSituationLocationChanges.cpp)
  // One frame of a pending change: the climb, the move over the surface, the space trip
  // and the descent, each skipped when it does not apply; the change ends with the
  // immediate switch to the goal.
  void AnimateLocationIfRequired(TScene* scene);
  // The present location takes the goal's hover kind; false for a place below a body's
  // surface (either end) or the same place.
  bool CanAnimateToNewLocation(TLocation* goal);
  // The stages: true while the stage has work left (the change goes on next frame).
  bool StepElevationUp(TScene* scene);
  bool StepLatLongChange(TScene* scene);
  bool StepStationaryLocationChange(TScene* scene);
  bool StepElevationToGoal(TScene* scene);
  // The pending change completes at once on the next frame.
  void FinalizeAllAnimations();
  // Drops the pending change where it is: the present location stays, no goal remains.
  void CancelAnimations();
  // The pending goal's name, or an empty name and false.
  bool GetGoalLocationName(LStr255& out);
  bool IsAnimatingToGoal() const { return fAnimateToGoal; }
  const TGoThereTripper* GetTripper() const { return fTripper; }
  // Called whenever an animated change ends or is dropped (the go-there flag of the bodies).
  using ChangeEndedHook = void (*)();
  static void SetAnimatedChangeEndedHook(ChangeEndedHook hook);
  // Into spaceship mode (the option sets saved, the spaceship option file's taken when it
  // exists) or out of it (the saved sets back). True when the mode changed; false without a
  // scene or when the mode already is as asked.
  bool SetSpaceShipMode(bool on, bool crossFade);
  // The same as one undoable whole-document step with the texts of (list, item) and
  // (list + 1, item): undo brings back the place (and sets) the switch left.
  bool SetSpaceShipModeWithUndo(bool on, SInt16 list, SInt16 item);
  // Points a spaceship along its view direction again, keeping its position.
  void ResetSpaceShipMatrix();
  // Back to the start state of a new document: out of spaceship mode, at the home location,
  // no selections, the present time, the default option sets and the view's own reset.
  void DoTotalReset(double crossFadeSeconds);
  bool GetResumeSpaceShip() const { return fResumeSpaceShip; }
  void SetResumeSpaceShip(bool on) { fResumeSpaceShip = on; }
  // Moves the observer through a change list (the location written into it, animated as
  // asked, the lock selection written under number 0 when lockFlag is set); with undo a
  // whole-document step with the texts of (list, item) and (list + 1, item). The location
  // is the callee's.
  void SetLocationViaValueList(TLocation* location, bool addToRecent, bool animate, TSelection* lockSelection,
                               bool lockFlag, bool withUndo, SInt16 list, SInt16 item);
  // Leaves the present place for a fixed point in space at the same position, looking the
  // same way (TSituationFixedLocation.cpp). An observer low over a body larger than 50 km
  // (under 100 m up) is lifted first by the planets' lift height, so that the body's
  // surface is not at the point's feet; a view locked on that body is unlocked. With undo a
  // whole-document step with the texts of (list, item) and (list + 1, item).
  void SwitchLocationToFixed(bool addToRecent, bool withUndo, SInt16 list, SInt16 item);
  // The planets' lift height in kilometres, installed by the planet layer handler; without
  // it the point is taken where the observer stands.
  using LiftHeightSource = double (*)();
  static LiftHeightSource sLiftHeightKm;

  // ---- agents
  // Replaces the first running agent equal to the new one (deleting it, unless it is the
  // same object), then appends the new one. The situation owns its agents.
  void AddAgent(TAgent* agent);
  // Takes the agent out of the list and deletes it (an agent not in the list is left alone).
  void RemoveAgent(TAgent* agent);
  // One step of every agent in list order; an agent may remove itself or others meanwhile.
  void LetAgentsDoTasks();
  void FinalizeAllAgents();
  void FinalizeNonStarballAgents();
  bool AgentsAreActive() const;
  const std::vector<TAgent*>& GetAgents() const { return fAgents; }

  // ---- selections
  // Every entry of the situation's lists is a clone made by the situation: callers keep
  // and delete their own objects. Added clones fade in, removed ones fade out as clones in
  // the fading lists (at once when the application's fade switch is off or the selection
  // may not fade).
  // Adds a clone unless the selection is null, not selectable or already selected; at the
  // front or at the end. Broadcasts 10203 (unless quiet), then 10600 and 10601.
  void AddSelection(TSelection* selection, bool atFront, bool quiet);
  // Removes the first equal selection: 10204 and 10202 (unless quiet), then 10601.
  void RemoveSelection(TSelection* selection, bool quiet);
  // Makes the selection the only one; null clears.
  void SetSelected(TSelection* selection);
  // Takes the list as the selections, without messages (scene construction); null: nothing.
  void SetSelections(TSelectionList* list);
  static void RemoveSelectionFromAllSituations(TSelection* selection);
  static void RemoveAllSelectionsFromAllSituations();
  // A situation that keeps its selections when every situation's are cleared (a graph's
  // charted objects).
  void SetKeepsSelectionsOnClearAll(bool keep) { fKeepsSelectionsOnClearAll = keep; }
  // The first equal fading clone leaves the list and is deleted.
  void RemoveSelectionFromFadingSelectionsList(TSelection* selection);
  // Hour-angle lines, newest first; no messages.
  void AddHourAngleSelection(TSelection* selection);
  void RemoveHourAngleSelection(TSelection* selection);
  void RemoveAllHourAngleSelections();
  bool IsDrawingHourAngle(const TSelection* selection) const;
  bool IsDrawingHourAngleEx(const TSelection* selection, TSelection** outListed) const;
  bool IsDrawingAnyHourAngles() const;
  bool AreSelections() const;
  SInt32 GetNumberOfSelections() const;
  // The selection when there is exactly one, else null.
  TSelection* GetSelected() const;
  bool IsSelected(const TSelection* selection) const;
  const TSelectionList& GetSelections() const { return *fSelections; }
  const TSelectionList& GetFadingSelections() const { return *fFadingSelections; }
  const TSelectionList& GetHourAngleSelections() const { return *fHourAngleSelections; }
  const TSelectionList& GetFadingHourAngleSelections() const { return *fFadingHourAngleSelections; }
  // The option set of the hour-angle lines (owned, made with the situation).
  TSelectionHourAngleOptions* GetHourAngleOptions() const { return fHourAngleOptions.get(); }
  // Every selection's label, then every fading clone's, in the selection label colour.
  void AddSelectionsToNameList(TScene* scene);
  // A clone goes to the front of the program's recent selections while a visible scene
  // shows the situation, unless an equal one is listed. The list has no length limit.
  void AddRecentSelection(TSelection* selection);
  static TSelectionList& GetRecentSelections();
  static RGBColor sSelectionLabelColour;

  // ---- automatic 3-D selections
  // The objects in a shell around a centre point that the 3-D guides name, collected anew
  // each frame while the sky is drawn. A candidate's selection is made only once it is
  // accepted, since the catalogues offer thousands of candidates a frame.
  using SelectionMaker = std::function<TSelection*()>;
  // Starts a frame's collection around the centre (astronomical units in the system): the
  // shell runs from 0.05 to 0.7 of the observer's distance d from it; planets are collected
  // below 1000 AU, stars below 5000 light years, galaxies below 400 million light years.
  void SetUpForCollectingAutoList(const TCartesian& centre, CoordinateSystemEnum system);
  // The major bodies (identifiers 2, 3, 4, 6, 9, 17, 28, 34 and 37) whose mean distance
  // (AU) puts them inside the shell. True when the body was taken.
  bool AddPlanetTo3DSelectionList(PlanetID planetID, double meanDistanceAU, const SelectionMaker& make);
  // A star of the magnitude (hundredths) at the position (parsecs, heliocentric); the list
  // keeps the situation option's most, dropping all of the faintest at once.
  bool AddHTStarTo3DSelectionList(SInt16 magnitude, const TCartesian& positionParsecs, const SelectionMaker& make);
  // A galaxy of the magnitude at the position (light years, heliocentric).
  bool AddTullyTo3DSelectionList(float magnitude, const TCartesian& positionLightYears, const SelectionMaker& make);
  // Keeps the list while the option and a guide that collects are on; else drops it.
  void AutoSelectionPreDraw();
  const TSelectionList* GetAutoSelections() const { return fAutoSelections.get(); }
  bool GetCollectStars() const { return fCollectStars; }
  bool GetCollectPlanets() const { return fCollectPlanets; }
  bool GetCollectGalaxies() const { return fCollectGalaxies; }
  SInt16 GetAutoFaintestStar() const { return fAutoFaintestStar; }
  float GetAutoFaintestGalaxy() const { return fAutoFaintestGalaxy; }

  // ---- messages, changes and state
  void ListenToMessage(const TMessage* message) override;
  // Asks the scenes to redraw (10199), in full when asked (10200).
  void RefreshScenes(bool full) override;
  void SetModified(bool modified);
  bool IsModified() const { return fModified; }
  SInt32 GetChangeCount() const { return fChangeCount; }
  // Applies a change built as a value list and records it for undo; the list is taken (and
  // the pointer cleared), as are the old values when given. Without old values they are
  // made from the present state of what the list names (the situation's and its scene's),
  // so that undo puts back exactly the values the change replaced; the undo action (a
  // TValueListAction) carries the texts. A full reset or a whole-document change is undone
  // from a snapshot of the whole document (a TUberAction); a situation of no document has
  // none, so the change is made and nothing is recorded.
  void ExecuteValueListWithUndo(TValueList*& list, const LStr255& redoText, const LStr255& undoText,
                                bool fullReset = false, bool wholeDocument = false, TValueList* oldValues = nullptr);
  // Applies a change built as a value list: marks the situation modified, has its document
  // (or, without one, the situation and its scene) read the list, finalises the agents
  // after a full reset and asks the scenes to redraw. With deleteList the list is deleted
  // and the pointer cleared. (The send flag stands for the dome network's live forwarding.)
  void ExecuteValueList(TValueList*& list, bool send, bool fullReset, bool deleteList);
  // The same, keeping the list.
  void ExecuteValueList(TValueList* list);
  // Reads a change list: the option sets, the time, the frames' orientation, the
  // selections and hour-angle lines, the body switches, then the scene's keys.
  void ReadChangeFromValueList(TValueList* list, bool fullReset);
  // The option sets' part of a change list. With the fade switch on, each layer's set that
  // the list names changes through its handler's scrap set, as the option manager changes
  // it, so that the switches the list turns fade in or out; every other set reads the list
  // directly.
  void ReadOptionSetsFromValueList(TValueList* list);
  // The present values of the names the list already holds (no names are added).
  void WritePresentValues(TValueList* list);

  // ---- changes of the selections as value lists
  // Selects (adds, or removes) the selection, or clears the selections for null or with
  // clear set; undone by the whole-document snapshot.
  void SetSelectedViaValueList(TSelection* selection, bool remove, bool clear);
  // Shows or hides a selection's hour-angle line (forwarded, not recorded for undo).
  void SetDrawHourAngleViaValueList(TSelection* selection, bool on);
  void SetClearAllHourAngleSelectionsViaValueList();

  // ---- undo
  // Hands the action to the undo history (done first when it is not done yet) and marks the
  // situation modified; the last action kind becomes none. Without an undo history (the
  // calculating situation) the action is done and deleted.
  virtual void PostAction(LAction* action);
  // The same for an undo action of the situation's own kinds, whose kind is remembered; the
  // modified mark is left to the change itself.
  void PostCVAction(TToggler* action);
  TMultiUndoer* GetUndoer() const { return fUndoer; }
  OSType GetLastActionKind() const { return fLastActionKind; }
  void SetLastActionKind(OSType kind) { fLastActionKind = kind; }

  // ---- commands
  // The undo history first, then the layers' option sets in drawing order, then the option
  // commands: the stored defaults (4501), saving the window's options (4503), an option
  // file of the user's choice (4506) or from the options menu (4701 to 4749), each undoable
  // as one step. True when the command was obeyed.
  bool ObeyCommand(SInt32 command, void* ioParam);
  // In the same order; the first that enables the command answers.
  void FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         unsigned char* outName);
  // The option manager's transfers of the situation's own set.
  void Settings2Scrap();
  void Scrap2Settings();
  void DeleteDocumentNotes();

  // ---- stored forms (TSituationPersistence.cpp)
  // The older documents' binary form and the whole-document undo snapshots (version 33):
  // the time, the location, the frames' orientation, the selections, the option sets and
  // the bodies' blocks (orbits and paths, hiding, disk sizes, shadow cones).
  void WriteSelf(LStream* stream, long version);
  void RefreshFromStream(LStream* stream, long version);
  // The value-list form of documents and the dome network: the same, with the notes and the
  // hour-angle lines. Reading takes what the list holds; missing keys leave their state.
  void WriteToValueList(TValueList* list);
  void ReadFromValueList(TValueList* list, bool fullReset);
  // The numbered per-body entries of a value list (body name, comma, value).
  void ReadPlanetDiskSizeOverrides(TValueList* list);
  void ReadPlanetHidingOverrides(TValueList* list);
  // The notes of the document: bytes of Mac Roman text, no terminator.
  const char* GetDocumentNotes() const { return fDocumentNotes; }
  SInt32 GetDocumentNotesLength() const { return fDocumentNotesLength; }
  void SetDocumentNotes(const char* text, SInt32 length);

  // ---- TPlanetSituation
  SInt32 GetComputationStamp() const override { return fChangeCount; }
  void IncrementComputationStamp() override { ++fChangeCount; }
  TPlanetObserver* GetObserver() override;
  TPlanetLocalizer* GetPlanetLocalizer() override;
  // A fade of the switch as a fading agent while the application's fade switch is on, else
  // the level jumps.
  void StartFade(TFadingBoolean* value, LListener* listener) override;
  TPlanetDisplay* GetPlanetDisplay() override;

  // ---- TViewSituation
  TObserverLocation* GetObserverLocation() override;
  bool IsSpaceShipMode() const override { return fSpaceShipMode; }
  LBroadcaster* GetSituationBroadcaster() override { return this; }
  void ExecuteValueListWithUndo(TValueList*& list, short undoList, short undoIndex, bool flag1, bool flag2,
                                TValueList* previous) override;
  void SetHorizonEditMode(bool on) override;
  // The horizon edit mode's switch, installed by the horizon (null: there is none).
  using HorizonEditModeHook = void (*)(TSituation* situation, bool on);
  static HorizonEditModeHook sHorizonEditModeHook;
  // The go-to dialog of the command 4015, which lives above the document model; installed
  // by the find classes (null: the command is disabled).
  using GoToDialogHook = void (*)(TSituation* situation);
  static GoToDialogHook sGoToDialogHook;
  // The location dialog of the command 4002, which lives above the document model; installed
  // by the dialog (null: the command is disabled).
  using LocationDialogHook = void (*)(TSituation* situation);
  static LocationDialogHook sLocationDialogHook;
  // The question of the command 4507 whether the view's options become the defaults, asked
  // as a sheet of the window, whose answer stores the application's preferences; installed
  // by the application (null: the command is disabled).
  using DefaultViewQuestionHook = void (*)(TSituation* situation);
  static DefaultViewQuestionHook sDefaultViewQuestionHook;
  bool GetHorizonState(THorizonState& out) override;

  // ---- TLocationSituation
  void InvalLocalizer() override;
  void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, const TCartesian& in,
                                    TCartesian& out) override;
  CoordinateSystemEnum GetCoordinateSystemOfOrientation() override;
  // The daylight switch of the background layer; false without one.
  bool GetDaylight(bool& on, double& fadeLevel) override;
  // The planets layer's switch and its horizon options (TSituationHorizonOptions.cpp); false
  // without a planets layer with horizon options.
  bool GetHorizonOptions(bool& planetLayerOn, bool& horizonOn, bool& labelsOn, SInt16& translucency) override;
  // Whether the ground of the body the observer stands on hides the object now: only for an
  // observer on a body's surface, close enough to see its horizon, with the planets layer
  // and its opaque horizon shown; never for that body itself (TSituationHorizonOptions.cpp).
  bool IsSelectionObscured(const TSelection* selection);
  // The horizon's option set of the planets layer; null without one.
  TOptions* GetHorizonLayerOptions() const;
  // The scene that shows the situation: the active scene when it shows it, else the first
  // scene that does; null without one (or before the sky view installs its services).
  TLocationScene* GetScene() override;
  // The spaceship's dashboard shows (on at first; the scene's H key switches it).
  bool GetDashboardSwitch() override { return fDashboardOn; }
  void SetDashboardSwitch(bool on) override { fDashboardOn = on; }

  // ---- TTimeSituation
  TTimeLocation* GetTimeLocation() override;
  SInt32 GetTimeLimitMode() const override { return fSettings.fTimeLimitMode; }
  double GetTimeLimitSpan() const override { return fSettings.fTimeLimitSpan; }
  void ExecuteValueListWithUndo(TValueList*& command, short list, short index, unsigned char flag1,
                                unsigned char flag2, TValueList* undo) override;
  void ResetDocumentTimer() override;

 private:
  void InitSituation(bool calculating);
  // The agent list: takes out the agent at the place, and visits every agent in turn.
  void EraseAgentAt(std::size_t at);
  template <typename Step>
  void WalkAgents(Step step);
  // The animated branch of SetLocation: true when the location became the pending goal.
  bool StartAnimatedChange(TLocation* location, bool animate);
  // The switch to the goal and the end of the pending change.
  void EndAnimatedChange();
  // The option sets as they are now, for the undo of a change of them as a whole
  // (Situation2Scrap, then the scrap as a stream of version 33, rewound).
  // Whether the star labels show (the check mark of their label command).
  bool StarLabelsShown();
  // Every label option set's labels switched the other way from the star labels, undoably.
  void SwitchAllLabels();
  LStream* SnapshotOptions();
  // Applies the scrap and posts the undo of the change with the snapshot taken before.
  void ApplyScrapWithUndo(LStream* snapshot);

  // The fade of a clone the situation holds; the fade-on and fade-off agents.
  void FadeClone(TSelection* clone, bool on);
  // Ends the fades that refer to a clone about to be deleted.
  void DropFadesOf(const TSelection* clone);
  // Deletes a listed clone and its fades.
  void DeleteClone(TSelection* clone);
  void ClearAutoCollection();
  // The selection and hour-angle entries, and the switches of the bodies, of a change list.
  void ReadSelectionsFromValueList(const TValueList& list);
  void ReadBodySwitchesFromValueList(const TValueList& list);
  // The location of a value list (kind, place), as ReadFromValueList reads it.
  void ReadLocationFromValueList(TValueList* list);
  // Keeps at most the option's number of automatic selections: every entry of the
  // faintest magnitude goes; answers the faintest magnitude that remains (-32768: none).
  double TrimAutoSelections();
  template <typename Magnitude>
  bool AddCandidateTo3DSelectionList(bool collect, Magnitude magnitude, Magnitude& faintest,
                                     const TCartesian& positionAU, const TCartesian& centre,
                                     const SelectionMaker& make);

  LCommander* fSuperCommander;                // not owned
  TMultiUndoer* fUndoer = nullptr;                 // owned; the undo history, none when calculating
  OSType fLastActionKind = '    ';
  bool fModified = false;
  char* fDocumentNotes = nullptr;             // from the C allocator
  SInt32 fDocumentNotesLength = 0;
  std::vector<TAgent*> fAgents;               // owned, in order of addition
  std::ptrdiff_t fNextAgentOfWalk = -1;        // the walk over the agents: the next to visit
  TFlowingTime* fTime = nullptr;              // fOwnTime or the master time
  TLocation* fLocation = nullptr;             // one reference held
  TFlowingTime* fOwnTime = nullptr;           // owned
  TLocation* fGoalLocation = nullptr;         // of an animated change; its reference is held
  bool fAnimateToGoal = true;
  TDynamicPlanet* fPlanets = nullptr;         // the body tree's root (the Sun); owned
  std::vector<TLayer*> fLayers;               // owned
  std::vector<TLayer*> fLayerSearchOrder;     // not owning
  TLayer* fPlanetLayer = nullptr;             // shortcuts into fLayers
  TPlanetDisplay* fPlanetDisplay = nullptr;   // fPlanetLayer's, found when it is: each body asks
  TLayer* fBackgroundLayer = nullptr;
  TLayer* fConstellationLayer = nullptr;
  TLayer* fStarLayer = nullptr;
  TOptionsList* fOptionsList = nullptr;       // owned (not its sets)
  std::vector<std::unique_ptr<TOptions>> fAdoptedOptions;  // in the options list too
  bool fDashboardOn = true;
  std::unique_ptr<TSelectionHourAngleOptions> fHourAngleOptions;  // in the options list after fSettings
  SInt32 fChangeCount = 0;
  bool fSpaceShipMode = false;
  bool fResumeSpaceShip = false;
  TGoThereTripper* fTripper = nullptr;        // owned; the running space trip
  bool fClimbDone = true;
  bool fSpaceStageDone = false;
  std::unique_ptr<LStream> fSavedOptions;     // the option sets before spaceship mode
  static ChangeEndedHook sChangeEndedHook;
  TSituationOptions fSettings;
  TLocalizer* fLocalizer = nullptr;           // owned
  TLocationObserver* fObserver = nullptr;     // owned; the location as the frames see it
  TSituationLocalizer* fPlanetLocalizer = nullptr;  // owned; the frames as the bodies see them

  bool fKeepsSelectionsOnClearAll = false;
  std::unique_ptr<TSelectionList> fSelections;
  std::unique_ptr<TSelectionList> fFadingSelections;
  std::unique_ptr<TSelectionList> fHourAngleSelections;        // newest first
  std::unique_ptr<TSelectionList> fFadingHourAngleSelections;
  std::unique_ptr<TSelectionList> fAutoSelections;             // this frame's, or none
  std::vector<double> fAutoMagnitudes;                         // of fAutoSelections, in order
  TCartesian fAutoCentre[3];                                   // systems 4, 5 and 7, AU
  double fAutoMinDistance2 = 0.0;                              // AU squared
  double fAutoMaxDistance2 = 0.0;
  SInt16 fAutoFaintestStar = 32767;                            // hundredths of a magnitude
  float fAutoFaintestGalaxy = 327.67f;
  bool fCollectStars = false;
  bool fCollectPlanets = false;
  bool fCollectGalaxies = false;

  static std::vector<TSituation*>* sSituationList;
  static TSituation* sCalculatingSituation;
  static TSituation* sSituationBeingRead;
  static TSituationOptions* sScrapSettings;
  static TSituationOptions* sDefaultSettings;
};
