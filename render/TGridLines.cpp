#include "render/TGridLines.h"

#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

// Below this distance from a pole (radians of latitude) a circle of latitude is a point.
constexpr double kPoleLatitude = 1.5707963267938965;

bool Project(TGridChunks& chunks, TCartesian const& v, FPoint& out) {
  return chunks.PointToWindowFloat(v.x, v.y, v.z, out);
}

void FadeColour(TOpenGLColour& colour, double fade) {
  colour.MultByFactor(float(fade));
  colour.alpha = float(fade);
}

}  // namespace

void PlotLine(FPoint const& a, FPoint const& b, TOpenGLColour const& colour, float lineWidth) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) {
    colour.RGBForeColor();
    gGDI.MoveTo(a);
    gGDI.LineTo(b);
    return;
  }
  colour.glRGBForeColor();
  drawer->StateSet(TOpenGLDrawer::kDefault);
  TOpenGLDrawer::StateSetTexturingOff();
  drawer->StateSetLineWidth(lineWidth);
  gGDI.LineTo(a, b, colour, lineWidth, 0);
  drawer->StateSetLineWidth(1.0f);
}

void DrawGreatCircleLine(TGridLineContext const& context, TPolar const& first, TPolar const& second,
                         TOpenGLColour const& colour, float lineWidth) {
  const TCartesian s(first), t(second);
  FPoint ws, wt;
  const bool oks = Project(context.chunks, s, ws);
  const bool okt = Project(context.chunks, t, wt);
  const double total = TCartesian::AngleBetweenPoints2(t, s);
  const long n = GetNumberOfStepsForLine(total, context.pixelsPerRadian, context.renderMachine);
  const TMatrix step(s, t, total / double(n));
  FPoint previous = ws;
  bool previousOk = oks;
  TCartesian v = s;
  for (long i = 1; i < n; ++i) {
    v = step * v;
    FPoint w;
    const bool ok = Project(context.chunks, v, w);
    if (previousOk || ok) PlotLine(previous, w, colour, lineWidth);
    previous = w;
    previousOk = ok;
  }
  if (previousOk || okt) PlotLine(previous, wt, colour, lineWidth);
}

void DrawLineAboutZAxis(TGridLineContext const& context, TPolar const& first, TPolar const& second,
                        TOpenGLColour const& colour, float lineWidth) {
  if (std::fabs(first.theta) >= kPoleLatitude) return;
  FPoint ws, wt;
  const bool oks = Project(context.chunks, TCartesian(first), ws);
  const bool okt = Project(context.chunks, TCartesian(TPolar(second.phi, first.theta, 1.0)), wt);
  const double span = modpi2(second.phi - first.phi);
  const long n = GetNumberOfStepsForLine(span, context.pixelsPerRadian, context.renderMachine);
  FPoint previous = ws;
  bool previousOk = oks;
  for (long i = 1; i < n; ++i) {
    FPoint w;
    const bool ok = Project(context.chunks, TCartesian(TPolar(first.phi + span * double(i) / double(n), first.theta, 1.0)), w);
    if (previousOk || ok) PlotLine(previous, w, colour, lineWidth);
    previous = w;
    previousOk = ok;
  }
  if (previousOk || okt) PlotLine(previous, wt, colour, lineWidth);
}

void DrawGreatCircleAtCelestialLongitude(TGridLineContext const& context, TOpenGLColour colour, double fade,
                                         double longitude, bool alsoOpposite, float lineWidth) {
  FadeColour(colour, fade);
  TGridChunks& chunks = context.chunks;
  const long nRA = chunks.GetNRA(), nDec = chunks.GetNDec();
  if (nRA <= 0 || nDec <= 0) return;
  const VRect bounds = chunks.GetChunkBounds();
  for (int pass = 0; pass < (alsoOpposite ? 2 : 1); ++pass) {
    const double lambda = pass == 0 ? longitude : longitude - M_PI;
    long c = long(lambda * double(nRA) / (2.0 * M_PI));
    if (c < 0) c += nRA;
    for (long r = bounds.top; r < bounds.bottom; ++r) {
      if (r == 0 || r == nDec - 1 || chunks.IsChunkSet(c, r) || chunks.IsChunkSet(c + nRA, r) ||
          chunks.IsChunkSet(c + 2 * nRA, r)) {
        DrawGreatCircleLine(context, TPolar(lambda, M_PI / 2 - double(r) * M_PI / double(nDec), 1.0),
                            TPolar(lambda, M_PI / 2 - double(r + 1) * M_PI / double(nDec), 1.0), colour, lineWidth);
      }
    }
  }
}

