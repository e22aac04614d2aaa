/*
 * Keeps an observer at a free point in space by a position, a rotation centre and an orientation,
 * all held in J2000 equatorial terms. SetHelio and SetRotationCentre convert into that frame and
 * mark the location invalid; InternalCalculateHelioEquatorial applies the daily turn, refreshes
 * the distance from the Sun and clears the mark. Separately, RecalculateMatrices moves the
 * orientation toward its goal a small step at a time. The stream and value-list methods save and
 * restore the same three values, converting where a position is stored as ecliptic.
 */
#include "location/TStationaryLocation.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "time/TFlowingTime.h"

namespace {

constexpr double kDailyTurnLimit = 0.2617993877991494;  // 15 degrees, radians
constexpr double kDailyTurnDistanceAU = 1000.0;
constexpr double kMaxTurnStepSeconds = 0.05;
// Versions of the stream form.
constexpr long kFirstOrientationVersion = 21;
constexpr long kLastEclipticVersion = 30;
constexpr long kFirstCentreVersion = 31;

bool IsFinite(const TCartesian& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const TMatrix& m) {
  for (double e : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22}) {
    if (!std::isfinite(e)) return false;
  }
  return true;
}

LStr255 Key(short index) { return GetLocationListItem(kLocationKeyStrings, index); }

// A vector read from a value list; a value that is not three numbers counts as missing.
bool ReadVector(TValueList* list, short index, TCartesian& out) {
  // Reading into a local leaves out untouched on failure, which lets ReadFromValueList try the
  // next key or keep the present value.
  TCartesian v;
  if (!v.ReadFromValueList(list, Key(index)) || !IsFinite(v)) return false;
  out = v;
  return true;
}

// The matrix in the value-list form of TMatrix: nine numbers, row by row.
void WriteMatrix(TValueList* list, short index, const TMatrix& m) {
  LStr255 text;
  const double elements[9] = {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22};
  for (int k = 0; k < 9; ++k) {
    if (k > 0) text.Append(", ");
    text.Append(LStr255(elements[k], 0, 12));
  }
  list->Set(Key(index), text, 0);
}

// A matrix whose text does not hold nine numbers counts as missing.
bool ReadMatrix(TValueList* list, short index, TMatrix& out) {
  LStr255 text;
  if (!list->Get(Key(index), text)) return false;
  TMatrix m;
  long position = 1;
  for (double* element : {&m.m00, &m.m01, &m.m02, &m.m10, &m.m11, &m.m12, &m.m20, &m.m21, &m.m22}) {
    // position counts from 1 and is moved on by each extraction. Once it is past the end there are
    // fewer than nine fields, so an empty text fails on the first pass; fields after the ninth are
    // ignored.
    if (position > text.Length()) return false;
    LStr255 field;
    UStrings::ExtractCommaDelimitedField(text, position, field, true);
    *element = static_cast<double>(field);
  }
  if (!IsFinite(m)) return false;
  out = m;
  return true;
}

TCartesian ReadVectorFromStream(LStream* stream) {
  TCartesian v;
  v.x = stream->ReadDouble();
  v.y = stream->ReadDouble();
  v.z = stream->ReadDouble();
  return v;
}

void WriteVectorToStream(LStream* stream, const TCartesian& v) {
  stream->WriteDouble(v.x);
  stream->WriteDouble(v.y);
  stream->WriteDouble(v.z);
}

}  // namespace

TStationaryLocation::TStationaryLocation() {
  fLocationKind = kStationaryLocationKind;
  // Init is virtual, but inside a constructor this class's version runs, so a derived class must
  // do its own part of the set-up itself.
  Init();
}

TStationaryLocation::TStationaryLocation(LStream* stream) : TLocation(stream) {
  fLocationKind = kStationaryLocationKind;
  ReadSelfFromStream(stream);
  // Init must follow the reading: it copies the current orientation to the goal, and run earlier
  // it would leave the goal at the default, so the view would turn away from the orientation just
  // read.
  Init();
  MarkInvalid();
}

// The source is validated before its matrix and position are copied by the base.
static TStationaryLocation& Validated(TStationaryLocation& location) {
  location.ValidateLocation();
  return location;
}

TStationaryLocation::TStationaryLocation(TStationaryLocation& other) : TLocation(Validated(other)) {
  fLocationKind = kStationaryLocationKind;
  // Init comes before the copies because it would otherwise clear fWantsClosestSelections and
  // reset the timer again. It also forgets the turn date, so the copy's first calculation far from
  // its centre only records the date and does not move the point.
  Init();
  fGoalJ2000ToAltAz = fJ2000ToAltAz;
  fRotationCentre = other.fRotationCentre;
  fWantsClosestSelections = other.fWantsClosestSelections;
  fTurnTimer = other.fTurnTimer;
}

