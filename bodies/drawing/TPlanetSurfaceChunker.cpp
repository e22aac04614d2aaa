/*
 * Turns corners of a planet's latitude and longitude grid into lit window points, and window
 * points back into grid cells. Row 0 is the north pole and column 0 lies at longitude 180 degrees.
 * A corner is placed on the flattened body in its own frame, rotated to the equator of date,
 * shifted to the viewer and projected. The cache holds corners for one body and one rectangle, so
 * call RegisterAsUsing first, then SetUpWindowPointCache, then ask for points. The planet's
 * matrix, vectors and scene must be current by then.
 */
#include "bodies/drawing/TPlanetSurfaceChunker.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TBitMap.h"
#include "foundation/geometry/TCartesian.h"
#include "platform/LException.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

TPlanetSurfaceChunker* gPlanetGridChunker = nullptr;

namespace {

// Without a planet the grid is a unit sphere: flattening 0 here and radius 1 from Radius.
double Flattening(TDynamicPlanet const* planet) {
  if (planet == nullptr || planet->fStaticPlanet == nullptr) return 0.0;
  return planet->fStaticPlanet->fOblateness;
}

double Radius(TDynamicPlanet const* planet) { return planet != nullptr ? planet->GetRadius() : 1.0; }

bool Inside(FPoint const& p, FRect const& r) { return p.v >= r.top && p.v <= r.bottom && p.h >= r.left && p.h <= r.right; }

}  // namespace

TPlanetSurfaceChunker::TPlanetSurfaceChunker(long nRA, long nDec, FRect const& surfaceRect, TDynamicPlanet* planet)
    : TBitMapChunker(kJNowCoordinates, nRA, nDec, nullptr), fSurfaceRect(surfaceRect), fPlanet(planet) {
  InitGridTable();
}

TPlanetSurfaceChunker::~TPlanetSurfaceChunker() = default;

// Fills sines and cosines for the corners, one more than the cells in each direction. With 18 rows
// each step is 10 degrees, so row 0 is latitude 90 and row 9 the equator. The tables hold only
// angles, so another body can reuse them with its own radius and flattening.
void TPlanetSurfaceChunker::InitGridTable() {
  const long nRA = fNumberOfRa;
  const long nDec = fNumberOfDec;
  fLatitudeCos.resize(nDec + 1);
  fLatitudeSin.resize(nDec + 1);
  for (long j = 0; j <= nDec; ++j) {
    const double latitude = kHalfPi - j * kPi / nDec;
    fLatitudeCos[j] = std::cos(latitude);
    fLatitudeSin[j] = std::sin(latitude);
  }
  // A rounded cosine would give the pole slightly different x and y in each column; with zero the
  // columns meet in one point.
  fLatitudeCos[0] = fLatitudeCos[nDec] = 0.0;  // exactly at the poles
  fLongitudeCos.resize(nRA + 1);
  fLongitudeSin.resize(nRA + 1);
  for (long i = 0; i <= nRA; ++i) {
    const double longitude = kPi + k2Pi * i / nRA;
    fLongitudeCos[i] = std::cos(longitude);
    fLongitudeSin[i] = std::sin(longitude);
  }
}

// Leaves the cache and its bitmap alone, so corners stored for an earlier body or rectangle are
// still answered until SetUpWindowPointCache replaces the bitmap.
void TPlanetSurfaceChunker::RegisterAsUsing(TDynamicPlanet* planet, FRect const& surfaceRect) {
  fPlanet = planet;
  fSurfaceRect = surfaceRect;
}

// Takes fractional positions and does not wrap or clamp them as GetWindowPoint does. Flattening
// shrinks z alone: with radius 1 and flattening 0.1, row 0 lies at z = 0.9.
void TPlanetSurfaceChunker::GridToSurface(double column, double row, TCartesian& out) const {
  const double r = Radius(fPlanet);
  const double f = Flattening(fPlanet);
  const double latitude = kHalfPi - kPi * row / fNumberOfDec;
  const double longitude = kPi + k2Pi * column / fNumberOfRa;
  const double c = std::cos(latitude);
  out = TCartesian(r * c * std::cos(longitude), r * c * std::sin(longitude), r * (1.0 - f) * std::sin(latitude));
}

