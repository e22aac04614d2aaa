/*
 * Decorates the ecliptic guide with marks placed by ecliptic longitude: crosses at the equinox and
 * solstice points, ticks along the ecliptic and the names of the months. Positions are unit
 * vectors in the ecliptic frame that the scene's projector turns into window points; a mark is
 * skipped when its point does not project or falls outside the area tested. Pixel sizes become
 * angles by division by the pixels per radian. Month names come through a cache shared by the
 * whole program, filled at the first request and kept until it is forgotten.
 */
#include "layers/guides/TEclipticLayer.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFontFace.h"
#include "render/TOpenGLDrawer.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "foundation/geometry/VRect.h"
#include "layers/guides/TEclipticOptions.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/UDrawingUtils.h"

namespace {
// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 4;

// The Sun's ecliptic longitude at the start of January (280.34 degrees), radians.
constexpr double kJanuaryLongitude = 4.892856025040903;
// 48 of these steps make the full circle, four to each 30-degree month.
constexpr double kTickStep = 7.5 * std::numbers::pi / 180.0;
// The months are equal twelfths of the circle, whatever their number of days.
constexpr double kMonthStep = 30.0 * std::numbers::pi / 180.0;
// These are also the keys under which the names file and the translator are searched, so a changed
// spelling no longer finds its stored name.
constexpr const char* kDefaultMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr char kMonthNamesFile[] = "MonthNames.txt";
// String list 10090 item 13: the translation context of the month names.
constexpr SInt16 kMonthContextStrings = 10090;
constexpr SInt16 kMonthNameContextItem = 13;

// Read once a run; null when the file is missing or unreadable.
std::unique_ptr<TValueList> sMonthNamesValueList;
// Records the attempt and not its success, so a missing file is not looked for again at every
// label.
bool sAttemptedMonthlyNamesFileLoad = false;

// Longitude 0 and latitude 0 give (1, 0, 0), the same axes that DrawPoles uses for its four
// points.
TCartesian EclipticPoint(double longitude, double latitude) {
  return TCartesian(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                    std::sin(latitude));
}

// The left and top edges count as inside, the right and bottom ones as outside.
bool Inside(const FRect& r, const FPoint& p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }
}  // namespace

// Both option pointers refer to one object. DrawPoles casts fGuideOptions to TEclipticOptions
// without a check, so the object set here must stay of that type.
TEclipticLayer::TEclipticLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kEclipticCoordinates, situation, handler) {
  fCelestialLongitudes = 1;
  auto* options = new TEclipticOptions;
  options->fGridResolution = kGridResolution;
  fGuideOptions = options;
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 5);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 6);
}

// The base part runs before the projector is tested, so it does not depend on the early return
// below.
void TEclipticLayer::DrawPoles(const VRect& frame) {
  TGuidesLayerBase::DrawPoles(frame);
  const auto* options = static_cast<const TEclipticOptions*>(fGuideOptions);
  TProjector* projector = GetProjector(fScene);
  if (projector == nullptr || gGDI.GetOpenGLDrawer() == nullptr) return;
  const FRect bounds(frame);
  const RGBColor kRed{65535, 0, 0};
  // The crosses take a fixed red, not the guide's line colour.
  const TOpenGLColour red(&kRed);
  // Ecliptic longitudes 0, 180, 90 and 270 degrees.
  const struct {
    bool on;
    TCartesian point;
    SInt16 item;
  } points[] = {{options->fEquinoxes, TCartesian(1.0, 0.0, 0.0), 14},
                 {options->fEquinoxes, TCartesian(-1.0, 0.0, 0.0), 15},
                 {options->fSolstices, TCartesian(0.0, 1.0, 0.0), 16},
                 {options->fSolstices, TCartesian(0.0, -1.0, 0.0), 17}};
  for (const auto& p : points) {
    FPoint where;
    // The order matters: a point that is switched off is not projected, and where is read only
    // after a successful projection.
    if (!p.on || !projector->CoordSphere2Window(fCoordinateSystem, p.point, where)) continue;
    if (where.h < bounds.left || where.h >= bounds.right || where.v < bounds.top || where.v >= bounds.bottom) continue;
    DrawLabeledCross(where, red, LStr255(kPoleLabelStrings, p.item));
  }
}

// Month 12 wraps round to January, but month must not be negative, since the remainder would then
// be negative and index before the table.
LStr255 TEclipticLayer::GetMonthName(int month) {
  LStr255 name(kDefaultMonthNames[month % 12]);
  if (!sAttemptedMonthlyNamesFileLoad) {
    // Set before the file is opened, so that a failure at any later step also counts as the one
    // attempt.
    sAttemptedMonthlyNamesFileLoad = true;
    LFile file;
    // A result of 0 means that the file was found; any other leaves the list null.
    if (UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(), LStr255(kMonthNamesFile), file, false) == 0) {
      try {
        sMonthNamesValueList.reset(TValueList::File2ValueList(file, true));
      } catch (...) {
        // A damaged file names no months: the abbreviations stand.
        sMonthNamesValueList.reset();
      }
    }
  }
  LStr255 stored;
  // Once the file is loaded the translator is not asked: a month that is absent or empty in it
  // falls back to the abbreviation.
  if (sMonthNamesValueList) {
    if (sMonthNamesValueList->Get(name, stored) && stored.Length() > 0) return stored;
    return name;
  }
  // Without the file the user's language file names the months, as it names the time units.
  LStr255 translated;
  if (gUniversalTranslator != nullptr &&
      gUniversalTranslator->TranslateName(LStr255(kMonthContextStrings, kMonthNameContextItem), name, translated))
    return translated;
  return name;
}

