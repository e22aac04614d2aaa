#pragma once
// One solar-system body as it exists within one situation (one sky window), made by its
// description's CreateDynamic. It keeps what differs between windows: the computed
// positions with their caches, the display switches, the drawing state of the current
// frame, and the shadow, occultation and ring tests.
//
// Units and frames: times are Julian centuries of dynamical time from J2000.0 ("T");
// positions are AU in the equatorial frame of date (the view's coordinate system 5);
// precisions and angles are radians; magnitudes hundredths of a magnitude.
//
// Position caching: the owning situation keeps a computation stamp that moves whenever
// positions must be recomputed. The position (fPositionStamp) and the viewer-relative
// vectors (fViewerStamp) are each valid while their stamp equals the situation's; within
// one stamp a request recomputes only when it asks for a finer precision than was reached,
// and a series body then only adds the missing terms.
//
// Where the members are defined: the position pipeline, construction, messages and
// queries in TDynamicPlanet.cpp; occultation, transit and shadow tests in
// TDynamicPlanetShadows.cpp; display settings in TDynamicPlanetDisplay.cpp; visibility,
// sizes, draw lists and picking in TDynamicPlanetVisibility.cpp; the other concerns in
// TDynamicPlanet<Concern>.cpp (orbit, orientation, magnitude, information). Each kind of
// body has its own header and files: TDynamicSunPlanet, TDynamicDataPlanet (series bodies:
// TDynamicVSOP87Planet with TDynamicEarth and TDynamicSaturn, TDynamicGoffinPlanet,
// TDynamicChaprontPlanet) and TDynamicGalileanMoon; the message a body sends as it goes is
// TPlanetMessage.

#include <atomic>

#include "bodies/TFadingBoolean.h"
#include "bodies/TFamilyObject.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "time/orbits/TKeplerianElements.h"

class LStr255;
class LStream;
class TPlanetDelegate;
class TPlanetDisplay;
class TPlanetLocalizer;
class TPlanetSituation;
class TPlanetDrawList;
class TPlanetPickList;
class TPlanetScene;
struct CVDrawTimeObject;
typedef struct CVDrawTimeObject PDrawTimeObject;
class TPlanetTrail;
struct CWindowRect;
class TRingRegion;
class TSituation;
class TStaticPlanet;
class TTime;
class TValueList;

// The eclipse state of a body (one byte).
using EclipseState = UInt8;
enum : EclipseState {
  kNoEclipse = 0,
  kPenumbralEclipse = 1,
  kPartialEclipse = 2,
  kTotalEclipse = 3,
  kAnnularEclipse = 4,
};

// Messages a per-situation body broadcasts (plain TMessages, value 0, no pane, except
// 9730, a TPlanetMessage).
constexpr SInt32 msg_PlanetOrbitChanged = 10300;
constexpr SInt32 msg_PlanetCelestialPathChanged = 10301;
constexpr SInt32 msg_PlanetLocalPathChanged = 10302;
constexpr SInt32 msg_PlanetDiskSizeChanged = 10317;
constexpr SInt32 msg_PlanetHidingChanged = 10318;
constexpr SInt32 msg_PlanetShadowConesChanged = 10321;
constexpr SInt32 msg_DynamicPlanetDying = 9730;

// Precision and time constants of the position pipeline.
constexpr double kCoarsePrecision = 0.05235987755982989;   // 3 degrees, radians
constexpr double kNothingComputed = 1e25;                   // precision sentinel, radians
constexpr double kNeverComputed = -1e25;                    // time sentinel, T
constexpr double kInitialPrecision = 999999999999.9;        // radians
constexpr double kViewerAtCentreOffset = 3.342293562027897e-11;  // 5 m in AU
constexpr double kSeriesTimeLimit = 80.0;  // centuries from J2000 beyond which series give way

// Light time over a distance (AU), Julian centuries; distances above 100 AU count as 100.
double GetLightTravelTime(double distanceAU);

class TDynamicPlanet : public TFamilyObject, public LListener, public LBroadcaster {
 public:
  // Listens to the description, bumps the situation's stamp and invalidates the caches.
  TDynamicPlanet(TStaticPlanet* staticPlanet, PlanetID planetID, PlanetID parentID,
                 TSituation* situation);
  // Broadcasts 9730 to the body's listeners first; the family tree deletes the children.
  ~TDynamicPlanet() override;

