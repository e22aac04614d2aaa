/*
 * Keeps one sky image: its place, names and record fields, its textures and its drawing. The place
 * has two descriptions, centre with width, height and angle, and centre with four corners; code
 * that changes the first must call CanonicalDescriptionChanged, code that changes the second
 * CornerPointChanged, and the other one is rebuilt. An image placed by anchors also has a
 * pixel-to-sky map, which both calls switch off, so it is switched on after them. DrawImage takes
 * the mapped path when that map is on and a textured quad between the corners otherwise, loading
 * textures at the first draw that needs them. Corners run top left, top right, bottom left, bottom
 * right, not round the edge.
 */
#include "layers/images/TImageObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/images/TImageLH.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TEllipseMaker.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TScenePrintInfo.h"
#include "render/TSceneServices.h"
#include "render/TScreenEnvironment.h"
#include "render/TSkyDrawingServices.h"
#include "render/TSkyQuad.h"
#include "render/UDrawingUtils.h"
#include "selection/TSelection.h"

namespace {

// Cells of the drawing grid of an anchor-placed picture along each side: fine enough that a
// cell's straight edges stay within a pixel of the curved sky at the fields illustrations
// are seen in.
constexpr int kGridCells = 16;

constexpr double kIntegerScale = 2147483647.0;
// The reciprocal of kIntegerScale, for reading a stored integer back.
constexpr double kFromInteger = 4.656612875245797e-10;
constexpr double kQuarterDegree = 0.004363323129985824;

// Items of the string lists.
constexpr SInt16 kDefaultPictureItem = 1;
constexpr SInt16 kKeyPatternItem = 7;
constexpr SInt16 kTwoNamesItem = 2;
constexpr SInt16 kTranslationContexts = 10107;
constexpr SInt16 kCatalogNameContextItem = 54;

// The Messier type table: position p stands for item p + 1 of string list 10127.
constexpr TImageObject::ObjectTypeCode kMessierTypes[13] = {'ONxx', 'KGxx', 'KOxx', 'Xxxx', 'KNxx', 'NDxx', 'NPxx',
                                                            'Gxxx', 'SM2x', 'Sxxx', 'SM3x', 'OBxx', 'OQxx'};

// Yellow, the editor's colour.
constexpr RGBColor kEditColour{65535, 65535, 0};

// The shared default picture.
TOpenGLTexture* sTextureMap = nullptr;
// Owned here and null until SetupStatics finds the default picture; DisposeStatics frees it.
LFile* sObjectPictureFile = nullptr;
// String list 10127, text to item number.
TValueList* sQuickLookUpTable = nullptr;

// Clamped first, since rounding can leave a component slightly above 1, which would not fit an
// SInt32 after scaling. The range is -2147483647 to 2147483647.
SInt32 ToInteger(double component) { return SInt32(std::clamp(component, -1.0, 1.0) * kIntegerScale); }

void WriteVector(LStream* stream, const TCartesian& v) {
  stream->WriteInt32(ToInteger(v.x));
  stream->WriteInt32(ToInteger(v.y));
  stream->WriteInt32(ToInteger(v.z));
}

// The reads are separate statements because the order in which call arguments are evaluated is not
// fixed, and the stream holds x, y, z in that order.
TCartesian ReadVector(LStream* stream) {
  const double x = stream->ReadInt32() / kIntegerScale;
  const double y = stream->ReadInt32() / kIntegerScale;
  const double z = stream->ReadInt32() / kIntegerScale;
  return TCartesian(x, y, z);
}

TCartesian Unit(TCartesian v) {
  v.Normalize();
  return v;
}

// Turns v about the unit axis by the angle (right-handed).
TCartesian Turned(const TCartesian& v, const TCartesian& axis, double angle) {
  // Rodrigues' formula: the vector's part along the axis stays and the rest turns. The x axis
  // turned 90 degrees about z becomes the y axis. An axis that is not of unit length would distort
  // the result.
  const double c = std::cos(angle), s = std::sin(angle);
  TCartesian cross;
  cross.AssignCrossProduct(axis, v);
  const double along = axis * v * (1.0 - c);
  return TCartesian(v.x * c + cross.x * s + axis.x * along, v.y * c + cross.y * s + axis.y * along,
                    v.z * c + cross.z * s + axis.z * along);
}

// Angles in radians. Right ascension 0 with declination 0 gives (1, 0, 0), and declination 90
// degrees gives the z axis.
TCartesian FromRADec(double ra, double dec) {
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

// A copy of the text cut to `length` characters.
LStr255 Cut(const LStr255& text, std::size_t length) {
  LStr255 result;
  result.Assign(text.ConstTextPtr(), UInt8(std::min<std::size_t>(text.Length(), length)));
  return result;
}

// The angle a side spans from the chord between its corners: the inverse of how the
// rectangle places its corners (half a small side along the tangent, the sine of half a
// larger one), so that sizes read back from corners are the sizes they were made with, and
// an image saved and read again any number of times keeps its size.
double AngleOfChord(double chord) { return chord <= 0.05 ? chord : 2.0 * std::asin(std::min(1.0, chord / 2.0)); }

// Null when the main projector is of another class, so callers test the result.
TProjector* MainProjector(TScene* scene) {
  return dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
}

// The text with every "@1" replaced by first and every "@2" by second.
LStr255 FillPattern(const LStr255& pattern, const LStr255& first, const LStr255& second) {
  // One pass over the pattern, so an "@1" inside an inserted name is not replaced in turn. With
  // "@1 (@2)", "Orion Nebula" and "M42" the result is "Orion Nebula (M42)".
  std::string text = ToStdString(pattern), out;
  const std::string one = ToStdString(first), two = ToStdString(second);
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '@' && k + 1 < text.size() && (text[k + 1] == '1' || text[k + 1] == '2')) {
      out += text[k + 1] == '1' ? one : two;
      ++k;
    } else {
      out += text[k];
    }
  }
  LStr255 result;
  // A Pascal string holds at most 255 characters; a longer result is cut.
  result.Assign(out.data(), UInt8(std::min<std::size_t>(out.size(), 255)));
  return result;
}

}  // namespace

// Asked with the handler and the image number whether the image is open in the editor; DrawImage
// then adds the editor's marks. Null means no image is being edited.
bool (*TImageObject::sIsBeingEdited)(TImageLH*, long) = nullptr;
// Receives the corners, centre and transparency from before a key press, with the item number of
// the undo text.
void (*TImageObject::sPostEditAction)(TImageObject*, const std::array<TCartesian, 4>&, const TCartesian&, UInt8,
                                      short) = nullptr;
// Fills in the smallest and largest picture side in radians and returns false when it has no range
// to give.
bool (*TImageObject::sSkySurveyFieldRange)(double&, double&) = nullptr;

// ---------------------------------------------------------------------------------------
// Construction

TImageObject::TImageObject() = default;

