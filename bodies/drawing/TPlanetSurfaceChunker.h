#pragma once
// The chunk grid laid over a body's surface: rows are bands of planetographic latitude from
// the north pole (row 0) to the south pole, columns sectors of longitude, column 0 starting
// at longitude pi, so that longitude 0 begins column nRA/2. The chunkers' selection finds
// the surface chunks that meet the window; this class supplies the window records of grid
// corners on the body's ellipsoid (cached for the selection and the tessellation), the
// chunk of a window point or a surface point, and the seed of a selection.
//
// Surface points are in the body's own frame (AU from the centre; x towards longitude 0,
// z towards the north pole). Window records come from the scene the body was last set up
// for (TDynamicPlanet::SetUp3DDraw). Main thread only.

#include <memory>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "projection/TBitMapChunker.h"

class TBitMap;
class TCartesian;
class TDynamicPlanet;
class TPlanetScene;

// The window record of one surface point.
struct TWindowPoint {
  enum : UInt32 {
    kNearAndInside = 1,  // on the near side and inside the chunker's rectangle
    kNear = 2,
    kInside = 4,  // inside the rectangle (a point that projected)
    kComputed = 16,
  };
  FPoint fWindow;
  float fNormal[3] = {0, 0, 0};   // unit direction from the centre to the point, equatorial of date
  float fSurface[3] = {0, 0, 0};  // the point in the body frame, AU
  UInt32 fFlags = 0;
  float fLighting = 0.0f;         // minus the cosine of the Sun's incidence; 0 on the night side
  float fInverseDistance = 0.0f;  // 1 / AU from the viewer
};

class TPlanetSurfaceChunker : public TBitMapChunker {
 public:
  TPlanetSurfaceChunker(long nRA, long nDec, FRect const& surfaceRect, TDynamicPlanet* planet);
  ~TPlanetSurfaceChunker() override;

  // Binds the chunker to a body and a window rectangle; the cache is left alone (callers
  // set it up and tear it down around each use).
  void RegisterAsUsing(TDynamicPlanet* planet, FRect const& surfaceRect);
  TDynamicPlanet* GetPlanet() const { return fPlanet; }

  // The record of corner (column mod nRA, row), cached while the cache exists.
  void GetWindowPoint(long column, long row, TWindowPoint& out);
  // The record of a fractional grid position, never cached; needs a planet.
  void CalcIntermediateWindowPoint(float column, float row, TWindowPoint& out);
  // The chunk (v = row, h = column) that holds a body-frame point.
  void PlanetXYZ2PickerPoint(TCartesian const& surfacePoint, VPoint& out) const;
  // The short sticks along the axis beyond the poles (cyan north, yellow south), drawn
  // through the drawing layer's current drawer; with visiblePolesOnly only the stick of a
  // pole on the near side (called without it before the surface is drawn and with it
  // after, a hidden pole's stick shows only beside the globe).
  // Over a white sky (a daylight printout, a photographic negative) both sticks are black.
  void DrawPoleSticks(bool visiblePolesOnly, bool overWhiteSky);
  // The body-frame point of a grid position on the ellipsoid (unit sphere without a
  // planet).
  void GridToSurface(double column, double row, TCartesian& out) const;

  // ---- the chunker interface
  void SetUpWindowPointCache() override;
  void TearDownWindowPointCache() override;
  bool PickerPoint2Window(long column, long row, FPoint& out) override;
  bool Window2PickerPoint(FPoint const& where, VPoint& out) override;
  bool PointToWindowFloat(TCartesian const& direction, FPoint& out) override;
  bool GetPickerPointOnSphereInArea(VRect area, VPoint& seed) override;
  bool GridPointToWindow(double column, double row, FPoint& out) override;
  // An edge is followed only where it can be seen: none of a line whose ends both lie on
  // the far side.
  int GetOnSkyStretches(bool alongRow, double fixed, double from, double to, double stretches[4]) override;

  // Window record of a body-frame point, and the bare window position (0 near side, 1 far
  // side, 2 not projected).
  static UInt32 PlanetXYZToWindow(TDynamicPlanet& planet, TCartesian const& surfacePoint, FRect const& rect,
                                  TWindowPoint& out);
  static int Surface2WindowNoBlo(TDynamicPlanet& planet, TCartesian const& surfacePoint, FPoint& out);

  // Corners computed (not answered from the cache) since the counter was last cleared.
  long fProjectedCorners = 0;
  long fCachedAnswers = 0;

 private:
  void InitGridTable();

  FRect fSurfaceRect;
  TDynamicPlanet* fPlanet;
  std::vector<TWindowPoint> fCache;  // (nDec + 1) x (nRA + 1)
  // One bit per corner, (nRA + 1) x (nDec + 1): set when the cache holds its record. Made
  // anew, all clear, with every cache set-up; none while there is no cache.
  std::unique_ptr<TBitMap> fCachedPoints;
  std::vector<double> fLatitudeCos, fLatitudeSin;    // nDec + 1 boundaries
  std::vector<double> fLongitudeCos, fLongitudeSin;  // nRA + 1 boundaries
};

// The program's chunker for the bodies' latitude and longitude grid, 72 x 32 chunks, made
// at start-up; null before.
extern TPlanetSurfaceChunker* gPlanetGridChunker;