  // ---- messages
  // Acts on the description's changes, then passes every message on unchanged.
  void ListenToMessage(const TMessage* message) override;

  // ---- trajectory bodies
  virtual bool IsOrbitPlanetCentricXYZ() const { return false; }

  // ---- display settings, stored forms (TDynamicPlanetDisplay.cpp)
  virtual void WriteOrbitsAndPathsToValueList(TValueList* list, bool family);
  virtual void ReadOrbitsAndPathsFromValueList(TValueList* list);
  virtual void WriteOrbitsAndPathsToStream(LStream* stream);
  virtual void ReadOrbitsAndPathsFromStream(LStream* stream);

  // ---- shadows and eclipses
  // In the shadow of its parent (never for a child of the Sun); the flag tells whether
  // the shadow is the umbra (eclipse state partial or total).
  virtual bool IsInParentsShadow();
  virtual bool IsInParentsShadow(bool& inUmbra);
  // The eclipse state found with the last magnitude computation.
  virtual EclipseState GetEclipseState();
  // Apparent magnitude (hundredths) with the eclipse state; cached until the viewer
  // vector is recomputed.
  virtual SInt32 GetApparentMagnitude(EclipseState& state);
  // The information line of the body for the scene's situation (a 256-byte length-prefixed
  // buffer), and its record of the frame for plug-ins.
  void GetMoreInfo(TPlanetScene* scene, unsigned char* text);
  void FillOutDrawTimeObject(PDrawTimeObject& record);
  // Illuminated part of the disk seen by the viewer, percent [0, 100].
  virtual double GetPercentIllumination();

  // ---- orientation
  // Rotation angle of the meridian at `longitude` (radians) at T, [0, 2 pi).
  virtual double GetLST(double T, double longitude) const;
  // Elongation of a moon from its parent in ecliptic longitude, radians; 0 without one.
  virtual double GetElongation();
  // Rotation from the equatorial frame of date to the local frame at the surface point
  // `place` (longitude, latitude) at T.
  virtual void GetPlanetMatrixFloat(double T, TPolar const& place, TMatrix& out);

  // ---- occultations and transits seen by the viewer (current time)
  virtual bool IsCurrentlyTransitingParent();
  virtual bool IsCurrentlyTransitingSun();
  virtual bool IsCurrentlyOccultedByParent();
  // The body's shadow falls on the side of its parent that the viewer sees: the line from
  // the Sun through the body meets the parent's sphere behind the body, at a point turned
  // towards the viewer. A viewer on the parent itself (or at its centre) is answered by
  // ShadowReachesParent: wherever the shadow falls, it falls on the viewer's own body.
  virtual bool IsCastingShadowOnParent();
  // Whether any of the body's shadow, penumbra included, falls on its parent: seen from the
  // parent's centre, the body comes within the Sun's disk widened by both bodies' true
  // radii. False for the Sun and the planets.
  bool ShadowReachesParent();

  virtual bool IsHomePlanet();

  // ---- position pipeline
  // How many times any body's position was brought up to date since the program began: a
  // frame in which nothing moved adds nothing. Counted by every thread that computes (the
  // event searches' too).
  static std::atomic<long> sPositionUpdates;
  // Brings the body up to date (precision 0) for *time, or for the requested time when
  // null, and copies the position relative to the parent.
  virtual void GetMotherPlanetVector(TCartesian& out, double* time);
  // Rotation from the equatorial frame of date to the body-fixed frame at T.
  virtual void CalculatePlanetMatrixFloat(TMatrix& out, double T) const;
  // Adds to fNaturalPosition what the theory gives for fComputedTime (for bodies with
  // elements: the Keplerian or near-parabolic solution).
  virtual void CalculateNaturalPosition();
  // Mean distance from the parent, AU (0 without an element set).
  virtual double GetParentDistanceEstimate();
  // fNaturalPosition into fMotherPlanetVector (here the orbit matrix times it).
  virtual void NaturalToEquatorial();
  // Recomputes the surface matrix for T unless it is already for T (exact comparison).
  virtual void ConfirmPlanetMatrix(double T);
  // Recomputes fMotherPlanetVector for fRequestedTime as precisely as asked (here the
  // Keplerian recomputation).
  virtual void UpdatePosition(double precision);