TImageObject::TImageObject(TCartesian centre, double width, double height, double angle, ObjectTypeCode type,
                           long number, short magnitude, double distance, unsigned char transparency,
                           const LStr255& catalogName, const LStr255& commonName, const LStr255& otherName)
    : fCentre(centre),
      fWidth(width),
      fHeight(height),
      fAngle(angle),
      fObjectType(type),
      fNumber(SInt32(number)),
      fMagnitude(magnitude),
      fDistance(float(distance)),
      fCatalogName(catalogName),
      fCommonName(commonName),
      fOtherName(otherName),
      fTransparency(transparency) {
  // Without the lookup hook, or with an answer outside the constellations, the image has
  // kNoConstellation.
  const SInt32 constellation =
      TSelection::sWhichConstellation != nullptr ? TSelection::sWhichConstellation(Unit(centre)) : -1;
  fConstellation = constellation >= 0 && constellation < kNoConstellation ? Constellation(constellation)
                                                                          : kNoConstellation;
  SetTranslatedName();
  CanonicalDescriptionChanged(TCartesian::kNoWinding);
}

// A square image with no rotation; the constellation is taken from the caller and not looked up.
TImageObject::TImageObject(TCartesian centre, double size, ObjectTypeCode type, Constellation constellation,
                           long number, short magnitude, double distance, const LStr255& catalogName,
                           const LStr255& commonName, const LStr255& otherName)
    : fCentre(centre),
      fWidth(size),
      fHeight(size),
      fAngle(0.0),
      fObjectType(type),
      fConstellation(constellation),
      fNumber(SInt32(number)),
      fMagnitude(magnitude),
      fDistance(float(distance)),
      fCatalogName(catalogName),
      fCommonName(commonName),
      fOtherName(otherName) {
  SetTranslatedName();
  CanonicalDescriptionChanged(TCartesian::kNoWinding);
}

TImageObject::~TImageObject() { DumpTextures(); }

// Cloning null or the object itself does nothing. Width, height and angle are not copied but
// worked out again from the copied corners.
void TImageObject::Clone(const TImageObject* other) {
  if (other == nullptr || other == this) return;
  fCentre = other->fCentre;
  fCorners = other->fCorners;
  fObjectType = other->fObjectType;
  fConstellation = other->fConstellation;
  fNumber = other->fNumber;
  fMagnitude = other->fMagnitude;
  fDistance = other->fDistance;
  fCatalogName = other->fCatalogName;
  fCommonName = other->fCommonName;
  fOtherName = other->fOtherName;
  fTranslatedName = other->fTranslatedName;
  fHalfDiagonal = other->fHalfDiagonal;
  fBestFieldOfView = other->fBestFieldOfView;
  fLoadAsync = other->fLoadAsync;
  fTransparency = other->fTransparency;
  fSpare = other->fSpare;
  fPath = other->fPath;
  // Must come before the map is copied, because it switches fMapped off.
  CornerPointChanged();
  // An anchor-placed picture keeps its map: its corners came from it.
  fPixelWidth = other->fPixelWidth;
  fPixelHeight = other->fPixelHeight;
  std::memcpy(fMap, other->fMap, sizeof fMap);
  fPlaced = other->fPlaced;
  fMapped = other->fMapped;
  fPrinting = false;
  fPixelSize = 1.0f;
  fPixelColour = 0;
  fScene = nullptr;
  fClipRect = FRect();
  // The copy loads its own textures when it is first drawn; the two objects share none.
  fImageTexture.reset();
  fSmallTexture.reset();
  fMappedTextureFailed = false;
}

// Must run after each change of the catalogue name. With no translator or no translation the value
// stays empty, and GetMessierName falls back to the catalogue name.
void TImageObject::SetTranslatedName() {
  fTranslatedName.reset();
  if (gUniversalTranslator == nullptr) return;
  LStr255 translated;
  if (gUniversalTranslator->TranslateName(LStr255(kTranslationContexts, kCatalogNameContextItem), fCatalogName,
                                          translated))
    fTranslatedName = translated;
}

// ---------------------------------------------------------------------------------------
// Geometry

void TImageObject::ComputeHalfDiagonal() {
  // Corners 0 and 3 are opposite each other, so half the angle between them reaches from the
  // centre to a corner.
  fHalfDiagonal = 0.5 * TCartesian::AngleBetweenPoints(fCorners[0], fCorners[3], false);
}

// Tells a mirrored picture from a plain one: negative winding is what WriteToValueList records as
// mirrored.
TCartesian::Winding TImageObject::GetWinding() const {
  return TCartesian::GetWinding(fCentre, fCorners[0], fCorners[1]);
}

// With kNoWinding the present corners decide the winding, so a mirrored image stays mirrored when
// it is resized or turned. They are therefore read before the new ones overwrite them. A reader
// that knows the winding passes it instead.
void TImageObject::CanonicalDescriptionChanged(TCartesian::Winding winding) {
  fMapped = false;
  TSphereRect rect(fCentre, fWidth, fHeight, fAngle);
  if (winding == TCartesian::kNoWinding)
    rect.SetCorrectWinding(fCentre, fCorners[0], fCorners[1]);
  else
    rect.SetWinding(winding);
  for (int k = 0; k < 4; ++k) fCorners[std::size_t(k)] = rect.GetCorner(k);
  ComputeHalfDiagonal();
}

// The corners may come in rounded or uneven: they are normalised, made into a sphere rectangle and
// replaced by that rectangle's own corners. The centre is also the rectangle's afterwards, so both
// may shift slightly.
void TImageObject::CornerPointChanged() {
  fMapped = false;
  fCentre.Normalize();
  for (auto& corner : fCorners) corner.Normalize();
  const TSphereRect rect(fCentre, fCorners[0], fCorners[1], fCorners[2], fCorners[3]);
  fCentre = rect.GetCentre();
  for (int k = 0; k < 4; ++k) fCorners[std::size_t(k)] = rect.GetCorner(k);
  fWidth = AngleOfChord(rect.GetWidth());
  fHeight = AngleOfChord(rect.GetHeight());
  fAngle = rect.GetPositionAngle();
  ComputeHalfDiagonal();
}

// Changes the image itself as well as the three results: the sides are limited to the survey's
// range and the rotation is dropped.
void TImageObject::SetForDSSPicture(TPolar& centre, double& width, double& height) {
  double tightest = 0.0, largest = 0.0;
  // std::clamp needs its lower bound not above the upper one, so a reversed range is ignored.
  if (sSkySurveyFieldRange != nullptr && sSkySurveyFieldRange(tightest, largest) && tightest <= largest) {
    fWidth = std::clamp(fWidth, tightest, largest);
    fHeight = std::clamp(fHeight, tightest, largest);
  }
  fAngle = 0.0;
  CanonicalDescriptionChanged(TCartesian::kNoWinding);
  centre = TPolar(Unit(fCentre));
  width = fWidth;
  height = fHeight;
}

void TImageObject::MoveIt(unsigned char alongRightAscension, unsigned char positive, double k) {
  TCartesian edge = fCorners[0] - fCorners[1];
  const double step = (positive ? 1.0 : -1.0) * 0.01 * k * edge.GetLength();
  TCartesian axis;
  double angle;
  if (alongRightAscension) {
    // About the pole, a positive step toward smaller right ascension.
    axis = TCartesian(0.0, 0.0, 1.0);
    angle = -step;
  } else {
    const TCartesian c = Unit(fCentre);
    axis = TCartesian(-c.y, c.x, 0.0);
    // At a pole (-y, x, 0) has no length and gives no direction, so the x axis serves instead.
    if (axis.GetLength() < 1e-12)
      axis = TCartesian(1.0, 0.0, 0.0);
    else
      axis.Normalize();
    // Turning about (-y, x, 0) by a negative angle raises the declination.
    angle = -step;
  }
  // Corners and centre get the same rotation, which keeps the picture's shape.
  for (auto& corner : fCorners) corner = Turned(corner, axis, angle);
  fCentre = Turned(fCentre, axis, angle);
  CornerPointChanged();
}

