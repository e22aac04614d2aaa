/*
 * Places a body from a table of timed positions and keeps which segments of its path are drawn.
 * UpdatePosition has CalculatePositionAtTime interpolate between the two samples around the
 * situation's time or, outside the table, may take a point on the ground of a named body;
 * NaturalToEquatorial then turns the result to the equator of date. Both sources must therefore
 * deliver the same frame, the one IsOrbitPlanetCentricXYZ selects. The bracket of samples found
 * for a position is kept for the next search and sets the time step of the velocity. Segment
 * states are saved to a stream or a value list.
 */
#include "bodies/TDynamicXYZPlanet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "time/TTime.h"

namespace {

constexpr std::uint32_t kMostSegmentStates = 32;
// Value-list keys: the flag that has the situation read orbits and paths back, and the
// prefix of a segment's entry.
constexpr short kSituationFlagStrings = 10087;
constexpr short kReadOrbitsAndPathsItem = 17;
constexpr short kSegmentKeyStrings = 10107;
constexpr short kSegmentKeyItem = 58;

TCartesian ToVector(const TSpacetimeValue& s) { return TCartesian(s.fX, s.fY, s.fZ); }

// Writing and reading both build the key here, so a changed format would orphan saved entries.
// Segment 3 of a body named Probe gives the prefix followed by Probe_3.
LStr255 SegmentKey(const TStaticPlanet& body, std::uint32_t segment) {
  LStr255 key(kSegmentKeyStrings, kSegmentKeyItem);
  key += body.GetEnglishName();
  key += "_";
  key.Append(long(segment));
  return key;
}

LStr255 TypeCodeOf(const TStaticPlanet& body) {
  LStr255 code;
  code.Assign(UInt32(body.GetObjectTypeID()));
  return code;
}

}  // namespace

// A lone segment starts drawn and needs no name. With more, the numbers from 1 to 32 are tried and
// each named one gets an entry, switched off, until n names are found. The set of entries is fixed
// here, since SetOrbitSegmentDrawState adds none.
TDynamicXYZPlanet::TDynamicXYZPlanet(TStaticXYZPlanet* staticPlanet, PlanetID planetID, PlanetID parentID,
                                     TSituation* situation)
    : TDynamicPlanet(staticPlanet, planetID, parentID, situation) {
  const std::uint32_t n = GetNumberOfOrbitSegments();
  if (n == 1) {
    fSegmentDrawStates[1] = 1;
    return;
  }
  std::uint32_t named = 0;
  for (std::uint32_t k = 1; k <= kMostSegmentStates && named < n; ++k) {
    if (staticPlanet == nullptr || staticPlanet->GetOrbitSegmentName(k).empty()) continue;
    fSegmentDrawStates[k] = 0;
    ++named;
  }
}

TDynamicXYZPlanet::~TDynamicXYZPlanet() = default;

TStaticXYZPlanet* TDynamicXYZPlanet::GetXYZStatic() const { return dynamic_cast<TStaticXYZPlanet*>(fStaticPlanet); }

double TDynamicXYZPlanet::SituationTime() const {
  TTime* time = GetTime();
  return time != nullptr ? time->GetDynamicDecimalCenturies() : fRequestedTime;
}

// ---- positions

TCartesian TDynamicXYZPlanet::InterpolatePosition(double T, bool smooth) {
  const TStaticXYZPlanet* body = GetXYZStatic();
  if (body == nullptr || body->fSamples.empty()) return TCartesian();
  const std::vector<TSpacetimeValue>& s = body->fSamples;
  const std::int32_t n = std::int32_t(s.size());
  if (n == 1) return ToVector(s[0]);
  // The last bracket is reused if its samples are still neighbours within the table and enclose T,
  // both ends included; otherwise the bisection runs.
  const bool kept = fBracketHigh - fBracketLow == 1 && fBracketLow >= 0 && fBracketHigh < n &&
                    s[fBracketLow].fTime <= T && T <= s[fBracketHigh].fTime;
  if (!kept) {
    std::int32_t low = 0, high = n - 1;
    // Halves the range until low and high are neighbours. With five samples and T between samples
    // 2 and 3, (0, 4) becomes (2, 4) and then (2, 3). A T before or after the table ends in the
    // first or last pair, and the interpolation below then extrapolates.
    while (high - low > 1) {
      const std::int32_t mid = (low + high) / 2;
      if (T >= s[mid].fTime)
        low = mid;
      else
        high = mid;
    }
    fBracketLow = low;
    fBracketHigh = high;
  }
  const TCartesian P1 = ToVector(s[fBracketLow]);
  const TCartesian P2 = ToVector(s[fBracketHigh]);
  const double span = s[fBracketHigh].fTime - s[fBracketLow].fTime;
  // Two samples with the same time would divide by zero; f = 0 takes the first of them.
  const double f = span != 0.0 ? (T - s[fBracketLow].fTime) / span : 0.0;
  if (smooth && fBracketLow > 0 && fBracketHigh < n && n > 2) {
    // The parabola through three samples taken as equally spaced: P0 at f = -1, P1 at 0,
    // P2 at 1.
    const TCartesian P0 = ToVector(s[fBracketLow - 1]);
    // At f = 0 this gives P1 and at f = 1 it gives P2, so the curve meets the samples. For x
    // values 0, 1 and 4 and f = 0.5, a is 0.25 and b is 0.125, and the result is 1 + 1 + 0.25 =
    // 2.25, where a straight line would give 2.5.
    const double a = 0.5 * f, b = 0.5 * f * f;
    return TCartesian(P1.x + a * (P2.x - P0.x) + b * (P2.x - 2.0 * P1.x + P0.x),
                      P1.y + a * (P2.y - P0.y) + b * (P2.y - 2.0 * P1.y + P0.y),
                      P1.z + a * (P2.z - P0.z) + b * (P2.z - 2.0 * P1.z + P0.z));
  }
  return TCartesian(P1.x + f * (P2.x - P1.x), P1.y + f * (P2.y - P1.y), P1.z + f * (P2.z - P1.z));
}

