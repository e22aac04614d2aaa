#pragma once
// The 3D scenery of one scenery file: its skyline profiles, the pictures that stand between
// them and the colours of the far horizon, read from the file when the drawer is made,
// drawn around the observer from far to near, picked and edited in the horizon edit mode
// and written back.
//
// Frames and units: the local horizon frame has x north, y west and z up; azimuths in
// degrees grow from the north towards the west; distances, heights and elevations in
// metres. On the Earth every scenery point is lowered by its distance times the sine of
// 34 arcminutes of refraction.
//
// The file side (T3DHorizonDrawerFile.cpp) reads through the foundation alone; the folder
// of sceneries and the forgetting of selections come through the two hooks below, which
// the program installs (InstallServices).

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "platform/MacTypes.h"

class LStr255;
class TCartesian;
class TDynamicPlanet;
class TFarHorizonProfile;
class THorizonElement;
class TScene;
class TSelection;
class TSituation;
class TTextureCache;
struct FPoint;
struct VPoint;

// The far horizon's colours when the scenery names none.
// (equal to the shared kEarthHorizonColour and kEarthHorizonNight)
constexpr RGBColor kFarHorizonDayColour{0, 17476, 0};
constexpr RGBColor kFarHorizonNightColour{0, 4369, 0};

class T3DHorizonDrawer {
 public:
  // The sine of 34 arcminutes: on the Earth a scenery point sinks this many metres a metre
  // of distance.
  static constexpr double kRefractionSlope = 0.009890619607;
  static constexpr double kLargestDistance = 1000000.0;
  // Read errors (the alert's message is string list 10069 item of the code, 5 for others).
  enum ReadError : SInt32 { kPointBeforeProfile = 1, kEmptyFile = 2, kNoPointStorage = 5 };

  // The scenery folder, made when asked and missing; false without one.
  using SceneryFolderProc = bool (*)(bool create, LFile& outFolder);
  // Drops every selection of every situation (they may point at elements about to go).
  using ForgetSelectionsProc = void (*)();
  static SceneryFolderProc sSceneryFolder;
  static ForgetSelectionsProc sForgetSelections;
  // The program's folder, selections, edition profile and texture cache.
  static void InstallServices();

  static TTextureCache* sTextureCache;
  static bool sIsEditing;
  static SInt32 sSavedDelayTicks;

  // Reads the file when it has a path; the read's answer becomes ReadOK.
  explicit T3DHorizonDrawer(const LFile* file);
  virtual ~T3DHorizonDrawer();
  T3DHorizonDrawer(const T3DHorizonDrawer&) = delete;
  T3DHorizonDrawer& operator=(const T3DHorizonDrawer&) = delete;

  // ---- the scenery file (T3DHorizonDrawerFile.cpp)
  // True when the file was read to its end or there was nothing to read. A read error shows
  // one note alert naming the line and keeps the elements read so far.
  bool ReadSceneryFile();
  // Writes the scenery through a temporary file beside the target that then takes the
  // target's place: a failure leaves the old file whole and no temporary file behind.
  // Nothing when the edition has no horizon editing. File errors are thrown.
  void WriteSceneryFile(LFile& target);
  void SaveSelf();
  void SaveSelfAs();
  // Asks whether to save an edited scenery: saving writes it, not saving reads it again.
  void AskSaveSelf();
  // The image file of a picture: the scenery folder with the name appended; -43 when the
  // name could not be appended (a name holding a folder separator or "..", or empty).
  static OSErr MakeLFile(const LStr255& name, LFile& outFile);

