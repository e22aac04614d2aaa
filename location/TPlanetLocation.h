#pragma once
// The observer standing on, hovering above, or inside one solar-system body: the location
// of nearly every sky window. The place is a body, a longitude and latitude on it and an
// elevation above its surface, with an optional hover kind that lets the body turn beneath
// a hovering observer. From these the location computes what the base caches: the
// observer's heliocentric J2000 position and the rotation from J2000 equatorial directions
// to the local horizon frame, both for the time at which the light the observer sees left
// the observer's own position (GetTimeAtPlanet: the situation's dynamical time less the
// light time from the body's centre).
//
// Units: angles in radians (longitude kept in [-pi, pi), latitude stored as given),
// elevation in metres (negative: inside the body), vectors in AU, times in Julian
// centuries of dynamical time since J2000.0, time zones in seconds east of Greenwich.
//
// Where the members are defined: the place, binding, hovering and geometry in
// TPlanetLocation.cpp; the home location, time zones and local time in
// TPlanetLocationHome.cpp; names, the nearest city and info rows in
// TPlanetLocationNames.cpp; sky colour, horizon angle and scenery in
// TPlanetLocationSky.cpp; the stream and value-list forms in
// TPlanetLocationPersistence.cpp.

#include <memory>
#include <string>

#include "bodies/TSurfacePlace.h"
#include "foundation/geometry/TPolar.h"
#include "location/TLocation.h"

class T3DHorizonDrawer;
class TSceneryFile;
class TStaticPlanet;
class TTimeZoneRules;

using HoverType = UInt8;
enum : HoverType {
  kOnSurface = 0,        // turns with the body; longitude and latitude stay fixed
  kHoverEquatorial = 1,  // fixed direction in the equatorial frame of date
  kHoverOrbital = 2,     // fixed direction in the orbital hover frame
};

// Sky colours (16 bits a component).
inline constexpr RGBColor kEarthHighNoon{0x9999, 0xCCCC, 0xFFFF};
inline constexpr RGBColor kMarsHighNoon{0xFFFF, 0xCCCC, 0x9999};
inline constexpr RGBColor kHaloColourInDarkness{0, 0, 0};

// An elevation that puts the observer one metre from the body's centre.
constexpr double kElevationAtCentre = -1e25;

class TPlanetLocation : public TLocation, public TSurfacePlace {
 public:
  static constexpr OSType kClassID = 'PlLo';

  // A detached location on the body of that identifier; on the Earth it takes its
  // daylight-saving flag from the home location.
  explicit TPlanetLocation(PlanetID planetID);
  // Reads the stream form of the version being read; the location starts detached.
  explicit TPlanetLocation(LStream* stream);
  // A detached copy of the place (elevation, position, hover, scenery, panorama).
  TPlanetLocation(const TPlanetLocation& other);
  ~TPlanetLocation() override;

  // ---- slots of the base
  OSType GetClassID() const override;
  bool ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  void RefreshFromStream(LStream* stream) override;
  void WriteSelf(LStream* stream, long version) override;
  TLocation* Clone() override;
  bool CanUpdateFromValueList(TValueList* list) override;
  bool CompareLocationTo(TLocation* other) const override;
  bool CompareLocationOnly(TLocation* other) const override;
  TSelection* MakeSelection() override;
  void GetWayPointLocation(CoordinateSystemEnum system, TCartesian& out) override;
  double GetWayPointElevation() override;
  // Body-fixed vectors into the gaze frame.
  void GetCoordinateToGazeMatrix(TLocationProjector* projector, TMatrix& out) override;
  void GetSurfaceLocation(TCartesian& out) const override;
  void SetSurfaceLocation(const TCartesian& direction) override;
  void GetRotationCentre(TCartesian& out, CoordinateSystemEnum& system) override;
  // With flag set the nearest-city cache may answer.
  void GetLocationName(LStr255& out, unsigned char useCache) override;
  void GetSky(RGBColor& sky, RGBColor& halo, SInt16& level, double* eclipseDepth, double* airFactor) override;
  bool IsEarth() const override;
  TDynamicPlanet* GetPlanet() override;
  PlanetID GetPlanetID() const override;
  bool HasAtmosphere() override;
  TOpenGLTexture* GetBodySuitInformation() override;
  double GetHorizonAngle(TLocationScene* scene) const override;
  void ListenToMessage(const TMessage* message) override;
  void InternalCalculateHelioEquatorial(TCartesian& out) override;
  // With flag set the light-retarded time at the body is kept (the situation's date moves).
  void SetElevation(double metres, unsigned char keepTimeAtPlanet) override;
  void SetElevationWithHorizonPinning(double metres, TLocationScene* scene) override;
  double GetMinElevation() const override;
  double GetElevation() const override;
  bool InsidePlanet() const override;
  void ConstrainElevation(double& metres) override;
  void MakeInfoAtoms(TSituation* situation, TLocationInfoAtoms* atoms) override;
  void MakeInfoAtom(UInt32 type, TSituation* situation, TLocationInfoAtoms* atoms) override;
  void GetAtomDescriptor(unsigned long type, LStr255& text, bool flag) override;
  // The zone plus an hour while the daylight-saving switch is on. The clock, the time fields,
  // the graphs and the tables read civil time through this (and GetCivilDate, Civil2Julian):
  // they show what the switch beside the clock and in the location dialog says, so that
  // ticking it always moves them, and a typed time converts back to the instant shown.
  double GetLocalDelta() override;
  // The offset of the location's zone at that instant, daylight saving as the zone's rules
  // have it then; without known rules, GetLocalDelta. For lists that span the year's changes.
  double GetLocalDeltaAt(double julianDate) override;
  void GetCivilDate(OstrelDateTimeRec& out) override;
  double Civil2Julian(const OstrelDateTimeRec& date) override;
  // Only Earth locations keep civil time; *dst receives the daylight-saving flag.
  bool HasLocalTime(unsigned char* dst) const override;
  bool GetDST() override;
  // Broadcasts 10114 when the flag changes.
  void SetDST(unsigned char dst) override;
  void SetSituation(TSituation* situation) override;
  void DisplayInfo(TLocationInfoLayer* layer, TLocationInfoAtoms* atoms) override;
  void MarkInvalid() override;
  void MarkValid() override;
  void RecalculateMatrices() override;
  SInt16 GetEditingID() override;
  // The bound body's description, else the description of fPlanetID; null if none.
  TStaticPlanet* GetStaticPlanet() const override;