// Takes the zoom and the view width from the active scene and asks for a new frame when the key
// changed something. Without a projector the key is left unhandled.
bool TImageObject::HandleKeyPress(const EventRecord& event) {
  TScene* scene = TSceneServices::Get().GetActiveScene();
  TProjector* projector = MainProjector(scene);
  if (projector == nullptr) return false;
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  const bool handled = HandleKeyPress(event, projector->GetPixelsPerRadian(), extent.right - extent.left);
  if (handled) TSceneServices::Get().RequestAnotherFrame(scene);
  return handled;
}

bool TImageObject::HandleKeyPress(const EventRecord& event, double pixelsPerRadian, double viewWidth) {
  // Kept before any change, since the undo action needs the state the key press started from.
  const std::array<TCartesian, 4> savedCorners = fCorners;
  const TCartesian savedCentre = fCentre;
  const UInt8 savedTransparency = fTransparency;
  const double halfDiagonalPixels = pixelsPerRadian * fHalfDiagonal;
  // Scales a step to the size on screen: a half diagonal of 750 pixels gives k = 1, one of 75
  // pixels k = 10. As MoveIt multiplies by the edge length, a square picture moves about 10 pixels
  // per press at either size. The option key makes steps five times finer.
  double k = halfDiagonalPixels > 0.0 ? 750.0 / halfDiagonalPixels : 1.0;
  if ((event.modifiers & optionKey) != 0) k /= 5.0;

  // The low byte of the message is the character. Letters are folded to upper case; the arrow
  // codes are left alone.
  char key = char(event.message & 0xFF);
  if (key >= 'a' && key <= 'z') key = char(key - 'a' + 'A');
  // With k = 1 a press changes a side by 0.4 percent, with k = 10 by 4 percent.
  const double grow = 1.0 + 0.004 * k, shrink = 1.0 - 0.004 * k;
  short undoItem = 0;
  switch (key) {
    // The classic Mac arrow characters: 28 left, 29 right, 30 up, 31 down. Left and right move in
    // right ascension, with right toward smaller values; up raises the declination.
    case 28:
    case 29:
    case 30:
    case 31:
      MoveIt(key == 28 || key == 29, key == 29 || key == 30, k);
      undoItem = 5;
      break;
    case 'R':
    case 'T':
      // A quarter of a degree per press at k = 1, so k = 4 turns by one degree.
      fAngle = modpi2(fAngle + (key == 'T' ? 1.0 : -1.0) * kQuarterDegree * k);
      undoItem = 4;
      break;
    case 'I':
      fWidth *= grow;
      fHeight *= grow;
      undoItem = 2;
      break;
    case 'U':
      fWidth *= shrink;
      fHeight *= shrink;
      undoItem = 2;
      break;
    case 'S':
      fWidth *= grow;
      undoItem = 2;
      break;
    case 'D':
      fWidth *= shrink;
      undoItem = 3;
      break;
    case 'X':
      fHeight *= grow;
      undoItem = 2;
      break;
    case 'C':
      fHeight *= shrink;
      undoItem = 3;
      break;
    case 'H':
      // Swapping the left corners with the right ones mirrors the picture and reverses its
      // winding. The corners are the changed side here, hence CornerPointChanged.
      std::swap(fCorners[0], fCorners[1]);
      std::swap(fCorners[2], fCorners[3]);
      CornerPointChanged();
      undoItem = 6;
      break;
    case 'V':
      std::swap(fCorners[0], fCorners[2]);
      std::swap(fCorners[1], fCorners[3]);
      CornerPointChanged();
      undoItem = 6;
      break;
    case 'P':
      // Stores the field now shown as the image's best one, in radians. No undo item is set, so
      // this key posts no undo.
      if (pixelsPerRadian > 0.0) fBestFieldOfView = viewWidth / pixelsPerRadian;
      break;
    default:
      // An unhandled key is remembered too, so that the next edit begins a new undo step.
      fLastKey = key;
      return false;
  }
  // These keys changed width, height or angle, so the corners must follow. The arrows and the two
  // flips have already brought both descriptions into step.
  if (key == 'R' || key == 'T' || key == 'I' || key == 'U' || key == 'S' || key == 'D' || key == 'X' || key == 'C')
    CanonicalDescriptionChanged(TCartesian::kNoWinding);
  if (undoItem != 0 && key != fLastKey && sPostEditAction != nullptr)
    sPostEditAction(this, savedCorners, savedCentre, savedTransparency, undoItem);
  fLastKey = key;
  return true;
}

// ---------------------------------------------------------------------------------------
// Anchor placement

void TImageObject::SetImageFile(const std::string& path, int width, int height) {
  // A path set here takes precedence over the search by catalogue name. The pixel size must be
  // known before SetPlacement, which works out the corners from it.
  fPath = path;
  fPixelWidth = width;
  fPixelHeight = height;
  DumpTextures();
  fMappedTextureFailed = false;
  // An image that has a name keeps it; otherwise "Orion.png" gives the name "Orion".
  if (fCatalogName.Length() == 0) {
    const std::string name = std::filesystem::path(path).stem().string();
    fCatalogName.Assign(name.data(), UInt8(std::min<std::size_t>(name.size(), 255)));
  }
}

bool TImageObject::SetPlacement(const std::array<Anchor, 3>& anchors) {
  // Cleared first, so that a failed placement leaves the image unplaced and DrawMapped refuses it.
  fPlaced = false;
  // P has the anchors' (x, y, 1) as columns; the map is V P^-1, V the directions as columns.
  const double p[3][3] = {{anchors[0].x, anchors[1].x, anchors[2].x},
                          {anchors[0].y, anchors[1].y, anchors[2].y},
                          {1.0, 1.0, 1.0}};
  // Expanded along the first row. Anchors at (0, 0), (100, 0) and (0, 50) give 5000, twice their
  // triangle's area. The test below is written as a negation so that coordinates that are not
  // numbers fail as well.
  const double det = p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
                     p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                     p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
  // Twice the anchor triangle's area in square pixels: below one pixel the three lie on a line.
  if (!(std::fabs(det) >= 1.0)) return false;
  double inverse[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The cofactor of p[j][i], for the adjugate.
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      // Taking the indices cyclically gives the cofactor its sign, so no separate plus or minus is
      // needed.
      inverse[i][j] = (p[r0][c0] * p[r1][c1] - p[r0][c1] * p[r1][c0]) / det;
    }
  TCartesian v[3];
  for (int k = 0; k < 3; ++k) {
    // Directions of different lengths would pull the map toward the longer ones, so they are
    // brought to unit length. A zero direction ends the placement.
    v[k] = anchors[std::size_t(k)].direction;
    const double length = v[k].GetLength();
    if (!(length > 0.0)) return false;
    v[k].MultByFactor(1.0 / length);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      auto component = [i](const TCartesian& u) { return i == 0 ? u.x : i == 1 ? u.y : u.z; };
      const double column[3] = {component(v[0]), component(v[1]), component(v[2])};
      // Row i of V P^-1. The finished map sends each anchor's (x, y, 1) exactly to its direction,
      // and the pixels between follow linearly before they are normalised.
      fMap[i][j] = column[0] * inverse[0][j] + column[1] * inverse[1][j] + column[2] * inverse[2][j];
    }
  // The corners and the centre of the picture, for everything that reads the image by them.
  const double w = fPixelWidth, h = fPixelHeight;
  // DirectionOfPixel reads fMap, so the map must be complete by now.
  fCorners = {DirectionOfPixel(0, 0), DirectionOfPixel(w, 0), DirectionOfPixel(0, h), DirectionOfPixel(w, h)};
  fCentre = DirectionOfPixel(w / 2, h / 2);
  // Fits a rectangle to the corners for code that reads them, and switches fMapped off. Both flags
  // are therefore set after it, and the exact placement lives on in fMap.
  CornerPointChanged();
  fPlaced = true;
  fMapped = true;
  return true;
}