  // ---- rings (TPlanetaryRings.cpp for the ringed kinds); the base has none
  virtual bool HasRings() { return false; }
  // `w`: viewer-to-planet vector in planet coordinates, AU. True when nothing remains for
  // the front pass.
  virtual bool DrawBackRings(TCartesian const& w);
  virtual void DrawFrontRings(TCartesian const& w);
  virtual void DrawRingShadowsOnPlanet(TRingRegion& region);
  virtual UInt32 GetShaderRingTextureID() { return 0; }

  // ---- position pipeline, non-virtual part
  // Heliocentric position (AU) at *time, or at the current requested time when null; the
  // body's own position is brought up to date first.
  void GetHelioEquatorial(TCartesian& out, double precision, double* time);
  // Viewer-to-body vector from the viewer's heliocentric position.
  void GetViewerPlanetVector(double precision, TCartesian const& viewerHelio, TCartesian& out);
  // The viewer vector from the viewer's position relative to the parent (heliocentric
  // for the Sun).
  void CalculateViewerPlanetVector(double precision, TCartesian const& viewer);
  // Makes the viewer vector of the situation's observer current at that precision.
  void ValidatePlanetLocation(double precision);
  void GetSunPlanetVector(TCartesian& out) const { out = fSunPlanetVector; }
  double GetSunDistance() const { return fSunDistance; }
  const TCartesian& GetViewerPlanetVectorCached() const { return fViewerPlanetVector; }
  double GetViewerDistance() const { return fViewerDistance; }
  // Bodies with tabulated positions, after setting fMotherPlanetVector.
  void SetComputedTime(double T);
  // Forgets everything computed; with `family` also for every descendant.
  void RefreshOrbitalElements(bool family);

  // ---- Keplerian orbits (mean elements and the orbit matrix, refreshed by time distance)
  // Refreshes with the static body's interval and copies the orbit matrix.
  void GetPlanetOrbitToEquatorialMatrix(TMatrix& out, double T);
  // The same refresh with the caller's interval (years), without copying.
  void ConfirmMeanElements(double intervalYears, double T);
  // Elliptic solution for mean anomaly M (radians) into fNaturalPosition.
  void SolveKeplersEquation(double M, double e);
  // True anomaly of a near-parabolic orbit.
  double NearParabola(double W, double e);
  // The SGP4/SDP4 or Keplerian recomputation (UpdatePosition of bodies with elements).
  void RecalculateKeplerianPosition(double precision);

  // ---- orientation helpers
  void GetPlanetCoordsToJNowMatrix(TMatrix& out, double T);
  void CalculateCurrentLatLongOverParent(TPolar& out, double& heightMetres);
  double GetElevationOfViewerMetres();
  double GetFurthest(double elevationMetres);

  // ---- situation
  // Caches the situation's frames and solar-system layer in the body and its family.
  void CacheSituationFields();
  TStaticPlanet* GetStaticPlanet() const { return fStaticPlanet; }
  TSituation* GetSituation() const { return fSituation; }
  TPlanetSituation* GetPlanetSituation() const { return fPlanetSituation; }
  TTime* GetTime() const;

