#pragma once
// The observer: the place from which a situation's sky is seen. Every situation holds one
// location; the kinds are the planet-surface location (TPlanetLocation), the fixed point in
// space (TStationaryLocation) and the spaceship (TSpaceShipLocation). The base keeps what
// every kind shares: the observer's heliocentric position and the rotation from J2000
// equatorial directions to the local alt-azimuth frame, both cached and recomputed on
// demand (ValidateLocation); the custom name; the time-zone offset; the owning situation;
// the followers; the change messages (TLocationMessage.h); the info rows; and the stream
// and value-list forms of the common fields.
//
// Units: positions in AU, elevations in metres (1 AU = 149597870660.0 m), angles in
// radians, time-zone offsets in seconds, local-time deltas in days.
//
// Sharing: a location is reference counted. A new one carries one reference, which the
// maker hands on (a situation takes it over); further holders Retain and later Release.
//
// Validity: the cached position and matrix are invalid after construction, after a change
// of situation, after the situation's change messages (9501, 9600-9602, 9700) and after a
// read from a stream; ValidateLocation recomputes them when the location has a situation.

#include <vector>

#include "bodies/PlanetTypes.h"
#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "location/TRetainReleaseMixin.h"
#include "time/TTimeServices.h"

class LStream;
class TDynamicPlanet;
class TLocationAssociationMixin;
class TLocationInfoAtoms;
class TLocationInfoLayer;
class TLocationProjector;
class TLocationScene;
class TLocationSituation;
class TOpenGLTexture;
class TSelection;
class TSituation;
class TValueList;
struct OstrelDateTimeRec;
struct QDPoint;
struct QDRect;

// The kind of a location (fLocationKind).
enum : UInt8 {
  kBaseLocationKind = 0,
  kPlanetLocationKind = 1,
  kStationaryLocationKind = 2,
  kSpaceShipLocationKind = 3,
};

// The types of the info rows a location offers.
enum : UInt32 {
  kAtomDateAndTime = 6705,
  kAtomObserverKind = 6500,
  kAtomSiderealTime = 6765,
  kAtomLocationName = 7000,
  kAtomLatitude = 7001,
  kAtomLongitude = 7002,
  kAtomHelioX = 7100,
  kAtomHelioY = 7110,
  kAtomHelioZ = 7120,
  kAtomSunDistance = 7200,
  kAtomHelioLatitude = 7210,
  kAtomHelioLongitude = 7220,
};

// A stored location whose numbers are damaged (not numbers).
constexpr ExceptionCode err_BadLocationRecord = 'bdLo';
// No editing pane in the location dialog.
constexpr SInt16 kNoEditingPane = 32767;
// The largest distance from the Sun, metres: 14 billion light years of 9460529681687062 m.
constexpr double kUniverseSizeMetres = 1.3244741554361888e26;

class TLocation : public LBroadcaster, public LListener, public TRetainReleaseMixin, public TTimeLocation {
 public:
  static constexpr OSType kClassID = 'none';

  TLocation();
  // Reads the custom name, in the form of the version being read (32 bytes up to 20, a
  // length-prefixed string from 21). Throws the stream's exception on a short stream.
  explicit TLocation(LStream* stream);
  // Copies the kind, time zone, custom name, matrix and position; not the followers, the
  // situation or the count.
  TLocation(const TLocation& other);
  TLocation& operator=(const TLocation&) = delete;
  // Tells every follower to drop the location, then broadcasts 9720.
  ~TLocation() override;