// Applies the map to (x, y, 1) and brings the result to unit length, as if the picture were a flat
// plane seen from the sphere's centre. A zero result is returned unchanged, since dividing by its
// length would fail.
TCartesian TImageObject::DirectionOfPixel(double x, double y) const {
  TCartesian d(fMap[0][0] * x + fMap[0][1] * y + fMap[0][2], fMap[1][0] * x + fMap[1][1] * y + fMap[1][2],
               fMap[2][0] * x + fMap[2][1] * y + fMap[2][2]);
  const double length = d.GetLength();
  if (length > 0.0) d.MultByFactor(1.0 / length);
  return d;
}

// ---------------------------------------------------------------------------------------
// Records

void TImageObject::WriteToStream(LStream* stream) const {
  // The order and width of these writes are the record's layout; ReadFromStream must read the same
  // fields in the same order.
  WriteVector(stream, fCentre);
  for (const auto& corner : fCorners) WriteVector(stream, corner);
  // -1 stands for the automatic field of view; otherwise the angle in radians is put on the
  // integer scale of the vectors.
  stream->WriteInt32(fBestFieldOfView == kAutomaticFieldOfView ? -1 : SInt32(fBestFieldOfView * kIntegerScale));
  // A type of the Messier table is stored as its position: 'Gxxx' is written as 7 and read back
  // through string list item 8.
  SInt8 type = SInt8(fObjectType & 0xFF);
  for (int p = 0; p < 13; ++p)
    if (kMessierTypes[p] == fObjectType) type = SInt8(p);
  stream->WriteInt8(type);
  stream->WriteInt8(SInt8(fConstellation));
  stream->WriteInt32(fNumber);
  stream->WriteInt16(fMagnitude);
  stream->WriteFloat(fDistance);
  stream->WritePString(fCatalogName);
  stream->WritePString(fCommonName);
  stream->WritePString(fOtherName);
  stream->WriteUInt8(fTransparency);
  stream->WriteInt32(fSpare);
  stream->WriteBoolean(fLoadAsync);
}

void TImageObject::ReadFromStream(LStream* stream) {
  fCentre = ReadVector(stream);
  for (auto& corner : fCorners) corner = ReadVector(stream);
  // The record holds no width, height or angle, so they are derived from the corners just read.
  CornerPointChanged();
  const SInt32 field = stream->ReadInt32();
  fBestFieldOfView = field == -1 ? kAutomaticFieldOfView : field * kFromInteger;
  const UInt8 type = stream->ReadUInt8();
  fObjectType = MessierString2ObjectType(LStr255(kMessierTypeStrings, SInt16(type + 1)));
  fConstellation = stream->ReadUInt8();
  fNumber = stream->ReadInt32();
  fMagnitude = stream->ReadInt16();
  fDistance = float(stream->ReadFloat());
  // A short record leaves the names empty.
  unsigned char text[256] = {0};
  // A failed read of a name leaves that name empty and reading goes on. Errors in the fields
  // outside this helper are not caught here.
  auto readText = [&](LStr255& into) {
    text[0] = 0;
    try {
      stream->ReadPString(text);
    } catch (...) {
      text[0] = 0;
    }
    into.Assign(static_cast<ConstStringPtr>(text));
  };
  readText(fCatalogName);
  // The translator looks the common name up by catalogue name, with the stored text as its other
  // input, so the catalogue name must have been read before.
  LStr255 common;
  readText(common);
  if (gUniversalTranslator != nullptr)
    gUniversalTranslator->TranslateName(fCatalogName, common, fCommonName);
  else
    fCommonName = common;
  readText(fOtherName);
  fTranslatedName.reset();
  fTransparency = stream->ReadUInt8();
  fSpare = stream->ReadInt32();
  fLoadAsync = stream->ReadBoolean();
}

// The digits overwrite the end of the key pattern: a pattern ending in 0000 gives 0042 for number
// 42, and a number longer than the pattern is not written. The field's suffix follows. The result
// is the caller's own buffer, so the next call replaces it.
LStr255& TImageObject::CreateLabel(long number, short field, LStr255& key) {
  key = LStr255(kImageStrings, kKeyPatternItem);
  const std::string digits = std::to_string(number);
  if (digits.size() <= key.Length())
    std::memcpy(key.TextPtr() + key.Length() - digits.size(), digits.data(), digits.size());
  key.Append(LStr255(kKeySuffixStrings, field));
  return key;
}

void TImageObject::WriteToValueList(TValueList* list) const {
  if (list == nullptr) return;
  // Works on normalised copies, because the method may not change the image.
  TCartesian centre = Unit(fCentre);
  std::array<TCartesian, 4> corners = fCorners;
  for (auto& corner : corners) corner.Normalize();
  LStr255 key;
  const TPolar polar(centre);
  // Right ascension and declination in degrees, then the distance unscaled.
  const TCartesian position(modpi2(polar.phi) * kDegreesPerRadian, polar.theta * kDegreesPerRadian, fDistance);
  position.WriteToValueList(list, CreateLabel(fNumber, kPositionField, key));
  // Size and angle are measured from the corners, not taken from fWidth, fHeight and fAngle.
  const TSphereRect rect(centre, corners[0], corners[1], corners[2], corners[3]);
  const TCartesian size(AngleOfChord(rect.GetWidth()) * kArcminutesPerRadian,
                        AngleOfChord(rect.GetHeight()) * kArcminutesPerRadian,
                        rect.GetPositionAngle() * kDegreesPerRadian);
  size.WriteToValueList(list, CreateLabel(fNumber, kSizeField, key));
  // Written for a mirrored picture and left out otherwise; the reader takes a missing key as not
  // mirrored.
  if (TCartesian::GetWinding(centre, corners[0], corners[1]) == TCartesian::kNegativeWinding)
    list->SetBoolean(CreateLabel(fNumber, kMirroredField, key), true, false);
  // Holding the shift key while saving stores the automatic field of view, -1, in place of the
  // image's own. Otherwise the field is in arcminutes.
  const double field = IsShiftKeyDown() || fBestFieldOfView == kAutomaticFieldOfView
                           ? -1.0
                           : fBestFieldOfView * kArcminutesPerRadian;
  // Magnitude 840 is written as 8.4, and a transparency of 51 as the opacity (255 - 51) / 255 =
  // 0.8.
  const TCartesian appearance(fMagnitude / 100.0, field, (255 - fTransparency) / 255.0);
  appearance.WriteToValueList(list, CreateLabel(fNumber, kAppearanceField, key));
  list->Set(CreateLabel(fNumber, kNameField, key), fCatalogName, false);
  LStr255 type;
  TSelection::ObjectType2String(fObjectType, type);
  list->Set(CreateLabel(fNumber, kTypeField, key), type, false);
  if (fCommonName.Length() > 0) list->Set(CreateLabel(fNumber, kCommonNameField, key), fCommonName, false);
  if (fOtherName.Length() > 0) list->Set(CreateLabel(fNumber, kOtherNameField, key), fOtherName, false);
}

