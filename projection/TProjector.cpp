/*
 * Turns directions on the sky into window pixels and back, and keeps the gaze, scale and
 * projection centre this depends on. A direction goes through fCoord2GazeMatrix, which
 * ValidateMatrix must first make current for its coordinate system, then through the projection's
 * GazeSphere2WindowInternal, and is mirrored last; the way back reverses these steps. Scale, view
 * size, gaze altitude and centre depend on one another, so changes to them go through
 * SetPixelsPerRadian and SetGeometryCentre, which mark the gaze rotation stale. The localizer
 * supplies the frames and its messages trigger updates; without one, directions count as already
 * being in the orientation frame.
 */
#include "projection/TProjector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TObserverLocation.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TProjectorDrawing.h"
#include "projection/TViewScene.h"
#include "projection/TViewSituation.h"

namespace {

// Astronomical units to light-years.
constexpr double kLightYearsPerAU = 1.581284301127236e-5;
// The smallest body on which the gaze is pinned to the horizon: 100 km, in AU.
constexpr double kMinimumPinningRadius = 6.68458712405579e-07;
// In radians; at this field or a narrower one GetGeoCentreVertical applies the full downward shift
// of the centre.
constexpr double k100Degrees = 1.7453292519943295;

// Without a registered product the answer is false, so the flat-screen rules apply.
bool HasSphericalScreen() {
  TProduct* product = TProduct::GetProduct(1);
  return product != nullptr && product->HasSphericalScreen();
}

bool IsADomeProduct() {
  TProduct* product = TProduct::GetProduct(1);
  return product != nullptr && product->GetIsADomeProduct();
}

float ToFloat(double value) { return static_cast<float>(value); }

// Casting a NaN or an out-of-range double to an integer is undefined in C++, so those cases are
// settled before the cast: large values saturate and NaN becomes the minimum.
SInt32 TruncateToInt32(double value) {
  if (std::isnan(value)) return -2147483647 - 1;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<SInt32>(value);
}

}  // namespace

// Stores the view size and registers for the localizer's messages, but computes neither scale nor
// centre; Init does that.
TProjector::TProjector(FPoint size, double theta, double phi, TLocalizer* localizer)
    : TGaze(theta, phi), fViewSize(size), fLocalizer(localizer) {
  if (fLocalizer != nullptr) fLocalizer->AddListener(this);
}

TProjector::~TProjector() = default;

// The centring mode comes first because the vertical centre depends on it. SetFieldOfView then
// sets the scale, which moves the centre again through SetPixelsPerRadian. A width or height of
// zero or less selects the standard field.
void TProjector::Init(double width, double height) {
  SetGeocentreMode();
  SetGeometryCentre(fViewSize, fGaze.theta);
  SetFieldOfView(width, height, true);
  ClearMatrixCache();
}

// ---------------------------------------------------------------------------------------
// Messages

