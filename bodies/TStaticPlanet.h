#pragma once
// The application-wide description of one solar-system body: identity and kind, names,
// physical and rotation constants, colours, orbital element set and presentation state.
// One description exists per body, shared by every document; each situation computes
// the body through its own per-situation body, which the description creates.
//
// Units: distances and radii in AU, masses in solar masses, angles in radians, rates per
// Julian century, times in dynamical Julian centuries from J2000.0, magnitudes in
// hundredths of a magnitude.
//
// Every change made through a setter is broadcast to the description's listeners
// (messages 10303 to 10316, see PlanetTypes.h).

#include <memory>
#include <vector>

#include "bodies/TFamilyObject.h"
#include "bodies/TMipMappedTiledImageCache.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "time/orbits/TKeplerianElements.h"

class LFile;
class LStream;
class T3DSModel;
class TCityList;
class TDistanceSphereItem;
class TDistanceSpheresList;
class TDynamicPlanet;
class TLanguageTranslator;
class TLensFlarer;
class TSituation;
class TSurfaceFeatureOutlines;
class TValueList;
class cOrbit;

// An optional description of a body's atmosphere; when present a surface observer of
// the body has an atmosphere. Nothing built in makes one.
class TPlanetAtmosphere {
 public:
  virtual ~TPlanetAtmosphere();
};

// A heap copy of a length-prefixed string, or null for "no text".
using OwnedPString = std::unique_ptr<unsigned char[]>;

// Colours given to a body the user adds.
constexpr RGBColor kInitialOrbitColour{65535, 0, 0};
// Magnitude a new child loses against its parent: 300 x log10(10000) hundredths.
constexpr UInt16 kChildDefaultMagnitudeLoss = 1200;

// The element sets of the bodies' children read the pole of their parent through
// TOrbitParent.
class TStaticPlanet : public TFamilyObject, public LBroadcaster, public TOrbitParent {
 public:
  // Takes the next body index; every member empty; then InitStaticPlanet.
  TStaticPlanet(PlanetID planetID, PlanetID parentID);
  // Reads a body record (see WritePlanet). Throws LException: err_ShortPlanetRecord when
  // the stream ends inside the record, err_BadPlanetRecord for an element set of an
  // unknown class.
  explicit TStaticPlanet(LStream* stream);
  // A new body below parent (the root of the application's tree when null), with a
  // default orbit, size and brightness derived from the parent.
  explicit TStaticPlanet(TStaticPlanet* parent);
  // An identifier for a new body that no body of the tree holds and that no new body took
  // before in this run.
  static PlanetID NewPlanetID(TFamilyObject* tree);
  // While one lives, NewPlanetID looks identifiers up in a set of the tree's, gathered at
  // its first question, instead of searching the whole tree for each candidate: for making
  // a catalogue's bodies (some two thousand) under one tree, when no body joins the tree
  // meanwhile but those NewPlanetID names. What it hands out joins the set.
  class IdentifierIndex {
   public:
    IdentifierIndex();
    ~IdentifierIndex();
    IdentifierIndex(const IdentifierIndex&) = delete;
    IdentifierIndex& operator=(const IdentifierIndex&) = delete;
  };
  // Broadcasts 10305 before anything is freed; the children go with it.
  ~TStaticPlanet() override;

  // ---- tree
  // Also raises the family extent to the child's greatest orbital distance.
  void AddChild(TFamilyObject* child) override;
  // Copies the description's values into a fresh object (not the satellite orbit, nor
  // the model, image and distance-sphere state).
  virtual void BackupDataTo(TStaticPlanet* other) const;
  // The description of that identifier in the application's tree, or null.
  static TStaticPlanet* FindStaticPlanet(PlanetID planetID);
  // The root of the application's tree, set by the planets layer's data interface that
  // owns it (null when there is none).
  static void SetRootPlanet(TStaticPlanet* root) { sRootPlanet = root; }
  static TStaticPlanet* GetRootPlanet() { return sRootPlanet; }

  // ---- record
  // Writes the body record, big-endian: identifiers, the two arguments, light time,
  // flattening, mass, type, reserved words, colours, the English name in a 40-byte field
  // (a length byte and at most 39 characters; a longer name is cut), diameter,
  // magnitudes, pole, rotation, update interval, the element set's class identifier and
  // record, a reserved word.
  virtual void WritePlanet(LStream* stream, SInt32 first, SInt32 second);

  // ---- identity and kind
  // The object-type code of the kind; 'MSGx' for a geostationary satellite of the Earth.
  OSType GetObjectTypeID() const;
  // The kind proposed for a new child of this body.
  PlanetType GetDefaultChildType() const;
  virtual double GetRealRadius() const { return fRadius; }
  // Rotation rate (radians per Julian century) at time T; the Moon corrects it.
  virtual double GetPrimeMerdianRateWithCorrection(double T) const;
  PlanetType GetPlanetType() const { return fPlanetType; }