// keyNumber chooses the keys in the list and imageNumber becomes the image's number, so the two
// may differ. Without a position or a size the result is false, with the number already set and
// the names cleared.
bool TImageObject::ReadFromValueList(TValueList* list, long keyNumber, long imageNumber, TImageLH* handler) {
  fNumber = SInt32(imageNumber);
  fCatalogName = LStr255();
  fCommonName = LStr255();
  fOtherName = LStr255();
  fTranslatedName.reset();
  if (list == nullptr) return false;
  LStr255 key;
  TCartesian position, size;
  if (!position.ReadFromValueList(list, CreateLabel(keyNumber, kPositionField, key))) return false;
  if (!size.ReadFromValueList(list, CreateLabel(keyNumber, kSizeField, key))) return false;

  fCentre = FromRADec(position.x / kDegreesPerRadian, position.y / kDegreesPerRadian);
  // A distance of exactly 1 is taken as -1; other values are kept.
  fDistance = position.z == 1.0 ? -1.0f : float(position.z);
  // 10800 arcminutes are 180 degrees, so 60 arcminutes become 0.01745 radian.
  fWidth = size.x * M_PI / 10800.0;
  fHeight = size.y * M_PI / 10800.0;
  fAngle = size.z * M_PI / 180.0;
  unsigned char mirrored = false;
  list->GetBoolean(CreateLabel(keyNumber, kMirroredField, key), mirrored);
  // The winding is given outright, so corners left from an earlier use of the object have no say
  // in it.
  CanonicalDescriptionChanged(mirrored ? TCartesian::kNegativeWinding : TCartesian::kPositiveWinding);

  TCartesian appearance;
  if (appearance.ReadFromValueList(list, CreateLabel(keyNumber, kAppearanceField, key))) {
    // Rounded to the nearest: written as magnitude / 100 and opacity (255 - t) / 255, the
    // values would lose one unit now and then at every reading if cut.
    fMagnitude = SInt16(std::lround(std::clamp(appearance.x * 100.0, -32768.0, 32767.0)));
    fBestFieldOfView = appearance.y == -1.0 ? kAutomaticFieldOfView : appearance.y * M_PI / 10800.0;
    const double opacity = std::clamp(appearance.z, 0.0, 1.0);
    // An opacity of 0.8 gives 0.2 * 255 = 51. The clamp above keeps the result within a byte.
    fTransparency = opacity == 1.0 ? 0 : UInt8(std::lround((1.0 - opacity) * 255.0));
  } else {
    fMagnitude = kNoMagnitude;
    fBestFieldOfView = kAutomaticFieldOfView;
    fTransparency = 0;
  }

  // The lookup needs the centre, which the position key has set by now.
  const SInt32 constellation =
      TSelection::sWhichConstellation != nullptr ? TSelection::sWhichConstellation(fCentre) : -1;
  fConstellation = constellation >= 0 && constellation < kNoConstellation ? Constellation(constellation)
                                                                          : kNoConstellation;

  LStr255 text;
  // A name key of its own needs no further work, since the test has filled the name. Next comes
  // the key holding name and type together, and with neither the handler supplies a numbered
  // default name.
  if (list->Get(CreateLabel(keyNumber, kNameField, key), fCatalogName)) {
  } else if (list->Get(CreateLabel(keyNumber, kNameTypeField, key), text)) {
    const std::string both = ToStdString(text);
    // "M31, Galaxy" splits into "M31" and "Galaxy" with the leading spaces dropped. Without a
    // comma the whole text is the name and the type is empty.
    const std::size_t comma = both.find(',');
    std::string name = both.substr(0, comma), type = comma == std::string::npos ? "" : both.substr(comma + 1);
    while (!type.empty() && type.front() == ' ') type.erase(type.begin());
    fCatalogName.Assign(name.data(), UInt8(std::min<std::size_t>(name.size(), 255)));
    LStr255 typeText;
    typeText.Assign(type.data(), UInt8(std::min<std::size_t>(type.size(), 255)));
    fObjectType = MessierString2ObjectType(typeText);
  } else {
    fObjectType = 'xxxx';
    if (handler != nullptr) handler->GetDefaultObjectName(fCatalogName, imageNumber);
  }
  // Follows the three ways a name can be set, so the translation fits the final one.
  SetTranslatedName();
  // A separate type key overrides the type from the combined key or the default.
  if (list->Get(CreateLabel(keyNumber, kTypeField, key), text)) fObjectType = TSelection::String2ObjectType(text);
  if (list->Get(CreateLabel(keyNumber, kCommonNameField, key), text)) {
    if (gUniversalTranslator != nullptr)
      gUniversalTranslator->TranslateName(fCatalogName, text, fCommonName);
    else
      fCommonName = text;
  }
  list->Get(CreateLabel(keyNumber, kOtherNameField, key), fOtherName);
  return true;
}

// Fills this object from one row of catalogue figures, replacing its place, type, numbers and
// names, and then writes it as a stream record. A null stream fills the object without writing.
void TImageObject::WriteToStream(short number, const char* otherName, Constellation constellation, double raHours,
                                 double raMinutes, double decDegrees, double decMinutes, double magnitude,
                                 double sizeA, double sizeB, short messierType, double distanceKly, short, short,
                                 LStream* stream) {
  fTransparency = 0;
  fSpare = 0;
  // Degrees and minutes of declination are added as they come, so a southern place needs both
  // negative: -5 and -30 give -5.5 degrees. 5 hours 30 minutes of right ascension give 82.5
  // degrees.
  fCentre = FromRADec((raHours + raMinutes / 60.0) / 24.0 * 2.0 * M_PI, (decDegrees + decMinutes / 60.0) * M_PI / 180.0);
  // The sizes are arcminutes and are halved: 60 makes a side of 30 arcminutes.
  fWidth = sizeA * M_PI / 10800.0 * 0.5;
  fHeight = sizeB * M_PI / 10800.0 * 0.5;
  CanonicalDescriptionChanged(TCartesian::kPositiveWinding);
  fObjectType = MessierString2ObjectType(LStr255(kMessierTypeStrings, SInt16(messierType + 1)));
  fConstellation = constellation;
  fNumber = number;
  fMagnitude = SInt16(std::clamp(magnitude * 100.0, -32768.0, 32767.0));
  // Given in thousands and kept in single units: 2.5 becomes 2500.
  fDistance = float(distanceKly * 1000.0);
  LStr255 name("M");
  // Number 42 is named "M42".
  name.Append(long(number));
  fCatalogName = Cut(name, kBuilderNameLength);
  fCommonName = LStr255();
  LStr255 other;
  if (otherName != nullptr) other.Assign(otherName);
  fOtherName = Cut(other, kBuilderNameLength);
  fTranslatedName.reset();
  if (stream != nullptr) WriteToStream(stream);
}

// ---------------------------------------------------------------------------------------
// Names