TStationaryLocation::~TStationaryLocation() = default;

void TStationaryLocation::Init() {
  fHUDColour = RGBColor{25600, 25600, 25600};
  fHUDFont.fName = "Monaco";
  fHUDFont.fSize = 12;
  fTurnsDaily = 1;
  fHasTurnDate = 0;
  fTurnDate = 0.0;
  fWantsClosestSelections = 0;
  fGoalJ2000ToAltAz = fJ2000ToAltAz;
  fTurnTimer.Reset();
}

OSType TStationaryLocation::GetClassID() const { return kClassID; }

TLocation* TStationaryLocation::Clone() { return new TStationaryLocation(*this); }

// ---- coordinate systems

void TStationaryLocation::ConvertToJ2000(CoordinateSystemEnum system, TCartesian& v) const {
  // Without a situation the vector stays as it is, and the callers then store it as if it were
  // J2000 already.
  if (system == kJ2000Coordinates) return;
  if (TLocationSituation* situation = GetLocationSituation()) {
    situation->CoordSystem2CoordSystemFloat(system, kJ2000Coordinates, v, v);
  }
}

void TStationaryLocation::ConvertEclipticHelio(TCartesian& v, unsigned char toEcliptic) {
  // The obliquity of J2000.0: the ecliptic of a time at its default date.
  TTime time;
  TMatrix eclipticToEquatorial;
  time.GetEclipticMatrixFloat(eclipticToEquatorial);
  // The matrix leads from ecliptic to equatorial, so the way back needs its inverse. No
  // situation's date enters, which keeps stored positions independent of the simulated time.
  if (toEcliptic) {
    v.InverseMatrixTimesVector(eclipticToEquatorial, v);
  } else {
    v.MatrixTimesVector(eclipticToEquatorial, v);
  }
}

void TStationaryLocation::GetHelioEclipticOfDate(TCartesian& out) {
  ValidateLocation();
  out = fHelioJ2000;
  if (TLocationSituation* situation = GetLocationSituation()) {
    situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kEclipticCoordinates, out, out);
  }
}

// ---- setters

void TStationaryLocation::SetHelio(CoordinateSystemEnum system, const TCartesian& position) {
  TCartesian v = position;
  ConvertToJ2000(system, v);
  fHelioJ2000 = v;
  BroadcastMessage(TMessage(msg_LocationMoved));
  MarkInvalid();
}

void TStationaryLocation::SetRotationCentre(CoordinateSystemEnum system, const TCartesian& centre) {
  TCartesian v = centre;
  ConvertToJ2000(system, v);
  fRotationCentre = v;
  MarkInvalid();
}

void TStationaryLocation::SetRotationMatrix(const TMatrix& matrix) {
  fJ2000ToAltAz = matrix;
  fGoalJ2000ToAltAz = matrix;
}

void TStationaryLocation::SetGoalRotationMatrix(const TMatrix& matrix) { fGoalJ2000ToAltAz = matrix; }

void TStationaryLocation::RollLocationMatrix(double angle) {
  // Multiplying from the left applies the roll after the change to the local frame, where
  // kStationaryViewDirection is defined; from the right it would turn about a J2000 axis instead.
  fJ2000ToAltAz = TMatrix(kStationaryViewDirection, angle) * fJ2000ToAltAz;
  BroadcastMessage(TMessage(msg_LocationMoved));
}

// ---- surface location and elevation

void TStationaryLocation::GetSurfaceLocation(TCartesian& out) const {
  out = fHelioJ2000 - fRotationCentre;
  out.Normalize();
}

void TStationaryLocation::SetSurfaceLocation(const TCartesian& direction) {
  TCartesian v = direction;
  // GetElevation must be called before fHelioJ2000 is overwritten, since it is derived from it.
  // SetLength replaces the vector's length, so the direction given need not be a unit vector.
  v.SetLength(GetElevation() * kAUPerMetre);
  fHelioJ2000 = fRotationCentre + v;
  BroadcastMessage(TMessage(msg_LocationMoved));
  MarkInvalid();
}

double TStationaryLocation::GetElevation() const { return (fHelioJ2000 - fRotationCentre).GetLength() * kMetresPerAU; }

