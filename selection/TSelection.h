#pragma once
// TSelection: one object of the sky that can be selected, locked on, labelled, listed and
// stored: a body, a star, a galaxy, a bare direction, a point in space or a field of view to
// zoom to. Every kind derives from it and is deleted through the virtual destructor; the
// sky view, the panels, the labels and the documents talk to any object through the
// operations declared here, whose defaults stand for an object that has none of the
// answer (no magnitude -9999.0, no size -999.0, no distance -1.0).
//
// The base holds what all kinds share: the name (when the kind does not compute it), the
// id of the owning layer, the settings of the last lock made on it (the zoom state,
// whether the lock animates, whether it keeps the view from rotating about it), a fading
// switch with which the scene draws it fading in and out, the angular distance from the
// point where it was picked (radians), the icon, the label precedence and the cached text
// descriptions.
//
// Ownership: whoever keeps a selection beyond a call keeps its own Clone(). A selection
// being destroyed first broadcasts a TSelectionMessage 10400 carrying itself, so that every
// list, lock and panel that holds it (as a listener) drops it.
//
// Value-list form: a selection occupies a set of keys, each the selection's prefix for its
// number (CreateLabel) followed by the field's text from string list 10107: number 0 is
// the locked object, 1 and up the selections (the hour-angle selections from 1001). The
// base writes the class identifier (field 2), the name (26, when it has one), the layer id
// (13) and the lock settings (41 zoom state as a 16-bit integer, 42 animate, 43 no
// rotation); a kind first writes the base fields, then its own. CreateSelection reads the
// class identifier and hands the list to the reader that kind registered.
//
// Stream form (documents): class id, layer id (32-bit each, big-endian), then the kind's
// own fields; documents of version 20 and older hold one 16-bit word more between them,
// those of version 5 and older two. (TSelectionStream.cpp)

#include <string>

#include "bodies/TFadingBoolean.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/system/LBroadcaster.h"
#include "platform/MacTypes.h"
#include "selection/TMenuBuilderMixin.h"

struct FPoint;
class LFile;
class LStr255;
class LStream;
class TCartesian;
class TDynamicPlanet;
class TPolar;
class TProjector;
class TScene;
class TSituation;
class TValueList;
class TInfoAtom;
class TFontFace;
class TOpenGLColour;
class TBlitter;
class TChooserAtom;
class TOpenGLTexture;
struct QDPoint;
struct TContextualMenuItem;
template <class T>
class TArray;
using AtomTypeT = UInt16;

// The four-character kind of an object ('Gxxx' galaxies, 'Zxxx' bare positions, 'xxxx'
// any kind); an 'x' after the first character of a pattern stands for the rest.
using ObjectType = UInt32;
constexpr ObjectType kAnyObjectType = 'xxxx';

// The zoom state of a lock: 0 keeps the field of view; any other value zooms to the
// selection's best field of view.
using EZoomState = UInt8;
constexpr EZoomState kZoomStateKeep = 0;
constexpr EZoomState kZoomStateZoom = 1;

// Broadcast by a selection as it is being destroyed (a TSelectionMessage carrying it).
constexpr SInt32 msg_SelectionDying = 10400;

// String list of the selections' value-list keys, and its items used here.
constexpr SInt16 kSelectionKeyStrings = 10107;
constexpr SInt16 kSelectionNumberPrefix = 1;      // numbers 1 to 9999 and negative ones
constexpr SInt16 kSelectionClassField = 2;
constexpr SInt16 kSelectionLayerField = 13;
constexpr SInt16 kSelectionNameField = 26;
constexpr SInt16 kLockedSelectionPrefix = 28;     // number 0
constexpr SInt16 kHighSelectionPrefix = 37;       // numbers 10000 and up
constexpr SInt16 kZoomStateField = 41;
constexpr SInt16 kAnimateField = 42;
constexpr SInt16 kNoRotationField = 43;
constexpr SInt16 kNoLockedSelectionKey = 51;
constexpr SInt16 kWebLinkTemplateField = 34;      // read only: the template of field 35
constexpr SInt16 kWebLinkField = 35;
constexpr SInt16 kSkyInfoArgsField = 36;
constexpr SInt16 kObjectTypeDictionary = 53;      // the translation context of kind names
constexpr SInt16 kNameDictionary = 54;            // the translation context of object names
constexpr SInt16 kNamedSelectionKey = 57;         // after prefix 1: "_" and the number follow