// Returns 0 for a projected point on the near side, 1 for one on the far side, and 2 when the
// projection refuses it or there is no scene. The point p is measured from the body's centre in
// its own frame.
UInt32 TPlanetSurfaceChunker::PlanetXYZToWindow(TDynamicPlanet& planet, TCartesian const& p, FRect const& rect,
                                                TWindowPoint& out) {
  out.fFlags = 0;
  TCartesian q;  // centre to point, equatorial of date
  q.MatrixTimesVector(planet.fSurfaceMatrix, p);
  const TCartesian w(q.x + planet.fViewerPlanetVector.x, q.y + planet.fViewerPlanetVector.y,
                     q.z + planet.fViewerPlanetVector.z);  // viewer to point
  TCartesian n = q;
  n.Normalize();
  out.fNormal[0] = static_cast<float>(n.x);
  out.fNormal[1] = static_cast<float>(n.y);
  out.fNormal[2] = static_cast<float>(n.z);
  out.fSurface[0] = static_cast<float>(p.x);
  out.fSurface[1] = static_cast<float>(p.y);
  out.fSurface[2] = static_cast<float>(p.z);
  const double incidence = n * planet.fLightDirection;  // the light travels along fLightDirection
  // Light falling against the normal gives a negative product: -1 with the Sun overhead for a unit
  // light direction, and 0 on the night side after the clamp.
  out.fLighting = static_cast<float>(std::min(0.0, incidence));
  const double distance = w.GetLength();
  out.fInverseDistance = distance > 0.0 ? static_cast<float>(1.0 / distance) : 0.0f;
  // The point faces the viewer when the line of sight runs against the outward direction; a point
  // exactly on the limb counts as near.
  const bool near = w * q <= 0.0;
  TCartesian direction = w;
  direction.Normalize();
  UInt32 result = 2;
  TPlanetScene* scene = planet.fDrawScene;
  if (scene != nullptr && scene->CoordSphere2Window(kJNowCoordinates, direction, out.fWindow)) {
    result = near ? 0 : 1;
    if (near) out.fFlags |= TWindowPoint::kNear;
    if (Inside(out.fWindow, rect)) out.fFlags |= TWindowPoint::kInside;
    if (near && Inside(out.fWindow, rect)) out.fFlags |= TWindowPoint::kNearAndInside;
  } else if (scene != nullptr && !scene->IsMappingOneToOne() && planet.fPixelRadius > 0.0) {
    // A projection that is not one-to-one (a cube face) still places a point it cannot
    // show; taken out from the disk's centre by (R + 1) / R, a limb point that falls off the
    // face lands just beyond the disk's edge rather than on it.
    const double grow = (planet.fPixelRadius + 1.0) / planet.fPixelRadius;
    // With a disk radius of 100 pixels the factor is 1.01, so a point 100 pixels from the centre
    // moves to 101.
    const FPoint c = planet.fWindowCentre;
    out.fWindow = FPoint(float(c.v - (c.v - out.fWindow.v) * grow), float(c.h - (c.h - out.fWindow.h) * grow));
  }
  // Set even when the projection failed, so GetWindowPoint caches that answer too instead of
  // trying again.
  out.fFlags |= TWindowPoint::kComputed;
  return result;
}

int TPlanetSurfaceChunker::Surface2WindowNoBlo(TDynamicPlanet& planet, TCartesian const& p, FPoint& out) {
  return planet.BodyPointToWindow(p, out);
}

void TPlanetSurfaceChunker::GetWindowPoint(long column, long row, TWindowPoint& out) {
  const long nRA = fNumberOfRa;
  // Of 36 columns, -1 leaves remainder -1 and becomes 35, and 36 becomes 0. Rows do not wrap:
  // beyond a pole they stay on it.
  long c = column - (column / nRA) * nRA;
  if (c < 0) c += nRA;
  row = std::clamp(row, 0L, static_cast<long>(fNumberOfDec));
  const std::size_t index = static_cast<std::size_t>(row) * (nRA + 1) + c;
  if (fCachedPoints && fCachedPoints->Get(c, row) != 0) {
    out = fCache[index];
    ++fCachedAnswers;
    return;
  }
  const double r = Radius(fPlanet);
  const double f = Flattening(fPlanet);
  const TCartesian point(r * fLatitudeCos[row] * fLongitudeCos[c], r * fLatitudeCos[row] * fLongitudeSin[c],
                         r * (1.0 - f) * fLatitudeSin[row]);
  out = TWindowPoint();
  if (fPlanet == nullptr) return;
  ++fProjectedCorners;
  PlanetXYZToWindow(*fPlanet, point, fSurfaceRect, out);
  if (fCachedPoints && (out.fFlags & TWindowPoint::kComputed) != 0) {
    fCachedPoints->Set(c, row, true);
    fCache[index] = out;
  }
}