  // ---- display settings (TDynamicPlanetDisplay.cpp). `filter`: a PlanetType, or
  // kAnyPlanetType; `family`: the same call for every descendant.
  void SetOrbitImmediate(bool on, bool family, PlanetType filter);
  void SetCelestialPathImmediate(bool on, bool family, PlanetType filter);
  void SetLocalPathImmediate(bool on, bool family, PlanetType filter);
  void SetCelestialPathWithFade(bool on);
  void SetLocalPathWithFade(bool on);
  void SetShadowConesImmediate(bool on, bool family);
  void SetPlanetHidingOverride(bool hidden, bool family);
  void SetPlanetDiskSizeOverride(double size, bool family);
  bool GetOrbit() const { return fOrbit.GetBoolean(); }
  bool GetCelestialPath(bool family) const;
  bool GetLocalPath(bool family) const;
  bool GetShadowCones() const { return fShadowCones.GetBoolean(); }
  bool GetPlanetHidingOverride() const { return fHidden; }
  double GetPlanetDiskSizeOverride() const { return fDiskSizeOverride; }
  bool GetAreAnyOrbitsOn() const;
  RGBColor GetOrbitColour(bool inverted) const;
  // Empties the existing trails of the body and its family; the switches stay.
  void ResetAllPaths();
  void ResetPlanetSurfacesToDefault(bool family, bool alternative);
  // Stream records of older documents; each writer visits the body, then its family, and
  // writes one record per body with something to store (the caller ends each list with a
  // 32-bit 0); each reader, called on the root, reads records up to that 0.
  void WritePlanetHidingOverridesToStream(LStream* stream);
  void ReadPlanetHidingOverridesFromStream(LStream* stream);
  void WritePlanetDiskSizeOverridesToStream(LStream* stream);
  void ReadPlanetDiskSizeOverridesFromStream(LStream* stream);
  void WriteShadowConesToStream(LStream* stream);
  void ReadShadowConesFromStream(LStream* stream);
  // Value lists of documents, preferences and network messages.
  void WritePassedOrbitsAndPathsToValueList(TValueList* list, bool orbit, bool celestialPath,
                                            bool localPath);
  void WriteShadowConesToValueList(TValueList* list, bool family);
  void WritePassedShadowConesToValueList(TValueList* list, bool on);
  void ReadShadowConesFromValueList(TValueList* list);
  // Numbered entries: `number` runs through the whole tree (the caller starts it at 1).
  void WritePlanetHidingOverridesToValueList(TValueList* list, long& number, bool writeAll);
  void WritePlanetDiskSizeOverridesToValueList(TValueList* list, long& number, bool writeAll);
  void WritePlanetSurfaceImageToValueList(TValueList* list, long& number, bool family);
  // Trajectory bodies store their orbit segments after their orbit-and-path record.
  virtual void WriteOrbitSegmentsToStream(LStream*) {}
  virtual void ReadOrbitSegmentsFromStream(LStream*) {}

  // ---- visibility, sizes and draw lists (TDynamicPlanetVisibility.cpp)
  // The frame's two-dimensional set-up: enlargement, angular and pixel size, window
  // centre (once per frame and scene; every call while printing).
  void SetUpDraw(TPlanetScene* scene);
  void CalculateEnlargmentFactor(TPlanetScene* scene);
  double GetPixelDiameter(TPlanetScene* scene);
  // Appends the body and, when worth it, its family to the frame's draw list; `viewer`
  // is the viewer's position relative to the body's parent (heliocentric for the Sun).
  // `pass`: the layer's calculate-step flag (trails are extended only when false).
  void CreateDrawList(TPlanetScene* scene, TCartesian const& viewer, CWindowRect const& window, bool pass,
                      TPlanetDrawList* list);
  void CreateChildDrawList(TPlanetScene* scene, CWindowRect const& window, bool pass, TPlanetDrawList* list);
  // Draw flags: 1 the body is in view, 2 its family is worth visiting, 4 it has a trail.
  enum { kDrawBody = 1, kDrawFamily = 2, kDrawTrail = 4 };
  SInt16 WhoToDraw(TPlanetScene* scene, CWindowRect const& window, TCartesian const& viewer, bool trail);
  // False when the body and its family can be skipped this frame.
  bool Triage(TPlanetScene* scene, CWindowRect const& window);
  bool IsPlanetInScene(TPlanetScene* scene, FPoint& windowCentre);
  // The body of the family nearest a window point (distance in pixels), or null.
  TDynamicPlanet* GetClosest(TPlanetScene* scene, FPoint point, double& distance, bool flag);
  // Adds the bodies of the family within `largestSine` of a unit line of sight.
  void AddToListOfClosestObjects(TPlanetPickList* list, TPlanetScene* scene, TCartesian const& lineOfSight,
                                 double largestSine);
  // Comet tail length from the absolute magnitude, Sun distance and radius, AU (at most 5).
  double CalculateCometTailLength();
  // The valid span of a tabulated trajectory (T); false for bodies without one.
  virtual bool GetTrajectorySpan(double& startT, double& endT, bool& infiniteLifetime) const;