TCartesian TDynamicXYZPlanet::CalculatePositionAtTime(double T) {
  // The hiding override is the user's (the Find panel's Hidden box): a new place at each new
  // time leaves it as it is, or a hidden mission would come back at the next frame.
  const TStaticXYZPlanet* body = GetXYZStatic();
  if (body == nullptr || body->fSamples.empty()) return TCartesian();
  const std::int32_t n = std::int32_t(body->fSamples.size());
  if (body->IsTimeValid(T)) return n == 1 ? ToVector(body->fSamples[0]) : InterpolatePosition(T, false);
  if (T > body->fEndTime) {
    // Outside the table the bracket is set to the nearest pair, so that GetCurrentVelocityVector
    // finds indexes that fit. A single sample gives 0 and 0.
    fBracketLow = std::max(0, n - 2);
    fBracketHigh = n - 1;
    if (body->fInfiniteLifetime) return TCartesian();
    return GetPrePostPosition(body->fPostOrbitPlanet, body->fPostOrbitCoords);
  }
  if (T < body->fStartTime) {
    fBracketLow = 0;
    fBracketHigh = std::min(1, n - 1);
    return GetPrePostPosition(body->fPreLaunchPlanet, body->fPreLaunchCoords);
  }
  return TCartesian();  // a time that is not a number
}

// Adds a ground point to the named body's position and turns the sum back into the frame of the
// samples, undoing in advance what NaturalToEquatorial will apply. If the body, the situation or
// the time is missing, the result is the zero vector.
TCartesian TDynamicXYZPlanet::GetPrePostPosition(const std::string& bodyName, const TPolar& surface) {
  TStaticPlanet* root = TStaticPlanet::GetRootPlanet();
  if (root == nullptr || bodyName.empty() || bodyName.size() > 255 || fPlanetSituation == nullptr) return TCartesian();
  TStaticPlanet* named = root->FindByNameEnglish(LStr255(bodyName.c_str()), true);
  TDynamicPlanet* tree = fPlanetSituation->GetRootPlanet();
  TDynamicPlanet* B = named != nullptr && tree != nullptr ? tree->FindPlanet(named->GetPlanetID()) : nullptr;
  TTime* time = GetTime();
  // A body named as its own launch site would ask itself for the position being worked out.
  if (B == nullptr || B == this || time == nullptr) return TCartesian();

  double T = time->GetDynamicDecimalCenturies();
  TCartesian P;
  B->GetHelioEquatorial(P, 0.0, &T);
  // The point of the body's surface below the craft, from the body's centre, equator of date.
  TMatrix toBody;
  B->CalculatePlanetMatrixFloat(toBody, B->fComputedTime);
  const double r = B->GetRealRadius();
  // theta serves as latitude and phi as longitude on a sphere of radius r; the radius in surface
  // is not used. Latitude 0 and longitude 90 degrees give (0, r, 0).
  const TCartesian fixed(r * std::cos(surface.theta) * std::cos(surface.phi),
                         r * std::cos(surface.theta) * std::sin(surface.phi), r * std::sin(surface.theta));
  TCartesian S;
  S.InverseMatrixTimesVector(toBody, fixed);
  const TCartesian Q = P + S;

  if (IsOrbitPlanetCentricXYZ()) {
    TDynamicPlanet* parent = tree->FindPlanet(GetParentID());
    if (parent == nullptr) return TCartesian();
    TCartesian R;
    parent->GetHelioEquatorial(R, 0.0, &T);
    TMatrix ecliptic;
    time->GetEclipticMatrixFloat(ecliptic);
    TCartesian out;
    out.InverseMatrixTimesVector(ecliptic, Q - R);
    return out;
  }
  TTime then;
  // Times count Julian centuries of 36525 days from J2000, so 0.25 gives 2451545 + 9131.25 =
  // 2460676.25.
  then.SetJulianDate(2451545.0 + 36525.0 * B->fComputedTime);
  TMatrix toJ2000;
  then.GetPrecessMatrixFloat(toJ2000, true);
  TCartesian out;
  out.InverseMatrixTimesVector(gEclipticToEquatorialJ2000Float, toJ2000 * Q);
  return out;
}

