#pragma once
// TPlanetSelection: a solar-system body as a selectable object (the Sun, a planet, a moon, a
// comet, an asteroid, a satellite or a space mission), class identifier 'PSel'. It does not
// hold the body: it names it by its planet id and looks it up in whatever situation it is
// asked about, caching the last body found. It also carries a point on the body's surface
// (longitude and latitude in radians, altitude above the surface in metres), which a click
// on the disc fills in and which going there stands on.
//
// Stream form (after the base's class id and layer id), big-endian: documents newer than
// version 2 hold the planet id (32-bit), the surface-point flag (1 byte), the altitude
// (metres), latitude and longitude (radians) as doubles and the hover type as a 32-bit
// integer, 33 bytes; version 2 and older hold the planet id as one signed byte.
// Value-list form: the body's English name (and its planet type) name the body, so that a
// document finds it again whatever id the planet files give it today.
//
// The concerns live apart: identity, stored forms and geometry in TPlanetSelection.cpp;
// information rows and descriptions in TPlanetSelectionInfo.cpp; going there, the best
// field of view and the launch date in TPlanetSelectionGoThere.cpp.

#include <cstdint>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TPolar.h"
#include "selection/TSelection.h"

class LMenu;
class LWindow;
class TDynamicPlanet;
class TPlanetLocation;
class TStaticPlanet;

constexpr OSType kPlanetSelectionClassID = 'PSel';
// The planets layer's identifier and drawing order, which every body selection carries.
constexpr SInt32 kPlanetSelectionLayerID = 10000;

// Fields of string list 10107 the body selection writes after the base's.
constexpr SInt16 kPlanetNameField = 15;
constexpr SInt16 kSurfaceLocationSetField = 44;
constexpr SInt16 kSurfaceAltitudeField = 45;
constexpr SInt16 kSurfaceLatitudeField = 46;
constexpr SInt16 kSurfaceLongitudeField = 47;
constexpr SInt16 kHoverTypeField = 49;
constexpr SInt16 kPlanetTypeField = 52;
constexpr SInt16 kRepairNameField = 31;
// The planets layer, whose name lists hold the bodies' labels.
constexpr SInt32 kPlanetsLabelLayerID = 10000;

class TPlanetSelection : public TSelection {
 public:
  explicit TPlanetSelection(PlanetID planetID);
  explicit TPlanetSelection(TStaticPlanet* staticPlanet);
  ~TPlanetSelection() override;

  // The readers of both stored forms (registered for 'PSel'). An unknown body or a short
  // stream yields null (the stream reader throws the stream's error, which the document
  // reader turns into no selection); the document goes on.
  static TSelection* Read(const TValueList& list, long number);
  static TSelection* ReadStream(LStream* stream, SInt32 layerID);
  // Registers both readers (the application's class table calls it once).
  static void RegisterClass();

  // ---- identity
  OSType GetClassID() const override { return kPlanetSelectionClassID; }
  TSelection* Clone() const override;
  bool AreEqual(const TSelection* other) const override;
  UInt32 GetKey(const TSituation* situation) const override;
  // The planets layer names each body it draws under the body's id: that label is left
  // undrawn while the body is selected, whose selection names it.
  SInt32 GetLabelLayerID() const override { return kPlanetsLabelLayerID; }
  UInt32 GetLabelKey(const TSituation*) const override { return static_cast<UInt32>(fPlanetID); }
  bool ObjectIsPlanet() const override { return true; }
  bool IsStationaryObject() override { return false; }
  PlanetID GetPlanetID() const { return fPlanetID; }
  // The body, for the rise and set searches.
  TDynamicPlanet* GetSolarSystemBody(const TSituation* situation) const override { return GetPlanet(situation); }

  // ---- stored forms
  void WriteSelf(LStream* stream) const override;
  void WriteToValueList(TValueList* list, long number) const override;

  // ---- the body
  // The body in the situation (cached for the last situation asked about), or null.
  TDynamicPlanet* GetPlanet(const TSituation* situation) const;
  // The body's description: the situation's body's, else the application's tree's.
  TStaticPlanet* GetStaticPlanet(const TSituation* situation) const;
  // Whether the body's description indexes at least one type of surface feature (false
  // without a scene or a description).
  bool AllowsSurfaceFeatureOutlines(TScene* scene) override;
  // Whether the body has a list of places to mark, loaded here when it is not yet (false
  // without a scene or a description).
  bool AllowsLocationMarkers(TScene* scene) override;

