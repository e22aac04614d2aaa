/*
 * Converts directions between sky coordinate systems by passing them through the frame the view is
 * oriented on. Orientation commands, date changes and location moves end in InvalLocalizer, which
 * only marks the cached matrices stale; the next conversion that uses them calls
 * RecalculateMatrices. That picks one of five builders by fOrientation, and the builder combines
 * the situation's time and location matrices with two constant rotations shared by all localizers.
 * A conversion between two systems then multiplies by the first system's matrix and by the inverse
 * of the second's.
 */
#include "projection/TLocalizer.h"

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/TQuaternion.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/ProjectionMessages.h"
#include "foundation/system/SharedMessages.h"
#include "projection/TObserverLocation.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TViewSituation.h"
#include "time/TTime.h"

namespace {

// Where the situation's value-list reader finds an orientation command, and the undo text.
constexpr short kOrientationKeyList = 10087;
constexpr short kOrientationKeyIndex = 1;
constexpr short kUndoTextList = 11000;
constexpr short kUndoTextIndex = 74;

// For a rotation the transpose is also the inverse, so the builders below use this to run a
// rotation backwards.
TMatrix Transposed(TMatrix const& m) {
  TMatrix t;
  t.AssignTranspose(m);
  return t;
}

// The rotation described by a matrix whose columns are nearly orthonormal axes, through
// its axis and angle.
TMatrix ExactRotation(TMatrix const& columns) {
  TQuaternion const q(columns);
  TCartesian axis;
  double const angle = q.GetAxisAndAngle(axis);
  return TMatrix(axis, angle);
}

}  // namespace

// One flag guards both static matrices for all localizers, so they are worked out once per run.
bool TLocalizer::sStaticsCalculated = false;
TMatrix TLocalizer::sSuperGalacticToJ2000Float;
TMatrix TLocalizer::sGalacticToJ2000Float;

TLocalizer::TLocalizer(TViewSituation* situation) : fSituation(situation) {
  fOrientation = gProjectionPreferences.fCurrentOrientation;
  fMatricesStale = true;
  fChangeCount = 1;
  BroadcastMessage(TMessage(msg_FramesInvalidated));
  if (fSituation != nullptr) {
    // Listening to the situation's broadcaster is what brings in the moves, date changes and
    // orientation commands handled in ListenToMessage.
    fSituationBroadcaster = fSituation->GetSituationBroadcaster();
    if (fSituationBroadcaster != nullptr) fSituationBroadcaster->AddListener(this);
  }
  ValidateStaticMatricies();
}

TLocalizer::~TLocalizer() = default;

void TLocalizer::ValidateStaticMatricies() {
  // The builders call this on each rebuild, so the repeat case has to be cheap. The flag is set
  // last, after both matrices hold their final values.
  if (sStaticsCalculated) return;
  // The supergalactic axes in J2000 equatorial coordinates (longitude, latitude): the
  // origin SGL = SGB = 0, SGL = 90 degrees, and the supergalactic north pole, which lies
  // at galactic l = 47.37, b = +6.32 degrees (de Vaucouleurs).
  TCartesian const origin(TPolar(0.7384490576716802, 1.038964412316058, 1.0));
  TCartesian const ninety(TPolar(3.247754158707481, 0.44314832306631924, 1.0));
  // The angles are radians: 4.9524 and 0.2742 are about 283.75 and 15.71 degrees. As the third
  // column, the pole is where the supergalactic z axis lands in J2000 coordinates.
  TCartesian const pole(TPolar(4.952444821092111, 0.27417277282025954, 1.0));
  // The three published directions are not quite orthogonal; going through the axis and
  // angle of the rotation they describe gives an exact rotation.
  sSuperGalacticToJ2000Float = ExactRotation(TMatrix(origin, ninety, pole));
  sGalacticToJ2000Float = ExactRotation(kGalacticToJ2000EquatorialFloat);
  sStaticsCalculated = true;
}

void TLocalizer::GetSuperGalacticTo2000Matrix(TMatrix& out) {
  // Being static, this can run before any localizer has been constructed, so it cannot count on
  // the constructor having filled the matrix.
  ValidateStaticMatricies();
  out = sSuperGalacticToJ2000Float;
}