double TStationaryLocation::GetMinElevation() const {
  // The limit grows with the centre's distance from the Sun: for a centre at 1 AU (about 1.496e11
  // m) it is about 30 m, and below 5e9 m the floor of 1 m applies.
  return std::max(fRotationCentre.GetLength() * kMetresPerAU * 2e-10, 1.0);
}

void TStationaryLocation::ConstrainElevation(double& metres) {
  const double centre = fRotationCentre.GetLength() * kMetresPerAU;
  // The two distances are added because the observer's distance from the Sun cannot exceed their
  // sum, whatever the direction.
  if (metres + centre > kUniverseSizeMetres) {
    metres = kUniverseSizeMetres - centre;
  } else if (!(metres >= GetMinElevation())) {  // also catches a value that is not a number
    metres = GetMinElevation();
  }
}

void TStationaryLocation::SetElevation(double metres, unsigned char) {
  ConstrainElevation(metres);
  TCartesian v = fHelioJ2000 - fRotationCentre;
  v.SetLength(metres * kAUPerMetre);
  fHelioJ2000 = fRotationCentre + v;
  TLocationMessage message(msg_LocationElevationChanged, this);
  BroadcastMessage(message);
}

// ---- computation

void TStationaryLocation::InternalCalculateHelioEquatorial(TCartesian& out) {
  TLocationSituation* situation = GetLocationSituation();
  if (fTurnsDaily && situation && GetElevation() * kAUPerMetre > kDailyTurnDistanceAU) {
    const double jd = situation->GetTime()->GetJulianDate();
    // The first pass only records the date, as there is no interval yet. The date is not updated
    // while the point is within 1000 AU of its centre, so a later pass can see a long gap.
    if (fHasTurnDate && std::fabs(jd - fTurnDate) > 1e-7) {
      double angle = (jd - fTurnDate) * 2.0 * kPi;
      // A whole turn is one day, so 0.01 day gives 3.6 degrees. The limit is one hour's worth, 15
      // degrees: a jump of half a day asks for 180 degrees but moves the point by 15, in the
      // direction time went.
      ConstrainDouble_tToRange(angle, -kDailyTurnLimit, kDailyTurnLimit);
      TCartesian surface;
      GetSurfaceLocation(surface);
      surface = TMatrix(angle, TMatrix::kZAxis) * surface;
      // SetSurfaceLocation would announce a move in the middle of this calculation. The earlier
      // state is restored rather than simply switched on, so a caller that had already stopped
      // broadcasting finds it still stopped.
      const bool wasBroadcasting = IsBroadcasting();
      StopBroadcasting();
      SetSurfaceLocation(surface);
      if (wasBroadcasting) StartBroadcasting();
    }
    fHasTurnDate = 1;
    fTurnDate = jd;
  }
  out = fHelioJ2000;
  fDistanceFromSun = out.GetLength();
  // Cleared last, because SetSurfaceLocation above marks the location invalid again.
  fInvalid = 0;
}

void TStationaryLocation::RecalculateMatrices() {
  if (fGoalJ2000ToAltAz.IsTheSameOrAlmostTheSameMatrix(fJ2000ToAltAz)) return;
  const double rate = 0.5 * TLocationServices::Get().GetTurningFactor();  // radians per second
  double seconds = fTurnTimer.ElapsedSeconds();
  // The timer is not reset while the goal is met, so the first step toward a new goal can see
  // minutes of elapsed time. The cap holds it to 0.05 s: with a turning factor of 1 that is 0.5 *
  // 0.05 = 0.025 radians, about 1.4 degrees, and the view does not jump.
  ConstrainDouble_tToRange(seconds, 0.0, kMaxTurnStepSeconds);
  TMatrix turned;
  const bool reached = TMatrix::LinearMatrixInterpolationAngle(fJ2000ToAltAz, fGoalJ2000ToAltAz, rate * seconds, turned);
  fJ2000ToAltAz = turned;
  if (reached) fGoalJ2000ToAltAz = fJ2000ToAltAz;
  fTurnTimer.Reset();
}

// ---- comparison, selection, view

bool TStationaryLocation::CompareLocationTo(TLocation* other) const {
  // dynamic_cast gives null both for a null pointer and for an unrelated kind of location; an
  // object of a derived class passes. The other location is validated first, while this one is
  // compared as it stands.
  auto stationary = dynamic_cast<TStationaryLocation*>(other);
  if (stationary == nullptr) return false;
  stationary->ValidateLocation();
  return stationary->fRotationCentre.IsEqualTo(fRotationCentre) && stationary->fHelioJ2000.IsEqualTo(fHelioJ2000) &&
         stationary->fJ2000ToAltAz.IsTheSameOrAlmostTheSameMatrix(fJ2000ToAltAz) &&
         stationary->fGoalJ2000ToAltAz.IsTheSameOrAlmostTheSameMatrix(fGoalJ2000ToAltAz);
}

