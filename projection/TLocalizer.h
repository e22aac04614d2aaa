#pragma once
// The coordinate frames of one situation: for each sky coordinate system, the rotation of
// its unit vectors into the view's orientation frame (orientation = matrix x vector). The
// view is oriented on the local horizon, the equator of date, the ecliptic of date, the
// galactic or the supergalactic frame; that system's own matrix is the identity. The
// matrices follow the situation's time and location lazily: any change marks them stale
// and the next request rebuilds them.

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"

class TCartesian;
class TViewSituation;

class TLocalizer : public LListener, public LBroadcaster {
 public:
  // Starts with the application's current orientation setting; the situation may be null
  // (then time and place count as J2000 at the centre of the Earth, unrotated).
  explicit TLocalizer(TViewSituation* situation);
  ~TLocalizer() override;

  TLocalizer(TLocalizer const&) = delete;
  TLocalizer& operator=(TLocalizer const&) = delete;

  void ListenToMessage(TMessage const* message) override;

  // Orientation settings 4805 local, 4806 equatorial of date, 4807 ecliptic, 4808
  // galactic, 4809 supergalactic.
  void SetOrientation(long setting);
  SInt32 GetOrientation() const { return fOrientation; }
  // 1, 5, 3, 2 or 7 for the settings above; an unknown setting is reset to 4805.
  CoordinateSystemEnum GetCoordinateSystemOfOrientation();

  void RecalculateMatrices();
  void InvalLocalizer();
  bool AreMatricesStale() const { return fMatricesStale; }
  SInt32 GetChangeCount() const { return fChangeCount; }

  // The matrix of `system` (identity for the orientation frame); systems outside 1..7
  // leave `out` untouched.
  void GetTransformMatrixFloat(CoordinateSystemEnum system, TMatrix& out);
  // out = matrix x in, and its inverse; in and out may be one vector. Systems outside 1..7
  // write nothing.
  void CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out);
  void Orientation2CoordSystemFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out);
  void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian const& in,
                                    TCartesian& out);

  // Between the equator and the ecliptic of date, straight from the time's matrix.
  void Equatorial2Ecliptic(TCartesian& v);
  void Ecliptic2Equatorial(TCartesian& v);
  // Between the equator of date and the J2000 equator, through the cached frames.
  void JNowEpoch2J2000EpochFloat(TCartesian& v);
  void J2000Epoch2JNowEpochFloat(TCartesian& v);

  // Supergalactic to J2000 equatorial.
  static void GetSuperGalacticTo2000Matrix(TMatrix& out);
  static void ValidateStaticMatricies();

  // False while the situation's observer flies a spaceship.
  bool CanShowHorizons() const;
  TViewSituation* GetSituation() const { return fSituation; }

  static bool sStaticsCalculated;
  static TMatrix sSuperGalacticToJ2000Float;
  // kGalacticToJ2000EquatorialFloat made an exact rotation: the constant's eleven digits
  // leave it off orthogonal by about 7e-9, enough for conversions through it not to undo
  // each other.
  static TMatrix sGalacticToJ2000Float;

 private:
  void LocalOrientationRecalculation();
  void EquatorialOrientationRecalculation();
  void EclipticOrientationRecalculation();
  void GalacticOrientationRecalculation();
  void SuperGalacticOrientationRecalculation();
  // E, P0 (J2000 -> date), P1 (date -> J2000) and A (J2000 -> local horizon).
  void GetOutsideMatrices(TMatrix& e, TMatrix& p0, TMatrix& p1, TMatrix& a);
  TMatrix* MatrixOf(CoordinateSystemEnum system);

  TMatrix fEclipticMatrix;
  TMatrix fGalacticMatrix;
  TMatrix fJ2000Matrix;
  TMatrix fJNowMatrix;
  TMatrix fLocalMatrix;
  TMatrix fSuperGalacticMatrix;
  SInt32 fOrientation = 4805;
  bool fMatricesStale = true;
  SInt32 fChangeCount = 1;
  TViewSituation* fSituation;                        // not owned
  LBroadcaster* fSituationBroadcaster = nullptr;     // the situation's; not owned
};
