#pragma once
// One picture placed on the sky: a spherical rectangle given by its centre, angular width
// and height and a rotation, with its four corner directions; an object type, constellation,
// number, magnitude, distance and names; a picture file found by the catalogue name in its
// handler's image folder, loaded on first use into a full and a reduced texture; drawn as a
// textured quad bent to the projection, as an outline ellipse through its corners, or as a
// small pixel symbol. It edits itself from the keyboard while the image editor works on it
// and reads and writes two record forms: the stream record of binary image lists and the
// keys of value-list image lists.
//
// The corners: corner 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right of the picture.
// In the rectangle's own axes corner 1 lies at (+w/2, +h/2), 2 at (-w/2, +h/2), 3 at
// (+w/2, -h/2), 4 at (-w/2, -h/2), turned by the angle about the centre. The winding of
// (centre, corner 1, corner 2) tells whether the picture is mirrored left to right
// (kNegativeWinding) or shown as made (kPositiveWinding).
//
// An image may instead be placed by three anchors, each a pixel of its picture and the J2000
// direction it must show (the constellation illustrations are): the picture is then laid on
// the sphere by the linear map that takes (x, y, 1) of each anchor pixel to its direction,
// each point then normalised, so every anchor pixel lands exactly on its direction. The
// corners follow from the map; any change of the geometry afterwards leaves the map and
// draws the picture by its corners.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class CRGBColor;
class LFile;
class LStream;
class TImageLH;
class TOpenGLTexture;
class TProjector;
class TScene;
class TValueList;
struct EventRecord;

class TImageObject {
 public:
  using ObjectTypeCode = UInt32;  // four-character object type code
  using Constellation = UInt8;
  static constexpr Constellation kNoConstellation = 100;
  static constexpr SInt16 kNoMagnitude = 1000;  // magnitude x 100
  static constexpr double kAutomaticFieldOfView = -1.0;
  static constexpr std::size_t kBuilderNameLength = 30;

  // String lists.
  static constexpr SInt16 kImageStrings = 10124;        // 1 default picture name, 7 value-list key pattern
  static constexpr SInt16 kKeySuffixStrings = 10125;    // suffixes of the value-list fields 1..9
  static constexpr SInt16 kMessierTypeStrings = 10127;  // the thirteen Messier type texts
  static constexpr SInt16 kNamePatternStrings = 13000;  // 2: two names, "@1" and "@2"
  static constexpr SInt16 kUndoStrings = 13001;         // 2..6 the keyboard edits' undo texts

  // Value-list fields.
  enum Field : short {
    kPositionField = 1,    // RA degrees, Dec degrees, distance
    kSizeField = 2,        // width and height arcminutes, angle degrees
    kNameTypeField = 3,    // catalogue name, type text (read only)
    kAppearanceField = 4,  // magnitude, best field of view arcminutes or -1, opacity
    kCommonNameField = 5,
    kOtherNameField = 6,
    kMirroredField = 7,
    kNameField = 8,
    kTypeField = 9,
  };

  struct Anchor {
    double x = 0.0, y = 0.0;  // image pixels from the top-left corner
    TCartesian direction;      // J2000 equator, any length
  };

  // Hooks the higher layers fill in at start-up (null: none).
  // The image editor: whether it is open on this handler's image of this number.
  static bool (*sIsBeingEdited)(TImageLH* handler, long number);
  // The image editor takes a keyboard edit as its undoable action: the image (already
  // changed), its corners, centre and transparency before the change, and the undo text
  // item of string list 13001.
  static void (*sPostEditAction)(TImageObject* image, const std::array<TCartesian, 4>& corners,
                                 const TCartesian& centre, UInt8 transparency, short undoItem);
  // The sky survey's tightest and largest fields of view, radians; false when no survey.
  static bool (*sSkySurveyFieldRange)(double& tightest, double& largest);

  // An empty image, as a handler's array holds them before they are read.
  TImageObject();
  // Centre, width, height, angle (radians), type, number, magnitude x 100, distance (light
  // years), transparency and the catalogue, common and other names. The constellation is
  // the one holding the centre.
  TImageObject(TCartesian centre, double width, double height, double angle, ObjectTypeCode type, long number,
               short magnitude, double distance, unsigned char transparency, const LStr255& catalogName,
               const LStr255& commonName, const LStr255& otherName);
  // Centre and size (width and height), type, constellation, number, magnitude x 100,
  // distance and the three names; angle 0, opaque.
  TImageObject(TCartesian centre, double size, ObjectTypeCode type, Constellation constellation, long number,
               short magnitude, double distance, const LStr255& catalogName, const LStr255& commonName,
               const LStr255& otherName);
  virtual ~TImageObject();
  TImageObject(const TImageObject&) = delete;
  TImageObject& operator=(const TImageObject&) = delete;

