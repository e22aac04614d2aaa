#pragma once
// The solar-system layer of one situation (identifier 10000, search order 1000). It asks
// the situation's body tree which bodies to draw, keeps them in a draw list sorted far to
// near (walking the tree again only when what the walk reads changed: time, place, view,
// options, a body's switches), and prepares the label lists of the five kinds of bodies (planets, moons and
// the Sun; comets; asteroids; satellites; space missions), which the bodies fill and the
// scene places (CalculateLayer). It then draws the list, farthest first (DrawLayer). It
// answers the bodies' questions about the planets layer (TPlanetDisplay) from its own copies
// of the planet and small-body option sets and its handler's preferences.
//
// Units: depths and distances in AU; magnitudes in hundredths unless named otherwise;
// times in milliseconds.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bodies/TPlanetDisplay.h"
#include "foundation/files/UKeyedList.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/TPlanetLayerInterface.h"
#include "layers/solar_system/TPlanetDrawListInputs.h"
#include "selection/TSelectionNameSource.h"

class TAsteroidOptions;
class TLabelOptions;
class TOptions;
class TCometOptions;
class TNameList;
class TOrbitView;
class TPlanetLH;
class TPlanetOptions;
class TSatelliteOptions;
class TSpaceMissionOptions;

constexpr SInt32 kPlanetSearchOrder = 1000;

// The frame's draw list: the entries the body tree appends, sorted by decreasing depth
// (farthest first); equal depths keep no defined order.
class TDrawList final : public TPlanetDrawList, private TSortedList<TPlanetToDraw> {
 public:
  void Insert(TPlanetToDraw const& entry) override { AddItem(entry); }
  void Sort() { TSortedList::Sort(); }
  std::vector<TPlanetToDraw>& Entries() { return Items(); }

 private:
  // 1 when the later entry is the farther, so the sort moves it forward.
  SInt32 Compare(TPlanetToDraw const& first, TPlanetToDraw const& second) const override;
};

class TPlanetLayer : public TLayer, public TPlanetDisplay, public TPlanetLayerInterface, public TSelectionNameSource {
 public:
  // The label lists, in the order they are handed to the scene; the list index of a kind is
  // its place in kNameListOrder plus one, so planets 1, comets 2, asteroids 3, satellites 4,
  // space missions 5.
  enum NameKind { kPlanetNames = 0, kCometNames, kAsteroidNames, kSatelliteNames, kMissionNames, kNameKinds };

  TPlanetLayer(TSituation* situation, TPlanetLH* handler);
  ~TPlanetLayer() override;

  // ---- the frame
  // The draw list of the frame, its arrays and, while the scene rebuilds its labels, the
  // label lists, handed to the scene at their label levels.
  void CalculateLayer(TScene* scene, const QDRect& frame, unsigned char flag) override;
  // Every entry of the draw list, farthest first; the list is used up.
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // Hands a body just drawn to the plug-ins' draw-time functions, when this frame has any.
  void ReportDrawnBody(TDynamicPlanet& body, TScene* scene, TPlanetScene* planetScene);
  // Offers a body just drawn to the scene's searches for the nearest object of the frame
  // (the spaceship's dashboard), at its whole-pixel place and its distance in light years.
  void OfferCloseSelection(const TPlanetToDraw& entry, TScene* scene);
  // The debug window's lines: the base's, then, while the layer is shown, the last
  // calculation's, drawing's and their total milliseconds.
  void DrawDebugInfo() override;
  bool ShouldDisplay(unsigned char) override { return true; }
  bool SupportsSelections() override { return true; }

  // ---- the option sets
  // All five sets go into the situation's list, so that documents and undo reach them.
  void AddOptionsToList(TOptionsList* list) override;
  void Settings2Scrap(TSituation* situation) override;
  void Scrap2Settings(TSituation* situation, unsigned char flag) override;
  TPlanetOptions* GetPlanetOptions() const;
  TCometOptions* GetCometOptions() const { return fCometOptions.get(); }
  TAsteroidOptions* GetAsteroidOptions() const { return fAsteroidOptions.get(); }
  TSatelliteOptions* GetSatelliteOptions() const { return fSatelliteOptions.get(); }
  TSpaceMissionOptions* GetSpaceMissionOptions() const { return fMissionOptions.get(); }
  // The horizon options of the situation (the ground under the observer), made through the
  // factory the horizon installs; null while none is installed. Owned by the layer.
  TLabelOptions* GetHorizonOptions() const { return fHorizonOptions.get(); }
  using HorizonOptionsFactory = TLabelOptions* (*)();
  static void SetHorizonOptionsFactory(HorizonOptionsFactory factory);
  // A new set from the installed factory (factory defaults), or null without one.
  static TLabelOptions* MakeHorizonOptions();
  // The layer's switch, its horizon options' layer and label switches and their
  // translucency (TPlanetLayerHorizonSwitches.cpp).
  bool GetHorizonSwitches(bool& planetLayerOn, bool& horizonOn, bool& labelsOn, short& translucency) override;
  TLayerOptions* GetHorizonLayerOptions() override;
  double GetHorizonThreshold() const override;
  int SwitchMoonEnlargement(int on) override;