  // ---- class, persistence and comparison
  virtual OSType GetClassID() const;
  // Reads the custom name; false (name unchanged) when its key is missing or empty.
  virtual bool ReadFromValueList(TValueList* list);
  // Writes the custom name and the display name.
  virtual void WriteToValueList(TValueList* list);
  // Reads the custom name, then marks the location invalid.
  virtual void RefreshFromStream(LStream* stream);
  // The class identifier and the custom name in the form of that stream version.
  virtual void WriteSelf(LStream* stream, long version);
  // A new copy, owned by the caller, detached from any situation.
  virtual TLocation* Clone() = 0;
  virtual bool CanUpdateFromValueList(TValueList* list) = 0;
  virtual bool CompareLocationTo(TLocation* other) const = 0;
  virtual bool CompareLocationOnly(TLocation* other) const = 0;
  // A new selection of the place, owned by the caller (null when selections are absent).
  virtual TSelection* MakeSelection() = 0;

  // ---- drawing and the view
  virtual void DrawDashboard(TLocationScene* scene, QDPoint& point);
  virtual void GetWayPointLocation(CoordinateSystemEnum system, TCartesian& out);
  virtual double GetWayPointElevation();
  // J2000 (or body-fixed) vectors into the projector's gaze frame.
  virtual void GetCoordinateToGazeMatrix(TLocationProjector* projector, TMatrix& out) = 0;
  virtual void GetSurfaceLocation(TCartesian& out) const = 0;
  virtual void SetSurfaceLocation(const TCartesian& direction) = 0;
  virtual void GetRotationCentre(TCartesian& out, CoordinateSystemEnum& system) = 0;
  virtual void GetDescriptor(LStr255& out);
  // The custom name here; the kinds build names of their own.
  virtual void GetLocationName(LStr255& out, unsigned char flag);
  // Sky and halo colours (16 bits a component) and a brightness level (32767: dark); the
  // optional doubles are the eclipse depth and the air factor. The base: a dark sky.
  virtual void GetSky(RGBColor& sky, RGBColor& halo, SInt16& level, double* eclipseDepth, double* airFactor);
  virtual bool IsEarth() const;
  virtual TDynamicPlanet* GetPlanet();
  virtual PlanetID GetPlanetID() const;
  virtual bool HasAtmosphere();
  // The texture the scene draws as the observer's own body (the space suit here).
  virtual TOpenGLTexture* GetBodySuitInformation();
  // The lowest gaze altitude while the horizon is shown, radians; -pi/2: no limit.
  virtual double GetHorizonAngle(TLocationScene* scene) const;
  void ListenToMessage(const TMessage* message) override;
  // The dashboard and view rectangles for the scene's closest-object search, and whether
  // to search at all.
  virtual bool NeedClosestSelections(TLocationScene* scene, QDRect& dashboard, QDRect& view);

  // ---- position and elevation
  // Computes the heliocentric J2000 position (AU) and sets fDistanceFromSun.
  virtual void InternalCalculateHelioEquatorial(TCartesian& out) = 0;
  virtual void SetElevation(double metres, unsigned char flag) = 0;
  virtual void SetElevationWithHorizonPinning(double metres, TLocationScene* scene);
  virtual double GetMinElevation() const;
  virtual double GetElevation() const = 0;
  virtual bool InsidePlanet() const;
  virtual void ConstrainElevation(double& metres) = 0;

  // ---- info rows
  // The name row, and with the advanced feature set the heliocentric rows.
  virtual void MakeInfoAtoms(TSituation* situation, TLocationInfoAtoms* atoms);
  virtual void MakeInfoAtom(UInt32 type, TSituation* situation, TLocationInfoAtoms* atoms);
  // The text of an info row; any other type leaves the text unchanged.
  virtual void GetAtomDescriptor(unsigned long type, LStr255& text, bool flag);

  // ---- local time (the base has none: universal time)
  // The situation's Julian date (UT) plus GetLocalDelta.
  virtual double GetLocalTime();
  double GetLocalDelta() override;
  // The delta at another instant (a Julian date, UT): a zone's daylight saving may be in
  // force then and not now. The base has no zone: GetLocalDelta.
  virtual double GetLocalDeltaAt(double julianDate);
  void GetCivilDate(OstrelDateTimeRec& out) override;
  double Civil2Julian(const OstrelDateTimeRec& date) override;
  // False; the flag it points to (when given) is cleared.
  virtual bool HasLocalTime(unsigned char* dst) const;
  virtual bool GetDST();
  virtual void SetDST(unsigned char dst);