// Sentinels of the answers.
constexpr double kNoMagnitude = -9999.0;
constexpr double kNoAngularSize = -999.0;
constexpr double kNoDistance = -1.0;
constexpr double kNoPickDistance = -999999.9;  // radians: not picked yet
constexpr SInt32 kDefaultLabelPrecedence = 9500;
// The largest extent any label is assumed to have: vertical 300, horizontal 1000 pixels
// at label scale 1.
extern const FPoint kAbsurdlyLargeLabel;

class TSelection : public LBroadcaster, public TMenuBuilderMixin {
 public:
  // Makes a selection of a kind from the value list's entries of the number; null when it
  // cannot.
  using Reader = TSelection* (*)(const TValueList& list, long number);
  // Makes a selection of a kind from a stream positioned after the common fields (class
  // id, older versions' words, layer id); the layer id read is handed over. Throws what
  // the stream throws when it ends early.
  using StreamReader = TSelection* (*)(LStream* stream, SInt32 layerID);

  // Icon id 0, layer 0, label precedence 9500.
  TSelection();
  TSelection(SInt16 iconID, SInt32 layerID, SInt32 labelPrecedence);
  // Broadcasts msg_SelectionDying, then releases the name and the descriptions.
  ~TSelection() override;

  // ---- identity
  virtual OSType GetClassID() const { return 'Sele'; }
  // An independent copy, owned by the caller: no lock settings, no cached descriptions,
  // no listeners; name, layer, icon, precedence, add-image flag, pick distance and the
  // fade's present value (set without fading) are kept.
  virtual TSelection* Clone() const = 0;
  // Whether the other stands for the same object; false for null.
  virtual bool AreEqual(const TSelection* other) const = 0;
  // A 32-bit key by which stored references find the object again; two objects may share
  // one. The base packs the direction of GetCentreFloat (0 without one).
  virtual UInt32 GetKey(const TSituation* situation) const;

  // ---- what it allows
  virtual bool IsSelectable() const { return true; }
  virtual bool CanDisplayHourAngle() const { return true; }
  virtual bool ObjectIsPlanet() const { return false; }
  virtual bool IsStationaryObject() { return true; }
  virtual bool AllowsLocationMarkers(TScene*) { return false; }
  virtual bool AllowsSurfaceFeatureOutlines(TScene*) { return false; }
  virtual void Identify(TScene*, unsigned char) {}
  virtual void LoadForZoom() {}
  virtual void DoGoThere(TScene*) {}

  // ---- names
  // The object's name: a copy of the stored name, empty without one.
  virtual void GetName(LStr255& out, const TSituation* situation) const;
  // The name as the user reads it: by default GetName, translated by the program's
  // translator (context: item 54 of the selections' key strings) when it knows the name.
  virtual void GetUserFormattedName(LStr255& out, const TSituation* situation, bool flag) const;
  virtual void GetEnglishName(LStr255& out, const TSituation* situation) const { GetName(out, situation); }
  // The catalogue designation (empty by default) and its display form.
  virtual void GetCatalogName(LStr255& out) const;
  // The designation translated by the program's translator (context: item 54).
  virtual void GetCatalogNameForDisplay(LStr255& out) const;
  virtual void GetLocationName(LStr255& out, TSituation* situation);
  // The display name of the object's layer handler; unchanged when there is none.
  virtual void GetDatabaseName(LStr255& out);
  // A web address of the object: empty and false by default.
  virtual bool GetCustomURL(LStr255& out);
  // The kind's name (the vocabulary of ObjectType2String), translated by the program's
  // translator (context: item 53) when it knows the name.
  virtual void GetObjectType(LStr255& out);
  virtual ObjectType GetObjectTypeID() const { return kAnyObjectType; }
  virtual SInt16 GetIcon() { return fIconID; }

  // ---- where it is
  // The unit vector from the observer to the object, J2000 equatorial; false for an object
  // without a direction (the base). Every kind of object with a place gives it.
  virtual bool GetCentreFloat(const TSituation* situation, TCartesian& out) const;
  // The object's direction in the coordinate system (a polar of radius 1): the base turns
  // GetCentreFloat into the system through the situation's frames; false for an object
  // without a direction, or for another system than J2000 without frames.
  virtual bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const;
  // Get3DLocation when it answers, else GetCentreFloat, scaled to unit length.
  virtual bool GetCentreJ2000FromSun(TCartesian& out, TSituation* situation);
  // The position in space, heliocentric J2000 equatorial, astronomical units; false for an
  // object without one.
  virtual bool Get3DLocation(TCartesian& out, const TSituation* situation) const;
  // Metres from the observer; kNoDistance without one.
  virtual double GetDistance(TSituation*) const { return kNoDistance; }
  virtual double GetOrbitSize(TSituation*) { return 0.0; }
  // The constellation holding the direction (the constellation data's number), -1 when
  // there is no direction or no constellation data.
  virtual SInt32 GetConstellation(TSituation* situation);