  // ---- names (length-prefixed Mac Roman strings)
  // Leaves the buffer untouched when the body has no name.
  void GetEnglishName(StringPtr name) const;
  // The translation, or the English name when there is none.
  void GetTranslatedName(StringPtr name) const;
  LStr255 GetEnglishName() const;
  // Replace the copy (null leaves no name) and broadcast 10304.
  void SetEnglishName(ConstStringPtr name);
  void SetTranslatedName(ConstStringPtr name);

  // ---- setters (each broadcasts its message)
  void SetRadius(double radiusAU);                                // 10306
  void SetMagnitude(SInt16 magnitude);                            // 10307
  void SetPolePosition(double declination, double rightAscension);  // 10308
  void SetRotationRate(double radiansPerCentury);                 // 10309
  void SetPrimeMeridian(double radians);                          // 10310
  void SetOrbitColour(const RGBColor& colour);                    // 10311
  // Broadcasts 10314, then hides the body and marks it for removal from its file.
  void MarkForDeletion();
  // Broadcasts 10315; the parent then broadcasts 10316.
  void SetPlanetType(PlanetType type);
  // Recomputes the light time, angular velocity and shadow range; broadcasts 10303.
  void OrbitalElementsChanged();

  // ---- rotation and shadow geometry
  // The rotation pole at time T (J2000 equator): longitude the right ascension, latitude
  // the declination, radius 1.
  void GetPoleLocation(TPolar& pole, double T) const override;
  // Hours per rotation; -9999 when the rotation is not known.
  double GetSiderealDayLength(double T) const;
  // Hours from noon to noon; -9999 without a rotation, -999 when it cannot be formed,
  // 0 for a body without a parent or deeper than a moon of a planet.
  double GetSolarDayLength(double T) const;
  // Turns the pole to the orbit's pole and the rotation to one turn per orbit.
  void SetRotationToFaceParent(TTime* time);
  // Length of the shadow cone, AU.
  void SetUpShadowRange();
  // A moon that counts among its planet's principal moons.
  bool IsPrimaryMoon() const;

  // ---- tree queries and bookkeeping (each walks the body, then its family in pre-order)
  // The first body with exactly that English name and type (kAnyPlanetType: any type).
  // Sets the comparator of the given string to the byte comparison.
  TStaticPlanet* FindByNameAndType(LStr255& name, PlanetType type);
  // The first body whose English name equals the name, or begins with it when not exact,
  // letter case ignored.
  TStaticPlanet* FindByNameEnglish(const LStr255& name, bool exact);
  bool IsDirty() const;
  void GetListsOfPlanetsForDeletingAndSaving(std::vector<TStaticPlanet*>* toDelete,
                                             std::vector<TStaticPlanet*>* toSave);
  void ReadExpansionsFromValueList(TValueList* list);
  void WriteExpansionsToValueList(TValueList* list) const;
  // Default colours of the small bodies of the family (not of this body).
  void SetPlanetColours();
  void AddAvailableTypes() const;
  void TranslateName(TLanguageTranslator* translator);
  // A numbered value-list key: list item p, n, list item f, and "_m" when m is not 0.
  static LStr255& CreateLabel(SInt16 list, SInt16 prefixIndex, SInt16 fieldIndex, LStr255& label,
                              long number, long subNumber);

  // ---- images, 3DS models, distance spheres
  TMipMappedTiledImage* GetUserImage() const;
  TMipMappedTiledImage* GetNamedImage(const char* surfaceName) const;
  TMipMappedTiledImage* GetSurfaceImage() const;
  // The image to draw, down to the generic picture of the kind.
  TMipMappedTiledImage* GetImage() const;
  void SetToDefaultSurfaceImage(bool alternative);
  void SetCurrentSurfaceName(const LStr255& name, bool check);
  bool ShouldDrawAsFlatPict();
  // Whether the picture file can serve as a body image (25 to 4000 pixels a side).
  static bool NewPictOk(const LFile& file);
  virtual bool Has3DSModel();
  bool Has3DSUserModel();
  virtual bool Load3DSModel();
  void AddUser3DSModel();
  void DeleteUser3DSModel();
  TDistanceSpheresList* GetDistanceSpheresList();
  void AddSphere(TDistanceSphereItem* item);
  void DeleteSphere(TDistanceSphereItem* item);

  // ---- per-situation bodies
  virtual TDynamicPlanet* CreateDynamic(TSituation* situation);
  // Creates the family's per-situation bodies in pre-order and appends them.
  void AddDynamicFamilyToList(std::vector<TFamilyObject*>& list, TSituation* situation);
  // Gives every open situation a per-situation body of this description, linked under
  // the situation's body of that parent identifier.
  void AddDynamicToEachSituation(PlanetID parentID);

