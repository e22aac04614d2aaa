#pragma once
// What the observer locations ask of the subsystems built on top of them: the document
// model's situation, the sky view's scene and projector, the info layer and panel, the
// horizon and scenery code, the selections, textures, the plug-ins and the application's
// preferences and edition. Each is a small interface here that the later subsystem
// implements (its TSituation, TScene, projector and info layer derive from these, or
// adapt to them); the services object that answers the rest is installed by the
// application shell. Until then the stand-in answers as a program without documents,
// windows, layers or plug-ins; it takes the preferences from the application object and the
// edition's answers from the edition profile.

#include <memory>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/system/TTimer.h"
#include "platform/MacTypes.h"

class LBroadcaster;
class LStr255;
class T3DHorizonDrawer;
class TCartesian;
class TDashboardPainter;
class TDynamicPlanet;
class TFlowingTime;
class TLocation;
class TLocationScene;
class TMatrix;
class TOpenGLTexture;
class TPolar;
class TSceneryFile;
class TSelection;
class TSituation;
class TStaticPlanet;
class TValueList;
struct QDRect;

// The state behind a sky window, as far as its location is concerned.
class TLocationSituation {
 public:
  virtual ~TLocationSituation();

  // The flowing time of the situation; never null while it lives.
  virtual TFlowingTime* GetTime() = 0;
  // The broadcaster on which the situation announces its changes; the location listens
  // to it (9501, 9600-9602, 9700, 9701, 10011).
  virtual LBroadcaster* GetSituationBroadcaster() = 0;
  // The situation's current location, or null.
  virtual TLocation* GetLocation() = 0;
  // Drops the current location without animation (it is released by the situation).
  virtual void DropLocation() = 0;
  // The location the situation is travelling to, or null when no trip runs.
  virtual TLocation* GetGoalLocation() { return nullptr; }
  // The stamp that moves whenever positions must be recomputed.
  virtual SInt32 GetComputationStamp() const = 0;

  // ---- the localizer of the situation (the view's coordinate frames)
  // Marks the frames for recomputation from the location's matrix.
  virtual void InvalLocalizer() = 0;
  // A vector from one numbered system into another (in and out may be the same).
  virtual void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to,
                                            const TCartesian& in, TCartesian& out) = 0;
  // The coordinate system of the localizer's orientation setting.
  virtual CoordinateSystemEnum GetCoordinateSystemOfOrientation() { return kLocalCoordinates; }

  // ---- the situation's bodies
  virtual TDynamicPlanet* FindPlanet(PlanetID planetID) = 0;
  // By English name; kAnyPlanetType matches any type.
  virtual TDynamicPlanet* FindPlanetByNameAndType(const LStr255& name, PlanetType type) = 0;

  // ---- layers
  // The daylight switch of the background layer (its state and fade level, 0 to 1);
  // false when the situation has no background layer.
  virtual bool GetDaylight(bool& on, double& fadeLevel) {
    (void)on;
    (void)fadeLevel;
    return false;
  }
  // The planets layer's switch and its horizon options (on, labels on, translucency);
  // false when there is no planets layer or it has no horizon options.
  virtual bool GetHorizonOptions(bool& planetLayerOn, bool& horizonOn, bool& labelsOn, SInt16& translucency) {
    (void)planetLayerOn;
    (void)horizonOn;
    (void)labelsOn;
    (void)translucency;
    return false;
  }
  // The switch of the spaceship's dashboard (a key of the scene toggles it).
  virtual bool GetDashboardSwitch() { return true; }
  virtual void SetDashboardSwitch(bool on) { (void)on; }
  // The scene that shows the situation, or null.
  virtual TLocationScene* GetScene() { return nullptr; }

  // The interface of a situation, through the resolver the document model installs; null
  // for a null situation or while none is installed.
  static TLocationSituation* From(TSituation* situation);
  using Resolver = TLocationSituation* (*)(TSituation*);
  static void SetResolver(Resolver resolver);
};

// The projection of a sky view, as far as the location turns its gaze.
class TLocationProjector {
 public:
  virtual ~TLocationProjector();
  // The gaze as azimuth (phi) and altitude (theta) in the local frame, radians.
  virtual void GetGazePolarAltAz(TPolar& out) = 0;
  virtual void SetGazePolar(CoordinateSystemEnum system, const TPolar& gaze, unsigned char flag) = 0;
  virtual void SetGazePhi(CoordinateSystemEnum system, double altitude, unsigned char flag) = 0;
  // The gaze's azimuth as stored, and its setter in a coordinate system.
  virtual double GetGazeThetaRaw() = 0;
  virtual void SetGazeTheta(double angle, CoordinateSystemEnum system, unsigned char flag) = 0;
  virtual bool CanShowHorizons() = 0;
  virtual double GetPixelsPerRadian() = 0;
  // From a coordinate system to the gaze frame.
  virtual void GetCoord2GazeMatrixFloat(CoordinateSystemEnum system, TMatrix& out) = 0;
};

