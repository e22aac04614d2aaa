/*
 * Answers geometry questions about one tile of a six-face cube map: its neighbour, its corner
 * directions, the same point at another tile size, and a short text key. GetAdjacentTile builds
 * each move from straight steps; a step inside the face changes x or y by one, and a step off it
 * goes through the four edge tables. These tables must agree with the axes in FacePointDirection,
 * whose inverse is FacePlanePoint. Apart from the key's static buffer, the code keeps no state
 * between calls.
 */
#include "layers/allsky/TCubeFaceTile.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/TCartesian.h"

namespace {

// The characters stand in rising character-code order, so comparing keys byte by byte orders them
// as the numbers would. The highest index is 17, and 16 tiles per side becomes 'G'.
constexpr char kKeyAlphabet[] = "0123456789ABCDEFGH";

// Where a straight step off a face lands: the neighbour's face and its x and y from the
// stepping tile's x, y and N = n - 1.
enum class Coord { kX, kNMinusX, kY, kNMinusY, kZero, kN };
// The landing place is stored as a rule and not as a number, so one entry serves every tile on
// that edge at every number of tiles per side.
struct EdgeCrossing {
  int face;
  Coord x;
  Coord y;
};

// Indexed [face]; one table for each straight step off the face.
constexpr EdgeCrossing kUpOff[6] = {{3, Coord::kNMinusX, Coord::kZero}, {0, Coord::kX, Coord::kN},
                                    {0, Coord::kZero, Coord::kX},      {0, Coord::kNMinusX, Coord::kZero},
                                    {0, Coord::kN, Coord::kNMinusX},   {1, Coord::kX, Coord::kN}};
// Entry 0 as an example: the left edge of face 0 is (-t, 1, 1), which is the top edge of face 2
// with s = -t. A step left from (0, y) therefore lands in column y of row 0 there.
constexpr EdgeCrossing kLeftOff[6] = {{2, Coord::kY, Coord::kZero}, {2, Coord::kN, Coord::kY},
                                      {3, Coord::kN, Coord::kY},    {4, Coord::kN, Coord::kY},
                                      {1, Coord::kN, Coord::kY},    {2, Coord::kNMinusY, Coord::kN}};
constexpr EdgeCrossing kDownOff[6] = {{1, Coord::kX, Coord::kZero},      {5, Coord::kX, Coord::kZero},
                                      {5, Coord::kZero, Coord::kNMinusX}, {5, Coord::kNMinusX, Coord::kN},
                                      {5, Coord::kN, Coord::kX},         {3, Coord::kNMinusX, Coord::kN}};
// Each crossing has a way back that must be changed along with it, sometimes in another table.
// Right off face 0 from row y lands on face 4 at (N - y, 0), and kUpOff[4] leads from there back
// to (N, y).
constexpr EdgeCrossing kRightOff[6] = {{4, Coord::kNMinusY, Coord::kZero}, {4, Coord::kZero, Coord::kY},
                                       {1, Coord::kZero, Coord::kY},       {2, Coord::kZero, Coord::kY},
                                       {3, Coord::kZero, Coord::kY},       {4, Coord::kY, Coord::kN}};

std::int32_t Resolve(Coord c, std::int32_t x, std::int32_t y, std::int32_t last) {
  switch (c) {
    case Coord::kX: return x;
    case Coord::kNMinusX: return last - x;
    case Coord::kY: return y;
    case Coord::kNMinusY: return last - y;
    case Coord::kZero: return 0;
    case Coord::kN: return last;
  }
  return 0;
}

bool LeavesFace(const TCubeFaceTile& tile, TCubeFaceTile::CardinalDirectionsEnum step) {
  const std::int32_t last = tile.fTilesPerSide - 1;
  switch (step) {
    case TCubeFaceTile::kUp: return tile.fY <= 0;
    case TCubeFaceTile::kLeft: return tile.fX <= 0;
    case TCubeFaceTile::kDown: return tile.fY >= last;
    case TCubeFaceTile::kRight: return tile.fX >= last;
    default: return false;
  }
}

// Gives the tile back unchanged for a step that is not one of the four straight ones, because
// LeavesFace answers false for it and the inner switch does nothing. The last choice of table is
// therefore reached for kRight alone.
TCubeFaceTile StraightStep(const TCubeFaceTile& tile, TCubeFaceTile::CardinalDirectionsEnum step) {
  TCubeFaceTile out = tile;
  if (!LeavesFace(tile, step)) {
    switch (step) {
      case TCubeFaceTile::kUp: --out.fY; break;
      case TCubeFaceTile::kLeft: --out.fX; break;
      case TCubeFaceTile::kDown: ++out.fY; break;
      case TCubeFaceTile::kRight: ++out.fX; break;
      default: break;
    }
    return out;
  }
  const EdgeCrossing* table = step == TCubeFaceTile::kUp     ? kUpOff
                              : step == TCubeFaceTile::kLeft ? kLeftOff
                              : step == TCubeFaceTile::kDown ? kDownOff
                                                             : kRightOff;
  // Keeps the table index in range: a face number below 0 uses the entry for face 0, one above 5
  // the entry for face 5.
  const int face = std::clamp(tile.fFace, 0, 5);
  const EdgeCrossing& crossing = table[face];
  const std::int32_t last = tile.fTilesPerSide - 1;
  out.fFace = crossing.face;
  out.fX = Resolve(crossing.x, tile.fX, tile.fY, last);
  out.fY = Resolve(crossing.y, tile.fX, tile.fY, last);
  return out;
}

}  // namespace