void TPlanetSurfaceChunker::CalcIntermediateWindowPoint(float column, float row, TWindowPoint& out) {
  out = TWindowPoint();
  if (fPlanet == nullptr) return;
  TCartesian point;
  GridToSurface(column, row, point);
  PlanetXYZToWindow(*fPlanet, point, fSurfaceRect, out);
}

// Inverse of GridToSurface, down to the cell. Longitude 0 belongs to the middle column, hence the
// half-turn shift: on 36 columns, longitude 90 degrees gives 9 + 18 = 27. Dividing z by the polar
// radius gives the sine to look up in the latitude table.
void TPlanetSurfaceChunker::PlanetXYZ2PickerPoint(TCartesian const& p, VPoint& out) const {
  const long nRA = fNumberOfRa;
  double longitude = std::atan2(p.y, p.x);
  if (longitude < 0.0) longitude += k2Pi;
  long column = static_cast<long>(std::trunc(nRA * longitude / k2Pi)) + (nRA >> 1);
  column %= nRA;
  const double polar = fPlanet != nullptr ? Radius(fPlanet) * (1.0 - Flattening(fPlanet)) : 1.0;
  const long row = FindIndex(p.z / polar, fLatitudeSin.data(), fNumberOfDec);
  out = VPoint(static_cast<SInt32>(row), static_cast<SInt32>(column));
}

// The bitmap goes first and comes back last, so if an allocation throws, no valid bit is left
// pointing into an emptied cache. Old records do no harm, since GetWindowPoint reads one only when
// its bit is set.
void TPlanetSurfaceChunker::SetUpWindowPointCache() {
  const std::size_t entries = static_cast<std::size_t>(fNumberOfDec + 1) * static_cast<std::size_t>(fNumberOfRa + 1);
  // A new, clear validity bitmap in place of the last one; the records themselves are kept.
  fCachedPoints.reset();
  try {
    if (fCache.size() != entries) fCache.assign(entries, TWindowPoint());
  } catch (std::bad_alloc const&) {
    fCache.clear();
    Throw_(err_NilPointer);
  }
  try {
    fCachedPoints = std::make_unique<TBitMap>(fNumberOfRa + 1, fNumberOfDec + 1);
  } catch (...) {
    fCache.clear();
    throw;
  }
}

void TPlanetSurfaceChunker::TearDownWindowPointCache() {
  fCache.clear();
  fCache.shrink_to_fit();
  fCachedPoints.reset();
}

bool TPlanetSurfaceChunker::PickerPoint2Window(long column, long row, FPoint& out) {
  TWindowPoint point;
  GetWindowPoint(column, row, point);
  out = point.fWindow;
  return (point.fFlags & TWindowPoint::kNearAndInside) != 0;
}

bool TPlanetSurfaceChunker::Window2PickerPoint(FPoint const& where, VPoint& out) {
  if (fPlanet == nullptr || fPlanet->fDrawScene == nullptr) return false;
  TCartesian surface;
  if (!TPlanetDrawer::Window2Surface(*fPlanet, *fPlanet->fDrawScene, where, surface)) return false;
  PlanetXYZ2PickerPoint(surface, out);
  return true;
}

// The direction is in the body's frame and is scaled like a grid corner, so a unit vector lands on
// the flattened surface.
bool TPlanetSurfaceChunker::PointToWindowFloat(TCartesian const& direction, FPoint& out) {
  if (fPlanet == nullptr) return false;
  const double r = Radius(fPlanet);
  const TCartesian point(r * direction.x, r * direction.y, r * (1.0 - Flattening(fPlanet)) * direction.z);
  return Surface2WindowNoBlo(*fPlanet, point, out) == 0;
}

bool TPlanetSurfaceChunker::GridPointToWindow(double column, double row, FPoint& out) {
  if (fPlanet == nullptr) return false;
  TCartesian point;
  GridToSurface(column, row, point);
  return Surface2WindowNoBlo(*fPlanet, point, out) == 0;
}