  // ---- the surface point
  // Longitude and latitude (radians) from the polar, the altitude in metres.
  void SetSurfaceLocation(const TPolar& place, double altitudeMetres);
  const TPolar& GetSurfaceLocation() const { return fSurfaceLocation; }
  bool IsSurfaceLocationSet() const { return fSurfaceLocationSet; }
  void SetGoToSurface(bool on) { fGoToSurface = on; }
  bool GetGoToSurface() const { return fGoToSurface; }
  // How the observer hovers when going there (TPlanetLocation's hover types).
  UInt8 GetHoverType() const { return fHoverType; }
  void SetHoverType(UInt8 kind) { fHoverType = kind; }
  // The point of the body's disc under a window point of the scene (longitude, latitude,
  // length); false when the disc is 105 pixels across or less, or the point misses it.
  bool MakeSurfaceLatLong(TScene* scene, FPoint point, TPolar& out) const;
  // The surface point under the mouse-over tracker in the situation's sky view, for the
  // rows of the point under the mouse (TPlanetSelectionInfo.cpp).
  bool SurfacePointUnderMouse(TSituation* situation, TPolar& surface) const;

  // ---- geometry in a situation
  bool GetCentreFloat(const TSituation* situation, TCartesian& out) const override;
  bool Get3DLocation(TCartesian& out, const TSituation* situation) const override;
  double GetDistance(TSituation* situation) const override;
  double GetAngularSize(TSituation* situation) override;
  bool GetMagnitude(const TSituation* situation, double& magnitude) const override;
  double GetPercentIllumination(TSituation* situation) override;
  double GetOrbitSize(TSituation* situation) override;
  bool IsInParentsShadow(TSituation* situation) const;
  bool IsCurrentlyTransitingParent(TSituation* situation) const;
  bool IsCurrentlyOccultedByParent(TSituation* situation) const;
  bool IsCastingShadowOnParent(TSituation* situation) const;

  // ---- names and kind
  void GetName(LStr255& out, const TSituation* situation) const override;
  void GetEnglishName(LStr255& out, const TSituation* situation) const override;
  ObjectType GetObjectTypeID() const override;