void TCubeFaceTile::GetAdjacentTile(CardinalDirectionsEnum direction, TCubeFaceTile& out) const {
  CardinalDirectionsEnum vertical = kUp;
  CardinalDirectionsEnum horizontal = kLeft;
  switch (direction) {
    case kUp:
    case kLeft:
    case kDown:
    case kRight: out = StraightStep(*this, direction); return;
    case kUpLeft: vertical = kUp; horizontal = kLeft; break;
    case kDownLeft: vertical = kDown; horizontal = kLeft; break;
    case kDownRight: vertical = kDown; horizontal = kRight; break;
    case kUpRight: vertical = kUp; horizontal = kRight; break;
  }
  const bool verticalLeaves = LeavesFace(*this, vertical);
  const bool horizontalLeaves = LeavesFace(*this, horizontal);
  // With one tile per side every step leaves the face, so all four diagonals end here.
  if (verticalLeaves && horizontalLeaves) {
    // A cube corner: there is no diagonal neighbour.
    out = *this;
    return;
  }
  // The step that stays on the face goes first, because x and y may turn at the edge. With n = 4,
  // up-right from face 2 (1, 0) goes to (2, 0) and then to face 0 (0, 2). Crossing first would
  // give face 0 (0, 1), where right means another direction, and end at (1, 1).
  if (verticalLeaves) {
    out = StraightStep(StraightStep(*this, horizontal), vertical);
    return;
  }
  out = StraightStep(StraightStep(*this, vertical), horizontal);
}

// The caller provides room for four vectors. With n = 2, tile (1, 0) gives s = 0, 0, 1, 1 and t =
// 1, 0, 0, 1. Tiles side by side on a face compute shared corners from the same integers, so their
// edges meet exactly.
void TCubeFaceTile::GetCornerVectors(TCartesian* corners) const {
  const double n = fTilesPerSide;
  const std::int32_t columns[4] = {fX, fX, fX + 1, fX + 1};
  const std::int32_t rows[4] = {fY, fY + 1, fY + 1, fY};
  for (int i = 0; i < 4; ++i) {
    const double s = 2.0 * columns[i] / n - 1.0;
    const double t = 1.0 - 2.0 * rows[i] / n;
    corners[i] = cube_faces::FacePointDirection(fFace, s, t);
  }
}

void TCubeFaceTile::NativeToOtherTextureCoord(FPointDouble& point, int otherTilesPerSide) const {
  // Stopping short of 1 keeps the point inside this tile. At u = 1 the last tile would give fu =
  // 1, and the floor below would pick a column past the edge.
  const double u = std::clamp(point.h, 0.0, 0.9999);
  const double v = std::clamp(point.v, 0.0, 0.9999);
  const double n = fTilesPerSide;
  const double m = otherTilesPerSide;
  const double fu = (fX + u) / n;
  const double fv = (fY + v) / n;
  // Column and row of the tile that holds the point at the other size; the caller gets just the
  // place inside it. For fX = 1, n = 2 and u = 0.25, fu is 0.625; with m = 4, kx is 2 and h
  // becomes 4 * (0.625 - 0.5) = 0.5.
  const double kx = std::floor(fu * m);
  const double ky = std::floor(fv * m);
  point.h = m * (fu - kx / m);
  point.v = m * (fv - ky / m);
}

const char* TCubeFaceTile::GetHash() const {
  static char sKey[5];
  // Values outside 0..17 take the nearest end of the alphabet, so the index stays inside it. Face
  // 4, 16 per side, x 3, y 12 gives "4G3C".
  auto character = [](std::int32_t value) { return kKeyAlphabet[std::clamp(value, 0, 17)]; };
  sKey[0] = character(fFace);
  sKey[1] = character(fTilesPerSide);
  sKey[2] = character(fX);
  sKey[3] = character(fY);
  sKey[4] = '\0';
  return sKey;
}

namespace cube_faces {

TCartesian FacePointDirection(int face, double s, double t) {
  TCartesian v;
  switch (face) {
    case 0: v = TCartesian(-t, -s, 1.0); break;
    case 1: v = TCartesian(1.0, -s, t); break;
    case 2: v = TCartesian(s, 1.0, t); break;
    case 3: v = TCartesian(-1.0, s, t); break;
    case 4: v = TCartesian(-s, -1.0, t); break;
    default: v = TCartesian(t, -s, -1.0); break;
  }
  // The component along the face's axis is 1 or -1 before this, so the length cannot be zero.
  v.Normalize();
  return v;
}

// Divides by the component along the face's axis, which undoes the scaling of FacePointDirection.
// For face 1 and direction (0.8, -0.4, 0.2), s = 0.4 / 0.8 = 0.5 and t = 0.2 / 0.8 = 0.25. Both
// are written even when the result is false, so callers look at the result first.
bool FacePlanePoint(int face, const TCartesian& d, double& s, double& t) {
  // The face's normal component and the direction's components along s and t.
  double normal = 0.0;
  double along = 0.0;
  double up = 0.0;
  switch (face) {
    case 0: normal = d.z, along = -d.y, up = -d.x; break;
    case 1: normal = d.x, along = -d.y, up = d.z; break;
    case 2: normal = d.y, along = d.x, up = d.z; break;
    case 3: normal = -d.x, along = d.y, up = d.z; break;
    case 4: normal = -d.y, along = -d.x, up = d.z; break;
    default: normal = -d.z, along = -d.y, up = d.x; break;
  }
  constexpr double kHorizon = 1e-6;
  const bool inFront = normal > kHorizon;
  // The floor on the divisor prevents division by zero and keeps the signs of s and t for
  // directions behind the plane, where a negative divisor would flip them.
  const double k = 1.0 / std::max(normal, kHorizon);
  s = std::clamp(along * k, -1e6, 1e6);
  t = std::clamp(up * k, -1e6, 1e6);
  return inFront;
}

}  // namespace cube_faces