bool TStationaryLocation::CompareLocationOnly(TLocation* other) const {
  auto stationary = dynamic_cast<TStationaryLocation*>(other);
  if (stationary == nullptr) return false;
  return stationary->fRotationCentre.IsEqualTo(fRotationCentre) && stationary->fHelioJ2000.IsEqualTo(fHelioJ2000);
}

TSelection* TStationaryLocation::MakeSelection() {
  return TLocationServices::Get().NewSpotSelection3D(fHelioJ2000, fRotationCentre);
}

void TStationaryLocation::GetCoordinateToGazeMatrix(TLocationProjector* projector, TMatrix& out) {
  ValidateLocation();
  TMatrix localToGaze;
  if (projector) projector->GetCoord2GazeMatrixFloat(kLocalCoordinates, localToGaze);
  // Read from right to left: J2000 to local, then local to gaze.
  out = localToGaze * fJ2000ToAltAz;
}

void TStationaryLocation::GetRotationCentre(TCartesian& out, CoordinateSystemEnum& system) {
  out = fRotationCentre;
  system = kJ2000Coordinates;
}

void TStationaryLocation::GetDescriptor(LStr255& out) { GetLocationName(out, 1); }

void TStationaryLocation::GetLocationName(LStr255& out, unsigned char) {
  const short item = TLocationServices::Get().GetProductChar() == 'i' ? 22 : 10;
  LStr255 text = GetLocationListItem(kLocationNameStrings, item);
  TCartesian ecliptic;
  GetHelioEclipticOfDate(ecliptic);
  const TPolar polar(ecliptic);
  LStr255 value;
  UStrings::Distance2String(polar.radius * kMetresPerAU, 3, value, kAutomaticDistanceUnit, 1);
  ReplaceFirstOccurrence(text, "<distance>", value);
  UStrings::Float2DegreesString(polar.theta, value, 0);
  ReplaceFirstOccurrence(text, "<theta>", value);
  UStrings::Float2DegreesString(polar.phi, value, 0);
  ReplaceFirstOccurrence(text, "<phi>", value);
  out = text;
}

QDPoint TStationaryLocation::GetHUDRect(TLocationScene* scene, QDRect& out) {
  QDRect view;
  if (scene) scene->GetQDExtent(view);
  const SInt16 cv = static_cast<SInt16>(view.top + (view.bottom - view.top) / 2);
  const SInt16 ch = static_cast<SInt16>(view.left + (view.right - view.left) / 2);
  out = QDRect(static_cast<SInt16>(cv - 100), static_cast<SInt16>(ch - 120), static_cast<SInt16>(cv + 100),
               static_cast<SInt16>(ch + 120));
  return QDPoint(cv, ch);
}

bool TStationaryLocation::NeedClosestSelections(TLocationScene* scene, QDRect& dashboard, QDRect& view) {
  GetHUDRect(scene, dashboard);
  if (scene) scene->GetQDExtent(view);
  return fWantsClosestSelections != 0;
}

void TStationaryLocation::DisplayInfo(TLocationInfoLayer* layer, TLocationInfoAtoms* atoms) {
  if (layer == nullptr || !layer->GetShowLocation()) return;
  // Given atoms, the method makes one atom and draws no text; the layer must be present and
  // showing the location in either case.
  if (atoms) {
    MakeInfoAtom(kAtomLocationName, fSituation, atoms);
    return;
  }
  LStr255 text;
  layer->GetPositionTemplate(text);
  TCartesian ecliptic;
  GetHelioEclipticOfDate(ecliptic);
  const TPolar polar(ecliptic);
  LStr255 value;
  auto distance = [&value](double au) {
    UStrings::Distance2String(au * kMetresPerAU, 5, value, kAutomaticDistanceUnit, 1);
    return value;
  };
  ReplaceFirstOccurrence(text, "@x", distance(ecliptic.x));
  ReplaceFirstOccurrence(text, "@y", distance(ecliptic.y));
  ReplaceFirstOccurrence(text, "@z", distance(ecliptic.z));
  ReplaceFirstOccurrence(text, "@r", distance(polar.radius));
  UStrings::Angle2StringAccurate(polar.theta, value, 5, 1);
  ReplaceFirstOccurrence(text, "@t", value);
  UStrings::Angle2StringAccurate(polar.phi, value, 5, 1);
  ReplaceFirstOccurrence(text, "@p", value);
  layer->DrawLine(text);
}