// Both must be cleared: with the flag still set, GetMonthName would not read the file again.
void TEclipticLayer::ForgetMonthNames() {
  sMonthNamesValueList.reset();
  sAttemptedMonthlyNamesFileLoad = false;
}

void TEclipticLayer::DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) {
  const TGuideOptionsBase& o = *fGuideOptions;
  const double alpha = PartAlpha(o.fEquator.GetFadeLevel());
  // Written as a negated comparison so that a NaN fade level also ends here.
  if (!(alpha > 0.0) || !TGuideOptionsBase::Shown(o.fEquator) || !o.GetShouldDrawLabels()) return;
  TProjector* projector = GetProjector(scene);
  // Pixels per radian must be positive because the lengths below are divided by it.
  if (projector == nullptr || projector->GetPixelsPerRadian() <= 0.0 || gGDI.GetOpenGLDrawer() == nullptr) return;
  const double ppr = projector->GetPixelsPerRadian();
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  RGBColor rgb = o.fLineColour;
  // Inverted before the fading below; the other way round, a dimmed colour would turn bright. The
  // month names use this same rgb.
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) CRGBColor::InvertColour(&rgb);
  TOpenGLColour colour(&rgb);
  // The colour channels are scaled along with alpha: at a fade level of 0.5 each is halved and
  // alpha is 0.5.
  colour.red *= float(alpha);
  colour.green *= float(alpha);
  colour.blue *= float(alpha);
  colour.alpha = float(alpha);
  gGDI.GetOpenGLDrawer()->StateSet(TOpenGLDrawer::kDefault);
  TOpenGLDrawer::StateSetTexturingOff();

  // Ticks across the ecliptic: 5 pixels each way at the months' boundaries, 2.5 between.
  for (int i = 0; i < 48; ++i) {
    // With 1000 pixels per radian a boundary tick reaches 10 / 1000 / 2 = 0.005 radians each way,
    // which is 5 pixels.
    const double half = (i % 4 == 0 ? 10.0 : 5.0) / ppr / 2.0;
    const double longitude = kJanuaryLongitude + i * kTickStep;
    FPoint north;
    FPoint south;
    // Only the northern end decides whether a tick is in view; the southern one need only project.
    if (!projector->CoordSphere2Window(kEclipticCoordinates, EclipticPoint(longitude, half), north) ||
        !Inside(extent, north))
      continue;
    if (!projector->CoordSphere2Window(kEclipticCoordinates, EclipticPoint(longitude, -half), south)) continue;
    gGDI.LineTo(north, south, colour, 1.0f, 0);
  }

  // The month names mid-month, 8 pixels north of the ecliptic, along it.
  TFontFace* font = fGuideOptions->GetLabelFont();
  // The ticks are already drawn by now, so without a drawer or a font only the names are missing.
  if (!fStringDrawer || font == nullptr) return;
  LStr255 fontName;
  font->GetFontName(fontName);
  fStringDrawer->SetFont(fontName, font->GetFontSize(), &rgb, TSceneServices::Get().GetLabelScale(scene),
                         static_cast<unsigned char>(font->GetFontStyle()));
  // The margin of 100 keeps names whose middle lies just outside the frame but whose letters may
  // reach into it.
  FRect wide(frame);
  wide.top -= 100.0f;
  wide.left -= 100.0f;
  wide.bottom += 100.0f;
  wide.right += 100.0f;
  const double lift = 8.0 / ppr;
  const double across = 25.0 / ppr;  // the points either side that give the text its slope
  for (int m = 0; m < 12; ++m) {
    // January's name stands 15 degrees past the first boundary, at 280.34 + 15 = 295.34 degrees.
    const double longitude = kJanuaryLongitude + m * kMonthStep + kMonthStep / 2.0;
    FPoint at;
    if (!projector->CoordSphere2Window(kEclipticCoordinates, EclipticPoint(longitude, lift), at) || !Inside(wide, at))
      continue;
    // Along the ecliptic from its eastern to its western side, as the equator's hour labels
    // run, so that the names read upright where north is up.
    FPoint east;
    FPoint west;
    if (!projector->CoordSphere2Window(kEclipticCoordinates, EclipticPoint(longitude + across, lift), east) ||
        !projector->CoordSphere2Window(kEclipticCoordinates, EclipticPoint(longitude - across, lift), west))
      continue;
    // When the western point is level with the eastern one and to its right, the angle is 0 and
    // the text runs horizontally.
    const double angle = std::atan2(double(west.v - east.v), double(west.h - east.h));
    const LStr255 name = GetMonthName(m);
    if (name.Length() == 0) continue;
    FontInfo info{};
    const long width = fStringDrawer->GetStringInfo(name, info);
    // Centred on the mid-month point.
    at = FPoint(at.v - float(0.5 * width * std::sin(angle)), at.h - float(0.5 * width * std::cos(angle)));
    // The point passed is the start of the text: at angle 0 a width of 60 puts it 30 to the left
    // of the middle. The fade goes in as alpha because the font colour was set unfaded.
    fStringDrawer->DrawStringOnAngle(name, at, angle, width, info, scene, alpha);
  }
}