void TLocalizer::ListenToMessage(TMessage const* message) {
  if (message == nullptr) return;
  SInt32 const number = message->GetMessage();
  switch (number) {
    case msg_LocationMoved:
    case msg_DateWillBeAnnounced:
      // Nothing is rebuilt here, so several moves or date changes in a row cost one recalculation
      // at the next request.
      InvalLocalizer();
      break;
    case cmd_OrientLocal:
    case cmd_OrientEquatorial:
    case cmd_OrientEcliptic:
    case cmd_OrientGalactic:
    case cmd_OrientSuperGalactic: {
      if (fSituation == nullptr) {
        // With no situation there is nothing to record an undo step, so the setting is applied
        // directly.
        SetOrientation(number);
        break;
      }
      TValueList* list = new TValueList(static_cast<unsigned char>(1), 2L);
      // The command number itself is the stored value. fOrientation stays as it is in this branch;
      // the change is left to the situation, which runs the list as an undoable step.
      list->SetInt32(kOrientationKeyList, kOrientationKeyIndex, number, false);
      fSituation->ExecuteValueListWithUndo(list, kUndoTextList, kUndoTextIndex, false, false, nullptr);
      // The situation takes the list; should it hand it back, it is ours to free.
      delete list;
      break;
    }
    case msg_BroadcasterDied: {
      auto const* died = static_cast<TBraodcasterMessage const*>(message);
      // The death of some other broadcaster is ignored. When it is the situation's own, both
      // pointers are cleared together, and the null tests elsewhere then treat this localizer as
      // one without a situation.
      if (died->GetBroadcaster() == fSituationBroadcaster) {
        fSituationBroadcaster = nullptr;
        fSituation = nullptr;
      }
      break;
    }
    default:
      break;
  }
}

// The setting is not checked here. An unknown value is stored and turned into cmd_OrientLocal by
// RecalculateMatrices or GetCoordinateSystemOfOrientation, whichever runs first.
void TLocalizer::SetOrientation(long setting) {
  if (setting == fOrientation) return;
  // Sent before anything changes, so a listener can still read the old orientation.
  // msg_OrientationChanged follows once the new setting is stored and the matrices are stale, so a
  // conversion made in answer to it uses the new frame.
  BroadcastMessage(TMessage(msg_OrientationWillChange));
  fOrientation = static_cast<SInt32>(setting);
  InvalLocalizer();
  BroadcastMessage(TMessage(msg_OrientationChanged));
  // Horizon editing is switched off on leaving the local orientation, the one setting in which the
  // horizon frame is the view's own frame.
  if (setting != cmd_OrientLocal && fSituation != nullptr) fSituation->SetHorizonEditMode(false);
}

CoordinateSystemEnum TLocalizer::GetCoordinateSystemOfOrientation() {
  switch (fOrientation) {
    case cmd_OrientLocal:
      return kLocalCoordinates;
    case cmd_OrientEquatorial:
      // The equatorial orientation follows the equator of date, not J2000, which is why
      // EquatorialOrientationRecalculation gives fJNowMatrix the identity.
      return kJNowCoordinates;
    case cmd_OrientEcliptic:
      return kEclipticCoordinates;
    case cmd_OrientGalactic:
      return kGalacticCoordinates;
    case cmd_OrientSuperGalactic:
      return kSuperGalacticCoordinates;
    default:
      fOrientation = cmd_OrientLocal;
      return kLocalCoordinates;
  }
}

void TLocalizer::InvalLocalizer() {
  fMatricesStale = true;
  // The count grows with each invalidation, so code that keeps results derived from the matrices
  // can compare GetChangeCount with the value it saw last.
  ++fChangeCount;
  BroadcastMessage(TMessage(msg_FramesInvalidated));
}

void TLocalizer::GetOutsideMatrices(TMatrix& e, TMatrix& p0, TMatrix& p1, TMatrix& a) {
  // Identity defaults let a missing time or location drop out of the products. Without a location,
  // for example, a stays the identity and the local frame coincides with J2000.
  e = kIdentityMatrixFloat;
  p0 = kIdentityMatrixFloat;
  p1 = kIdentityMatrixFloat;
  a = kIdentityMatrixFloat;
  if (fSituation == nullptr) return;
  if (TTime* time = fSituation->GetTime()) {
    time->GetEclipticMatrixFloat(e);
    time->GetPrecessMatrixFloat(p0, false);
    time->GetPrecessMatrixFloat(p1, true);
  }
  if (TObserverLocation* location = fSituation->GetObserverLocation()) location->GetRotationMatrixJ2000ToAltAz(a);
}