// A sky view, as far as the location needs it.
class TLocationScene {
 public:
  virtual ~TLocationScene();
  virtual TSituation* GetSituation() = 0;
  virtual TLocationProjector* GetProjector() = 0;
  // Seconds between the scene's last two frames.
  virtual double GetFrameToFrameTime() = 0;
  // The view's rectangle, and the height of its extent in pixels.
  virtual void GetQDExtent(QDRect& out) = 0;
  virtual double GetExtentHeight() = 0;
  // The view is locked on a selection.
  virtual bool IsLocked() { return false; }
  virtual bool IsAnimating() { return false; }
  // Set by a trip; the gaze controller clears it while the view is not locked.
  virtual bool GetTripFlag() { return false; }
  // Drawn animations: false when one cannot start; method 2 draws a frame; the bail state
  // is 0 to go on, 2 to finish at once, anything else to stop.
  virtual bool SetUpScreenForZoomEtc() { return false; }
  virtual void DrawForZoomEtc(SInt16 method) { (void)method; }
  virtual SInt16 ShouldBail() { return 1; }
  virtual void CleanUpForZoomEtc() {}
  virtual void DestroyPlanetLocksIfUpHigh(double elevationMetres) { (void)elevationMetres; }
  // What a spaceship's dashboard draws with, while the view draws a frame with OpenGL; null
  // otherwise.
  virtual TDashboardPainter* GetDashboardPainter() { return nullptr; }
};

// The on-screen info layer: its switches, templates and text lines.
class TLocationInfoLayer {
 public:
  virtual ~TLocationInfoLayer();
  virtual bool GetShowLocation() = 0;
  virtual bool GetShowHighElevationLocation() = 0;
  virtual bool GetShowDateAndTime() = 0;
  virtual bool GetShowSiderealTime() = 0;
  // Templates: the location line ("@1" name, "@2" elevation) and its high-elevation form,
  // the position ("@1" longitude, "@2" latitude; for a point in space "@x" ... "@p"), the
  // date and time (a date template), the sidereal time ("@1").
  virtual void GetLocationTemplate(LStr255& out) = 0;
  virtual void GetHighElevationLocationTemplate(LStr255& out) = 0;
  virtual void GetPositionTemplate(LStr255& out) = 0;
  virtual void GetTimeTemplate(LStr255& out) = 0;
  virtual void GetSiderealTimeTemplate(LStr255& out) = 0;
  // Draws one line and steps to the next.
  virtual void DrawLine(const LStr255& text) = 0;
};

// The rows of the info panel that a location adds. The array the rows go into owns them.
class TLocationInfoAtoms {
 public:
  virtual ~TLocationInfoAtoms();
  // A row that asks the location for its text (GetAtomDescriptor) whenever it is shown.
  virtual void AppendLocationAtom(UInt32 type, UInt32 order, const LStr255& title, TLocation* location) = 0;
  // A row with a fixed text.
  virtual void AppendStaticAtom(UInt32 type, UInt32 order, const LStr255& title, const LStr255& text) = 0;
};

// A joystick or game pad. The stand-in has none: every axis reads 0.
class TLocationJoystick {
 public:
  virtual ~TLocationJoystick();
  virtual bool IsFound() const { return false; }
  // Finds the first joystick, with a neutral zone of the given fraction of each axis's range.
  virtual void Init(double neutralFraction) { (void)neutralFraction; }
  // The axis position as a share of its travel (about -0.5 to 0.5); 0 for an unknown axis
  // and inside the neutral zone.
  virtual double GetAxisPosition(UInt16 axis) { (void)axis; return 0.0; }
  virtual void GetDetectedAxes(LStr255& out);
};

class TLocationServices {
 public:
  TLocationServices();
  virtual ~TLocationServices();

  // The installed services, or the stand-in.
  static TLocationServices& Get();
  // Installs (and takes ownership of) services; null goes back to the stand-in.
  static void Set(TLocationServices* services);

  // ---- clocks
  // Wall-clock seconds (since 1970); the turn timers and the spaceship's clocks read it.
  virtual double WallSeconds();

  // ---- documents
  // The stream version of the document being written or read (33 outside of one).
  virtual long GetVersionBeingRead() { return 33; }

  // ---- application preferences (those of gXApplication)
  virtual double GetUpwardElevationRate();
  virtual double GetDownwardElevationRate();
  // Half of it, radians per second, is the turning speed of a point in space.
  virtual double GetTurningFactor();
  // The home location takes its time zone from the computer.
  virtual bool GetTimeZoneFromComputer();
  // Changes that preference (the location dialog's automatic and manual buttons); the
  // application keeps it with its preferences.
  virtual void SetTimeZoneFromComputer(bool on);

  // ---- edition profile (the answers of TProduct::GetProduct)
  virtual bool HasCobaltFeatures();
  virtual char GetProductChar();
  virtual bool AskForHomeLocationOnStartup();
  virtual bool IsADriftmarkProduct();
  virtual bool HasSphericalScreen();