void TImageObject::GetMessierName(LStr255& result, unsigned char withCatalogName, unsigned char withCommonName,
                                  unsigned char commonNameFirst, unsigned char translated) const {
  // The translated name replaces the catalogue name when it is asked for and exists.
  const LStr255 a = withCatalogName ? (translated && fTranslatedName ? *fTranslatedName : fCatalogName) : LStr255();
  const LStr255 b = withCommonName ? fCommonName : LStr255();
  // The pattern for two names needs both to be non-empty. When the common name is missing, the
  // catalogue name stands alone. With neither name asked for, the result keeps what the caller had
  // in it.
  if (withCatalogName && withCommonName && a.Length() > 0 && b.Length() > 0) {
    const LStr255 pattern(kNamePatternStrings, kTwoNamesItem);
    result = commonNameFirst ? FillPattern(pattern, b, a) : FillPattern(pattern, a, b);
  } else if (withCatalogName) {
    result = a;
  } else if (withCommonName) {
    result = b;
  }
}

TImageObject::ObjectTypeCode TImageObject::MessierString2ObjectType(const LStr255& text) {
  // Built at the first call and again after DisposeStatics. When two items have the same text, the
  // lower number keeps it.
  if (sQuickLookUpTable == nullptr) {
    sQuickLookUpTable = new TValueList(false, 2);
    for (SInt16 item = 1; item <= 13; ++item) {
      const LStr255 name(kMessierTypeStrings, item);
      if (name.Length() > 0 && !sQuickLookUpTable->FindPair(name)) sQuickLookUpTable->SetInt32(name, item, false);
    }
  }
  SInt32 item = 0;
  // Empty or unknown text gives 'xxxx'. The item range is checked because the number minus one
  // indexes the table of 13.
  if (text.Length() == 0 || !sQuickLookUpTable->GetInt32(text, item) || item < 1 || item > 13) return 'xxxx';
  return kMessierTypes[item - 1];
}

// ---------------------------------------------------------------------------------------
// Textures

bool TImageObject::LoadTexture(TImageLH* handler, TOpenGLTexture& texture, UInt8 detail) {
  LFile file;
  // An image with its own path needs no handler; any other is searched for in the handler's folder
  // by its catalogue name.
  if (!fPath.empty())
    file.SetPath(fPath);
  else if (handler == nullptr || handler->GetPictureFile(fCatalogName, file) != 0)
    return false;
  // Transparency and detail are set before Load, as requests to the texture.
  texture.fRequestedDimming = fTransparency;
  texture.fRequestedDetail = detail;
  texture.SetLoadMipmaps(false);
  texture.Load(file, fLoadAsync);
  // True means that a picture file of a known type was found, not that its pixels are there: with
  // fLoadAsync they may come later, so callers also ask IsLoaded.
  return texture.fFileType != TTexture::kTextureFileNone;
}

TOpenGLTexture* TImageObject::GetTextureMap(TImageLH* handler) {
  // Loading is started once. After a failure the texture object stays with no file type, so later
  // frames return null without trying the file again.
  if (!fImageTexture) {
    fImageTexture = std::make_unique<TOpenGLTexture>();
    LoadTexture(handler, *fImageTexture, 2);
  }
  if (fImageTexture->fFileType == TTexture::kTextureFileNone) return nullptr;
  if (fImageTexture->IsLoaded()) return fImageTexture.get();
  // While the full picture is still loading, the small one stands in if the file can be read at
  // reduced size.
  if (fImageTexture->IsScalable()) return GetSmallTextureMap(handler, false);
  return nullptr;
}

// Detail 0, against the 2 of the full picture. The shared default picture stands in while this one
// loads, if the caller allows it, but not for an image without a usable file.
TOpenGLTexture* TImageObject::GetSmallTextureMap(TImageLH* handler, unsigned char useDefault) {
  if (!fSmallTexture) {
    fSmallTexture = std::make_unique<TOpenGLTexture>();
    LoadTexture(handler, *fSmallTexture, 0);
  }
  if (fSmallTexture->fFileType == TTexture::kTextureFileNone) return nullptr;
  if (fSmallTexture->IsLoaded()) return fSmallTexture.get();
  return useDefault ? GetDefaultTexture() : nullptr;
}

bool TImageObject::LoadDefaultTexture() {
  if (sTextureMap == nullptr) sTextureMap = new TOpenGLTexture();
  // Tried again on later calls as long as no file type is known, so the picture appears once
  // SetupStatics has found its file.
  if (sTextureMap->fFileType == TTexture::kTextureFileNone && sObjectPictureFile != nullptr) {
    sTextureMap->fRequestedDetail = 0;
    sTextureMap->SetLoadMipmaps(false);
    sTextureMap->Load(*sObjectPictureFile, false);
  }
  return sTextureMap->IsLoaded();
}

// The pointer is not null, but the texture may be unloaded, so the caller must still ask IsLoaded.
TOpenGLTexture* TImageObject::GetDefaultTexture() {
  LoadDefaultTexture();
  return sTextureMap;
}

// Used by the destructor and when the image gets another file. The next draw makes new textures.
void TImageObject::DumpTextures() {
  if (fImageTexture) fImageTexture->UnLoad();
  if (fSmallTexture) fSmallTexture->UnLoad();
  fImageTexture.reset();
  fSmallTexture.reset();
}

// When the default picture is not found in this handler's folder, the file found earlier remains
// in use.
void TImageObject::SetupStatics(TImageLH* handler) {
  if (sTextureMap == nullptr) sTextureMap = new TOpenGLTexture();
  LFile file;
  if (handler != nullptr && handler->GetPictureFile(LStr255(kImageStrings, kDefaultPictureItem), file) == 0) {
    delete sObjectPictureFile;
    sObjectPictureFile = new LFile(file);
  }
}

// The pointers are set to null because the code above takes null as not yet made; the statics can
// thus be built again.
void TImageObject::DisposeStatics() {
  delete sTextureMap;
  sTextureMap = nullptr;
  delete sObjectPictureFile;
  sObjectPictureFile = nullptr;
  delete sQuickLookUpTable;
  sQuickLookUpTable = nullptr;
}

// ---------------------------------------------------------------------------------------
// Drawing

bool TImageObject::DrawImage(TImageLH* handler, TScene* scene, long opacity, float maxSize, double fade) {
  if (fMapped) return DrawMapped(scene, opacity, maxSize, fade);
  TProjector* projector = MainProjector(scene);
  if (projector == nullptr) return false;
  FPoint p1, p4, p2, p3;
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[0], p1);
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[3], p4);
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[1], p2);
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[2], p3);
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  // A picture wholly outside the scene counts as drawn, so the caller puts no symbol in its place.
  if (!sky.WillPatchIntersectScene(scene, p1, p4, p2, p3)) return true;
  // The diagonal's horizontal and vertical extents added, in pixels: 30 across and 40 down give
  // 70.
  const double size = std::fabs(p4.h - p1.h) + std::fabs(p4.v - p1.v);
  // Scenes in the cube-face projection are exempt from the size limit.
  if (sky.GetProjection(scene) != TSkyQuad::kCubeFaceProjection && size > maxSize) return false;

  TOpenGLTexture* texture = nullptr;
  // The texture follows the size on screen: the shared default under 12, the small version under
  // 100, the full picture from there on. A distant view of many images thus loads few files.
  if (size < 12)
    texture = GetDefaultTexture();
  else if (size < 100)
    texture = GetSmallTextureMap(handler, true);
  else
    texture = GetTextureMap(handler);
  bool result = false;
  if (texture != nullptr && texture->IsLoaded()) {
    if (texture->fWidth + texture->fHeight == 0) return false;
    // An opacity of 65536 is full strength. The corners are passed round the edge, 0, 2, 3, 1.
    TSkyQuad::DrawTextureGridded(texture, TOpenGLDrawer::kTransparentAdd, double(opacity) / 65536.0, fCorners[0],
                                 fCorners[2], fCorners[3], fCorners[1], kJ2000Coordinates,
                                 sky.GetScreenEnvironment(scene), TOpenGLTexQuadCoords(), nullptr, scene, fade);
    result = true;
  }
  // The marks appear even when no texture is loaded, so an image being edited stays visible.
  if (sIsBeingEdited != nullptr && sIsBeingEdited(handler, fNumber)) {
    DrawEditorOverlay(scene);
    result = true;
  }
  return result;
}