  // ---- the place as the bodies see it (TSurfacePlace)
  TPolar GetSurfacePosition() const override { return fPosition; }
  SInt32 GetTimeZoneSeconds() const override { return fTimeZoneSeconds; }

  // ---- body binding
  // Binding the body the place is on keeps its name and scenery; another body clears the
  // name and takes that body's default scenery.
  void SetPlanet(TDynamicPlanet* planet);
  void SetPlanetFromID(PlanetID planetID);

  // ---- position
  double GetLatitude() const { return fPosition.theta; }
  double GetLongitude() const { return fPosition.phi; }
  const TPolar& GetPosition() const { return fPosition; }
  // Stored unchanged; broadcasts 9601 when it changes.
  void SetLatitude(double latitude, bool clearName, bool updateHover);
  // Wrapped into [-pi, pi); on the Earth the time zone may follow; broadcasts 9601.
  void SetLongitude(double longitude, bool deriveTimeZone, bool clearName, bool updateHover);

  // ---- elevation
  double GetMinHoverElevation() const;  // metres
  // Constrains and stores the elevation without a message.
  void SetElevationQuiet(double metres, bool keepTimeAtPlanet);

  // ---- hovering
  HoverType GetHoverType() const { return fHoverType; }
  // A kind above 2 is stored as 0 and keeps the custom name; a change to another kind of 0
  // to 2 clears it.
  void SetHoverType(HoverType kind);
  void SetHover(HoverType kind, const TCartesian* vector);
  const TCartesian& GetHoverVector() const { return fHoverVector; }
  void HoverCalculateNewLatLong();
  // Columns: orbit pole, direction to the parent, their cross product.
  void GetOrbitalHoverToJNowMatrix(TMatrix& out);
  void GetHoverVectorOrbitRelative(TCartesian& out);

  // ---- vectors, light time and matrices
  // The body-centre-to-point vector (AU, equatorial of date) of a place at distance from
  // the centre (AU) at T; with oblate the point lies on the flattened body.
  static void CalculateCentreSurfaceVector(TDynamicPlanet* body, double distance, double time,
                                           const TPolar& position, TCartesian& result, bool oblate);
  void SetPlanetSurfaceVector();
  void GetCentreSurfaceVector(TCartesian& out);
  double GetTimeAtPlanet() const;
  bool ObserverInEclipse();

  // ---- orbit-editor locations (owned by the caller)
  static TPlanetLocation* GetOrbitEditorOverviewLocation(TDynamicPlanet* body);
  static TPlanetLocation* GetOrbitEditorCloseupLocation(TDynamicPlanet* body);

  // ---- the zone's rules (the system's tz database)
  // The zone named for the place (the computer's zone for the home location, or a stored
  // name); anything but a zone name clears it. Moving the place clears it too.
  void SetTimeZoneName(const std::string& name);
  const std::string& GetTimeZoneName() const { return fZoneName; }
  // The rules the local times follow: the named zone's while its standard offset is the
  // location's (fTimeZoneSeconds), else those of the zone of that standard offset whose
  // principal place is nearest; null off the Earth or with no such zone within reach.
  std::shared_ptr<const TTimeZoneRules> GetTimeZoneRules();

