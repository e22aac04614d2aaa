#include "layers/constellations/TConstellationDI.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/images/TImageLH.h"
#include "platform/LException.h"
#include "platform/Resources.h"

TConstellationDI* TConstellationDI::sOnlyInstance = nullptr;

namespace {

constexpr OSType kTableType = 'CoD2';
constexpr SInt16 kNameList = 9500;

// Rotation from the mean equator and equinox of B1875.0 to J2000.0 (rows in order), the
// frame of the official boundaries (Delporte 1930; Roman 1987).
constexpr double kJ1875ToJ2000Float[3][3] = {
    {0.999535887967579, -0.027936484677687515, -0.012147484818542137},
    {0.027936484212026224, 0.9996096855027646, -0.0001697544940606479},
    {0.012147485749864712, -0.00016968185089979407, 0.999926201999153},
};

// Components of a stored direction: 2^-31 per unit.
constexpr double kFromFixedPoint = 4.656612875245797e-10;

std::uint32_t U32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

TCartesian Vertex(const unsigned char* p) {
  return TCartesian(double(std::int32_t(U32(p))) * kFromFixedPoint, double(std::int32_t(U32(p + 4))) * kFromFixedPoint,
                    double(std::int32_t(U32(p + 8))) * kFromFixedPoint);
}

void LoadTable(SInt16 id, std::vector<unsigned char>& out) {
  std::vector<UInt8> data;
  if (!GetResourceData(kTableType, id, data)) Throw_(err_NilPointer);
  out.assign(data.begin(), data.end());
}

void CopyPString(const std::string& text, unsigned char* out) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, text.data(), n);
}

}  // namespace

TConstellationDI::TConstellationDI() {
  sOnlyInstance = this;
  try {
    LoadConstellationData();
    LoadTable(2, fPickerGrid);
    LoadTable(1, fIndex);
  } catch (...) {
    sOnlyInstance = nullptr;
    throw;
  }
  fRAColumns = kRAColumns;
  fDecRows = kDecRows;
  MakeLookUpTable();
  SetupConstellationNames();
  BuildImageLayers();
}

TConstellationDI::~TConstellationDI() {
  if (sOnlyInstance == this) sOnlyInstance = nullptr;
}

void TConstellationDI::LoadConstellationData() {
  if (fLoaded) return;
  LoadTable(3, fTable3);
  LoadTable(0, fBoundaries);
  LoadTable(4, fTable4);
  fLoaded = true;
}

void TConstellationDI::MakeLookUpTable() {
  for (auto& table : fLookupTables) table.clear();
  for (int i = 0; i <= kRAColumns; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / kRAColumns;
    fLookupTables[0].push_back(std::cos(angle));
    fLookupTables[1].push_back(std::sin(angle));
  }
  for (int j = 0; j <= kDecRows; ++j) {
    const double angle = std::numbers::pi * j / kDecRows;
    fLookupTables[2].push_back(std::sin(angle));
    fLookupTables[3].push_back(std::cos(angle));
  }
}

TCartesian TConstellationDI::J2000ToB1875(TCartesian const& v) {
  const auto& m = kJ1875ToJ2000Float;
  return TCartesian(m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                    m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z);
}