void TImageObject::DrawEditorOverlay(TScene* scene) {
  TProjector* projector = MainProjector(scene);
  if (projector == nullptr) return;
  FPoint p[4], centre;
  for (int k = 0; k < 4; ++k) projector->CoordSphere2Window(kJ2000Coordinates, fCorners[std::size_t(k)], p[k]);
  projector->CoordSphere2Window(kJ2000Coordinates, fCentre, centre);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) {
    // The marks are plain coloured lines, so texturing left on by the picture must be switched off
    // first.
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet(TOpenGLDrawer::kDefault);
  }
  const TOpenGLColour colour(1.0f, 1.0f, 0.0f, 1.0f);
  gGDI.RGBForeColor(&kEditColour);
  auto line = [&](FPoint a, FPoint b) { gGDI.LineTo(a, b, colour, 1.0f, 0); };
  // Round the edge in the order 0, 1, 3, 2; following the stored order would draw the diagonals.
  line(p[0], p[1]);
  line(p[1], p[3]);
  line(p[3], p[2]);
  line(p[2], p[0]);
  // FPoint takes the vertical coordinate first. The two lines form a cross 10 pixels wide at the
  // centre.
  line(FPoint(centre.v - 5, centre.h - 5), FPoint(centre.v + 5, centre.h + 5));
  line(FPoint(centre.v - 5, centre.h + 5), FPoint(centre.v + 5, centre.h - 5));
  if (drawer != nullptr)
    for (const FPoint& corner : p) {
      line(FPoint(corner.v - 4, corner.h), FPoint(corner.v + 4, corner.h));
      line(FPoint(corner.v, corner.h - 4), FPoint(corner.v, corner.h + 4));
      line(FPoint(corner.v - 3, corner.h - 3), FPoint(corner.v + 3, corner.h + 3));
      line(FPoint(corner.v - 3, corner.h + 3), FPoint(corner.v + 3, corner.h - 3));
    }
  gGDI.TextSize(9);
  LStr255 text;
  // The height, measured down the left side, is written at that side's middle; the width below it
  // goes at the middle of the top side.
  UStrings::Angle2StringAccurate(TCartesian::AngleBetweenPoints(fCorners[0], fCorners[2], false), text, 2, 1);
  gGDI.MoveTo(FPoint((p[0].v + p[2].v) / 2, (p[0].h + p[2].h) / 2));
  gGDI.DrawString(text);
  UStrings::Angle2StringAccurate(TCartesian::AngleBetweenPoints(fCorners[0], fCorners[1], false), text, 2, 1);
  gGDI.MoveTo(FPoint((p[0].v + p[1].v) / 2, (p[0].h + p[1].h) / 2));
  gGDI.DrawString(text);
}

bool TImageObject::DrawMapped(TScene* scene, long brightness, float largestExtent, double fade) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // A texture that failed once, or a faded-out layer, ends the drawing before any projection work.
  if (!fPlaced || fMappedTextureFailed || drawer == nullptr || scene == nullptr || fade <= 0.0 || fPixelWidth <= 0 ||
      fPixelHeight <= 0)
    return false;
  TProjector* projector = MainProjector(scene);
  if (projector == nullptr) return false;

  // The grid's window points; a cell is drawn when its four corners are in front.
  constexpr int n = kGridCells + 1;
  // 16 cells need 17 points along each side.
  FPoint points[n][n];
  bool shown[n][n];
  bool any = false;
  // Starts inverted, so that the first projected point sets all four sides.
  FRect extent(1e9f, 1e9f, -1e9f, -1e9f);
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column) {
      // Grid points are spread evenly over the picture's pixels: in one 1600 pixels wide, column 4
      // lies at x = 400.
      const TCartesian d =
          DirectionOfPixel(fPixelWidth * double(column) / kGridCells, fPixelHeight * double(row) / kGridCells);
      shown[row][column] = projector->CoordSphere2Window(kJ2000Coordinates, d, points[row][column]);
      if (!shown[row][column]) continue;
      any = true;
      const FPoint& p = points[row][column];
      extent.top = std::min(extent.top, p.v);
      extent.left = std::min(extent.left, p.h);
      extent.bottom = std::max(extent.bottom, p.v);
      extent.right = std::max(extent.right, p.h);
    }
  // Checked before the texture is loaded, so a picture out of view or too large costs no file
  // access.
  if (!any || extent.bottom - extent.top > largestExtent || extent.right - extent.left > largestExtent) return false;

  if (!fImageTexture) {
    fImageTexture = std::make_unique<TOpenGLTexture>();
    fImageTexture->SetLoadMipmaps(false);
    LFile file(fPath);
    if (!fImageTexture->Load(file, false) || fImageTexture->GetTextureID() == 0) {
      // A damaged image is read once and then left alone; the texture logged why.
      fMappedTextureFailed = true;
      fImageTexture.reset();
      return false;
    }
  }
  // Added to the sky: the black of an image leaves the sky as it is, and the stars show
  // through the drawing.
  drawer->StateSet(TOpenGLDrawer::kAdditive);
  TOpenGLDrawer::StateSetTexturingOn(fImageTexture->GetTextureID(), false);
  // 32768 is already full level, so 16384 gives 0.5; values between 1 and 2 are cut to 1 in the
  // colour below. The fade goes into the alpha.
  const float level = float(std::clamp(double(brightness) / 32768.0, 0.0, 2.0));
  TOpenGLColour colour(std::min(1.0f, level), std::min(1.0f, level), std::min(1.0f, level),
                       float(std::clamp(fade, 0.0, 1.0)));
  colour.glRGBForeColor();
  // Texture coordinates: s across, t down the image (the first row is the top).
  for (int row = 0; row < kGridCells; ++row)
    for (int column = 0; column < kGridCells; ++column) {
      // A cell with a corner that could not be projected is left out, since that window point has
      // no usable position.
      if (!shown[row][column] || !shown[row][column + 1] || !shown[row + 1][column] || !shown[row + 1][column + 1])
        continue;
      // The first coordinate is vertical, so it holds t, the way down the image, and the second
      // holds s.
      const FPoint t00(float(row) / kGridCells, float(column) / kGridCells);
      const FPoint t01(float(row) / kGridCells, float(column + 1) / kGridCells);
      const FPoint t10(float(row + 1) / kGridCells, float(column) / kGridCells);
      const FPoint t11(float(row + 1) / kGridCells, float(column + 1) / kGridCells);
      // The two triangles share the diagonal from the cell's top left to its bottom right, which
      // leaves no gap.
      drawer->RenderTriangle(points[row][column], points[row][column + 1], points[row + 1][column + 1], t00, t01, t11);
      drawer->RenderTriangle(points[row][column], points[row + 1][column + 1], points[row + 1][column], t00, t11, t10);
    }
  // Back to the default state, so that what is drawn next is neither textured nor added to the
  // sky.
  TOpenGLDrawer::StateSetTexturingOff();
  drawer->StateSet(TOpenGLDrawer::kDefault);
  return true;
}