void TLocalizer::LocalOrientationRecalculation() {
  TMatrix e, p0, p1, a;
  GetOutsideMatrices(e, p0, p1, a);
  ValidateStaticMatricies();
  fLocalMatrix = kIdentityMatrixFloat;
  fJ2000Matrix = a;
  // In these products the right-hand factor acts first: p1 takes a vector of date to J2000, then a
  // takes it to the horizon.
  fJNowMatrix.AssignProduct(a, p1);
  // Reuses fJNowMatrix, so it must come after the line above: e takes the ecliptic to the equator
  // of date, and fJNowMatrix does the rest.
  fEclipticMatrix.AssignProduct(fJNowMatrix, e);
  fGalacticMatrix.AssignProduct(a, sGalacticToJ2000Float);
  fSuperGalacticMatrix.AssignProduct(a, sSuperGalacticToJ2000Float);
}

void TLocalizer::EquatorialOrientationRecalculation() {
  TMatrix e, p0, p1, a;
  GetOutsideMatrices(e, p0, p1, a);
  ValidateStaticMatricies();
  fJNowMatrix = kIdentityMatrixFloat;
  // Read from the right: the horizon back to J2000 by the inverse of a, then J2000 to the equator
  // of date by p0.
  fLocalMatrix.AssignProduct(p0, Transposed(a));
  fJ2000Matrix = p0;
  fEclipticMatrix = e;
  fGalacticMatrix.AssignProduct(p0, sGalacticToJ2000Float);
  fSuperGalacticMatrix.AssignProduct(p0, sSuperGalacticToJ2000Float);
}

void TLocalizer::EclipticOrientationRecalculation() {
  TMatrix e, p0, p1, a;
  GetOutsideMatrices(e, p0, p1, a);
  ValidateStaticMatricies();
  TMatrix const et = Transposed(e);
  fEclipticMatrix = kIdentityMatrixFloat;
  fJNowMatrix = et;
  // From J2000 to the equator of date, then to the ecliptic. The three products below start from
  // this matrix, so it has to be filled first.
  fJ2000Matrix.AssignProduct(et, p0);
  fLocalMatrix.AssignProduct(fJ2000Matrix, Transposed(a));
  fGalacticMatrix.AssignProduct(fJ2000Matrix, sGalacticToJ2000Float);
  fSuperGalacticMatrix.AssignProduct(fJ2000Matrix, sSuperGalacticToJ2000Float);
}

void TLocalizer::GalacticOrientationRecalculation() {
  TMatrix e, p0, p1, a;
  GetOutsideMatrices(e, p0, p1, a);
  ValidateStaticMatricies();
  // The galactic frame is fixed against J2000, so in this orientation the J2000 and supergalactic
  // matrices do not depend on time or place.
  TMatrix const gt = Transposed(sGalacticToJ2000Float);
  fGalacticMatrix = kIdentityMatrixFloat;
  fJ2000Matrix = gt;
  fJNowMatrix.AssignProduct(gt, p1);
  fLocalMatrix.AssignProduct(gt, Transposed(a));
  // Needs the fJNowMatrix assigned above, because the ecliptic is reached through the equator of
  // date.
  fEclipticMatrix.AssignProduct(fJNowMatrix, e);
  fSuperGalacticMatrix.AssignProduct(gt, sSuperGalacticToJ2000Float);
}

void TLocalizer::SuperGalacticOrientationRecalculation() {
  TMatrix e, p0, p1, a;
  GetOutsideMatrices(e, p0, p1, a);
  ValidateStaticMatricies();
  // Same scheme as the galactic builder, with the supergalactic rotation as the one that is
  // inverted.
  TMatrix const st = Transposed(sSuperGalacticToJ2000Float);
  fSuperGalacticMatrix = kIdentityMatrixFloat;
  fJ2000Matrix = st;
  fJNowMatrix.AssignProduct(st, p1);
  fLocalMatrix.AssignProduct(st, Transposed(a));
  fEclipticMatrix.AssignProduct(fJNowMatrix, e);
  fGalacticMatrix.AssignProduct(st, sGalacticToJ2000Float);
}

void TLocalizer::RecalculateMatrices() {
  switch (fOrientation) {
    case cmd_OrientEquatorial:
      EquatorialOrientationRecalculation();
      break;
    case cmd_OrientEcliptic:
      EclipticOrientationRecalculation();
      break;
    case cmd_OrientGalactic:
      GalacticOrientationRecalculation();
      break;
    case cmd_OrientSuperGalactic:
      SuperGalacticOrientationRecalculation();
      break;
    case cmd_OrientLocal:
      LocalOrientationRecalculation();
      break;
    default:
      // Storing the fallback keeps fOrientation in agreement with the matrices that are about to
      // be built.
      fOrientation = cmd_OrientLocal;
      LocalOrientationRecalculation();
      break;
  }
  BroadcastMessage(TMessage(msg_FramesRecomputed));
  fMatricesStale = false;
}