  // The situation's bodies, parents before children (null before the situation gives them).
  void SetPlanetList(std::vector<TDynamicPlanet*>* list) override;
  const std::vector<TDynamicPlanet*>* GetPlanetList() const { return fPlanetList.get(); }
  // With the horizon see-through (translucency 2), the first entry of the draw list whose
  // body carries the observer's horizon is drawn now, with its child orbits and path, and
  // leaves the list (TPlanetLayerSeeThrough.cpp); at most one a frame.
  void DrawSeeThroughHorizon(TScene* scene, const QDRect& frame, unsigned char flag) override;

  // ---- TPlanetDisplay: the option set of the body's kind
  bool GetShouldDrawLayer(PlanetType type) override;
  bool GetShouldDrawLabels(PlanetType type) override;
  bool GetShouldDrawLabelsForPlanet(TDynamicPlanet* body) override;
  SInt32 GetMagnitudeOffset(PlanetType type) override;
  bool GetDimMinorMoons() override;
  // The planet options' switch that lets bodies of the "other" kind carry their names.
  bool GetOtherBodiesLabels() override;
  double Magnitude2PixelDiameter(TPlanetScene* scene, RGBColor const& colour, double magnitude,
                                 double limitingMagnitude) override;
  void AddLabel(PlanetType type, FPoint point, const LStr255& name, SInt32 priority, float pixelRadius, PlanetID id,
                bool notDome, double distance, double fade) override;
  bool GetTypeOrbitColour(PlanetType type, bool inverted, RGBColor& out) override;
  SInt32 GetPathLength() override;
  bool GetEnlargeMoon() override;
  // The handler's two enlargement factors as the preferences hold them; a stored value that
  // cannot be one (not a number, a Moon factor below 1) gives the factory value.
  double GetMoonEnlargementFactor() override;
  double GetPlanetEnlargementFactor() override;
  // Whether a body selection's go-there trip is under way.
  bool IsDoingGoThere() override;
  // The eclipse aids: the Earth's and the Moon's shadow targets.
  bool GetEclipseShadows() override;
  double GetPlanetOpacity() override;