SInt16 TStationaryLocation::GetEditingID() { return 2030; }

// ---- persistence

void TStationaryLocation::ReadSelfFromStream(LStream* stream) {
  // The version comes from the services, so it must be set before reading starts. The order of
  // reads must mirror WriteSelf: version 31 takes 24 + 1 + 72 + 24 = 121 bytes, version 25 stops
  // after 97, and version 20 after the 24 of the position.
  const long version = TLocationServices::Get().GetVersionBeingRead();
  TCartesian position = ReadVectorFromStream(stream);
  if (version >= kFirstOrientationVersion && version <= kLastEclipticVersion) ConvertEclipticHelio(position, 0);
  fHelioJ2000 = position;
  if (version >= kFirstOrientationVersion) {
    // The value is dropped, but the byte must be consumed or the nine doubles after it would be
    // read one byte off.
    stream->ReadUInt8();  // obsolete
    TMatrix& m = fJ2000ToAltAz;
    for (double* element : {&m.m00, &m.m01, &m.m02, &m.m10, &m.m11, &m.m12, &m.m20, &m.m21, &m.m22}) {
      *element = stream->ReadDouble();
    }
  }
  // Cleared first so that refreshing from a stream older than version 31 does not keep the former
  // centre.
  fRotationCentre = TCartesian();
  if (version >= kFirstCentreVersion) fRotationCentre = ReadVectorFromStream(stream);
}

void TStationaryLocation::RefreshFromStream(LStream* stream) {
  TLocation::RefreshFromStream(stream);
  ReadSelfFromStream(stream);
  MarkInvalid();
}

void TStationaryLocation::WriteSelf(LStream* stream, long version) {
  TLocation::WriteSelf(stream, version);
  // The conversion works in place, so it is done on a copy and the location itself stays
  // equatorial.
  TCartesian position = fHelioJ2000;
  if (version >= kFirstOrientationVersion && version <= kLastEclipticVersion) ConvertEclipticHelio(position, 1);
  WriteVectorToStream(stream, position);
  if (version >= kFirstOrientationVersion) {
    stream->WriteUInt8(0);
    const TMatrix& m = fJ2000ToAltAz;
    for (double element : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22}) stream->WriteDouble(element);
  }
  if (version >= kFirstCentreVersion) WriteVectorToStream(stream, fRotationCentre);
}

bool TStationaryLocation::CanUpdateFromValueList(TValueList* list) {
  if (list == nullptr) return false;
  LStr255 kind;
  if (!list->Get(Key(kKeyLocationKind), kind)) return true;
  return kind == Key(kKindStationary);
}

bool TStationaryLocation::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return false;
  TLocation::ReadFromValueList(list);
  TCartesian position;
  // The equatorial entry wins, and the ecliptic one is only a fallback. With neither readable, the
  // position stays as it was and the method still returns true.
  if (ReadVector(list, kKeyEquatorialPosition, position)) {
    fHelioJ2000 = position;
  } else if (ReadVector(list, kKeyEclipticPosition, position)) {
    ConvertEclipticHelio(position, 0);
    fHelioJ2000 = position;
  }
  // The orientation read is where the view rests: the goal too, or the view would go on
  // turning toward a goal the list never held.
  if (ReadMatrix(list, kKeyOrientation, fJ2000ToAltAz)) fGoalJ2000ToAltAz = fJ2000ToAltAz;
  ReadVector(list, kKeyRotationCentre, fRotationCentre);
  return true;
}

void TStationaryLocation::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  TLocation::WriteToValueList(list);
  list->Set(Key(kKeyLocationKind), Key(kKindStationary), 0);
  fHelioJ2000.WriteToValueList(list, Key(kKeyEquatorialPosition));
  TCartesian ecliptic = fHelioJ2000;
  // The same position goes out a second time in ecliptic form, the entry ReadFromValueList falls
  // back on.
  ConvertEclipticHelio(ecliptic, 1);
  ecliptic.WriteToValueList(list, Key(kKeyEclipticPosition));
  list->SetBoolean(Key(kKeyObsoleteFlag), 0, 0);
  WriteMatrix(list, kKeyOrientation, fJ2000ToAltAz);
  fRotationCentre.WriteToValueList(list, Key(kKeyRotationCentre));
}