  // Makes this (default-made) image a copy of the other, without its textures.
  void Clone(const TImageObject* other);

  // ---- records
  void WriteToStream(LStream* stream) const;
  void ReadFromStream(LStream* stream);
  // The keys of one image in a value list: number `number`'s keys.
  void WriteToValueList(TValueList* list) const;
  // Reads image `imageNumber` under the keys of number `keyNumber`; false, and the image
  // not read, when its position or its size is missing.
  bool ReadFromValueList(TValueList* list, long keyNumber, long imageNumber, TImageLH* handler);
  // The key of a field of image `number`; the result is also returned in `key`.
  static LStr255& CreateLabel(long number, short field, LStr255& key);
  // The Messier data builder's record: fills this image from the catalogue values and
  // writes its stream record. RA hours and minutes, Dec degrees and minutes (both negative
  // south), magnitude, sizes in arcminutes, Messier type position, distance in thousands of
  // light years.
  void WriteToStream(short number, const char* otherName, Constellation constellation, double raHours,
                     double raMinutes, double decDegrees, double decMinutes, double magnitude, double sizeA,
                     double sizeB, short messierType, double distanceKly, short, short, LStream* stream);

  // ---- geometry
  // The corners from centre, width, height and angle: kNoWinding keeps the handedness of
  // the current corners 1 and 2.
  void CanonicalDescriptionChanged(TCartesian::Winding winding);
  // Width, height, angle and centre from the corners.
  void CornerPointChanged();
  // A sky-survey picture: width and height clamped to the survey's fields, angle 0; the
  // normalised centre and the clamped sizes are given back.
  void SetForDSSPicture(TPolar& centre, double& width, double& height);
  // One keyboard step in right ascension (west for positive) or declination (north for
  // positive) of 1% of the top edge times k.
  void MoveIt(unsigned char alongRightAscension, unsigned char positive, double k);
  // The image editor's keys, in the active scene. True when the key was one of them.
  bool HandleKeyPress(const EventRecord& event);
  // The same at a scale of `pixelsPerRadian` with a view `viewWidth` pixels wide.
  bool HandleKeyPress(const EventRecord& event, double pixelsPerRadian, double viewWidth);

  // Placement by three anchors (see above), for a picture file `path` of width x height
  // pixels; false, and the image unplaced, when the anchor pixels lie on one line or a
  // direction is null.
  void SetImageFile(const std::string& path, int width, int height);
  bool SetPlacement(const std::array<Anchor, 3>& anchors);
  bool IsPlaced() const { return fPlaced; }
  // The unit J2000 direction that the image pixel (x, y) shows (anchor-placed images).
  TCartesian DirectionOfPixel(double x, double y) const;
  const std::string& GetImagePath() const { return fPath; }

  // ---- names
  // With catalogue name, with common name, common name first, translated.
  void GetMessierName(LStr255& result, unsigned char withCatalogName, unsigned char withCommonName,
                      unsigned char commonNameFirst, unsigned char translated) const;
  static ObjectTypeCode MessierString2ObjectType(const LStr255& text);

  // ---- textures
  TOpenGLTexture* GetTextureMap(TImageLH* handler);
  TOpenGLTexture* GetSmallTextureMap(TImageLH* handler, unsigned char useDefault);
  static TOpenGLTexture* GetDefaultTexture();
  void DumpTextures();
  static void SetupStatics(TImageLH* handler);
  // Frees the shared default texture (at quit, and between tests).
  static void DisposeStatics();

  // ---- drawing
  // Draws the picture with opacity (units of 1/65536), up to `maxSize` pixels across, faded
  // by `fade`: true when the image needs no other rendering (drawn, or out of view).
  bool DrawImage(TImageLH* handler, TScene* scene, long opacity, float maxSize, double fade);
  void DrawAreaEllipse(TProjector* projector, unsigned char outlineOn, RGBColor& outlineColour, unsigned char fillOn,
                       RGBColor& fillColour, double fade) const;
  void DrawSymbol(TScene* scene, const FPoint& point, const FRect& clipRect);
  void SetMessierPixel(FPoint point);