  // ---- statics
  static void SetupStatics();
  static void DisposeStatics();

  // ---- built-in bodies (the body table)
  void FillAsPhobos();
  void FillAsDeimos();
  void FillAsMimas();
  void FillAsEnceladus();
  void FillAsTethys();
  void FillAsDione();
  void FillAsRhea();
  void FillAsTitan();
  void FillAsHyperion();
  void FillAsIapetus();
  void FillAsPhoebe();
  void FillAsMiranda();
  void FillAsAriel();
  void FillAsUmbriel();
  void FillAsTitania();
  void FillAsOberon();
  void FillAsTriton();
  void FillAsNereid();
  void FillAsCharon();
  void FillAsNix();
  void FillAsHydra();
  void FillAsCeres();
  void FillAsEris();
  void FillAsDysnomia();
  // The body's named places (cities on the Earth, features elsewhere), read lazily from
  // the built-in and the user's city files; never null.
  TCityList* GetCityList();
  // The body's named surface features (null for a body without an English name).
  TSurfaceFeatureOutlines* GetSurfaceFeatures() const { return fSurfaceFeatures.get(); }

  void FillAsHaumea();
  void FillAsMakemake();

  // ---- members
  bool fIsUserDefined = false;
  SInt32 fAddedChildCount = 0;
  RGBColor fColour;
  RGBColor fChartOrbitColour;  // not stored in the record
  RGBColor fOrbitColour;
  bool fHasSurfaceFolder = false;
  LStr255 fCurrentSurfaceName;
  std::unique_ptr<TPlanetAtmosphere> fAtmosphere;
  std::unique_ptr<TSurfaceFeatureOutlines> fSurfaceFeatures;
  PlanetType fPlanetType = kNoPlanetType;
  OwnedPString fEnglishName;
  OwnedPString fTranslatedName;
  bool fExpanded = false;
  double fMass = 0.0;
  double fMinLightTime = 0.0;
  double fMaxAngularVelocity = 0.0;
  SInt16 fMeanMagnitude = 0;
  double fCometK = 7.5;
  double fPoleRARate = 0.0;
  double fPoleDecRate = 0.0;
  double fOblateness = 0.0;
  double fUpdateInterval = 0.0;
  double fFamilyExtent = 0.0;
  std::unique_ptr<TKeplerianElements> fElements;
  std::unique_ptr<cOrbit> fSatelliteOrbit;  // not part of the record
  OwnedPString fCatalogueRemark;
  OwnedPString fCatalogueLabel;
  bool fNeedsSaving = false;
  bool fFromCatalogue = false;
  T3DSModel* f3DSModel = nullptr;  // owned by the model registry
  bool f3DSModelLooked = false;
  bool fHasUser3DSModel = false;
  bool fGeneric3DSModel = false;
  double f3DSModelScale = 1.0;
  double fPrimeMeridian = 0.0;
  double fRotationRate = 0.0;
  double fPoleRA = 0.0;
  double fPoleDec = 0.0;
  SInt16 fMagnitude = 0;
  double fRadius = 0.0;
  bool fHidden = false;
  bool fMarkedForDeletion = false;
  double fShadowRange = 0.0;
  std::unique_ptr<TDistanceSpheresList> fDistanceSpheres;
  std::unique_ptr<TCityList> fCityList;  // made on first use; see GetCityList
  LStr255 f3DSModelName;  // the name the model registry keeps the model under

  static TMipMappedTiledImageCache sPlanetImageCache;
  static TMipMappedTiledImageCache sUserImageCache;
  static TLensFlarer* sLensFlarer;

  // Gives the elements of Saturn's moons what their stored mean elements do not hold: Mimas'
  // and Tethys' the libration of their resonance, Rhea's and Titan's the turning of their
  // orbits' planes, Hyperion's libration with Titan; nothing for other bodies.
  void AttachPeriodicTerms();
 protected:
  void InitStaticPlanet();
  // The user's image when there is one, else the default surface; whether the body keeps
  // its surfaces in a folder.
  void ChooseInitialSurface();
  // The family's descriptions in pre-order, this body first.
  template <typename F>
  void ForEachInFamily(F&& f);
  // The model file name: the English name and the model extension.
  LStr255 Get3DSModelFileName() const;

 private:
  void ReadPlanetRecord(LStream* stream);

  static PlanetID sLastNewPlanetID;

  static TStaticPlanet* sRootPlanet;
};

// The interval (Julian centuries) after which the orientation of an orbit turning at
// rate degrees per century has moved 0.02 degrees, held within [0.001, 1].
double CalculateUpdateTime(double degreesPerCentury);