// Tests only the two ends and the middle. If one of them is on the near side, the whole range is
// returned as a single stretch in ascending order, and the last two entries of stretches are left
// alone.
int TPlanetSurfaceChunker::GetOnSkyStretches(bool alongRow, double fixed, double from, double to, double stretches[4]) {
  if (fPlanet == nullptr) return 0;
  FPoint ignored;
  auto near = [&](double t) {
    TCartesian point;
    if (alongRow)
      GridToSurface(t, fixed, point);
    else
      GridToSurface(fixed, t, point);
    return Surface2WindowNoBlo(*fPlanet, point, ignored) == 0;
  };
  if (!near(from) && !near(to) && !near(0.5 * (from + to))) return 0;
  stretches[0] = std::min(from, to);
  stretches[1] = std::max(from, to);
  return 1;
}

bool TPlanetSurfaceChunker::GetPickerPointOnSphereInArea(VRect area, VPoint& seed) {
  area.top += 1;
  area.left += 1;
  area.bottom -= 1;
  area.right -= 1;
  FPoint centre = fPlanet != nullptr ? fPlanet->fWindowCentre : FPoint(0.0f, 0.0f);
  // Cuts an inner coordinate to a whole pixel, or takes the closer edge: between 1 and 799, 400.7
  // gives 400 and 900 gives 799.
  auto place = [](double c, double low, double high) -> float {
    if (c > low && c < high) return static_cast<float>(std::trunc(c));
    return static_cast<float>(std::fabs(c - high) <= std::fabs(c - low) ? high : low);
  };
  const FPoint where(place(centre.v, area.top, area.bottom), place(centre.h, area.left, area.right));
  if (!Window2PickerPoint(where, seed)) {
    if (fPlanet == nullptr || !fPlanet->IsHomePlanet()) return false;
    // The observer on this body: the ground underfoot is in view even where the window
    // point misses the body, so the selection starts from the place below the observer.
    TCartesian below;
    // fViewerPlanetVector runs from the viewer to the centre, so it is negated to point from the
    // centre towards the viewer.
    below.InverseMatrixTimesVector(fPlanet->fSurfaceMatrix, fPlanet->fViewerPlanetVector);
    below = TCartesian(-below.x, -below.y, -below.z);
    below.Normalize();
    const double r = Radius(fPlanet);
    below = TCartesian(r * below.x, r * below.y, r * below.z);
    fPlanet->AdjustVectorForOblateness(below);
    PlanetXYZ2PickerPoint(below, seed);
  }
  // Adding a full turn, 5 becomes 41 on 36 columns, so columns up to a turn west of the seed stay
  // non-negative; GetWindowPoint wraps them back.
  seed.h += fNumberOfRa;
  fChunkBounds = VRect(seed.v, seed.h, seed.v + 1, seed.h + 1);
  fSeedReached = 0;
  fSeedRa = seed.h;
  fSeedDec = seed.v;
  return true;
}

void TPlanetSurfaceChunker::DrawPoleSticks(bool visiblePolesOnly, bool overWhiteSky) {
  if (fPlanet == nullptr || fPlanet->fDrawScene == nullptr || !fPlanet->fCentreVisible) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  // The default state adds light, which shows nothing on white: over a white sky the black
  // sticks are laid over it instead.
  drawer->StateSet(overWhiteSky ? TOpenGLDrawer::kTransparent : TOpenGLDrawer::kDefault);
  const double polar = Radius(fPlanet) * (1.0 - Flattening(fPlanet));
  for (const int sign : {1, -1}) {
    const RGBColor* colour = overWhiteSky ? static_cast<RGBColor const*>(gRGBBlack)
                             : sign > 0   ? static_cast<RGBColor const*>(gRGBCyan)
                                          : static_cast<RGBColor const*>(gRGBYellow);
    FPoint pole, tip;
    const int side = Surface2WindowNoBlo(*fPlanet, TCartesian(0, 0, sign * polar), pole);
    // With visiblePolesOnly off, a pole on the far side still gets its stick. A stick is dropped
    // when either end, the pole or the tip at 1.25 polar radii, gives result 2.
    if (visiblePolesOnly && side != 0) continue;
    if (side == 2 || Surface2WindowNoBlo(*fPlanet, TCartesian(0, 0, sign * 1.25 * polar), tip) == 2) continue;
    gGDI.LineTo(pole, tip, TOpenGLColour(colour), 2.0f, 0);
  }
  gGDI.PenNormal();
}