void DrawGreatCircleAtCelestialLatitude(TGridLineContext const& context, TOpenGLColour colour, double fade,
                                        double latitude, float lineWidth) {
  FadeColour(colour, fade);
  TGridChunks& chunks = context.chunks;
  const long nRA = chunks.GetNRA(), nDec = chunks.GetNDec();
  if (nRA <= 0 || nDec <= 0) return;
  const VRect bounds = chunks.GetChunkBounds();
  long r = long(double(nDec) * (0.5 - latitude / M_PI));
  if (r < 0) r = 0;
  if (r > nDec - 1) r = nDec - 1;
  if (r < bounds.top || r >= bounds.bottom) return;
  for (long c = bounds.left; c < bounds.right; ++c) {
    if (chunks.IsChunkSetNoPoleCaps(c, r)) {
      DrawLineAboutZAxis(context, TPolar(double(c) * 2.0 * M_PI / double(nRA), latitude, 1.0),
                         TPolar(double(c + 1) * 2.0 * M_PI / double(nRA), latitude, 1.0), colour, lineWidth);
    }
  }
}

void DrawMeridian3(TGridLineContext const& context, TOpenGLColour colour, double fade, float lineWidth) {
  DrawGreatCircleAtCelestialLongitude(context, colour, fade, 0.0, true, lineWidth);
}

void DrawEquator3(TGridLineContext const& context, TOpenGLColour colour, double fade, float lineWidth) {
  DrawGreatCircleAtCelestialLatitude(context, colour, fade, 0.0, lineWidth);
}

void DrawGrid3(TGridLineContext const& context, bool skipEquator, bool skipPrimeMeridian, TOpenGLColour& colour,
               double fade, float lineWidth) {
  FadeColour(colour, fade);
  TGridChunks& chunks = context.chunks;
  const long nRA = chunks.GetNRA(), nDec = chunks.GetNDec();
  if (nRA <= 0 || nDec <= 0) return;
  const VRect bounds = chunks.GetChunkBounds();
  const double raStep = 2.0 * M_PI / double(nRA), decStep = M_PI / double(nDec);
  for (long c = bounds.left; c < bounds.right; ++c) {
    const double lon = double(c) * raStep;
    if (skipPrimeMeridian && c % nRA == 0) continue;  // longitude 0 (wrapped columns are not negative)
    for (long r = bounds.top; r < bounds.bottom; ++r) {
      if (!chunks.IsChunkSet(c, r)) continue;
      DrawGreatCircleLine(context, TPolar(lon, M_PI / 2 - double(r) * decStep, 1.0),
                          TPolar(lon, M_PI / 2 - double(r + 1) * decStep, 1.0), colour, lineWidth);
    }
  }
  for (long r = bounds.top; r < bounds.bottom; ++r) {
    const double lat = M_PI / 2 - double(r) * decStep;
    if (skipEquator && 2 * r == nDec) continue;  // latitude 0, decided on the whole row number
    for (long c = bounds.left; c < bounds.right; ++c) {
      if (!chunks.IsChunkSet(c, r)) continue;
      DrawLineAboutZAxis(context, TPolar(double(c) * raStep, lat, 1.0), TPolar(double(c + 1) * raStep, lat, 1.0),
                         colour, lineWidth);
    }
  }
  // The south cap reports one chunk only; the rest of the circle around it.
  if (chunks.IsSouthPoleSet() && nRA > 1) {
    const double lat = M_PI / 2 - double(nDec - 1) * decStep;
    for (long i = 1; i < nRA; ++i)
      DrawLineAboutZAxis(context, TPolar(double(i) * raStep, lat, 1.0), TPolar(double(i + 1) * raStep, lat, 1.0),
                         colour, lineWidth);
  }
}