  // ---- small queries
  bool IsPlanetTurnedOn();
  bool HasChildrenThatAreOn();
  bool HasMoons() const;
  double GetRealRadius() const;  // AU
  double GetEnlargmentFactor() const { return fEnlargementFactor; }
  double GetRadius() const { return GetRealRadius() * fEnlargementFactor; }  // AU
  void GetPlanetCentre(TCartesian& out) const { out = fSunPlanetVector; }
  // The last computed unit viewer-to-body direction; from the nearest ancestor when the
  // body's own is stale. The body whose direction was copied, or null.
  TDynamicPlanet* GetLastComputedCelestial(TCartesian& out);
  bool GetLastComputedViewerPlanetDistance(SInt32 stamp, double& out) const;
  double GetExtentOfFamilyAu() const;
  TDynamicPlanet* FindPlanet(PlanetID planetID);
  TDynamicPlanet* FindByNameAndType(const LStr255& name, PlanetType type);
  TDynamicPlanet* GetParentPlanet() const;
  PlanetType GetPlanetType() const;

  // ---- occultation and shadow tests
  bool MightCastShadowOnParent();
  // Both points heliocentric, equatorial of date, AU. `ratio`: the angle between target
  // and centre in units of the body's angular radius; `inFront`: the line of sight
  // crosses the disk but the target is on the near side.
  bool IsPointObscurredByPlanet(TCartesian const& target, TCartesian const& viewpoint, double& ratio,
                                bool& inFront);
  // A point given in the body's own coordinates (AU, body-fixed) lies in the body's own
  // shadow: on the night side, behind the body as seen from the Sun.
  bool PointInShadow(TCartesian const& point);
  // A point in the body's own coordinates throws its shadow onto the body's disk: `window`
  // receives where it lands in the scene the body was last set up for. False when the
  // shadow misses the body, lands on its far side, or there is no scene.
  bool PointCastsShadowOnPlanet(TCartesian const& point, FPoint& window);
  // The window point of a point in the body's own coordinates, seen in the scene the body
  // was last set up for: 0 on the side facing the viewer, 1 facing away, 2 not projectable
  // (no limb correction).
  UInt8 BodyPointToWindow(TCartesian const& point, FPoint& window);
  // The three-dimensional set-up of the frame (TDynamicPlanetDrawSetUp.cpp), after the
  // two-dimensional one: horizon distance, phase, light direction and the far window
  // direction of the centre; once per frame and scene. `lightFromViewer`: the planet
  // options' switch that lights every body from the viewer.
  void SetUp3DDraw(TPlanetScene* scene, bool lightFromViewer = false);
  // Places a body-fixed point given by geodetic latitude on the body's ellipsoid (the
  // point's length is the equatorial radius); nothing for a sphere.
  void AdjustVectorForOblateness(TCartesian& point) const;
  // Whether the viewer at `viewerHelio` (heliocentric, equatorial of date, AU) is inside
  // this body's umbra; `depth` is 1 inside it, falling to 0 at five umbra radii from the
  // axis, 0 beyond the umbra's tip.
  bool IsViewerInUmbraShadow(double& depth, TCartesian const& viewerHelio);
  // Whether the observer stands close enough to this body's surface to see its horizon
  // (TDynamicPlanetHorizon.cpp): it is the home body, the observer's elevation is at most
  // `horizonThreshold` of its radius (or below 10 m) and not deeper than a hundredth of
  // that under the surface, and the body is more than 5 km across in radius.
  bool CanDrawHorizon(double horizonThreshold);
  // Angular radius (radians) of the body seen from `distance` (AU) with the radius times
  // `enlargement`; sets fViewerInsideDisk.
  double GetRadianDiskRadius(double distance, double enlargement);

  // ---- computation state (public for the theories and the drawing)
  TStaticPlanet* fStaticPlanet;  // not owned; null once the description has gone
  TSituation* fSituation;        // the owning situation; not owned
  TPlanetSituation* fPlanetSituation;  // its interface (null without one)
  TPlanetLocalizer* fLocalizer = nullptr;  // cached by CacheSituationFields
  TPlanetDisplay* fPlanetDisplay = nullptr;  // cached by CacheSituationFields