  // ---- how it looks
  // The object's magnitude; false for an object without a usable one (the base).
  virtual bool GetMagnitude(const TSituation* situation, double& magnitude) const;
  // The same as a number: kNoMagnitude for an object without one.
  double GetMagnitude(const TSituation* situation) const;
  // The magnitude, with whether the object has one and whether it is diffuse.
  double GetMagnitudeEx(const TSituation* situation, unsigned char& hasMagnitude, unsigned char& diffuse) const;
  // True for the galaxies ('Gxxx') and nebulae ('Nxxx').
  virtual bool GetMagnitudeIsDiffuse() const;
  // Radians across; kNoAngularSize without a size.
  virtual double GetAngularSize(TSituation*) { return kNoAngularSize; }
  virtual double GetPercentIllumination(TSituation*) { return 0.0; }
  // The field (horizontal, vertical; radians) that shows the object best. The base: the
  // magnitude rule (GetBestFOVByMagnitude), the wide-open field for an object without a
  // magnitude (TSelectionActions.cpp).
  virtual void GetBestFieldOfView(TScene* scene, double& width, double& height) const;
  // The distance (metres) from which the object is best seen from outside; false (the
  // base: elevation 1.0) for objects that have none.
  virtual bool GetBestViewingElevation(TSituation*, double& elevation) {
    elevation = 1.0;
    return false;
  }
  // Shows the object's name label in the colour (the sky view's name lists).
  virtual void AddSelectionToNameList(TScene* scene, const RGBColor* colour);
  // The label that the object's layer puts in the sky view's name lists for it: the
  // layer's identifier and the label's key there (0 and 0, the base: none).
  virtual SInt32 GetLabelLayerID() const { return 0; }
  virtual UInt32 GetLabelKey(const TSituation*) const { return 0; }