  // ---- drawing (T3DHorizonDrawerDrawing.cpp)
  void UseCustomColorForNextDraw(const RGBColor& colour);
  void InitializeForDrawing(TScene* scene, TDynamicPlanet* body);
  void Draw3D(TScene* scene, TDynamicPlanet* body, bool translucent);
  long CountCloserProfiles(double distance) const;
  // The unit vector (local horizon frame) to a scenery point.
  void NodeToAltAz(double azimuth, double distance, double height, TCartesian& out) const;
  // Note the order: height before distance.
  bool Node2Window(double azimuth, double height, double distance, FPoint& out) const;
  // The height at which the window point lies at the distance.
  bool Window2NodeElevationOut(const VPoint& where, double distance, double& azimuth, double& height) const;
  // The distance at which a point of the height is seen at the window point.
  bool Window2NodeDistanceOut(const VPoint& where, double& distance, double& azimuth, double height) const;
  // The element under the window point: a new selection owned by the caller, or null.
  TSelection* GetClosest(TScene* scene, TDynamicPlanet* body, FPoint where, double& best);
  // The colour a profile is drawn in this draw (the custom colour, night or day, grey over
  // a white sky).
  RGBColor ProfileColour(const RGBColor& day, const RGBColor& night) const;

  // ---- the edit mode (T3DHorizonDrawerEditing.cpp)
  static void SetEditMode(TSituation* situation, bool on);
  // The heads-up delay the edit mode sets to 0 and gives back; the heads-up display installs
  // its own (null: no heads-up display).
  using HeadsUpDelayProc = double* (*)();
  static HeadsUpDelayProc sHeadsUpDelay;

  // ---- the elements
  // From far to near.
  const std::vector<THorizonElement*>& GetElements() const { return fElements; }
  TFarHorizonProfile* GetFarHorizon() const { return fFarHorizon.get(); }
  // Sorts the elements again (far to near) after a distance changed.
  void SortElements();
  // Appends an element (owned from now on) and sorts the list.
  void AddElement(THorizonElement* element);

  bool IsEdited() const { return fEdited; }
  void SetEdited(bool edited) { fEdited = edited; }
  bool ReadOK() const { return fReadOK; }
  const LFile& GetSceneryFile() const { return fSceneryFile; }

  // ---- drawing state, rewritten by every InitializeForDrawing
  TScene* GetScene() const { return fScene; }
  TDynamicPlanet* GetBody() const { return fBody; }
  bool IsNight() const { return fNight; }
  double GetSinHorizonAltitude() const { return fSinHorizonAltitude; }
  double GetSinSunAltitude() const { return fSinSunAltitude; }
  void SetSinSunAltitude(double s) { fSinSunAltitude = s; }
  Point GetShadowVector() const { return fShadowVector; }
  Point GetBaseHalfWidth() const { return fBaseHalfWidth; }
  SInt32 GetShadowScale() const { return fShadowScale; }
  UInt32 GetBlackPixelValue() const { return fBlackPixelValue; }
  // The body's drawn radius against the Earth's (1 on the Earth, without a body).
  double GetBodyRadiusRatio() const { return fBodyRadiusRatio; }
  // The observer's elevation (metres) and whether the observer stands on the Earth.
  double GetObserverElevation() const;
  bool ObserverIsOnEarth() const;
  // Tests and the benchmark place an observer without a situation.
  void SetObserverForTesting(double elevation, bool onEarth);

  // Profile drawing leaves these for the pictures' shadows.
  RGBColor fLastProfileColour{};
  UInt32 fHalfColourPixelValue = 0;
  UInt32 fMeasuredPixelValue = 0;

 private:
  void DeleteElements();

  bool fCustomColourPending = false;
  RGBColor fCustomColour{};
  TDynamicPlanet* fBody = nullptr;  // not owned
  TScene* fScene = nullptr;         // not owned
  LFile fSceneryFile;
  bool fEdited = false;
  Point fShadowVector{};
  Point fBaseHalfWidth{};
  UInt32 fBlackPixelValue = 0;
  SInt32 fShadowScale = 0;
  bool fNight = false;
  double fSinHorizonAltitude = 0.0;
  double fSinSunAltitude = 0.0;
  double fBodyRadiusRatio = 1.0;
  std::vector<THorizonElement*> fElements;  // owned, far to near
  std::unique_ptr<TFarHorizonProfile> fFarHorizon;
  bool fReadOK = true;
  bool fTestObserver = false;
  double fTestElevation = 0.0;
  bool fTestOnEarth = true;
};