  // ---- situation and validity
  virtual void SetSituation(TSituation* situation);
  virtual void DisplayInfo(TLocationInfoLayer* layer, TLocationInfoAtoms* atoms);
  virtual TSituation* GetSituation();
  virtual void MarkInvalid();
  virtual void MarkValid();
  // Refreshes fJ2000ToAltAz.
  virtual void RecalculateMatrices() = 0;
  // The location dialog's editing pane for this kind.
  virtual SInt16 GetEditingID();

  // ---- non-virtual operations
  void ValidateLocation();
  // The heliocentric position (AU) in the system; J2000 equatorial (4) unconverted.
  void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out);
  double GetDistanceFromSun();  // AU
  void GetRotationMatrixJ2000ToAltAz(TMatrix& out);
  void SetCustomLocationName(const LStr255& name);
  const LStr255& GetCustomLocationName() const { return fCustomName; }
  // Broadcasts 9710 when the value changes.
  void SetTimeZoneSeconds(long seconds);
  SInt32 GetTimeZoneSeconds() const { return fTimeZoneSeconds; }
  // Metres that one frame of rising (up) or sinking changes the elevation by.
  double GetElevationStep(TLocationScene* scene, unsigned char up) const;
  // Rises or sinks to the goal elevation (metres) in a drawn animation, turning the gaze
  // to the northern horizon; used on a body before a spaceship takes over.
  void AnimateSpaceshipElevationChange(TLocationScene* scene, double goalMetres);
  // Adds the local delta to a Julian date, in place.
  void AdjustTimeToLocal(double& julianDate);
  // Adds the local delta at that Julian date itself (GetLocalDeltaAt), in place.
  void AdjustTimeToLocalAt(double& julianDate);

  UInt8 GetLocationKind() const { return fLocationKind; }
  bool IsInvalid() const { return fInvalid != 0; }

  // The followers (TLocationAssociationMixin keeps these in step).
  void AddAssociation(TLocationAssociationMixin* follower);
  void RemoveAssociation(TLocationAssociationMixin* follower);
  const std::vector<TLocationAssociationMixin*>& GetAssociations() const { return fAssociations; }

  // What the bodies ask of the observer (bodies/TPlanetSituation.h).
  TPlanetObserver* GetPlanetObserver() { return &fObserver; }

  // The interface of the owning situation, or null.
  TLocationSituation* GetLocationSituation() const;

  static TOpenGLTexture* sSpaceSuitTexture;  // made on first use, kept for the program's life
  // Copies of recently used locations, kept by the situations.
  static std::vector<TLocation*> sRecentLocations;

 protected:
  // The custom name in its stream forms.
  void ReadCustomName(LStream* stream, long version);
  void WriteCustomName(LStream* stream, long version) const;

  std::vector<TLocationAssociationMixin*> fAssociations;  // not owned
  LStr255 fCustomName;
  UInt8 fLocationKind = kBaseLocationKind;
  UInt8 fInvalid = 1;
  TCartesian fHelioJ2000{0.0, 0.0, 1.0};  // AU, J2000 equatorial
  double fDistanceFromSun = 1.0;         // AU
  SInt32 fTimeZoneSeconds = 0;
  TSituation* fSituation = nullptr;  // not owned
  TMatrix fJ2000ToAltAz;

 private:
  class Observer : public TPlanetObserver {
   public:
    explicit Observer(TLocation& location) : fOwner(location) {}
    void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) override;
    PlanetID GetPlanetID() override;
    bool IsEarth() override;
    double GetElevation() override;
    bool HasLocalTime() override;
    bool IsStationary() override;

   private:
    TLocation& fOwner;
  };
  Observer fObserver{*this};
};
