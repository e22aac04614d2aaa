#include "render/TGridDrawer.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

// value mod modulus in 0 .. modulus - 1.
long Wrap(long value, long modulus) { return ((value % modulus) + modulus) % modulus; }

bool IsMultiple(long value, long modulus) { return modulus != 0 && value % modulus == 0; }

// Half the side of the pole triangles, as a direction offset (about 0.34 degrees).
constexpr double kPoleMark = 0.006;

void DrawPoleMark(TGridChunks& chunks, double sign, TOpenGLColour const& colour, float width) {
  const double z = std::sqrt(1.0 - 2.0 * kPoleMark * kPoleMark);
  FPoint p, q, r;
  const bool okP = chunks.PointToWindowFloat(0.0, 0.0, sign, p);
  const bool okQ = chunks.PointToWindowFloat(-kPoleMark, kPoleMark, sign * z, q);
  const bool okR = chunks.PointToWindowFloat(-kPoleMark, -kPoleMark, sign * z, r);
  if (okQ) gClipper.LineTo(p, q, colour, width, 0);
  if (okR) gClipper.LineTo(q, r, colour, width, 0);
  if (okP) gClipper.LineTo(r, p, colour, width, 0);
}

}  // namespace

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

void DrawChunkGrid(TGridChunks& chunks, double pixelsPerRadian, RGBColor const& gridColour,
                   RGBColor const& highlightColour, TGridOptions const& options) {
  const long nRA = chunks.GetNRA();
  const long nDec = chunks.GetNDec();
  if (nRA <= 0 || nDec <= 0) return;
  const long half = nRA / 2;
  const float w = options.lineWidth;
  const TOpenGLColour grid(&gridColour);
  const TOpenGLColour highlight(&highlightColour);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) drawer->StateSet(TOpenGLDrawer::kDefault);
  const TGridResolution res = GetGridResolution(options.resolution, pixelsPerRadian);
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
      if (neighbour < bounds.left) neighbour += nRA;
      const bool hasNeighbour = neighbour < bounds.right;
      const bool highlighted = options.centralMeridian && m == half;
      if (!highlighted && !options.grid) continue;
      const TOpenGLColour& colour = highlighted ? highlight : grid;
      bool continues = false;
      FPoint p0;
      for (long r = bounds.top; r < bounds.bottom; ++r) {
        bool visible = true;
        if ((r < res.decStep || r >= nDec - res.decStep) && !IsMultiple(m, res.zone1Modulus)) visible = false;
        const long zone2 = res.zone2Multiplier * res.decStep;
        if ((r < zone2 || r >= nDec - zone2) && !IsMultiple(m, res.zone2Modulus)) visible = false;
        if (visible) visible = chunks.IsChunkSet(c, r) || (hasNeighbour && chunks.IsChunkSet(neighbour, r));
        if (!visible) {
          continues = false;
          continue;
        }
        if (!continues) chunks.PickerPoint2Window(m, r, p0);
        FPoint p1;
        if (chunks.PickerPoint2Window(m, r + 1, p1)) gClipper.LineTo(p0, p1, colour, w, 0);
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

long GetNumberOfStepsForLine(double angle, double pixelsPerRadian, bool renderMachine) {
  const double wanted = std::ceil(std::max(20.0 * angle, 0.05 * angle * pixelsPerRadian));
  const double most = renderMachine ? 120.0 : 60.0;
  // A NaN angle is given the fewest steps.
  if (!(wanted >= 3.0)) return 3;
  return long(std::min(wanted, most));
}