  SInt32 fPositionStamp = -1;
  TCartesian fMotherPlanetVector;  // relative to the parent, AU
  TPolar fNaturalPosition{0.0, 0.0, 0.0};  // theory's frame: longitude, latitude rad; AU
  double fRequestedTime = 0.0;             // T
  double fComputedTime = kNeverComputed;   // T
  double fAchievedPrecision = kInitialPrecision;
  double fRequestedPrecision = kInitialPrecision;
  TCartesian fSunPlanetVector;
  double fSunDistance = 0.0;
  SInt32 fViewerStamp = -1;
  TCartesian fViewerPlanetVector{0.0, 0.0, kViewerAtCentreOffset};
  double fViewerDistance = 0.0;
  TCartesian fViewerDirection;          // unit viewer-to-body, equatorial of date
  TCartesian fOrientedViewerDirection;  // the same in the view's orientation frame
  bool fViewerNearFamily = false;
  SInt16 fMagnitudeCache = 32767;  // 32767: not computed
  EclipseState fEclipseState = kNoEclipse;
  double fCometTailLength = 0.0;   // AU
  double fEnlargementFactor = 1.0;
  bool fViewerInsideDisk = false;

  // Keplerian orbit: mean elements and orbit-plane-to-equatorial matrix at fOrbitMatrixTime.
  OrbitalElements fMeanElements;
  TMatrix fOrbitMatrix;
  double fOrbitMatrixTime = kNeverComputed;  // T (clamped)

  // Body-fixed to equatorial of date (transpose of CalculatePlanetMatrixFloat) at
  // fSurfaceMatrixTime.
  TMatrix fSurfaceMatrix;
  double fSurfaceMatrixTime = kNeverComputed;

  // Drawing state of one frame (set by the draw set-up).
  SInt32 fDrawFrame = -1;
  SInt32 f3DDrawFrame = -1;
  TPlanetScene* fDrawScene = nullptr;
  double fPixelDiameter = 0.0;
  double fPixelRadius = 0.0;
  FPoint fWindowCentre;
  bool fCentreVisible = false;
  double fAngularDiameter = 0.0;  // radians
  // The window point at which the body's 3DS model was last drawn: a model is held there
  // while it moves by a pixel or less, so that it does not shimmer.
  FPoint f3DSWindowPoint{-1.0e9f, -1.0e9f};
  bool fHorizonPicked = false;
  bool fConesPending = false;
  // Three-dimensional set-up of one frame (SetUp3DDraw).
  double fHorizonDistance = 0.0;  // AU from the viewer to the body's visible horizon
  double fPhaseCosine = 1.0;      // cosine of the angle at the body between Sun and viewer
  TCartesian fLightDirection;     // unit, the way the light travels at the body, equatorial of date
  FPoint fFarScreenDirection;     // window offset of the centre from the view's centre, pushed far out

  // Display settings (TDynamicPlanetDisplay.cpp).
  bool fOrbitEditorContext = false;
  TFadingBoolean fOrbit;
  TFadingBoolean fCelestialPath;
  TPlanetTrail* fCelestialPathTrail = nullptr;  // owned
  TFadingBoolean fLocalPath;
  TPlanetTrail* fLocalPathTrail = nullptr;  // owned
  TFadingBoolean fShadowCones;
  double fDiskSizeOverride = 0.0;  // 0: none
  bool fHidden = false;

  // Owned helpers of the drawing layer (null when it provides none).
  TPlanetDelegate* fLocationMarkers = nullptr;
  TPlanetDelegate* fFeatureOutlines = nullptr;
  TPlanetDelegate* fDistanceSpheres = nullptr;
  TPlanetDelegate* fUmbralConeDrawer = nullptr;
  TPlanetDelegate* fPenumbralConeDrawer = nullptr;
  UInt32 fHorizonDisplayList = 0;
  void* fRingTexture = nullptr;  // owned by the image cache

 protected:
  // Sends a message to the body's listeners and to the description's (once to each: the
  // description's echo is not passed on again).
  void BroadcastToBoth(SInt32 message);
  const TMessage* fEchoMessage = nullptr;  // the message being sent through the description
  // Queues the body's label for the frame when its switches, brightness and separation
  // from its parent allow; `labels`: the option set's label decision for the body.
  void QueueLabel(TPlanetScene* scene, bool labels);
  // The situation's stamp; -2 without a situation, so that nothing counts as current.
  SInt32 GetSituationStamp() const;
  // A body joining or leaving the tree moves the situation's body-tree stamp.
  void FamilyLinksChanged() override;
};