TCartesian TConstellationDI::B1875ToJ2000(TCartesian const& v) {
  const auto& m = kJ1875ToJ2000Float;
  return TCartesian(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                    m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

void TConstellationDI::PickerCell(TCartesian const& p, int& column, int& row) {
  const double ra = FullArcTan(p.y, p.x);  // [0, 2π)
  column = std::clamp(int(ra * kRAColumns / (2.0 * std::numbers::pi)), 0, kRAColumns - 1);
  const double z = std::clamp(p.z, -1.0, 1.0);
  row = std::clamp(int(kDecRows * (0.5 - std::asin(z) / std::numbers::pi)), 0, kDecRows - 1);
}

Constellation TConstellationDI::Candidate(std::size_t cell, int k) const {
  const Constellation c = fPickerGrid[cell * kPickerCellSize + 2 + std::size_t(k)];
  return c < kConstellationCount ? c : kNoConstellation;
}

Constellation TConstellationDI::WhichConstellation(TCartesian const& v) const {
  int column = 0;
  int row = 0;
  PickerCell(J2000ToB1875(v), column, row);
  const std::size_t cell = std::size_t(column) * kDecRows + std::size_t(row);
  if ((cell + 1) * kPickerCellSize > fPickerGrid.size()) return kNoConstellation;
  const int kind = fPickerGrid[cell * kPickerCellSize + 1];
  if (kind > 3) return kNoConstellation;
  // The last candidate holds every direction of the cell that lies in none of the others:
  // it is never tested.
  for (int k = 0; k < kind; ++k) {
    const Constellation c = Candidate(cell, k);
    if (PointInConstellation(v, c)) return c;
  }
  return Candidate(cell, kind);
}

int TConstellationDI::IntegrateLine(TCartesian const& p, TCartesian const& a, TCartesian const& b) {
  TCartesian q;
  if (std::fabs(a.z - b.z) < 1e-6) {
    // Along a parallel: p moved along its meridian onto a's parallel.
    const double pr2 = p.x * p.x + p.y * p.y;
    if (pr2 <= 0.0) return 0;
    const double scale = std::sqrt((a.x * a.x + a.y * a.y) / pr2);
    q = TCartesian(p.x * scale, p.y * scale, a.z);
    const double ab = a.x * b.x + a.y * b.y;
    if (!((a.x * q.x + a.y * q.y) > ab && (b.x * q.x + b.y * q.y) > ab)) return 0;
  } else {
    // Along a meridian: the point of a's meridian at p's declination.
    if (!(std::min(a.z, b.z) < p.z && p.z < std::max(a.z, b.z))) return 0;
    const double ar2 = a.x * a.x + a.y * a.y;
    if (ar2 <= 0.0) return 0;
    const double scale = std::sqrt((p.x * p.x + p.y * p.y) / ar2);
    q = TCartesian(a.x * scale, a.y * scale, p.z);
  }
  const TCartesian d(b.x - a.x, b.y - a.y, b.z - a.z);
  TCartesian pq;
  pq.AssignCrossProduct(p, q);
  return d.GetDotProduct(pq) > 0.0 ? 1 : -1;
}

int TConstellationDI::CrossingSum(TCartesian const& p, std::vector<TCartesian> const& vertices) {
  int sum = 0;
  const std::size_t n = vertices.size();
  for (std::size_t k = 0; k < n; ++k) sum += IntegrateLine(p, vertices[k], vertices[(k + 1) % n]);
  return sum;
}

std::vector<TCartesian> TConstellationDI::GetBoundary(Constellation c) const {
  std::vector<TCartesian> vertices;
  if (c >= kConstellationCount || fIndex.size() < std::size_t(c + 1) * kIndexRecordSize) return vertices;
  const std::size_t offset = U32(&fIndex[std::size_t(c) * kIndexRecordSize]);
  if (offset + 4 > fBoundaries.size()) return vertices;
  const std::size_t n = U32(&fBoundaries[offset]);
  if (n > (fBoundaries.size() - offset - 4) / 12) return vertices;  // a cut table: no boundary
  vertices.reserve(n);
  for (std::size_t k = 0; k < n; ++k) vertices.push_back(Vertex(&fBoundaries[offset + 4 + 12 * k]));
  return vertices;
}

namespace {

// Whether the B1875 point p lies inside a boundary of n vertices (vertex(k) gives vertex k).
//
// The crossing sum over all edges (IntegrateLine) is ±4 inside an ordinary polygon and 0
// outside only while the polygon spans less than half the sky in right ascension at p's
// declination: a crossing of p's parallel more than 12 hours away counts with the opposite
// sign, so a point across the sky from a wide constellation (Draco, Hydra) sums to ±2 and a
// point inside one of its far lobes can sum to 0. The crossings of p's meridian north of p
// have no such limit: the boundary's parallels crossed between p and the north pole number
// odd inside a constellation that does not hold the pole and even inside the one that does.
template <typename VertexAt>
bool InsideBoundary(TCartesian const& p, std::size_t n, Constellation c, VertexAt vertex) {
  if (n < 2) return false;
  int northCrossings = 0;
  TCartesian first = vertex(0);
  TCartesian a = first;
  for (std::size_t k = 1; k <= n; ++k) {
    const TCartesian b = k < n ? vertex(k) : first;
    if (a.z > p.z && std::fabs(a.z - b.z) < 1e-6 && TConstellationDI::IntegrateLine(p, a, b) != 0) ++northCrossings;
    a = b;
  }
  const bool odd = (northCrossings & 1) != 0;
  return c == kNorthPoleConstellation ? !odd : odd;
}

}  // namespace

bool TConstellationDI::PointInBoundary(TCartesian const& p, std::vector<TCartesian> const& vertices, Constellation c) {
  if (p.x * p.x + p.y * p.y < 1e-24) return c == (p.z > 0 ? kNorthPoleConstellation : kSouthPoleConstellation);
  return InsideBoundary(p, vertices.size(), c, [&](std::size_t k) { return vertices[k]; });
}

bool TConstellationDI::PointInConstellation(TCartesian const& v, Constellation c) const {
  if (c >= kConstellationCount || fBoundaries.empty()) return false;
  if (fIndex.size() < std::size_t(c + 1) * kIndexRecordSize) return false;
  const TCartesian p = J2000ToB1875(v);
  // Exactly at a pole of B1875 a point has no meridian and no crossing counts: it lies in the
  // pole's constellation and in no other.
  if (p.x * p.x + p.y * p.y < 1e-24)
    return c == (p.z > 0 ? kNorthPoleConstellation : kSouthPoleConstellation);
  const std::size_t offset = U32(&fIndex[std::size_t(c) * kIndexRecordSize]);
  if (offset + 4 > fBoundaries.size()) return false;
  const std::size_t n = U32(&fBoundaries[offset]);
  if (n == 0 || n > (fBoundaries.size() - offset - 4) / 12) return false;
  const unsigned char* base = &fBoundaries[offset + 4];
  return InsideBoundary(p, n, c, [base](std::size_t k) { return Vertex(base + 12 * k); });
}

TCartesian TConstellationDI::GetCentre(Constellation c) const {
  if (c >= kConstellationCount || fIndex.size() < std::size_t(c + 1) * kIndexRecordSize) return TCartesian();
  return Vertex(&fIndex[std::size_t(c) * kIndexRecordSize + 76]);
}

bool TConstellationDI::IsZodiac(Constellation c) const {
  if (c >= kConstellationCount || fIndex.size() < std::size_t(c + 1) * kIndexRecordSize) return false;
  return fIndex[std::size_t(c) * kIndexRecordSize + 102] != 0;
}

void TConstellationDI::SetMarked(Constellation c, bool marked) {
  if (c >= kConstellationCount || fIndex.size() < std::size_t(c + 1) * kIndexRecordSize) return;
  fIndex[std::size_t(c) * kIndexRecordSize + 100] = marked ? 1 : 0;
}

bool TConstellationDI::IsMarked(Constellation c) const {
  if (c >= kConstellationCount || fIndex.size() < std::size_t(c + 1) * kIndexRecordSize) return false;
  return fIndex[std::size_t(c) * kIndexRecordSize + 100] != 0;
}

void TConstellationDI::MarkCellCandidates(long column, long row) {
  column %= kRAColumns;
  if (column < 0) column += kRAColumns;
  if (row < 0 || row >= kDecRows) return;
  const std::size_t cell = std::size_t(column) * kDecRows + std::size_t(row);
  if ((cell + 1) * kPickerCellSize > fPickerGrid.size()) return;
  const int kind = fPickerGrid[cell * kPickerCellSize + 1];
  if (kind > 3) return;
  for (int k = 0; k <= kind; ++k)
    if (const Constellation c = Candidate(cell, k); c < kConstellationCount) SetMarked(c, true);
}

void TConstellationDI::SetupConstellationNames() {
  fNames.assign(kConstellationCount, {});
  fCommonNames.assign(kConstellationCount, {});
  fTranslatedNames.assign(kConstellationCount, {});
  fTranslatedCommonNames.assign(kConstellationCount, {});
  Str255 item;
  for (int c = 0; c < kConstellationCount; ++c) {
    GetIndString(item, kNameList, SInt16(2 * c + 1));
    fNames[c].assign(reinterpret_cast<const char*>(item + 1), item[0]);
    GetIndString(item, kNameList, SInt16(2 * c + 2));
    fCommonNames[c].assign(reinterpret_cast<const char*>(item + 1), item[0]);
  }
}

void TConstellationDI::SetTranslatedNames(std::vector<std::string> const& names,
                                          std::vector<std::string> const& commonNames) {
  for (int c = 0; c < kConstellationCount; ++c) {
    fTranslatedNames[c] = std::size_t(c) < names.size() ? names[c] : std::string();
    fTranslatedCommonNames[c] = std::size_t(c) < commonNames.size() ? commonNames[c] : std::string();
  }
}

void TConstellationDI::GetEnglishName(Constellation c, unsigned char* name) const {
  name[0] = 0;
  if (c < kConstellationCount && c < fNames.size()) CopyPString(fNames[c], name);
}

bool TConstellationDI::GetTranslatedName(Constellation c, unsigned char* name) const {
  name[0] = 0;
  if (c >= kConstellationCount) return false;
  if (!fTranslatedNames[c].empty()) {
    CopyPString(fTranslatedNames[c], name);
    return true;
  }
  CopyPString(fNames[c], name);
  return false;
}

bool TConstellationDI::GetTranslatedCommonName(Constellation c, unsigned char* name) const {
  name[0] = 0;
  if (c >= kConstellationCount) return false;
  if (!fTranslatedCommonNames[c].empty()) {
    CopyPString(fTranslatedCommonNames[c], name);
    return true;
  }
  CopyPString(fCommonNames[c], name);
  return false;
}