  // ---- information rows and descriptions (TPlanetSelectionInfo.cpp)
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) override;
  void GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom, bool flag) override;
  bool HasTextDescription(TSituation* situation) override;
  void GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length, bool longForm) override;
  // The text of an atom type now, as the info rows show it (static and selection atoms
  // alike); false when the body gives none.
  bool DescribeAtom(AtomTypeT type, TSituation* situation, LStr255& text);

  // ---- going there (TPlanetSelectionGoThere.cpp)
  // Flies the observer above the body (or onto the chosen surface point) and locks the
  // view on it.
  void DoGoThere(TScene* scene) override;
  // Goes there as DoGoThere does, but the arrival keeps the place's own settings, which a
  // trip would otherwise derive afresh: its custom name, time zone, daylight saving time and,
  // hovering in the orbital frame, its side of the orbit (the location dialog's OK, where the
  // user may have typed them).
  void GoThereKeepingSettings(TScene* scene, TPlanetLocation& settings);
  // Width and height (radians) that frame the body: 6 times its drawn radius over its
  // distance; unchanged within one radius of the surface.
  void GetBestFieldOfView(TScene* scene, double& width, double& height) const override;
  // The start of the body's trajectory (Julian date UT), false when it has none.
  bool GetLaunchDate(TSituation* situation, double& julianDate) const;
  // Sets the situation's time one second after the start of the body's trajectory;
  // nothing for a body without one.
  void DoSetTimeToLaunchDate(TScene* scene);
  // Charts the body and its first five primary moons in the scene's graph, as elongations
  // from the body over a month (an undo step of the document).
  static void DoGraphElongations(TScene* scene, TDynamicPlanet* body);

  // ---- contextual menu (TPlanetSelectionMenu.cpp)
  // The base items, then the body's: going there (with the clicked surface point after a
  // right click on the disc, which becomes the selection's surface location), the map of
  // that point on the Earth, the launch date or mission events, marking the nearest city,
  // the markers and distance-sphere windows, the orbit (or orbit segments), paths, shadow
  // cones, the Sun's and Moon's effects, adding and editing bodies, and the chart.
  // fromList: 1 when asked for from a list row or the info panel, 0 from the sky view.
  void BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                            unsigned char fromList) override;
  // The submenus of the light effects (1041), the surface images (1072), the orbit segments
  // (1073) and the mission events (1074); the base's for the rest. The last three stay with
  // the selection, which reads the chosen item's text from them.
  bool BuildHierarchicalMenu(LMenu* parent, TContextMenuHost* host, TContextualMenuItem* item) override;
  // A body of a tabulated trajectory answers whether the scene's date lies in its span.
  bool IsTimeValid(TScene* scene) const override;
  LMenu* GetSurfaceImageMenu() const { return fSurfaceImageMenu; }
  LMenu* GetOrbitSegmentMenu() const { return fOrbitSegmentMenu; }
  LMenu* GetMissionEventMenu() const { return fMissionEventMenu; }

  // ---- commands of the menu (TPlanetSelectionCommands.cpp)
  bool DoContextualPopup(TScene* scene, long command) override;
  // Undoable switches of this body only (the other bodies keep theirs).
  void DoShowOrbit(TScene* scene);
  void DoTrackLocalPath(TScene* scene);
  void DoTrackCelestialPath(TScene* scene);
  void DoToggleShadowCones(TScene* scene);
  // Marks or unmarks the city of the body's list nearest to the surface location (not
  // undoable).
  virtual void DoMarkLocation(TScene* scene);
  virtual void DoUnMarkLocation(TScene* scene);
  // Asks before marking a user's body for deletion; true when the user agreed.
  bool DoDeletePlanet(TScene* scene);
  // The distance-spheres window (layout 938) and the edition's location-markers window,
  // bound to the scene and the body.
  void DoDistanceSpheresDialog(TScene* scene);
  void DoLocationMarkersDialog(TScene* scene);
  // Opens a web map of the surface location through the program's checked opener.
  virtual void DoGoogleMap(TScene* scene);
  // Fills the map-link template: "_lat_" and "_long_" (degrees, 6 places; longitudes past
  // 180 count west), "_vfov_" and "_hfov_" (the spans in degrees of ground seen straight
  // down from elevation metres above a sphere of the Earth's equatorial radius with the
  // vertical and horizontal fields, radians, 1 place; 5.0 each when the view's edge misses
  // the Earth). Only the first occurrence of each placeholder is replaced.
  static void FillMapLink(LStr255& link, double latitude, double longitude, double elevationMetres,
                          double horizontalField, double verticalField);

  // What binds the windows' panes to the scene and the body, installed by the windows'
  // classes ('DSvi'; 'Mult', 'SFvi', 'LMvi' and 'FeaT'); until then the windows open unbound.
  using WindowBinder = void (*)(LWindow* window, TScene* scene, TPlanetSelection* selection, TDynamicPlanet* body);
  static WindowBinder sBindDistanceSpheresWindow;
  static WindowBinder sBindLocationMarkersWindow;
  // The orbit editor, installed by its classes: editing an existing body, and adding a new
  // body of a kind and name below a parent. Until installed the items do nothing.
  using OrbitEditorOpener = void (*)(PlanetID planetID);
  using OrbitEditorAdder = void (*)(PlanetID parentID, PlanetType kind, const LStr255& name);
  static OrbitEditorOpener sEditOrbit;
  static OrbitEditorAdder sAddPlanet;
  // Opens the orbit editor on a new body of the kind below the parent, named after its kind.
  static void DoAddPlanet(PlanetID parentID, PlanetType kind);

  // Set while a go there is under way; the situation clears it when the flight ends.
  static bool sCurrentlyDoingGoThere;

 private:
  void GoThere(TScene* scene, TPlanetLocation* settings);
  // Replaces an owned submenu and hangs a copy of it under the item's title in the parent.
  void HangOwnedSubmenu(LMenu*& owned, LMenu* made, LMenu* parent, TContextMenuHost* host, const LStr255& title);
  // The chosen item's text in an owned submenu (empty without it).
  static LStr255 ChosenText(const LMenu* menu, long command);
  // Runs a list of this body's switches with undo.
  void ExecuteSwitchWithUndo(TScene* scene, bool orbit, bool celestialPath, bool localPath, bool cones);

  TPlanetSelection(const TPlanetSelection& other);
  void InitFields();
  // Replaces an id written by older documents by the body now named as the repair name.
  void RepairPlanetID(const LStr255& repairName, long version);
  // The text of a static atom (made once) or a selection atom (at each showing).
  bool AtomText(AtomTypeT type, TSituation* situation, LStr255& text);

  PlanetID fPlanetID = 0;
  LMenu* fSurfaceImageMenu = nullptr;   // owned
  LMenu* fOrbitSegmentMenu = nullptr;   // owned
  LMenu* fMissionEventMenu = nullptr;   // owned
  // The last body found and its situation (not owned), answered again while the situation
  // is the same and its body tree has not changed since (the tree's stamp, which moves
  // when a body joins, leaves or is deleted and is never the same in a new situation at the
  // old address). A failed lookup leaves the record as it was.
  mutable const TSituation* fCachedSituation = nullptr;
  mutable TDynamicPlanet* fCachedPlanet = nullptr;
  mutable std::uint64_t fCachedTreeStamp = 0;
  TPolar fSurfaceLocation{0.0, 0.0, 0.0};  // longitude, latitude (radians), altitude (metres)
  bool fSurfaceLocationSet = false;
  UInt8 fHoverType = 0;
  bool fGoToSurface = false;
};