  // ---- fields
  const TCartesian& GetCentre() const { return fCentre; }
  const TCartesian& GetCorner(int number) const { return fCorners[std::size_t(number - 1)]; }
  void SetCorner(int number, const TCartesian& corner) { fCorners[std::size_t(number - 1)] = corner; }
  void SetCentre(const TCartesian& centre) { fCentre = centre; }
  double GetWidth() const { return fWidth; }
  double GetHeight() const { return fHeight; }
  double GetAngle() const { return fAngle; }
  void SetWidth(double width) { fWidth = width; }
  void SetHeight(double height) { fHeight = height; }
  void SetAngle(double angle) { fAngle = angle; }
  double GetHalfDiagonal() const { return fHalfDiagonal; }
  TCartesian::Winding GetWinding() const;
  ObjectTypeCode GetObjectType() const { return fObjectType; }
  Constellation GetConstellation() const { return fConstellation; }
  long GetNumber() const { return fNumber; }
  void SetNumber(long number) { fNumber = SInt32(number); }
  short GetMagnitude() const { return fMagnitude; }
  double GetDistance() const { return fDistance; }
  const LStr255& GetCatalogName() const { return fCatalogName; }
  const LStr255* GetTranslatedName() const { return fTranslatedName ? &*fTranslatedName : nullptr; }
  const LStr255& GetCommonName() const { return fCommonName; }
  const LStr255& GetOtherName() const { return fOtherName; }
  // The details of an image as the image editor's details sheet sets them. A new catalogue
  // name is also the name the translator looks up.
  void SetCatalogName(const LStr255& name);
  void SetCommonName(const LStr255& name) { fCommonName = name; }
  void SetOtherName(const LStr255& name) { fOtherName = name; }
  void SetObjectType(ObjectTypeCode type) { fObjectType = type; }
  void SetMagnitude(SInt16 magnitude) { fMagnitude = magnitude; }
  void SetDistance(float lightYears) { fDistance = lightYears; }
  UInt8 GetTransparency() const { return fTransparency; }
  void SetTransparency(UInt8 transparency) { fTransparency = transparency; }
  SInt32 GetSpare() const { return fSpare; }
  double GetBestFieldOfView() const { return fBestFieldOfView; }
  void SetBestFieldOfView(double field) { fBestFieldOfView = field; }
  bool GetLoadAsync() const { return fLoadAsync; }
  void SetLoadAsync(bool async) { fLoadAsync = async; }
  char GetLastKey() const { return fLastKey; }

 private:
  void SetTranslatedName();
  void ComputeHalfDiagonal();
  // Loads a texture from the picture (the explicit file, else the handler's picture of
  // the catalogue name) with the requested detail; false when there is no picture.
  bool LoadTexture(TImageLH* handler, TOpenGLTexture& texture, UInt8 detail);
  static bool LoadDefaultTexture();
  bool DrawMapped(TScene* scene, long brightness, float largestExtent, double fade);
  void DrawEditorOverlay(TScene* scene);

  std::unique_ptr<TOpenGLTexture> fImageTexture;
  std::unique_ptr<TOpenGLTexture> fSmallTexture;
  // Drawing scratch of the pixel symbol.
  bool fPrinting = false;
  float fPixelSize = 1.0f;
  UInt32 fPixelColour = 0;
  TScene* fScene = nullptr;
  FRect fClipRect;

  std::array<TCartesian, 4> fCorners{};
  TCartesian fCentre;
  char fLastKey = 0;
  double fWidth = 0.0;
  double fHeight = 0.0;
  double fAngle = 0.0;
  ObjectTypeCode fObjectType = 'xxxx';
  Constellation fConstellation = kNoConstellation;
  SInt32 fNumber = 0;
  SInt16 fMagnitude = kNoMagnitude;
  float fDistance = -1.0f;
  LStr255 fCatalogName;
  std::optional<LStr255> fTranslatedName;
  LStr255 fCommonName;
  LStr255 fOtherName;
  double fHalfDiagonal = 0.0;
  UInt8 fTransparency = 0;
  SInt32 fSpare = 0;
  double fBestFieldOfView = kAutomaticFieldOfView;
  bool fLoadAsync = true;

  // Anchor placement.
  std::string fPath;
  int fPixelWidth = 0, fPixelHeight = 0;
  double fMap[3][3] = {};  // (x, y, 1) to the J2000 direction
  bool fPlaced = false;
  bool fMapped = false;  // drawn through the map rather than by the corners
  bool fMappedTextureFailed = false;
};