// Passes the projected corners round the edge, 0, 1, 3, 2, with the centre, from which the ellipse
// is made. The colours are copied, so the caller's stay unchanged.
void TImageObject::DrawAreaEllipse(TProjector* projector, unsigned char outlineOn, RGBColor& outlineColour,
                                   unsigned char fillOn, RGBColor& fillColour, double fade) const {
  if (projector == nullptr) return;
  FPoint p1, p2, p4, p3, centre;
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[0], p1);
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[1], p2);
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[3], p4);
  projector->CoordSphere2Window(kJ2000Coordinates, fCorners[2], p3);
  projector->CoordSphere2Window(kJ2000Coordinates, fCentre, centre);
  CRGBColor outline(outlineColour.red, outlineColour.green, outlineColour.blue);
  CRGBColor fill(fillColour.red, fillColour.green, fillColour.blue);
  TEllipseMaker::DrawAreaEllipse(outlineOn, outline, fillOn, fill, p1, p2, p4, p3, centre, fade);
}

void TImageObject::DrawSymbol(TScene* scene, const FPoint& point, const FRect& clipRect) {
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  // The print state, scale, scene, clip rectangle and colour are kept in members, because
  // SetMessierPixel needs them for each dot.
  const TScenePrintInfo* print = sky.GetPrintInfo(scene);
  fPrinting = print != nullptr && print->IsPrinting();
  fPixelSize = print != nullptr ? float(print->GetPrintScale()) : 1.0f;
  // A zero, negative or undefined scale would put the dots on one spot or nowhere, so 1 is used.
  if (!(fPixelSize > 0.0f)) fPixelSize = 1.0f;
  fScene = scene;
  fClipRect = clipRect;
  fPixelColour = 0;
  // Taken from the current foreground colour, which the caller must have set. A printout paints
  // with that colour directly and needs no pixel value.
  if (!fPrinting) {
    if (TScreenEnvironment* environment = sky.GetScreenEnvironment(scene)) {
      RGBColor fore{};
      gGDI.GetForeColor(&fore);
      fPixelColour = UInt32(environment->GetColourValue(CRGBColor(fore.red, fore.green, fore.blue)));
    }
  }
  // Offsets from the symbol's centre in symbol pixels, x to the right and y down.
  struct Offset {
    signed char x, y;
  };
  static constexpr Offset kDiffuse[] = {{-2, 0}, {-3, 1}, {0, 2}, {1, 3}, {0, -2}, {-1, -3}, {2, 0}, {3, -1}};
  static constexpr Offset kGlobular[] = {{0, 0},   {-2, -2}, {-2, 2}, {2, -2}, {2, 2},  {-2, 0}, {0, 2},
                                         {0, -2},  {2, 0},   {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  static constexpr Offset kGalaxy[] = {{0, 0},   {-1, 1}, {-2, 2}, {-3, 1}, {-3, -1}, {-2, -2},
                                       {1, -1}, {2, -2}, {3, -1}, {3, 1},  {2, 2}};
  static constexpr Offset kNebulousCluster[] = {{-2, -2}, {-2, 0}, {-2, 2}, {0, 2},  {2, -2},
                                                {0, -2},  {2, 2},  {2, 0},  {-1, 1}, {1, -1}};
  static constexpr Offset kOpen[] = {{-2, -2}, {-2, 0}, {-2, 2}, {0, 2}, {2, -2}, {0, -2}, {2, 2}, {2, 0}};
  static constexpr Offset kNova[] = {{0, 0},   {1, 1},   {1, -1},  {-1, 1}, {-1, -1}, {2, 2},   {2, -2},
                                     {-2, 2},  {-2, -2}, {3, 3},   {3, -3}, {-3, 3},  {-3, -3}, {4, 4},
                                     {4, -4},  {-4, 4},  {-4, -4}};
  static constexpr Offset kPlanetary[] = {{0, 0},  {-2, -2}, {-3, 1},  {-3, -1}, {-2, 2}, {1, 3}, {-1, 3},
                                          {2, -2}, {-1, -3}, {1, -3}, {2, 2},   {3, -1}, {3, 1}};
  static constexpr Offset kDouble[] = {{0, 0}, {-1, -1}};
  static constexpr Offset kSingle[] = {{0, 0}};
  auto plot = [&](const auto& offsets) {
    // Offsets grow with the print scale: (2, -2) at scale 4 lies 8 units right of the point and 8
    // above it.
    for (const Offset& o : offsets) SetMessierPixel(FPoint(point.v + o.y * fPixelSize, point.h + o.x * fPixelSize));
  };
  // Types without a pattern of their own are marked by a single dot.
  switch (fObjectType) {
    case 'NDxx': plot(kDiffuse); break;
    case 'KGxx': plot(kGlobular); break;
    case 'Gxxx': plot(kGalaxy); break;
    case 'KNxx': plot(kNebulousCluster); break;
    case 'KOxx': plot(kOpen); break;
    case 'ONxx': plot(kNova); break;
    case 'NPxx': plot(kPlanetary); break;
    case 'SM2x':
    case 'Xxxx': plot(kDouble); break;
    default: plot(kSingle); break;
  }
}

void TImageObject::SetMessierPixel(FPoint point) {
  // Each dot is clipped by itself, so a symbol at the edge of the view is cut and not dropped.
  if (point.h < fClipRect.left || point.h >= fClipRect.right || point.v < fClipRect.top ||
      point.v >= fClipRect.bottom)
    return;
  if (fPrinting) {
    // On paper a dot is a disc as wide as the print scale, so the symbol's dots touch as pixels
    // do.
    gGDI.PaintOval(FRect(point.v, point.h, point.v + fPixelSize, point.h + fPixelSize));
    return;
  }
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // Without OpenGL the dot goes straight into the pixel buffer, using the colour value DrawSymbol
  // prepared.
  if (drawer == nullptr) {
    if (TScreenEnvironment* environment = TSkyDrawingServices::Get().GetScreenEnvironment(fScene))
      environment->PBSetPixel(short(point.h), short(point.v), fPixelColour);
    return;
  }
  drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  RGBColor fore{};
  gGDI.GetForeColor(&fore);
  const TOpenGLColour colour(float(fore.red / 65535.0), float(fore.green / 65535.0), float(fore.blue / 65535.0), 1.0f);
  // A line one pixel long stands for a single pixel.
  gGDI.LineTo(point, FPoint(point.v + 1, point.h), colour, 1.0f, 0);
}

// Use this to rename an image: it renews the translated name, which would otherwise still show the
// old one.
void TImageObject::SetCatalogName(const LStr255& name) {
  fCatalogName = name;
  SetTranslatedName();
}
