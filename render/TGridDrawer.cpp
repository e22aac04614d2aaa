/*
 * Draws the coordinate grid over the chunks that are set: meridians first, then parallels, then
 * the pole marks. DrawChunkGrid takes its line spacing from GetGridResolution, walks the chunk
 * bounds and draws an edge when a chunk on either side of it is set. PickerPoint2Window projects
 * the ends of the edge and gClipper joins them; within an unbroken run the end of one segment is
 * the start of the next. Fading changes local colours and the shared drawer's line width, which is
 * set to 1 at the end.
 */
#include "render/TGridDrawer.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "platform/Resources.h"
#include "render/TClipper.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"

namespace {

// value mod modulus in 0 .. modulus - 1.
long Wrap(long value, long modulus) { return ((value % modulus) + modulus) % modulus; }

bool IsMultiple(long value, long modulus) { return modulus != 0 && value % modulus == 0; }

// Half the side of the pole triangles, as a direction offset (about 0.34 degrees).
constexpr double kPoleMark = 0.006;

void DrawPoleMark(TGridChunks& chunks, double sign, TOpenGLColour const& colour, float width) {
  // z makes the two outer corners unit vectors: 2 * 0.006 * 0.006 + z * z = 1, so z is about
  // 0.999964.
  const double z = std::sqrt(1.0 - 2.0 * kPoleMark * kPoleMark);
  FPoint p, q, r;
  const bool okP = chunks.PointToWindowFloat(0.0, 0.0, sign, p);
  const bool okQ = chunks.PointToWindowFloat(-kPoleMark, kPoleMark, sign * z, q);
  const bool okR = chunks.PointToWindowFloat(-kPoleMark, -kPoleMark, sign * z, r);
  if (okQ) gClipper.LineTo(p, q, colour, width, 0);
  if (okR) gClipper.LineTo(q, r, colour, width, 0);
  if (okP) gClipper.LineTo(r, p, colour, width, 0);
}

constexpr short kGridSuffixes = 10014;  // item 1 the hour suffix, item 2 the degree suffix

// The number followed by the suffix.
void NumberWithSuffix(long number, LStr255 const& suffix, LStr255& out) {
  out = LStr255(number);
  out += suffix;
}

}  // namespace

void FadeGridColour(TOpenGLColour& colour, double fade) {
  colour.MultByFactor(float(fade));
  // Assigned after the multiplication, so alpha ends as the fade itself, whatever MultByFactor did
  // to it.
  colour.alpha = float(fade);
}

// Hours count from the central column and are negative before it. With nRA 72, column 33 gives x =
// -3 and hour -1, shown as 23 unless signed; column 36 gives hour 0, shown as 24 unless signed.
long GetGridHourLabel(long column, long nRA, bool signedHours) {
  const long x = Wrap(column, nRA) - nRA / 2;
  const double hours = double(x) * 24.0 / double(nRA);
  // The cast truncates towards zero, so the small push away from zero keeps a result such as
  // 2.9999999 from losing a whole hour.
  const long h = x < 0 ? long(hours - 0.00001) : long(hours + 0.00001);
  if (signedHours) return h > 23 ? h - 24 : h;
  if (h == 0) return 24;
  return h < 0 ? h + 24 : h;
}

// With nDec 36, row 0 gives 90, row 18 gives 0 and row 36 gives -90; a fraction of a degree is
// dropped.
long GetGridDegreeLabel(long row, long nDec) { return long(90.0 - double(row) * 180.0 / double(nDec)); }

// Cases 1 to 3 are fixed, while 4 to 6 depend on the scale. For case 5, 650 pixels per radian
// gives the medium grid, 900 the fine one, and 1200 or more the coarse one.
TGridResolution GetGridResolution(short resolution, double pixelsPerRadian) {
  const long ppr = long(pixelsPerRadian);
  constexpr TGridResolution kCoarse{6, 4, 12, 12, 1};
  constexpr TGridResolution kMedium{3, 2, 12, 6, 1};
  constexpr TGridResolution kFine{1, 1, 12, 6, 1};
  switch (resolution) {
    case 1:
      return kMedium;
    case 2:
      return TGridResolution{1, 1, 36, 6, 4};
    case 3:
      return kFine;
    case 4:
      return ppr < 1200 ? kFine : kMedium;
    case 5:
      if (ppr < 700) return kMedium;
      return ppr < 1200 ? kFine : kCoarse;
    case 6:
      if (ppr < 700) return kMedium;
      return ppr < 1200 ? kFine : TGridResolution{1, 1, 1, 1, 0};
    default:
      return kCoarse;
  }
}