  // ---- picking, search and commands (TPlanetLayerSelections.cpp)
  // The body under a window point: within 10 pixels of its drawn place (the caller's
  // tolerance is not used); a click on the Moon from the Earth also carries the surface
  // point clicked. The selection's pick distance is in radians.
  TSelection* GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char flag) override;
  // While the horizon is edited: the skyline point or picture of the situation's scenery
  // under the point (a new selection, the distance in pixels), installed by the horizon.
  // Found, it is the answer whatever the distance.
  using HorizonNodeProc = TSelection* (*)(TScene* scene, TSituation* situation, FPoint point, double& pixels);
  static HorizonNodeProc sClosestHorizonNode;
  // Adds the bodies within the radius (radians) of the point's line of sight.
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) override;
  // Appends a selection of every shown body whose translated name (or, for the Moon, its
  // English name) matches the query, at most one a body, until the query's limit.
  void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  // The bodies searched are the situation's own; their descriptions are only read.
  bool SearchesBesideTheMainThread() const override { return true; }
  // The first body whose name is the name (TPlanetLayerNames.cpp).
  TSelection* FindSelectionByName(const LStr255& name, ObjectType type) override;
  // The horizon's and the small-body option sets' commands, then 4045 (every body back to
  // its true disc size) and 8025 to 8027 (the orbit editor on a new comet, asteroid or
  // artificial satellite; not in the orbit editor's own preview).
  void FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         unsigned char* outName) override;
  bool ObeyCommand(SInt32 command) override;
  static constexpr SInt32 kSolarSystemDatabase = 1009;
  static constexpr SInt32 cmd_ResetDiskSizes = 4045;
  static constexpr SInt32 cmd_AddComet = 8025, cmd_AddAsteroid = 8026, cmd_AddSatellite = 8027;

  // The view the orbits are drawn into instead of the scene's projector (not owned; null
  // restores the projector): for drawing without a sky view, and for tests and timers.
  void SetOrbitView(TOrbitView* view) { fOrbitView = view; }
  // Orbit points made in the last draw, over all orbits.
  SInt32 GetOrbitPointsMade() const { return fOrbitPointsMade; }

  // ---- what a frame left, for the tests and the debug window
  // The draw list of the last calculation until it is drawn; null otherwise.
  TDrawList* GetDrawList() const { return fDrawList.get(); }
  // Whether a body index carries child orbits, and the body drawn at an index (null when
  // none), valid from the calculation to the draw.
  const std::vector<unsigned char>& GetOrbitParents() const { return fOrbitParents; }
  const std::vector<TDynamicPlanet*>& GetDrawnBodies() const { return fDrawnBodies; }
  // Walks of the body tree made so far; a frame that kept the last list makes none.
  SInt32 GetDrawListWalks() const { return fDrawListWalks; }
  // Walks of the body tree made so far for the body under a point; the same point asked
  // again while the frames keep the last list makes none.
  SInt32 GetClosestBodyWalks() const { return fClosestBodyWalks; }
  // The screen square of the Sun's disc this frame (zero when none was drawn).
  FRect fSunRect;
  double fListTime = 0.0;   // the last calculation
  double fDrawTime = 0.0;   // the last draw
  double fTotalTime = 0.0;  // calculation and draw of the last frame

  static constexpr SInt32 kCometLabelCapacity = 40;
  static constexpr SInt32 kAsteroidLabelCapacity = 20;
  static constexpr SInt32 kSatelliteLabelCapacity = 40;
  static constexpr SInt32 kMissionLabelCapacity = 20;

 private:
  TLabelOptions* LabelOptionsOf(NameKind kind) const;
  // The option sets asked for commands, in the order asked; an absent set is null.
  std::array<TOptions*, 5> CommandOptionSets() const;
  static NameKind NameKindOf(PlanetType type);
  void MakeNameLists(TScene* scene);
  void HandOverNameLists(TScene* scene);
  // Takes the labels of bodies the observer cannot see out of the name lists: those the
  // opaque ground hides, and those behind the disc of a nearer body.
  void RemoveLabelsOfUnseenBodies();
  // Whether the opaque ground of the body the observer stands on hides the body.
  bool IsHiddenByTheGround(PlanetID id);
  void DeleteNameLists();

  TPlanetLH* fPlanetHandler;  // not owned
  std::unique_ptr<TCometOptions> fCometOptions;
  std::unique_ptr<TAsteroidOptions> fAsteroidOptions;
  std::unique_ptr<TSatelliteOptions> fSatelliteOptions;
  std::unique_ptr<TSpaceMissionOptions> fMissionOptions;
  std::unique_ptr<TLabelOptions> fHorizonOptions;
  std::unique_ptr<std::vector<TDynamicPlanet*>> fPlanetList;
  std::unique_ptr<TDrawList> fDrawList;
  std::vector<unsigned char> fOrbitParents;
  std::vector<TDynamicPlanet*> fDrawnBodies;
  std::array<TNameList*, kNameKinds> fNameLists{};  // owned until handed to the scene
  TPlanetScene* fPlanetScene = nullptr;  // the scene of the last calculation
  TOrbitView* fOrbitView = nullptr;      // not owned
  SInt32 fOrbitPointsMade = 0;

  // A label the last walk gave, handed again to the new name lists of a frame that keeps
  // the walk's list.
  struct KeptLabel {
    PlanetType fType;
    FPoint fPoint;
    LStr255 fName;
    SInt32 fPriority;
    float fPixelRadius;
    PlanetID fID;
    bool fNotDome;
    double fDistance;
    double fFade;
  };
  void WalkBodyTree(TScene* scene, unsigned char flag);
  TDrawList fKeptList;                  // the last walk's list, sorted
  std::vector<KeptLabel> fKeptLabels;   // the last walk's labels
  TPlanetDrawListInputs fKeptInputs;    // what the last walk read
  bool fListKept = false;               // fKeptList may serve a frame of equal inputs
  bool fWalking = false;                // labels go to fKeptLabels too
  SInt32 fDrawListWalks = 0;

  // The last answer of the walk for the body under a point: it serves the same question
  // while no frame has walked the tree since (nothing the draw list reads changed, so the
  // bodies stand where they stood).
  struct ClosestBody {
    bool fValid = false;
    const TPlanetScene* fScene = nullptr;
    FPoint fPoint;
    SInt32 fDrawListWalks = 0;
    SInt32 fComputationStamp = 0;
    std::uint64_t fTreeStamp = 0;
    TDynamicPlanet* fBody = nullptr;  // not owned; there while the tree stamp holds
    double fDistance = 0.0;            // pixels
  };
  ClosestBody fClosestBody;
  SInt32 fClosestBodyWalks = 0;
};