// Takes a central difference with a step of a hundredth of the bracket, so the result is in
// distance per Julian century. Samples one day apart are probed 0.01 day to either side. The
// bracket is the one the last position left, so the position has to be calculated first.
TCartesian TDynamicXYZPlanet::GetCurrentVelocityVector(bool geo) {
  const TStaticXYZPlanet* body = GetXYZStatic();
  if (body == nullptr || body->fSamples.size() < 2) return TCartesian();
  const std::int32_t n = std::int32_t(body->fSamples.size());
  const std::int32_t low = std::clamp(fBracketLow, 0, n - 1), high = std::clamp(fBracketHigh, 0, n - 1);
  const double delta = (body->fSamples[high].fTime - body->fSamples[low].fTime) / 100.0;
  if (!(delta > 0.0)) return TCartesian();
  const double T = SituationTime();
  const TCartesian ahead = InterpolatePosition(T + delta, true);
  const TCartesian behind = InterpolatePosition(T - delta, true);
  TCartesian v((ahead.x - behind.x) / (2.0 * delta), (ahead.y - behind.y) / (2.0 * delta),
               (ahead.z - behind.z) / (2.0 * delta));
  if (geo && fPlanetSituation != nullptr) {
    TDynamicPlanet* parent = GetParentPlanet();
    TTime* time = GetTime();
    if (parent != nullptr && parent->fStaticPlanet != nullptr && time != nullptr) {
      TCartesian u = fMotherPlanetVector;
      u.Normalize();
      TCartesian east;
      // u has unit length, so its product with the pole is as long as the cosine of the latitude.
      // This scales the ground speed by itself: full at the equator, half at 60 degrees, none at
      // the poles.
      east.AssignCrossProduct(TCartesian(0.0, 0.0, 1.0), u);
      east.MultByFactor(parent->fStaticPlanet->fRotationRate * parent->GetRealRadius());
      TMatrix ecliptic;
      time->GetEclipticMatrixFloat(ecliptic);
      TCartesian turned;
      turned.InverseMatrixTimesVector(ecliptic, east);
      v = v - turned;
    }
  }
  return v;
}

bool TDynamicXYZPlanet::IsOrbitPlanetCentricXYZ() const {
  const TStaticXYZPlanet* body = GetXYZStatic();
  return body != nullptr && body->fPlanetCentric;
}

void TDynamicXYZPlanet::CalculateNaturalPosition() { fNaturalPosition = TPolar(CalculatePositionAtTime(SituationTime())); }

double TDynamicXYZPlanet::GetParentDistanceEstimate() { return CalculatePositionAtTime(SituationTime()).GetLength(); }

void TDynamicXYZPlanet::NaturalToEquatorial() {
  const TCartesian v(fNaturalPosition);
  TTime* time = GetTime();
  if (time == nullptr) {
    fMotherPlanetVector = v;
    return;
  }
  TMatrix m;
  // Planet-centred samples refer to the ecliptic of date and need one rotation. The others refer
  // to the J2000 ecliptic, so they go to the J2000 equator first and are then precessed to date.
  if (IsOrbitPlanetCentricXYZ()) {
    time->GetEclipticMatrixFloat(m);
    fMotherPlanetVector = m * v;
  } else {
    time->GetPrecessMatrixFloat(m, false);
    fMotherPlanetVector = m * (gEclipticToEquatorialJ2000Float * v);
  }
}

void TDynamicXYZPlanet::UpdatePosition(double precision) {
  // The precision plays no part in this test: the table has one answer for a time, so a finer
  // request at the same time needs no new calculation.
  if (fRequestedTime == fComputedTime) return;
  SetComputedTime(fRequestedTime);
  fRequestedPrecision = precision;
  fAchievedPrecision = 0.0;  // tabulated positions are taken as exact
  CalculateNaturalPosition();
  NaturalToEquatorial();
}