void DrawChunkGrid(TGridChunks& chunks, TScene* scene, RGBColor const& gridColour, RGBColor const& highlightColour,
                   TGridOptions const& options) {
  const long nRA = chunks.GetNRA();
  const long nDec = chunks.GetNDec();
  // Keeps zero out of the divisions and remainders by nRA and nDec below.
  if (nRA <= 0 || nDec <= 0) return;
  TSceneServices& services = TSceneServices::Get();
  const double textScale = services.GetScale(scene);
  const long lineHeight = SInt16(textScale * 11.0);
  const long half = nRA / 2;
  const float w = services.IsDrawingOffScreen(scene) ? float(services.GetLineScale(scene)) : 1.0f;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TOpenGLColour grid(&gridColour);
  TOpenGLColour highlight(&highlightColour);
  if (options.fading != nullptr) {
    FadeGridColour(grid, options.fading->gridFade);
    FadeGridColour(highlight, options.fading->meridianFade);
    if (drawer != nullptr) drawer->StateSetLineWidth(float(options.fading->lineWidth));
  }
  if (drawer != nullptr) drawer->StateSet(TOpenGLDrawer::kDefault);
  LStr255 hourSuffix, degreeSuffix;
  TFontFace font;
  if (options.labels) {
    ::GetIndString(hourSuffix, kGridSuffixes, 1);
    ::GetIndString(degreeSuffix, kGridSuffixes, 2);
    font.SetToApplicationFont();
    font.SetFontSize(9);
    font.UseFont(textScale);
  }
  const TGridResolution res = GetGridResolution(options.resolution, chunks.GetPixelsPerRadian());
  const VRect bounds = chunks.GetChunkBounds();

  if (options.grid || options.centralMeridian) {
    for (long c = bounds.left; c < bounds.right; ++c) {
      const long m = Wrap(c, nRA);
      // Every RA-step column, and the central column whatever the step, so that the
      // central meridian asked for is drawn also where it falls between grid lines.
      const bool onStep = Wrap(c, res.raStep) == 0;
      if (!onStep && !(options.centralMeridian && m == half)) continue;
      // The line is the shared edge of column c and its left neighbour.
      long neighbour = c - 1;
      // Wrapping finds a neighbour only when the bounds span the circle. With nRA 72 and bounds 0
      // to 72, column 0 gets 71; with bounds 10 to 20, column 10 gets 81, which is past the right
      // edge, so it has none.
      if (neighbour < bounds.left) neighbour += nRA;
      const bool hasNeighbour = neighbour < bounds.right;
      const bool highlighted = options.centralMeridian && m == half;
      if (!highlighted && !options.grid) continue;
      const TOpenGLColour& colour = highlighted ? highlight : grid;
      LStr255 hourText;
      if (options.labels) NumberWithSuffix(GetGridHourLabel(m, nRA, options.signedHours), hourSuffix, hourText);
      bool continues = false;
      FPoint p0;
      for (long r = bounds.top; r < bounds.bottom; ++r) {
        bool visible = true;
        // Thins the meridians near both poles. With nDec 36, decStep 2 and zone1Modulus 12, rows
        // 0, 1, 34 and 35 keep only columns whose m is a multiple of 12.
        if ((r < res.decStep || r >= nDec - res.decStep) && !IsMultiple(m, res.zone1Modulus)) visible = false;
        // The second zone is zone2Multiplier times as deep as the first. Where the two overlap, a
        // column has to pass both moduli.
        const long zone2 = res.zone2Multiplier * res.decStep;
        if ((r < zone2 || r >= nDec - zone2) && !IsMultiple(m, res.zone2Modulus)) visible = false;
        if (visible) visible = chunks.IsChunkSet(c, r) || (hasNeighbour && chunks.IsChunkSet(neighbour, r));
        if (!visible) {
          continues = false;
          continue;
        }
        if (!continues) chunks.PickerPoint2Window(m, r, p0);
        FPoint p1;
        if (chunks.PickerPoint2Window(m, r + 1, p1)) {
          // Both row conditions must hold: with decStep 3, labels fall on rows 12, 24 and so on,
          // beside segments that are actually drawn.
          if (options.labels && r != 0 && IsMultiple(r, res.decStep) && r % 4 == 0 && c % 6 == 0) {
            LStr255 degreeText;
            NumberWithSuffix(GetGridDegreeLabel(r, nDec), degreeSuffix, degreeText);
            gGDI.RGBForeColor(&gridColour);
            gGDI.MoveTo(long(p0.h) + 3, long(p0.v));
            gGDI.DrawString(hourText);
            gGDI.MoveTo(long(p0.h) + 3, long(p0.v) + lineHeight);
            gGDI.DrawString(degreeText);
          }
          gClipper.LineTo(p0, p1, colour, w, 0);
        }
        p0 = p1;
        continues = true;
      }
    }
  }

  if (options.grid || options.equator) {
    for (long r = std::max<long>(bounds.top, 0); r < bounds.bottom; ++r) {
      // Every Dec-step row, and the equator's row whatever the step (on the five-degree
      // guide grid the equator falls between the twenty-degree parallels).
      if (Wrap(r, res.decStep) != 0 && !(options.equator && r == nDec / 2)) continue;
      const bool highlighted = options.equator && r == nDec / 2;
      if (!highlighted && !options.grid) continue;
      const TOpenGLColour& colour = highlighted ? highlight : grid;
      bool continues = false;
      FPoint p0;
      for (long c = bounds.left; c < bounds.right; ++c) {
        // The parallel is the shared edge of row r and the row above it.
        if (!chunks.IsChunkSet(c, r) && !(r != 0 && chunks.IsChunkSet(c, r - 1))) {
          continues = false;
          continue;
        }
        const long m = Wrap(c, nRA);
        if (!continues) chunks.PickerPoint2Window(m, r, p0);
        FPoint p1;
        // The remainder closes the circle: with nRA 72, the segment of column 71 ends at column 0.
        if (chunks.PickerPoint2Window((m + 1) % nRA, r, p1)) gClipper.LineTo(p0, p1, colour, w, 0);
        p0 = p1;
        continues = true;
      }
    }
  }

  if (options.centralMeridian) {
    DrawPoleMark(chunks, 1.0, highlight, w);
    DrawPoleMark(chunks, -1.0, highlight, w);
  }
  if (drawer != nullptr) drawer->StateSetLineWidth(1.0f);
}