void TProjector::ListenToMessage(TMessage const* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OrientationWillChange:
      // The gaze is saved in J2000 while the old orientation still holds, so that the same point
      // of the sky can be found again once the frame has changed.
      if (fLocalizer != nullptr) {
        TCartesian gaze;
        GetGazeVectorRaw(gaze);
        fLocalizer->Orientation2CoordSystemFloat(kJ2000Coordinates, gaze, fSavedJ2000Gaze);
      }
      break;
    case msg_OrientationChanged:
      // Relies on the gaze saved by the preceding msg_OrientationWillChange. The centring mode is
      // worked out again because the new orientation may differ in whether it can show horizons;
      // the projector's own listeners are told last, when the gaze is in place.
      if (fLocalizer != nullptr) {
        TCartesian gaze = fSavedJ2000Gaze;
        fLocalizer->CoordSystem2OrientationFloat(kJ2000Coordinates, fSavedJ2000Gaze, gaze);
        SetGazeVectorRaw(gaze, true);
        SetGeocentreMode();
        ClearMatrixCache();
        BroadcastMessage(TMessage(msg_OrientationChanged));
      }
      break;
    case msg_FramesInvalidated:
      ClearMatrixCache();
      break;
    case msg_BroadcasterDied: {
      auto const* died = static_cast<TBraodcasterMessage const*>(message);
      // Both sides are compared as LBroadcaster pointers, since a base subobject may have another
      // address than the whole object. Dropping the pointer makes the null checks elsewhere take
      // their path without a localizer.
      if (fLocalizer != nullptr && died->GetBroadcaster() == static_cast<LBroadcaster*>(fLocalizer)) {
        fLocalizer = nullptr;
        ClearMatrixCache();
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Matrices

void TProjector::RecalculateMatrices(CoordinateSystemEnum system) {
  TMatrix gaze;
  GetRotationMatrixFloat(gaze);
  TMatrix frame;
  if (fLocalizer != nullptr) fLocalizer->GetTransformMatrixFloat(system, frame);
  // The right-hand factor acts first: frame takes a vector from the given system to the
  // orientation frame, then gaze turns it into the gaze frame.
  fCoord2GazeMatrix.AssignProduct(gaze, frame);
  PostRecalculateMatrices();
}

void TProjector::RebuildMatrix(CoordinateSystemEnum system) {
  // A projection may change its scale after a rebuild (the fisheye's law follows the
  // field), which makes the gaze rotation stale again; one more pass settles it.
  for (int pass = 0; pass < 3; ++pass) {
    RecalculateMatrices(system);
    fMatrixCoordinateSystem = system;
    // The limit of three passes ends the loop even if the flag keeps coming back; the matrix of
    // the last pass then stands.
    if (!fGazeMatrixStale) break;
  }
}

// Hook that runs after each recalculation, when fCoord2GazeMatrix is already new; the base
// projection has nothing to adjust.
void TProjector::PostRecalculateMatrices() {}

bool TProjector::IsMappingOneToOne() { return false; }

// Mirrors about the projection centre: with centre.h 400, a point at 100 goes to 700. Doing it
// twice gives the first point back, up to rounding, so the same method serves both mapping
// directions.
void TProjector::ApplyFlips(FPoint& point) {
  if (!fFlipHorizontal && !fFlipVertical) return;
  FPoint centre;
  GetGeometryCentre(centre);
  if (fFlipHorizontal) point.h = ToFloat(2.0 * double(centre.h) - double(point.h));
  if (fFlipVertical) point.v = ToFloat(2.0 * double(centre.v) - double(point.v));
}

CoordinateSystemEnum TProjector::OrientationSystem() {
  return fLocalizer != nullptr ? fLocalizer->GetCoordinateSystemOfOrientation() : kOrientationCoordinates;
}

// ---------------------------------------------------------------------------------------
// Mapping

bool TProjector::CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& v, FPoint& out) {
  // Has to come before fCoord2GazeMatrix is read, because the one cached matrix may belong to
  // another coordinate system.
  ValidateMatrix(system);
  TCartesian g;
  g.MatrixTimesVector(fCoord2GazeMatrix, v);
  bool const visible = GazeSphere2WindowInternal(g, out);
  // The flip is applied whether or not the point is visible, so out is changed even when the
  // result is false.
  ApplyFlips(out);
  return visible;
}

bool TProjector::MapCoordSphere2Window(CoordinateSystemEnum system, TCartesian const& v, FPoint& out) {
  return CoordSphere2Window(system, v, out);
}

// For vectors already in the gaze frame, so no coordinate matrix needs validating.
bool TProjector::GazeSphere2Window(TCartesian const& g, FPoint& out) {
  bool const visible = GazeSphere2WindowInternal(g, out);
  ApplyFlips(out);
  return visible;
}

bool TProjector::CoordSphere2WindowVPointFloat(CoordinateSystemEnum system, TCartesian const& v, VPoint& out) {
  FPoint p;
  bool const visible = CoordSphere2Window(system, v, p);
  out.Assign(p);
  return visible;
}

bool TProjector::Orientation2WindowVPointFloat(TCartesian const& v, VPoint& out) {
  // The input is in the orientation frame, so the gaze rotation alone is enough and the cached
  // coordinate matrix is not consulted.
  TMatrix gaze;
  GetRotationMatrixFloat(gaze);
  TCartesian g;
  g.MatrixTimesVector(gaze, v);
  FPoint p;
  bool const visible = GazeSphere2Window(g, p);
  out.Assign(p);
  return visible;
}

bool TProjector::CoordSphere2Window8PointFloat(CoordinateSystemEnum system, TCartesian const& v, VPoint& out) {
  FPoint p;
  bool const visible = CoordSphere2Window(system, v, p);
  // Fixed point with 8 fractional bits: 10.5 pixels become 2688. Coordinates too large for 32 bits
  // saturate.
  out.v = TruncateToInt32(double(p.v) * 256.0);
  out.h = TruncateToInt32(double(p.h) * 256.0);
  return visible;
}

void TProjector::CoordSphere2WindowCPointFloat(CoordinateSystemEnum system, TCartesian const& v, QDPoint& out) {
  FPoint p;
  CoordSphere2Window(system, v, p);
  // Fractions are cut toward zero, so -3.7 gives -3, and far points stop at 32767 on either side
  // instead of wrapping. NaN becomes -32767. The visibility result is dropped, so callers cannot
  // tell a hidden point from a shown one.
  auto clamp16 = [](float value) -> SInt16 {
    if (std::isnan(value)) return -32767;
    double const t = std::trunc(double(value));
    return static_cast<SInt16>(std::clamp(t, -32767.0, 32767.0));
  };
  out.v = clamp16(p.v);
  out.h = clamp16(p.h);
}

bool TProjector::CoordSphere2WindowIntersection(CoordinateSystemEnum system, TCartesian const& v, FRect const& r,
                                                FPoint& p) {
  // The internal variant tests the unflipped point against the rectangle, so mirrored views must
  // take the full mapping first. The test is half open: a point on the top or left edge is inside,
  // one on the bottom or right edge is not.
  if (fFlipHorizontal || fFlipVertical) {
    bool const visible = CoordSphere2Window(system, v, p);
    return visible && r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right;
  }
  return CoordSphere2WindowIntersectionInternal(system, v, r, p);
}

bool TProjector::CoordSphere2WindowIntersectionInternal(CoordinateSystemEnum system, TCartesian const& v,
                                                        FRect const& r, FPoint& p) {
  ValidateMatrix(system);
  TCartesian g;
  g.MatrixTimesVector(fCoord2GazeMatrix, v);
  // p receives the projected position even when the result is false.
  bool const visible = GazeSphere2WindowInternal(g, p);
  return visible && r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right;
}

bool TProjector::Window2CoordSphere(CoordinateSystemEnum system, FPoint const& where, TCartesian& out) {
  ValidateMatrix(system);
  FPoint w = where;
  // The window point is mirrored back first, since the projection's inverse knows nothing of
  // flips.
  ApplyFlips(w);
  TCartesian g;
  // Where the point has no place on the sphere, out keeps its old value.
  if (!Window2GazeSphereInternal(w, g)) return false;
  out.InverseMatrixTimesVector(fCoord2GazeMatrix, g);
  return true;
}

// Unlike Window2CoordSphere this has no failure result: out is written whatever the window point.
void TProjector::Window2CoordSphereGuaranteed(CoordinateSystemEnum system, FPoint const& where, TCartesian& out) {
  ValidateMatrix(system);
  FPoint w = where;
  ApplyFlips(w);
  TCartesian g;
  Window2GazeSphereGuaranteedInternal(w, g);
  out.InverseMatrixTimesVector(fCoord2GazeMatrix, g);
}

void TProjector::Window2GazeSphereGuaranteed(FPoint const& where, TCartesian& out) {
  FPoint w = where;
  ApplyFlips(w);
  Window2GazeSphereGuaranteedInternal(w, out);
}

bool TProjector::Window2Orientation(FPoint const& where, TCartesian& out) {
  FPoint w = where;
  ApplyFlips(w);
  TCartesian g;
  if (!Window2GazeSphereInternal(w, g)) return false;
  TMatrix gaze;
  // Undoes just the gaze rotation, which leaves the direction in the orientation frame; out is
  // untouched on failure.
  GetRotationMatrixFloat(gaze);
  out.InverseMatrixTimesVector(gaze, g);
  return true;
}

bool TProjector::WindowOnSphere(FPoint const& where) {
  FPoint w = where;
  ApplyFlips(w);
  return WindowOnSphereInternal(w);
}

void TProjector::CoordSphere2GazeSphereFloat(CoordinateSystemEnum system, TCartesian& v) {
  ValidateMatrix(system);
  // v is both operand and result, so MatrixTimesVector has to read its input before overwriting
  // it.
  v.MatrixTimesVector(fCoord2GazeMatrix, v);
}

void TProjector::GazeSphere2CoordSphereFloat(CoordinateSystemEnum system, TCartesian& v) {
  ValidateMatrix(system);
  v.InverseMatrixTimesVector(fCoord2GazeMatrix, v);
}

void TProjector::GetCoord2GazeMatrixFloat(CoordinateSystemEnum system, TMatrix& out) {
  ValidateMatrix(system);
  out = fCoord2GazeMatrix;
}

// Changes axes to OpenGL's eye space, which looks along negative z: the gaze pole (0, 0, 1)
// becomes (0, 0, -1), and (1, 2, 3) becomes (-2, 1, -3).
void TProjector::GazeSphere2OpenGL(TCartesian& v) { v = TCartesian(-v.y, v.x, -v.z); }

bool TProjector::ThreeDToWindow(TViewScene* scene, TCartesian const* position, CoordinateSystemEnum system,
                                FPoint& out) {
  if (scene == nullptr || position == nullptr) return false;
  // The mapping uses the scene's projector, which need not be this object.
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return false;
  TCartesian observer;
  if (TViewSituation* situation = scene->GetViewSituation()) {
    if (TObserverLocation* location = situation->GetObserverLocation()) location->GetLocationXYZ(system, observer);
  }
  // The observer's position comes in astronomical units; position is in light-years, so the two
  // must share a unit before the subtraction.
  observer.MultByFactor(kLightYearsPerAU);
  TCartesian direction = *position - observer;
  direction.Normalize();
  return projector->CoordSphere2Window(system, direction, out);
}

void TProjector::BlowPointToWhereItBelongs(FPoint& point) {
  FPoint centre;
  GetGeometryCentre(centre);
  double dv = double(point.v) - centre.v;
  double dh = double(point.h) - centre.h;
  // A point exactly on the centre has no direction to move in, so it goes along the diagonal; this
  // also keeps d from being zero in the division below.
  if (dv == 0.0 && dh == 0.0) dv = dh = 1.0;
  double const d = std::hypot(dv, dh);
  double const radius = GetSkyRadiusPixels();
  // A point inside the sky circle is reflected across its edge, and one outside stays. With radius
  // 500, distance 300 becomes 700 (scale 700 / 300), while distance 600 gives scale 1.
  double const scale = std::max(d, 2.0 * radius - d) / d;
  point.v = ToFloat(centre.v + dv * scale);
  point.h = ToFloat(centre.h + dh * scale);
}

// ---------------------------------------------------------------------------------------
// Gaze

void TProjector::GetGazeVector(CoordinateSystemEnum system, TCartesian& out) {
  TCartesian gaze;
  GetGazeVectorRaw(gaze);
  // With no localizer there is nothing to convert with, so the raw gaze answers for whichever
  // system was asked.
  if (fLocalizer == nullptr) {
    out = gaze;
    return;
  }
  fLocalizer->Orientation2CoordSystemFloat(system, gaze, out);
}

void TProjector::SetGazeVector(CoordinateSystemEnum system, TCartesian const& v, bool scrollbars) {
  TCartesian oriented = v;
  if (fLocalizer != nullptr) fLocalizer->CoordSystem2OrientationFloat(system, v, oriented);
  SetGazeVectorRaw(oriented, scrollbars);
  // Must follow the new gaze, because the vertical centre depends on the altitude in fGaze.theta.
  SetGeometryCentre(fViewSize, fGaze.theta);
  ClearMatrixCache();
}

void TProjector::SetGazePolar(CoordinateSystemEnum system, TPolar const& polar, bool scrollbars) {
  TPolar p = polar;
  ConstrainDouble_tToRange(p.theta, -kHalfPi, kHalfPi);
  // In the gaze's own frame the angles are kept as they are. A detour through a vector would lose
  // phi at the zenith, where all azimuths share one direction.
  if (system == kOrientationCoordinates || system == OrientationSystem()) {
    p.phi = modpi2(p.phi);
    p.Normalize();
    GazeChanged(p, scrollbars);
    SetGeometryCentre(fViewSize, fGaze.theta);
    ClearMatrixCache();
    return;
  }
  // A caller's radius carries no meaning here; 1 makes the converted vector a unit direction.
  p.radius = 1.0;
  SetGazeVector(system, TCartesian(p), scrollbars);
}

void TProjector::SetGazeTheta(CoordinateSystemEnum system, double theta, bool scrollbars) {
  ConstrainDouble_tToRange(theta, -kHalfPi, kHalfPi);
  // When the system is the gaze's own, the stored phi is reused directly; otherwise the gaze is
  // read in the given system, one angle is replaced and the result is converted back.
  if (system == kOrientationCoordinates || system == OrientationSystem()) {
    TPolar p = fGaze;
    p.theta = theta;
    p.radius = 1.0;
    SetGazePolar(system, p, scrollbars);
    return;
  }
  TCartesian current;
  GetGazeVector(system, current);
  TPolar p(current);
  p.theta = theta;
  p.radius = 1.0;
  SetGazeVector(system, TCartesian(p), scrollbars);
}

void TProjector::SetGazePhi(CoordinateSystemEnum system, double phi, bool scrollbars) {
  if (system == kOrientationCoordinates || system == OrientationSystem()) {
    TPolar p = fGaze;
    p.phi = modpi2(phi);
    p.radius = 1.0;
    SetGazePolar(system, p, scrollbars);
    return;
  }
  TCartesian current;
  GetGazeVector(system, current);
  TPolar p(current);
  // No wrapping is needed on this path, since the conversion to a vector makes angles a full turn
  // apart equal.
  p.phi = phi;
  p.radius = 1.0;
  SetGazeVector(system, TCartesian(p), scrollbars);
}

void TProjector::GetGazePolarAltAz(TPolar& out) {
  TCartesian gaze;
  GetGazeVectorRaw(gaze);
  // The conversion is skipped when the raw gaze is already in the local frame; without a localizer
  // the raw gaze is returned as it is.
  if (fLocalizer != nullptr && OrientationSystem() != kLocalCoordinates)
    fLocalizer->Orientation2CoordSystemFloat(kLocalCoordinates, gaze, gaze);
  out = TPolar(gaze);
  out.radius = 1.0;
}

void TProjector::GetGazePolarRaDec(TPolar& out) {
  TPolar altAz;
  GetGazePolarAltAz(altAz);
  TCartesian v(altAz);
  // Local and equatorial directions are linked through the localizer; without it the result still
  // holds the altitude and azimuth.
  if (fLocalizer != nullptr) fLocalizer->CoordSystem2CoordSystemFloat(kLocalCoordinates, kJNowCoordinates, v, v);
  out = TPolar(v);
  out.radius = 1.0;
}

void TProjector::GetGazeDirectionAsDrawn(TViewScene* scene, CoordinateSystemEnum system, TPolar& out) {
  if (scene == nullptr) return;
  ValidateMatrix(system);
  FRect extent;
  scene->GetFExtent(extent);
  FPoint centre = extent.GetCentrePoint();
  // The middle of the drawn extent is traced back through the current matrix. This can differ from
  // fGaze, since pinning and the dome offset change the altitude used for drawing. A null scene
  // leaves out unchanged.
  ApplyFlips(centre);
  TCartesian g;
  Window2GazeSphereGuaranteedInternal(centre, g);
  TCartesian v;
  v.InverseMatrixTimesVector(fCoord2GazeMatrix, g);
  out = TPolar(v);
}

void TProjector::FixGazeDirection(TViewScene* scene) {
  if (scene == nullptr) return;
  FRect extent;
  scene->GetFExtent(extent);
  FPoint anchor(ToFloat(std::trunc(extent.bottom)), ToFloat(std::trunc((double(extent.left) + extent.right) / 2.0)));
  // The copy is flipped just for the sphere test; anchor stays in window coordinates because
  // Window2Orientation does its own flip.
  FPoint flipped = anchor;
  ApplyFlips(flipped);
  FPoint inner;
  if (WindowOnSphereInternal(flipped)) {
    inner = FPoint(anchor.v - 2.0f, anchor.h);
  } else {
    // When the bottom middle lies off the sphere, the middle of the right edge is used. For an
    // extent of 800 by 600 from the origin the first choice is v 600, h 400 with its partner at v
    // 598; this one is v 300, h 800 with its partner at h 798.
    anchor = FPoint(ToFloat(std::trunc((double(extent.top) + extent.bottom) / 2.0)), ToFloat(std::trunc(extent.right)));
    inner = FPoint(anchor.v, anchor.h - 2.0f);
  }
  QDPoint const anchorPoint(static_cast<SInt16>(anchor.v), static_cast<SInt16>(anchor.h));
  QDPoint const innerPoint(static_cast<SInt16>(inner.v), static_cast<SInt16>(inner.h));
  TCartesian direction;
  if (!Window2Orientation(anchor, direction)) return;
  // The two calls pair each point with the direction found at the other, two pixels away, in
  // opposite senses. The second direction is read after the first call because the scene may have
  // changed the gaze by then.
  scene->SetNewThetaAndPhiForViewWork(innerPoint, direction);
  if (!Window2Orientation(inner, direction)) return;
  scene->SetNewThetaAndPhiForViewWork(anchorPoint, direction);
}

bool TProjector::CanShowHorizons() { return fLocalizer == nullptr || fLocalizer->CanShowHorizons(); }

bool TProjector::ConstrainGazeHorizonPin(CoordinateSystemEnum, double minimum, double& altitude) {
  if (OrientationSystem() != kLocalCoordinates) return false;
  if (!gProjectionPreferences.fHorizonPinning) return false;
  if (!CanShowHorizons()) return false;
  double const before = altitude;
  ConstrainDouble_tToRange(altitude, minimum, kHalfPi);
  // True means the altitude was really moved, not merely that the limit was in force.
  return altitude != before;
}

bool TProjector::HorizonShownForPinning() {
  TViewSituation* situation = fLocalizer != nullptr ? fLocalizer->GetSituation() : nullptr;
  if (situation == nullptr) return false;
  THorizonState state;
  if (!situation->GetHorizonState(state)) return false;
  // A dome counts its own switch as well; elsewhere a horizon that is still fading counts as
  // shown, so the pin holds until the fade reaches zero.
  if (IsADomeProduct()) return state.fOn || state.fDomeSwitch;
  return state.fOn || state.fFade > 0.0;
}

void TProjector::ConstrainAltitude(double& altitude) {
  if (!gProjectionPreferences.fHorizonPinning) return;
  // Pinning starts at a field 180 degrees wide, or 90 degrees on a spherical screen.
  double const turn = HasSphericalScreen() ? kHalfPi : kPi;
  double width = 0.0;
  double height = 0.0;
  GetFieldOfView(width, height, false);
  // Unclipped field widths are compared here; views whose larger side is under 30 pixels are left
  // alone too.
  if (width < turn || std::max(fViewSize.v, fViewSize.h) < 30.0f) return;
  TViewSituation* situation = fLocalizer != nullptr ? fLocalizer->GetSituation() : nullptr;
  if (situation == nullptr) return;
  TObserverLocation* location = situation->GetObserverLocation();
  if (location == nullptr || !HorizonShownForPinning()) return;
  if (!location->IsPlanetLocation() || location->GetStaticPlanetRealRadius() < kMinimumPinningRadius) return;
  // fLocalizer cannot be null at this point, because situation was obtained from it.
  if (!fLocalizer->CanShowHorizons()) return;
  double largestWidth = 0.0;
  double largestHeight = 0.0;
  GetLargestFOV(largestWidth, largestHeight, false);
  // With too little room between the starting width and the largest field, the division below
  // would make the pin jump, so it is left out.
  double const span = std::fabs(turn - largestWidth);
  if (span <= 0.1) return;
  double t1 = (width - turn) / span;
  // Full strength at height 0, half at 2000 m and none from 4000 m up.
  double t2 = (4000.0 - location->GetElevation()) / 4000.0;
  ConstrainDouble_tToRange(t1, 0.0, 1.0);
  ConstrainDouble_tToRange(t2, 0.0, 1.0);
  double const t = t1 * t2;
  if (t <= 0.0) return;
  // The fourth root lets the pin take hold early: t = 0.0625 already gives s = 0.5. With the
  // pinned altitude at 25 degrees the gaze may then range from -32.5 to 57.5 degrees.
  double const s = std::sqrt(std::sqrt(t));
  double const pinned = gProjectionPreferences.fPinnedAltitude * kRadiansPerDegree;
  // At s = 1 the altitude is held at the pinned one; at s = 0 it is free.
  ConstrainDouble_tToRange(altitude, s * (pinned + kHalfPi) - kHalfPi, kHalfPi - s * (kHalfPi - pinned));
}

void TProjector::GetGeoCentreThetaPhiRaw(double& theta, double& phi) {
  double altitude = fGaze.theta;
  if (HasSphericalScreen()) {
    double width = 0.0;
    double height = 0.0;
    GetFieldOfView(width, height, false);
    // Lifts the gaze by a share of the vertical field: 0.2 of a 90 degree field is 18 degrees.
    // This precedes the pinning, so the limits apply to the lifted altitude.
    altitude += gProjectionPreferences.fDomeGazeOffset * height;
  }
  ConstrainAltitude(altitude);
  // A limit of -90 degrees excludes nothing and so means that no minimum is set.
  if (fMinAltitudeForHorizons > -kHalfPi) ConstrainGazeHorizonPin(OrientationSystem(), fMinAltitudeForHorizons, altitude);
  // The gaze altitude is that of the middle of the view; the projection centre may sit
  // lower, so the rotation is built for the altitude of the centre.
  FPoint centre;
  GetGeometryCentre(centre);
  // Shares centre.h, so the angle measured below comes from the vertical displacement alone. In a
  // view 600 high with the centre at 450, this point is 150 pixels above it.
  FPoint middle(fViewSize.v / 2.0f, centre.h);
  ApplyFlips(middle);
  TCartesian g;
  Window2GazeSphereGuaranteedInternal(middle, g);
  // The angle from the pole (0, 0, 1); atan2 keeps it exact for the narrowest fields,
  // where an arc cosine of z would be off by a fraction of a pixel.
  double const offset = std::atan2(std::hypot(g.x, g.y), g.z);
  // The centre is never above the middle of the view, so its altitude is lower by the offset: 30
  // degrees in the middle and an offset of 10 give 20. With the centre in the middle the offset is
  // 0.
  theta = altitude - offset;
  phi = fGaze.phi;
}

// Stores the limit and reports whether it differs; GetGeoCentreThetaPhiRaw reads it the next time
// it runs.
bool TProjector::SetMinAltitudeForHorizons(double altitude) {
  bool const changed = altitude != fMinAltitudeForHorizons;
  fMinAltitudeForHorizons = altitude;
  return changed;
}

// ---------------------------------------------------------------------------------------
// Field of view

void TProjector::SetFieldOfView(double width, double height, bool constrain) {
  // The -1 pair is remembered as a request for the standard field, so a later resize asks for the
  // standard field again.
  if (width <= 0.0 || height <= 0.0) {
    fRequestedFOVWidth = -1.0;
    fRequestedFOVHeight = -1.0;
    SetPixelsPerRadian(-1.0);
    return;
  }
  // Saved before the limits are applied, so that SetGeometryCentre can replay the original wish
  // when the view size changes.
  fRequestedFOVWidth = width;
  fRequestedFOVHeight = height;
  if (constrain) ConstrainFOV(width, height);
  double const pw = FOV2PPR(fViewSize.h, width);
  double const ph = FOV2PPR(fViewSize.v, height);
  double ppr;
  // The smaller scale shows at least the requested field on both axes, the larger one at most
  // that. The larger is taken just after the view has grown, unless fUseMinPPR rules it out.
  if (fUseMinPPR)
    ppr = std::min(pw, ph);
  else if (fGrewWider || fGrewTaller)
    ppr = std::max(pw, ph);
  else
    ppr = std::min(pw, ph);
  SetPixelsPerRadian(ppr);
}

void TProjector::GetFieldOfView(double& width, double& height, bool clip) {
  width = PPR2FOV(fViewSize.h, fPixelsPerRadian, clip);
  height = PPR2FOV(fViewSize.v, fPixelsPerRadian, clip);
}

void TProjector::PPR2FOV(double ppr, double& width, double& height) {
  width = PPR2FOV(fViewSize.h, ppr, false);
  height = PPR2FOV(fViewSize.v, ppr, false);
}

bool TProjector::GetStandardFOV(double& width, double& height) {
  // The standard field belongs to the larger side: in a view of 800 by 600 the 800 pixels span it,
  // and the 600 span less.
  double const ppr = FOV2PPR(std::max(fViewSize.v, fViewSize.h), gProjectionPreferences.fStandardFieldOfView);
  PPR2FOV(ppr, width, height);
  // True when the present scale matches the standard one; the relative difference allows for
  // rounding.
  return std::fabs(ppr - fPixelsPerRadian) / std::fabs(ppr + fPixelsPerRadian) < 1e-8;
}

void TProjector::GetLargestFOV(double& width, double& height, bool force) {
  if (!gProjectionPreferences.fAllowMaximumZoomOut && !force) {
    GetStandardFOV(width, height);
    return;
  }
  // Here the smaller side spans the projection's widest field, unlike the standard field, which is
  // laid on the larger side. force skips the preference that otherwise stops at the standard
  // field.
  double const ppr = FOV2PPR(std::min(fViewSize.v, fViewSize.h), GetTheoreticalMaxFOV());
  PPR2FOV(ppr, width, height);
}

bool TProjector::ConstrainFOV(double& width, double& height) {
  double largestWidth = 0.0;
  double largestHeight = 0.0;
  GetLargestFOV(largestWidth, largestHeight, false);
  double smallestWidth = 0.0;
  double smallestHeight = 0.0;
  // The narrowest field is laid on the larger side.
  PPR2FOV(FOV2PPR(std::max(fViewSize.v, fViewSize.h), kMinimumFieldOfView), smallestWidth, smallestHeight);
  if (smallestWidth <= width && width <= largestWidth && smallestHeight <= height && height <= largestHeight)
    return false;
  double ppr;
  // The first limit found broken, width before height, fixes one scale. Both dimensions are then
  // recomputed from it, so the result keeps the view's proportions.
  if (width > largestWidth)
    ppr = FOV2PPR(fViewSize.h, largestWidth);
  else if (width < smallestWidth)
    ppr = FOV2PPR(fViewSize.h, smallestWidth);
  else if (height > largestHeight)
    ppr = FOV2PPR(fViewSize.v, largestHeight);
  else
    ppr = FOV2PPR(fViewSize.v, smallestHeight);
  PPR2FOV(ppr, width, height);
  return true;
}

bool TProjector::IsMaximum() {
  double largestWidth = 0.0;
  double largestHeight = 0.0;
  GetLargestFOV(largestWidth, largestHeight, false);
  double width = 0.0;
  double height = 0.0;
  GetFieldOfView(width, height, true);
  // One dimension reaching its limit is enough, as both follow from the same scale.
  return width >= largestWidth || height >= largestHeight;
}

bool TProjector::IsMinimum() {
  double smallestWidth = 0.0;
  double smallestHeight = 0.0;
  PPR2FOV(FOV2PPR(std::max(fViewSize.v, fViewSize.h), kMinimumFieldOfView), smallestWidth, smallestHeight);
  double width = 0.0;
  double height = 0.0;
  GetFieldOfView(width, height, true);
  return width <= smallestWidth || height <= smallestHeight;
}

void TProjector::SetPixelsPerRadian(double ppr) {
  // A negative scale asks for the standard field; zero is not such a request and is turned away
  // below.
  if (ppr < 0.0) {
    double width = 0.0;
    double height = 0.0;
    GetStandardFOV(width, height);
    ppr = FOV2PPR(fViewSize.h, width);
  }
  // A view without pixels has no scale to take.
  if (!(ppr > 0.0) || !std::isfinite(ppr)) return;
  // An unchanged scale sends no message and leaves the centre and the cached magnitude alone.
  if (ppr == fPixelsPerRadian) return;
  fPixelsPerRadian = ppr;
  fRadiansPerPixel = 1.0 / ppr;
  // Needs the new scale already stored, because the vertical centre depends on it. The size passed
  // equals fViewSize, so this call does not lead back into SetFieldOfView. Listeners are told once
  // scale and centre agree.
  SetGeometryCentre(fViewSize, fGaze.theta);
  fGazeMatrixStale = true;
  BroadcastMessage(TMessage(msg_PixelsPerRadianChanged));
  fDefaultMagnitudeStale = true;
}

double TProjector::GetViewSize() {
  double width = 0.0;
  double height = 0.0;
  GetFieldOfView(width, height, false);
  double standardWidth = 0.0;
  double standardHeight = 0.0;
  GetStandardFOV(standardWidth, standardHeight);
  // 1 at the standard zoom, and smaller as the field narrows.
  return (width + height) / (standardWidth + standardHeight);
}

double TProjector::GetNiceZoomFactor() {
  double width = 0.0;
  double height = 0.0;
  GetFieldOfView(width, height, true);
  double const degrees = width * kDegreesPerRadian;
  // (1400 / w + 17) / 31: 1 at 100 degrees.
  double const f = degrees > 0.0 ? 1400.0 / (31.0 * degrees) + 0.5483870967741935 : 1.0;
  double const whole = std::round(f);
  // Values within 0.1 of a whole number snap to it: a width of 10 degrees gives 5.06 and returns
  // 5, while 50 degrees gives 1.45 and is kept.
  return std::fabs(whole - f) <= 0.1 ? whole : f;
}

// A plain linear scale that ignores where the object stands: 0.01 radians at 800 pixels per radian
// make 8 pixels.
double TProjector::AngleToPixelRadius(CoordinateSystemEnum, TCartesian const*, double angle) {
  return angle * fPixelsPerRadian;
}

SInt16 TProjector::Stars2Magnitude(long stars) {
  double width = 0.0;
  double height = 0.0;
  GetFieldOfView(width, height, false);
  double standardWidth = 0.0;
  double standardHeight = 0.0;
  GetStandardFOV(standardWidth, standardHeight);
  double const r = (width + height) / (standardWidth + standardHeight);
  // The squared ratio stands for the share of sky shown, and is capped at 0.23. For 700 stars the
  // standard field therefore gives 640, and a field a tenth as wide and high gives q = 0.01 and
  // 981.
  double const q = std::min(r * r, 0.23);
  double m = 250.0 * std::log10(double(stars) / q) - 230.0;
  double const widest = std::max(width, height);
  // Fields wider than 2 radians lower the result: 2.5 radians take off 55, and 3 or more the full
  // 110.
  if (widest > 2.0) m -= 110.0 * std::min(1.0, widest - 2.0);
  // A negative star count makes the logarithm NaN, which the clamp would not catch; infinite
  // values do end at the 16-bit limits.
  if (std::isnan(m)) return 0;
  return static_cast<SInt16>(std::clamp(std::trunc(m), -32768.0, 32767.0));
}

SInt16 TProjector::GetDefaultMagnitude() {
  // Computed on demand and kept until SetPixelsPerRadian marks it stale.
  if (fDefaultMagnitudeStale) {
    fDefaultMagnitude = Stars2Magnitude(700);
    fDefaultMagnitudeStale = false;
  }
  return fDefaultMagnitude;
}

// ---------------------------------------------------------------------------------------
// Geometry

void TProjector::SetGeometryCentre(FPoint const& size, double altitude) {
  if (size != fViewSize) {
    // SetFieldOfView reads these flags to choose its scale, so they must be set before it is
    // called.
    fGrewWider = size.h > fViewSize.h;
    fGrewTaller = size.v > fViewSize.v;
    // Has to be stored before the field is replayed: the scale is computed from fViewSize, and
    // SetPixelsPerRadian calls back here with it, which then takes the branch for an unchanged
    // size.
    fViewSize = size;
    SetFieldOfView(fRequestedFOVWidth, fRequestedFOVHeight, true);
  } else {
    fGrewWider = 0;
    fGrewTaller = 0;
  }
  fViewSize = size;
  FPoint const before = fGeometryCentre;
  fGeometryCentre.h = size.h / 2.0f;
  fGeometryCentre.v = ToFloat(GetGeoCentreVertical(size.v, altitude));
  // The gaze rotation is built for the altitude of the projection centre, which moves
  // with it.
  if (fGeometryCentre != before) fGazeMatrixStale = true;
  ClearMatrixCache();
}

void TProjector::GetGeometryCentre(FPoint& out) { out = fGeometryCentre; }

double TProjector::GetGeoCentreVertical(double height, double altitude) {
  // The middle of the view is used in centred mode and whenever the picture is flipped vertically.
  if (fGeocentreMode || fFlipVertical) return height / 2.0;
  double const k = 0.75 - std::fabs(altitude) / k2Pi;  // 0.75 at the horizon, 0.5 at the zenith
  double const smaller = std::min(height, double(fViewSize.h));
  double const p100 = FOV2PPR(smaller, k100Degrees);
  // Zoomed in to 100 degrees or closer, the full shift applies: a view 600 high has its centre at
  // 450 when the gaze is on the horizon.
  if (fPixelsPerRadian >= p100) return height * k;
  double const pmax = FOV2PPR(smaller, GetTheoreticalMaxFOV());
  double const t = Normalize(pmax, p100, fPixelsPerRadian);
  // In between, the centre slides back to the middle as the field widens. At the horizon k is
  // 0.75, so t = 0.5 gives 0.625, or 375 of 600 pixels.
  return height * (0.5 + t * (k - 0.5));
}

void TProjector::SetGeocentreMode() {
  // The centre drops below the middle just where a horizon can matter; one of these conditions is
  // enough to keep it in the middle.
  fGeocentreMode = !CanShowHorizons() || fFlipVertical || !gProjectionPreferences.fAllowViewingFromPlanets ||
                   HasSphericalScreen();
  SetGeometryCentre(fViewSize, fGaze.theta);
}

// This choice lasts until SetGeocentreMode next runs, for instance through SetFlip or a change of
// orientation.
void TProjector::SetGeocentreModeDirect(bool on) {
  fGeocentreMode = on;
  SetGeometryCentre(fViewSize, fGaze.theta);
}

void TProjector::SetFlip(long mode) {
  fFlipMode = static_cast<SInt32>(mode);
  // A mode other than these commands turns both flips off. The flags are set before
  // SetGeocentreMode, which reads fFlipVertical.
  fFlipHorizontal = mode == cmd_FlipHorizontal || mode == cmd_FlipBoth;
  fFlipVertical = mode == cmd_FlipVertical || mode == cmd_FlipBoth;
  SetGeocentreMode();
}

// ---------------------------------------------------------------------------------------
// Drawing

void TProjector::PaintAllButCelestialRegion(TViewScene* scene, TOpenGLColour const& colour) {
  if (scene == nullptr || gProjectorDrawing == nullptr) return;
  FRect extent;
  scene->GetFExtent(extent);
  FPoint const centre = extent.GetCentrePoint();
  // The distance from the middle to a corner: 500 for 800 by 600. The ring drawn below reaches 10
  // pixels further, so the corners are covered.
  double const reach = std::hypot(double(centre.v) - extent.top, double(centre.h) - extent.left);
  double radius = GetSkyRadiusPixels();
  if (HasSphericalScreen()) {
    double const halfHeight = (double(extent.bottom) - extent.top) / 2.0;
    double const halfWidth = (double(extent.right) - extent.left) / 2.0;
    // On a spherical screen the circle must fit inside the view with 2 pixels to spare: 800 by 600
    // allows at most 298.
    radius = std::min({radius, halfHeight, halfWidth}) - 2.0;
  }
  // If the sky circle extends past the ring's outer radius there is nothing outside it to paint.
  if (radius < reach + 10.0) gProjectorDrawing->DrawDonut(centre, radius, reach + 10.0, colour);
}

void TProjector::DrawDebugInfo() {
  // Costs almost nothing in normal use: no text is formatted unless a drawing service exists and
  // its debug floater is open.
  if (gProjectorDrawing == nullptr || !gProjectorDrawing->IsDebugFloaterOpen()) return;
  gProjectorDrawing->DrawDebugTitle(LStr255("Projector"));
  char text[64];
  std::snprintf(text, sizeof(text), "%.6g", fPixelsPerRadian);
  RGBColor const black = {0, 0, 0};
  gProjectorDrawing->DrawDebugSplitLine(LStr255("PPR"), LStr255(text), black);
  RGBColor const yellow = {0xFFFF, 0xFFFF, 0};
  FPoint centre;
  // The cross marks the stored projection centre, which can lie below the middle of the view.
  GetGeometryCentre(centre);
  gProjectorDrawing->DrawLabeledCross(centre, yellow, LStr255("Geo"));
}