  // ---- home location and time zones
  static void LoadHomeLocationFromValueList(TValueList* prefs, bool askIfMissing);
  static void SaveHomeLocationToValueList(TValueList* prefs);
  static void SetHomeLocation(TPlanetLocation* location);
  static TPlanetLocation* GetHomeLocation() { return sHomeLocation; }
  // A copy of the home location; throws 'nilP' when there is none.
  static TPlanetLocation* CloneSystemLocation();
  static TPlanetLocation* CreateDefaultHomeLocationFromSystem();
  // The computer's present zone: the offset from UT (daylight saving included), whether
  // daylight saving is in force, and the zone's abbreviation.
  static void GetOperatingSystemTimeZone(long& seconds, bool& dst, LStr255& name);
  // The same at a given moment (seconds since 1970).
  static void GetOperatingSystemTimeZoneAt(long long when, long& seconds, bool& dst, LStr255& name);
  static double GetCurrentGMT();
  // Time-zone seconds of a position on the Earth: the zone of a listed city within 800 km
  // of it, else whole hours from the longitude.
  static SInt32 LatLong2Timezone(const TPolar& position);
  // Makes LatLong2Timezone the rule for listed places that carry no zone.
  static void InstallTimeZoneRule();
  // Forgets the home location (program end, tests).
  static void DisposeHomeLocation();

  // ---- names and the nearest city
  bool GetNearestCity(LStr255& city, LStr255& country, double& distanceKm, double& direction, double& height,
                      bool useCache);
  void GetNearestCityName(LStr255& text, bool shortForm);
  const LStr255& GetPanoramaName() const { return fPanoramaName; }
  static void DistanceToTemplate(double distanceKm, LStr255& out, bool shortForm);
  static void NearestCityToNiceName(const LStr255& city, const LStr255& country, double distanceKm,
                                    double direction, const LStr255& format, LStr255& text);
  // Kilometres over the surface between two directions on a body of that radius (AU).
  static double GetDistanceBetweenLatLongs(const TCartesian& a, const TCartesian& b, double radiusAU);
  void EmptyNearestCityCache();
  static SInt32 GetNearestCityCallCount() { return sNearestCityCallCount; }

  // ---- scenery
  void UseDefaultScenery();
  void SetSceneryName(const LStr255& name);
  TSceneryFile* GetSceneryFile() const { return fSceneryFile; }
  T3DHorizonDrawer* GetHorizonDrawer(bool& isDefault);

  static TPlanetLocation* sHomeLocation;  // owned
  static bool sHomeLocationChanged;
  static TOpenGLTexture* sBodySuitTexture;

 private:
  // The radius of the body (AU): the bound body's, else the description's; 0 for none.
  double GetBodyRadius() const;
  bool IsHovering() const { return fHoverType != kOnSurface; }
  // The planet type of the description, kNoPlanetType without one.
  PlanetType GetStaticPlanetType() const;
  // A body of that identifier, or by the custom name, in the bound situation.
  TDynamicPlanet* FindBodyInSituation(PlanetID planetID, bool byName) const;
  // The stream record after the base's (shared by the stream constructor and refresh).
  void ReadPlanetRecord(LStream* stream, long version);
  void ApplyLookedUpPlace(double latitude, double longitude);

  TSceneryFile* fSceneryFile = nullptr;  // not owned
  LStr255 fPanoramaName;
  SInt32 fNearestCityStamp = 0;
  LStr255 fNearestCityName;
  LStr255 fNearestCountryName;
  double fNearestCityDistance = 0.0;        // km
  double fNearestCityLookupDistance = 0.0;  // km
  double fNearestCityDirection = 0.0;       // radians
  double fNearestCityHeight = 0.0;          // metres
  double fNearestCityTimeZone = 0.0;        // seconds
  TCartesian fNearestCityVector;
  bool fNearestCityFound = false;
  bool fInEclipse = false;
  PlanetID fPlanetID = kNoPlanetID;
  HoverType fHoverType = kOnSurface;
  TCartesian fHoverVector{0.0, 0.0, 0.001};  // AU
  bool fDST = false;
  std::string fZoneName;  // a tz database name, or empty
  // The rules found for the name, place and standard offset they were found for.
  std::shared_ptr<const TTimeZoneRules> fZoneRules;
  std::string fZoneRulesName;
  TPolar fZoneRulesPosition{0.0, 0.0, -1.0};
  SInt32 fZoneRulesOffset = 0;
  TPolar fPosition{0.0, 0.0, 1.0};  // longitude, latitude; the radius is not used
  TCartesian fCentreSurfaceVector;  // AU, equatorial of date
  bool fSurfaceVectorValid = false;
  TDynamicPlanet* fPlanet = nullptr;  // not owned; listened to
  double fElevation = 3.0;            // metres

  static SInt32 sNearestCityCallCount;
};