// The result is null for kOrientationCoordinates and for unknown values. The callers dereference
// it untested, so they must rule out both cases first.
TMatrix* TLocalizer::MatrixOf(CoordinateSystemEnum system) {
  switch (system) {
    case kLocalCoordinates:
      return &fLocalMatrix;
    case kGalacticCoordinates:
      return &fGalacticMatrix;
    case kEclipticCoordinates:
      return &fEclipticMatrix;
    case kJ2000Coordinates:
      return &fJ2000Matrix;
    case kJNowCoordinates:
      return &fJNowMatrix;
    case kSuperGalacticCoordinates:
      return &fSuperGalacticMatrix;
    default:
      return nullptr;
  }
}

void TLocalizer::GetTransformMatrixFloat(CoordinateSystemEnum system, TMatrix& out) {
  if (system < kLocalCoordinates || system > kSuperGalacticCoordinates) return;
  if (fMatricesStale) RecalculateMatrices();
  if (system == kOrientationCoordinates) {
    out = kIdentityMatrixFloat;
    return;
  }
  out = *MatrixOf(system);
}

void TLocalizer::CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out) {
  if (system < kLocalCoordinates || system > kSuperGalacticCoordinates) return;
  if (fMatricesStale) RecalculateMatrices();
  if (system == kOrientationCoordinates) {
    out = in;
    return;
  }
  out.MatrixTimesVector(*MatrixOf(system), in);
}

void TLocalizer::Orientation2CoordSystemFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out) {
  if (system < kLocalCoordinates || system > kSuperGalacticCoordinates) return;
  if (fMatricesStale) RecalculateMatrices();
  if (system == kOrientationCoordinates) {
    out = in;
    return;
  }
  out.InverseMatrixTimesVector(*MatrixOf(system), in);
}

void TLocalizer::CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to,
                                              TCartesian const& in, TCartesian& out) {
  // Starting from a copy gives temp a defined value when `from` is out of range and the first step
  // writes nothing; the input is then taken as already in the orientation frame.
  TCartesian temp = in;
  // From galactic to ecliptic, for example, this applies fGalacticMatrix and the next line the
  // inverse of fEclipticMatrix. The chosen orientation cancels out.
  CoordSystem2OrientationFloat(from, in, temp);
  Orientation2CoordSystemFloat(to, temp, out);
}

void TLocalizer::Equatorial2Ecliptic(TCartesian& v) {
  TMatrix e;
  if (fSituation != nullptr && fSituation->GetTime() != nullptr) fSituation->GetTime()->GetEclipticMatrixFloat(e);
  // The matrix takes ecliptic vectors to equatorial ones, so this direction needs the inverse. The
  // cached frames are not used, and stale ones are not rebuilt.
  v.InverseMatrixTimesVector(e, v);
}

void TLocalizer::Ecliptic2Equatorial(TCartesian& v) {
  TMatrix e;
  if (fSituation != nullptr && fSituation->GetTime() != nullptr) fSituation->GetTime()->GetEclipticMatrixFloat(e);
  v.MatrixTimesVector(e, v);
}

void TLocalizer::JNowEpoch2J2000EpochFloat(TCartesian& v) {
  if (fMatricesStale) RecalculateMatrices();
  // The orientation frame is just a stopover here: into it with one matrix, out of it with the
  // inverse of the other, so the result does not depend on the view's orientation.
  v.MatrixTimesVector(fJNowMatrix, v);
  v.InverseMatrixTimesVector(fJ2000Matrix, v);
}

void TLocalizer::J2000Epoch2JNowEpochFloat(TCartesian& v) {
  if (fMatricesStale) RecalculateMatrices();
  // The two matrices swap roles compared with JNowEpoch2J2000EpochFloat, which makes the two
  // methods inverses of each other.
  v.MatrixTimesVector(fJ2000Matrix, v);
  v.InverseMatrixTimesVector(fJNowMatrix, v);
}

// Without a situation the answer is true.
bool TLocalizer::CanShowHorizons() const { return fSituation == nullptr || !fSituation->IsSpaceShipMode(); }