  // ---- keyboard and application state
  virtual bool IsShiftKeyDown() { return false; }
  virtual bool IsOptionKeyDown() { return false; }
  // Whether the key of this (Macintosh virtual) key code is held now.
  virtual bool IsKeyDown(UInt16 keyCode) { (void)keyCode; return false; }
  // The application is active (its commander is on duty).
  virtual bool IsApplicationOnDuty() { return false; }
  virtual TLocationScene* GetActiveScene() { return nullptr; }
  virtual std::unique_ptr<TLocationJoystick> NewJoystick();

  // ---- selections (owned by the caller)
  virtual TSelection* NewSpotSelection3D(const TCartesian& position, const TCartesian& centre);
  virtual TSelection* NewPlanetSelection(TStaticPlanet* body, const TPolar& position, double elevationMetres,
                                         UInt8 hoverType);

  // ---- 3D universe
  // The bounding radius (model units) of the body's 3DS model; 0 without one.
  // By default the bodies' model registry answers.
  virtual double Get3DSModelBoundingRadius(TStaticPlanet* body);

  // ---- textures, loaded from the data folder (sub-folder and file named by string-list
  // items); kept by the caller for the life of the program. Null when they cannot be made.
  virtual TOpenGLTexture* LoadTexture(SInt16 folderList, SInt16 folderItem, SInt16 nameList, SInt16 nameItem);

  // ---- scenery files and horizons
  virtual bool HasSceneryList() { return false; }
  // The scenery file of that name in the scenery list, or null.
  virtual TSceneryFile* GetSceneryFile(const LStr255& name);
  // The file's name for display (empty for null).
  virtual void GetSceneryPrettyName(TSceneryFile* file, LStr255& out);
  // The horizon drawer of a three-dimensional scenery file, null for any other file.
  virtual T3DHorizonDrawer* GetHorizonDrawer(TSceneryFile* file);
  // The lowest altitude covered by the body's selected panoramic horizon, radians.
  virtual double GetPanoLowestAlt(TDynamicPlanet* body);

  // ---- plug-ins, dome machines, home-location dialog
  virtual void TellPlugInsHomeLocation() {}
  virtual void SendIdenticalPrefsToRenderMachines() {}
  // Runs the location dialog modally on the home location, through the runner the dialog
  // installs (nothing without one).
  virtual void RunHomeLocationDialog() {
    if (sHomeLocationDialogRunner != nullptr) sHomeLocationDialogRunner();
  }
  static inline void (*sHomeLocationDialogRunner)() = nullptr;

 };

// A stopwatch on the services' wall clock, so that turning and flying follow the clock the
// services give (tests give their own).
class TLocationTimer : public TTimer {
 public:
  TLocationTimer() { TLocationTimer::Reset(); }
  void Reset() override;
  double ElapsedMicroseconds() override;
};

// Replaces the first occurrence of the placeholder by the value; false when absent.
bool ReplaceFirstOccurrence(LStr255& text, const char* placeholder, const LStr255& value);

// Item (list, index) of the string lists.
LStr255 GetLocationListItem(short list, short index);

// The string lists of the location texts.
constexpr short kLocationKeyStrings = 10089;   // value-list keys and kind words
constexpr short kLocationAtomTitles = 10172;   // info-panel titles
constexpr short kLocationNameStrings = 10143;  // names of points in space and spaceships
constexpr short kSpaceShipFileStrings = 10142;
constexpr short kSpaceShipFolderStrings = 10174;
constexpr short kNearestCityStrings = 10260;   // name templates of surface locations
constexpr short kSceneryStrings = 10068;
// The pictures of the observer's feet (item 1 on the Earth, item 2 elsewhere), in the
// interface folder (kFolderStrings item 1). They have a list of their own: the first item of
// list 10005 already names the movie compression dialog's test picture.
constexpr short kTextureNameStrings = 10179;
constexpr short kFolderStrings = 10174;
constexpr short kPanoramaKeyStrings = 10176;
constexpr short kInfoStaticStrings = 10036;

// Value-list keys of list 10089.
enum : short {
  kKeyLocationKind = 1,
  kKindStationary = 2,
  kKindSpaceShip = 3,
  kKindPlanet = 4,
  kKeyCustomName = 5,
  kKeyEclipticPosition = 6,
  kKeyObsoleteFlag = 7,
  kKeyOrientation = 8,
  kKeyPlanetName = 9,
  kKeyElevation = 10,
  kKeyLatitude = 11,
  kKeyLongitude = 12,
  kKeyTimeZone = 13,
  kKeyDST = 14,
  kKeyHovering = 15,
  kKeyScenery = 17,
  kKeyHoverType = 18,
  kKeyLookUpCountry = 20,
  kKeyLookUpCity = 21,
  kKeyLookUpPostalCode = 22,
  kDefaultLookUpCountry = 23,
  kKeyRotationCentre = 24,
  kKeyEquatorialPosition = 25,
  kKeyDisplayName = 26,
  kKeyNewLocation = 27,
  kKeyPanorama = 29,
  kKeyPlanetType = 30,
  kKeyTimeZoneName = 31,
};