bool TDynamicXYZPlanet::GetTrajectorySpan(double& startT, double& endT, bool& infiniteLifetime) const {
  const TStaticXYZPlanet* body = GetXYZStatic();
  if (body == nullptr) return false;
  startT = body->fStartTime;
  endT = body->fEndTime;
  infiniteLifetime = body->fInfiniteLifetime;
  return true;
}

// ---- segments

std::uint32_t TDynamicXYZPlanet::GetNumberOfOrbitSegments() const {
  const TStaticXYZPlanet* body = GetXYZStatic();
  return body != nullptr ? body->GetNumberOfOrbitSegments() : 0;
}

void TDynamicXYZPlanet::GetOrbitSegmentName(std::uint32_t segment, LStr255& out) const {
  if (const TStaticXYZPlanet* body = GetXYZStatic()) body->GetOrbitSegmentName(segment, out);
}

std::uint8_t TDynamicXYZPlanet::GetOrbitSegmentDrawState(std::uint32_t segment) const {
  const auto found = fSegmentDrawStates.find(segment);
  return found != fSegmentDrawStates.end() ? found->second : 0;
}

// An unknown segment is ignored, not added, so the readers below may pass on numbers this body has
// no entry for.
void TDynamicXYZPlanet::SetOrbitSegmentDrawState(std::uint32_t segment, std::uint8_t state) {
  if (auto found = fSegmentDrawStates.find(segment); found != fSegmentDrawStates.end()) found->second = state;
}

void TDynamicXYZPlanet::WriteOrbitSegmentsToStream(LStream* stream) {
  const std::uint32_t n = GetNumberOfOrbitSegments();
  stream->WriteInt32(SInt32(n));
  for (std::uint32_t k = 1; k <= n; ++k) stream->WriteBoolean(GetOrbitSegmentDrawState(k) != 0);
}

// Mirrors WriteOrbitSegmentsToStream: a count, then one boolean per segment from 1. States for
// segments this body lacks are still read, which leaves the stream behind the whole record.
void TDynamicXYZPlanet::ReadOrbitSegmentsFromStream(LStream* stream) {
  const SInt32 count = stream->ReadInt32();
  if (count < 1) return;
  // Each state is one byte: a count beyond what the stream holds reads no further.
  for (SInt32 k = 1; k <= count; ++k) {
    if (stream->GetLength() - stream->GetMarker() < 1) break;
    const bool on = stream->ReadBoolean();
    SetOrbitSegmentDrawState(std::uint32_t(k), on ? 1 : 0);
  }
}

void TDynamicXYZPlanet::WriteOrbitsAndPathsToValueList(TValueList* list, bool family) {
  TDynamicPlanet::WriteOrbitsAndPathsToValueList(list, family);
  const std::uint32_t n = GetNumberOfOrbitSegments();
  for (std::uint32_t k = 1; k <= n; ++k) WritePassedOrbitSegmentStateToValueList(list, k, GetOrbitSegmentDrawState(k));
}

void TDynamicXYZPlanet::WritePassedOrbitSegmentStateToValueList(TValueList* list, std::uint32_t segment,
                                                                std::uint8_t state) {
  if (list == nullptr || fStaticPlanet == nullptr) return;
  list->SetBoolean(kSituationFlagStrings, kReadOrbitsAndPathsItem, 1, 0);
  LStr255 value;
  value.AssignBoolean(state != 0);
  value += ", ";
  value += TypeCodeOf(*fStaticPlanet);
  list->Set(SegmentKey(*fStaticPlanet, segment), value, 0);
}

void TDynamicXYZPlanet::ReadOrbitsAndPathsFromValueList(TValueList* list) {
  TDynamicPlanet::ReadOrbitsAndPathsFromValueList(list);
  if (list == nullptr || fStaticPlanet == nullptr) return;
  const std::uint32_t n = GetNumberOfOrbitSegments();
  for (std::uint32_t k = 1; k <= n; ++k) {
    LStr255 value;
    if (!list->Get(SegmentKey(*fStaticPlanet, k), value) || value.Length() == 0) continue;
    long position = 1;
    LStr255 first, second;
    UStrings::ExtractCommaDelimitedField(value, position, first, true);
    const bool on = first.CompareTo("Yes") == 0;
    // An entry with no second field is accepted as it is. Where a type code follows, its first
    // four characters must match this body's, so an entry left by a body of the same name but
    // another type does not change the state.
    if (position <= value.Length()) {
      UStrings::ExtractCommaDelimitedField(value, position, second, true);
      const LStr255 code = TypeCodeOf(*fStaticPlanet);
      if (second.Length() < 4 || std::memcmp(second.ConstTextPtr(), code.ConstTextPtr(), 4) != 0) continue;
    }
    SetOrbitSegmentDrawState(k, on ? 1 : 0);
  }
}