  // ---- information rows (TSelectionInfoAtoms.cpp): the standard rows of every object;
  // the kinds append their own or keep those they want
  // Appends the standard rows for the situation: name, pop-up and web rows, catalogue name,
  // kind, rise, transit and set, altitude, azimuth, hour angle, right ascension and
  // declination of date and J2000, magnitude and size (when the object has them),
  // description (when it has one), constellation; the observing-log row with the
  // enclosures, the export row unless the edition is 'k', ecliptic and galactic places
  // with the advanced feature set.
  virtual void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms);
  // Appends the one row of the type when the object has a value for it; an unknown type
  // appends nothing.
  virtual void MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms);
  // Sets the text to the present value of the row of the type (empty for an unknown type);
  // with formatted false, angles are decimal degrees with two decimals.
  virtual void GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom, bool formatted);

  // ---- descriptions and audio (TSelectionDescriptions.cpp)
  // Whether a (short) text description exists; looks at most once per selection.
  virtual bool HasTextDescription(TSituation* situation);
  // The cached description in UTF-16 units (the selection keeps it); the first call looks
  // the files up by the catalogue name, then by the English name, with the long variant
  // when the flag is set; later calls answer what the first one found.
  virtual void GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length, bool longForm);
  // The same text in Mac Roman bytes (the selection keeps it).
  virtual void GetTextDescriptionASCII(TSituation* situation, unsigned char*& text, UInt32& length);
  virtual bool HasAudio(TSituation* situation);
  // The audio file by the catalogue name, else the English name; whether it exists (the
  // file holds the last path tried, empty when the name cannot name a file).
  virtual bool GetAudioFile(LFile& file, TSituation* situation);
  // The description of the lookup name (UTF-16 units, malloc'd, the caller frees; null and
  // 0 when there is none), the long variant first when the flag is set.
  static void LoadTextDescriptionFromFileUnicode(const LStr255& name, UInt16*& text, UInt32& length, bool longForm);
  // The same in Mac Roman bytes, without the long variant.
  static void LoadTextDescriptionFromFileASCII(const LStr255& name, unsigned char*& text, UInt32& length);
  // The file name (UTF-8, without folder) that stands for an object's name plus the suffix
  // and extension: bytes other than letters, digits, space and - _ . , ( ) + are written
  // %XX (so "/" and "\\" cannot part folders); false for a name that cannot name a file
  // inside the folder (empty, "." or "..", or too long).
  static bool MakeDescriptionFileName(const LStr255& name, const char* suffix, const LStr255& extension,
                                      std::string& out);
  // Appends name and then text (UTF-16 units; the caller keeps both) to the description.
  void AppendTextDescriptionWithName(const UInt16* text, UInt32 textLength, const UInt16* name, UInt32 nameLength);

  // ---- stored forms
  // The base fields, then a kind's own.
  virtual void WriteToValueList(TValueList* list, long number) const;
  // Class id and layer id, then a kind's own fields.
  virtual void WriteSelf(LStream* stream) const;

  // ---- non-virtual
  // A copy of the Pascal string (null: no name afterwards).
  void SetName(const unsigned char* name);
  const unsigned char* GetStoredName() const { return fName; }
  SInt32 GetLayerID() const { return fLayerID; }
  void SetLayerID(SInt32 layerID) { fLayerID = layerID; }
  SInt32 GetLabelPrecedence() const { return fLabelPrecedence; }
  bool AllowsAddImage() const { return fAllowsAddImage != 0; }
  // The direction in the local horizon frame.
  bool GetAltAz(TPolar& out, const TSituation* situation) const { return GetCentrePolar(situation, kLocalCoordinates, out); }

  // ---- the settings of a lock made on the selection
  EZoomState GetZoomState() const { return fLockZoomState; }
  void SetZoomState(EZoomState state) { fLockZoomState = state; }
  bool GetAnimate() const { return fLockAnimate != 0; }
  void SetAnimate(bool animate) { fLockAnimate = animate ? 1 : 0; }
  bool GetNoRotation() const { return fLockWithoutRotation != 0; }
  void SetNoRotation(bool noRotation) { fLockWithoutRotation = noRotation ? 1 : 0; }

  // The switch with which the selection fades in and out when drawn.
  TFadingBoolean& GetFadingBoolean() { return fFader; }
  const TFadingBoolean& GetFadingBoolean() const { return fFader; }

  // Radians from the point where the selection was picked (kNoPickDistance until then).
  double GetAngularDistance() const { return fPickDistance; }
  void SetAngularDistance(double radians) { fPickDistance = radians; }

  // ---- keys
  // High 16 bits of x, then high 16 bits of y, of the vector scaled to 32-bit integers
  // (components times 2147483647, truncated and saturated); z does not take part.
  static UInt32 MakeKeyFromXYZ(SInt32 x, SInt32 y, SInt32 z);
  static UInt32 MakeKeyFromXYZFloat(const TCartesian& v);

  // ---- which object wins under the pointer
  // Whether the candidate replaces the kept selection as the object nearest the pointer,
  // by their pick distances (radians) at the view's scale (pixels per radian): only the
  // distance counts when the kept one is a radian or more away; a candidate two pixels
  // or more farther loses; within that margin a non-diffuse candidate beats a diffuse
  // kept one, a brighter one beats a fainter, and otherwise the candidate must be more
  // than two pixels nearer.
  static bool IsCloserSelection(const TSelection* kept, const TSelection* candidate, const TSituation* situation,
                                double pixelsPerRadian);
  // The same rule for objects that are not selections yet (distances in radians,
  // magnitudes; kNoMagnitude for none), at the projector's scale.
  static bool IsCloserFloat(double keptDistance, double keptMagnitude, double distance, double magnitude,
                            const TProjector* projector);
  static bool IsCloserFloat(double keptDistance, double keptMagnitude, double distance, double magnitude,
                            double pixelsPerRadian);

  // ---- value lists
  // The key of a field of the numbered selection: the prefix of its number (0: the locked
  // object; 1 to 9999 and negative numbers: prefix 1 and the number; 10000 and up: prefix
  // 37 and the number less 10000), then the field's text.
  static LStr255& CreateLabel(SInt16 list, SInt16 field, LStr255& out, long number);
  // The selection numbered in the list, made by the reader of its class; null when the
  // class field is missing or no reader is registered for it.
  static TSelection* CreateSelection(const TValueList* list, long number);
  // Whether the list asks to unlock the view: the flag under (10107, 51), false when absent.
  static bool SetLockedToNULL(const TValueList* list);
  // The object a value list names under the key NamedKey(number): the text before the
  // first ";" is the name, and a "Yes" in the field after it (up to the next ",") has the
  // situation's sky view lock on the object. A new selection the caller owns; null without
  // a situation, without the entry, or when no layer of the situation knows the name.
  static TSelection* CreateSelectionsByName(const TValueList* list, long number, TSituation* situation);
  // The key of the number's named entry: prefix 1, item 57, "_" and the number in decimal.
  static LStr255& NamedKey(LStr255& out, long number);
  // A new selection of the first layer of the situation (in its list order) that holds an
  // object of that name and of the pattern's kind; null without a situation, for an empty
  // name or when no layer knows it. The caller owns it.
  static TSelection* CreateSelectionFromName(const LStr255& name, TSituation* situation, ObjectType type);
  // Switches the selection's layer in the situation on or off through its option set's
  // value-list path; false when the situation has no layer with the selection's layer id.
  bool TurnLayerOnViaValueList(TSituation* situation, bool on) const;
  // Registers (or replaces, or with null removes) the reader of a class identifier.
  static void RegisterClass(OSType classID, Reader reader);
  static void RegisterStreamClass(OSType classID, StreamReader reader);
  // Registers both readers of the bare position, the point in space and the zoom field.
  static void RegisterPlainClasses();

  // ---- streams
  // The newest document version; streams of it carry no extra words.
  static constexpr long kCurrentStreamVersion = 21;
  // The selection of the record at the stream's marker, written by a document of the
  // version: null (the stream past the common fields) for a class nobody registered. A
  // stream that ends early throws the stream's exception and makes nothing.
  static TSelection* CreateSelectionFromStream(LStream* stream, long version = kCurrentStreamVersion);
  // Throws the stream's read error unless the stream still holds the bytes: the typed
  // reads of a stream never fail, so a record checks its fixed size before it is read.
  static void NeedBytes(LStream* stream, SInt32 count);
  // The document version WriteSelf writes for (its older forms' extra words), while one
  // lives; the newest otherwise.
  class StStreamVersion {
   public:
    explicit StStreamVersion(long version) : fSaved(sStreamVersion) { sStreamVersion = version; }
    ~StStreamVersion() { sStreamVersion = fSaved; }
    StStreamVersion(const StStreamVersion&) = delete;
    StStreamVersion& operator=(const StStreamVersion&) = delete;

   private:
    long fSaved;
  };
  static long sStreamVersion;

  // ---- the kinds' vocabulary (TSelectionObjectTypes.cpp)
  // The code of a kind's name (any letter case, aliases accepted); 'xxxx' for an empty or
  // unknown name.
  static ObjectType String2ObjectType(const LStr255& name);
  // The name of the code; the generic name, the same as for 'xxxx', for an unknown code.
  static void ObjectType2String(ObjectType code, LStr255& out);
  // The code's four characters.
  static void ObjectType2CodeString(ObjectType code, LStr255& out);
  // Whether the code is of the pattern's kind: equal character by character until an 'x'
  // of the pattern after its first character, which stands for the rest.
  static bool ObjectTypeMatches(ObjectType pattern, ObjectType code);
  // Builds both tables (once; later calls do nothing).
  static void MakeObjectTypeArrays();

  // ---- hooks that later subsystems fill in (null: none)
  // The constellation data's number of the constellation holding a J2000 direction (-1).
  static SInt32 (*sWhichConstellation)(const TCartesian& j2000);
  // The display name of the layer handler with the id; false when there is none.
  static bool (*sLayerHandlerName)(SInt32 layerID, LStr255& out);

  // ==== Actions, fields of view, contextual menu, labels and markers
  // ---- actions (TSelectionActions.cpp). The flag is the caller's animate flag, passed on.
  // Centres the view on the object (undoable; the Option key selects it too).
  void DoCentre(TScene* scene, unsigned char flag);
  // Centres and locks on the object (undoable), resetting a spaceship's orientation.
  void DoCentreAndLock(TScene* scene, unsigned char flag);
  // Locks on the object zoomed to its best field of view (undoable).
  void DoMagnify(TScene* scene, unsigned char flag);
  // Whether an image can be added around the object: an edition with the advanced
  // features, the custom-images layer handler, and the object allows it.
  virtual bool FindAddImageStatus(TSituation* situation);
  virtual void DoAddImage(TScene* scene);
  // Adds a field-of-view indicator centred on the object for the menu command (1052 to
  // 1059); any other command, or no indicator layer, does nothing.
  virtual void DoAddNewIndicator(TScene* scene, long command);
  // The enclosures of the object (0 without the enclosures plug-in).
  virtual long GetNumberOfLogEntries(TSituation* situation);
  // The wider of the projector's present and standard fields (radians; 1 and 1 without a
  // scene).
  static void GetWideOpenFieldOfView(TScene* scene, double& width, double& height);
  // The field that the magnitude alone asks for: 1 - sqrt(m / 15), squared, at least 0.1
  // degree; negative magnitudes keep the wide-open field (radians; 1 and 1 without a scene).
  static void GetBestFOVByMagnitude(TScene* scene, double magnitude, double& width, double& height);
  // The object's window point, and whether it counts as on screen: it projects and a disc
  // of twice its radius around it may still touch the window.
  bool GetWindowLocation(TScene* scene, FPoint& where) const;
  // The object's window point, whether it projects at all, and whether the point lies
  // inside the scene's extent.
  bool GetWindowPosition(TScene* scene, FPoint& where, unsigned char& projects) const;

  // ---- contextual menu (TSelectionContextualMenu.cpp)
  // Appends the object's items (owned by the array's holder); the flag suppresses the
  // indicator submenu. The click point is not used.
  virtual void BuildContextualPopup(TScene* scene, QDPoint where, TArray<TContextualMenuItem*>& items,
                                    unsigned char flag);
  // Builds the submenu of item 1031 (observing lists) or 1049 (indicators) into the parent;
  // always false, so that no plain command is added for the item.
  bool BuildHierarchicalMenu(LMenu* parent, TContextMenuHost* host, TContextualMenuItem* item) override;
  // Carries out a command of the menu; false for a command that is not the menu's.
  virtual bool DoContextualPopup(TScene* scene, long command);
  // Opens the object's page of the online sky-information service.
  virtual void ShowOnlineInfo(TScene* scene);
  // Whether the object has positions at the scene's date (a body whose positions come from
  // a table answers for the table's span); the menu disables the items that need them.
  virtual bool IsTimeValid(TScene*) const { return true; }

  // ---- labels and markers (TSelectionLabels.cpp, TSelectionMarkers.cpp)
  // Which marker accompanies a label and where it stands.
  enum ArrowType : SInt32 {
    kArrowNone = 0,
    kArrowLeft = 1,
    kArrowUpLeft = 2,
    kArrowUp = 3,
    kArrowDownLeft = 4,
    kArrowDown = 5,
    kArrowRight = 6
  };
  // The label font: the owning layer's, else sDefaultSelectionFont.
  virtual TFontFace* GetFont(TScene* scene);
  // The object's window point, the pixels from it to where the label begins (0 in the
  // base), and whether the label may be visible.
  virtual bool GetLabelPosition(TScene* scene, FPoint& where, float& offset);
  // Width with marker room, ascent, depth below the anchor, leading and the anchor; false
  // (all 0) when the label is not visible.
  virtual bool GetLabelDimensions(TScene* scene, long& width, long& ascent, long& below, long& leading,
                                  FPoint& anchor);
  // Name, point, symbol flag (0 here), offset and magnitude in hundredths (truncated).
  bool GetLabelInfo(TScene* scene, LStr255& text, FPoint& where, unsigned char& symbol, float& offset,
                    short& magnitudeHundredths);
  // The pixels a label needs beyond its text, with or without a marker, at scale s.
  static long GetExtraLabelWidth(bool marker, double scale);
  // The marker unit t of scale s: s below 1, else max(1, 0.6 s).
  static double GetMarkerUnit(double scale);
  // The corners of the marker drawn before the text (false: none) and where the text
  // starts, for the anchor; single-precision corners as drawn.
  static bool GetMarkerPreStringCorners(FPoint anchor, ArrowType type, double scale, FPoint corners[3],
                                        FPoint& textStart);
  // The same for the marker after the text, from where the text ended.
  static bool GetMarkerPostStringCorners(FPoint textEnd, ArrowType type, double scale, FPoint corners[3],
                                         FPoint& next);
  // Texts are Pascal strings; angles radians; markers are always upright.
  static void DrawLabel(FPoint anchor, const unsigned char* text, ArrowType type, TFontFace* font,
                        TOpenGLColour& colour, double scale, double angle);
  static void DrawSymbolLabel(FPoint anchor, const unsigned char* text, ArrowType type, TFontFace* font,
                              TOpenGLColour& colour, double scale, double angle);
  static void DrawLabelAt(FPoint start, const unsigned char* text, TFontFace* font, double scale,
                          TOpenGLColour& colour, FPoint& end, unsigned char symbol, double angle);
  static void DrawMarkerPreString(FPoint anchor, ArrowType type, double scale, TOpenGLColour& colour, FPoint& next,
                                  double angle);
  static void DrawMarkerPostString(FPoint textEnd, ArrowType type, double scale, TOpenGLColour& colour,
                                   FPoint& next, double angle);
  // The label font of a selection whose layer cannot be found (made at start-up).
  static TFontFace* sDefaultSelectionFont;
  // ---- rise, transit and set (TSelectionRiseSet.cpp); Julian dates (UT), radians
  // The status of one computation. An event that does not happen carries GetNoEventDate;
  // an always-up object has rise and set 0.0.
  enum Result : UInt8 {
    kRisesAndSets = 0,
    kNotComputed = 1,  // no body under the observer, hovering, too far, too small a body
    kAlwaysUp = 2,
    kNeverRises = 3,
    kNoSet = 4,
    kNoRise = 5
  };
  // An altitude argument that stands for the observer's own apparent horizon.
  static constexpr double kOwnHorizon = -999999.9;
  // The latest date the edition handles: the date of an event that does not happen.
  static double GetNoEventDate();
  // Days between two transits, estimated from the home body's rotation and the fastest
  // motions of it and (for a body) of the object; for an observer on a body.
  double GetPeriod(TSituation* situation);
  // The geometric altitude at the date (sets the situation's date); 0 off a body.
  double FindAltitude(TSituation* situation, double jd) const;
  // The altitude above the observer's apparent horizon at the date.
  double GetHorizonDistance(TSituation* situation, double jd) const;
  // A time of highest (upper set) or lowest altitude near the date: a walk to bracket it,
  // then a golden-section search to 0.3 s; false when none was found.
  bool GetATransitTime(TSituation* situation, double jd, double& result, unsigned char upper);
  // The closed form for objects fixed on the sky (status 0 to 3); the altitude is used as
  // given unless it is kOwnHorizon.
  Result GetRiseSetTransitStationary(const TSituation* situation, double& rise, double& transit, double& set,
                                     double altitude);
  // The direction in the coordinate system: GetCentrePolar, else GetCentreFloat turned by
  // the situation's frames; false for an object without a direction.
  bool GetPlaceIn(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const;
  // The hour angle in [-pi, pi); false off a body.
  bool GetHourAngle(TSituation* situation, double& hourAngle);
  // The meridian passage (hour angle 0) nearest the culmination at the date, by Newton
  // steps on the hour angle (sets the situation's date); the culmination itself when the
  // steps do not settle within a twentieth of the period of it.
  double GetMeridianPassage(TSituation* situation, double culmination);
  // The computation: the culmination found by following the altitude from the present
  // date (the transit given is its meridian passage), then each side bracketed by at most 6
  // coarse steps and bisected to 0.3 s, for the
  // upper limb on the horizon (kOwnHorizon) or at the altitude (clamped to [0, pi/2]); in
  // the application's calculation situation, so the caller's situation never moves. With
  // closedForm a fixed object takes the closed form.
  virtual Result GetRiseSetTransit(const TSituation* situation, double& rise, double& transit, double& set,
                                   double altitude, unsigned char closedForm);
  // The dated texts of the events from the string list (items 1 to 3 with "@1" the date
  // and "@2" the time, 4 always up, 5 never rises, 7 not computed); false for status 1 or 3.
  virtual bool GetRiseSetTransit(TSituation* situation, SInt16 list, double& rise, double& transit, double& set,
                                 LStr255& riseText, LStr255& transitText, LStr255& setText, UInt8 seconds,
                                 Result& status, unsigned char closedForm);
  // Fills the sentence's "*" with the name and "@1" to "@6" with the events' dates and
  // times; false (the sentence untouched) unless the object rises and sets.
  virtual bool GetRiseSetTransit(TSituation* situation, LStr255& sentence, unsigned char closedForm);
  // Whether the object is above the horizon at some time of the coming night.
  virtual bool IsVisibleTonight(TSituation* situation);
  // The solar-system body the selection stands for in the situation; null (the base) for
  // anything else.
  virtual TDynamicPlanet* GetSolarSystemBody(const TSituation*) const { return nullptr; }
  // Counters of altitude evaluations and of rise/transit/set computations, for the tests
  // and benchmarks of their cost: each thread counts its own.
  static thread_local UInt32 sAltitudeEvaluations;
  static thread_local UInt32 sRiseSetComputations;
  // String items of the dated texts (in the caller's list) and of the info titles.
  static constexpr SInt16 kRiseText = 1;  // 2 transit, 3 set
  static constexpr SInt16 kRiseSetAlwaysUpText = 4;
  static constexpr SInt16 kRiseSetNeverRisesText = 5;
  static constexpr SInt16 kRiseSetNotComputedText = 7;
  static constexpr SInt16 kInfoTitleStrings = 10007;
  static constexpr SInt16 kNoEventText = 28;

  // ---- information rows, continued (TSelectionInfoAtoms.cpp)
  // The rows of the listed types, in list order (the list is only read).
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms, const TArray<AtomTypeT>& types);
  // Replaces the string with a UTF-8 XML document: an "objectInfo" element with one child
  // a row, named by the row's camel-cased title, holding its text (all standard rows when
  // the list is empty). Without a situation or a scene showing it the string is left
  // alone. Throws 'nilP' when libxml2 cannot make its buffer or writer, or the writer's
  // negative result; the string is then unchanged.
  virtual void WriteInfoAtomsAsXML(TSituation* situation, std::string& out, const TArray<AtomTypeT>& types, bool formatted);

  // ---- heads-up text (TSelectionHUD.cpp) and its dome forms (TSelectionDomeHUD.cpp).
  // Window points are FPoint (vertical, horizontal pixels); angles radians.
  // Whether the object shows a heads-up block at all (true in the base).
  virtual unsigned char ShowHUD(TScene* scene);
  // Draws the block of the chooser's chosen rows beside the reference point (or in the
  // view's corner, as the heads-up display's set says); with a blitter and an OpenGL
  // scene only asks the scene to redraw. True when drawn or a redraw was requested; false
  // without a scene, and for any object but a horizon selection while the horizon is
  // edited.
  virtual unsigned char DrawHUD(TScene* scene, TArray<TChooserAtom*>* chooser, FPoint where, TBlitter* blitter);
  // The render machines' form: the cursor and the block turned with the dome's text angle
  // at the object's window point. True when drawn.
  virtual unsigned char DrawHUDForDome(TScene* scene, TArray<TChooserAtom*>* chooser, FPoint where);
  // Whether the object is an element of the edited horizon (a THorizonSelection).
  virtual bool IsHorizonSelection() const { return false; }
  // The textured dome cursor at the point turned by the angle; halfSize receives its half
  // size in pixels (untouched when nothing is drawn).
  void DrawHUDCursor(TScene* scene, FPoint& where, double angle, float& halfSize);
  // The rows as a block beside the pointer (or fixed on the dome), turned by the angle.
  static void DrawHUDTextForDome(TScene* scene, FPoint& pointer, double angle, TOpenGLColour& colour,
                                 TFontFace* font, TArray<TInfoAtom*>* atoms, float cursorHalf);
  // The on-screen information rows as a block centred on the point (kept inside the
  // scene's information rectangle), or on a corner of that rectangle (0 top-left to 3
  // bottom-right; other numbers held in that range).
  static void DrawOnscreenInfoTextForDome(TScene* scene, double angle, TOpenGLColour& colour, TFontFace* font,
                                          TArray<TInfoAtom*>* atoms, FPoint& centre);
  static void DrawOnscreenInfoTextForDome(TScene* scene, double angle, TOpenGLColour& colour, TFontFace* font,
                                          TArray<TInfoAtom*>* atoms, short corner);
  // The dome cursor's image, loaded on first use and kept until the program ends.
  static TOpenGLTexture* sHUDCursorTexture;

 protected:
  TSelection(const TSelection& other);
  TSelection& operator=(const TSelection&) = delete;
  // Reads the base fields of the numbered entry (name, layer, lock settings); the readers
  // of the kinds call it.
  void ReadBaseFromValueList(const TValueList& list, long number);
  // Fields 35 and 36 while a scene writes its value list (TSelectionWebLink.cpp).
  void WriteWebLinkFields(TValueList* list, long number) const;
  // The names the description and audio files are looked up by: the catalogue name, and
  // the English name.
  void GetLookupNames(TSituation* situation, LStr255& catalogue, LStr255& english) const;

  TFadingBoolean fFader;
  UInt8 fLockAnimate = 0;
  EZoomState fLockZoomState = kZoomStateKeep;
  UInt8 fLockWithoutRotation = 0;
  UInt8 fAllowsAddImage = 1;
  SInt16 fIconID = 0;
  double fPickDistance = kNoPickDistance;
  UInt8 fOwnsUnicodeDescription = 1;
  UInt8 fUnicodeDescriptionLoaded = 0;
  UInt16* fUnicodeDescription = nullptr;  // malloc'd
  UInt32 fUnicodeDescriptionLength = 0;
  unsigned char* fASCIIDescription = nullptr;  // malloc'd
  UInt32 fASCIIDescriptionLength = 0;
  SInt32 fLabelPrecedence = kDefaultLabelPrecedence;
  SInt32 fLayerID = 0;
  unsigned char* fName = nullptr;  // a Pascal string, new[]

 private:
  void ReleaseDescriptions();
};
