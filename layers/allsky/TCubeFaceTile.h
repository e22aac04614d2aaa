#pragma once
// The all-sky image is stored as a cube laid in J2000 equatorial coordinates (Z to the north
// celestial pole, X to 0h, Y to 6h), seen from inside. Faces:
//   0 +Z (north pole): top towards -X (12h), right towards -Y (18h)
//   1 +X (0h):  top north, right towards 18h      2 +Y (6h):  top north, right towards 0h
//   3 -X (12h): top north, right towards 6h       4 -Y (18h): top north, right towards 12h
//   5 -Z (south pole): top towards +X (0h), right towards -Y (18h)
// A face image has u 0..1 from its left edge and v 0..1 from its top edge; with s = 2u - 1 and
// t = 1 - 2v its direction is face 0 (-t, -s, 1), 1 (1, -s, t), 2 (s, 1, t), 3 (-1, s, t),
// 4 (-s, -1, t), 5 (t, -s, -1), normalised. At n tiles per side (1, 2, 4, 8, 16) tile (x, y)
// covers u from x/n to (x + 1)/n and v from y/n to (y + 1)/n.

#include <cstdint>

#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VPoint.h"

class TAllSkyImageTexture;
class TCartesian;

// Texture coordinates inside a tile: h across (u), v down (v), both 0..1.
struct FPointDouble {
  double h = 0.0;
  double v = 0.0;
};

class TCubeFaceTile {
 public:
  // Steps in the tile grid. On the side faces up is north, left east, down south, right west.
  enum CardinalDirectionsEnum : std::int32_t {
    kUp = 0,          // y - 1
    kUpLeft = 1,
    kLeft = 2,        // x - 1
    kDownLeft = 3,
    kDown = 4,        // y + 1
    kDownRight = 5,
    kRight = 6,       // x + 1
    kUpRight = 7
  };

  constexpr TCubeFaceTile() = default;
  constexpr TCubeFaceTile(std::int32_t face, std::int32_t tilesPerSide, std::int32_t x, std::int32_t y)
      : fFace(face), fTilesPerSide(tilesPerSide), fX(x), fY(y) {}

  // The neighbour in that direction at the same tiles per side, across a face edge when the
  // step leaves the face. A diagonal step past a cube corner (both of its steps leave the
  // face) gives the tile itself.
  void GetAdjacentTile(CardinalDirectionsEnum direction, TCubeFaceTile& out) const;
  // The four corners as unit J2000 vectors: top-left, bottom-left, bottom-right, top-right.
  void GetCornerVectors(TCartesian* corners) const;
  // Texture coordinates inside this tile turned into those inside the tile of the same face
  // at `otherTilesPerSide` that holds the same point (coordinates clamped to 0..0.9999 first).
  void NativeToOtherTextureCoord(FPointDouble& point, int otherTilesPerSide) const;
  // The 4-character key (face, tiles per side, x, y, each one character of
  // "0123456789ABCDEFGH"), so that keys sort by face, level, x, y. A shared static buffer:
  // a caller that keeps the key copies it before the next call.
  const char* GetHash() const;

  bool operator==(const TCubeFaceTile& other) const = default;

  std::int32_t fFace = 0;
  std::int32_t fTilesPerSide = 1;
  std::int32_t fX = 0;
  std::int32_t fY = 0;
};

// One point of the layer's drawing grid.
struct TCubeFacePoint {
  TPolar fPosition;           // J2000 equatorial (phi right ascension, theta declination, radians)
  std::uint8_t fOnSky = 0;    // the grid point's window position lies on the sky (set by the layer)
  std::int32_t fFace = 0;
  std::int32_t fX = 0;        // the tile holding the point at the current tiles per side
  std::int32_t fY = 0;
  VPoint fWindowPoint;        // set by the layer
  double fFaceU = 0.0;        // on the face image, 0..1
  double fFaceV = 0.0;
  double fTileU = 0.0;        // inside the tile, 0..1
  double fTileV = 0.0;
  TAllSkyImageTexture* fTexture = nullptr;  // set by TAllSkyImageDI::GetCubeFaceTextures; not owned
};

namespace cube_faces {

// The unit J2000 direction of the point (s, t) of a face (s = 2u - 1, t = 1 - 2v).
TCartesian FacePointDirection(int face, double s, double t);
// The point (s, t) of the face's plane that a direction passes through, beyond -1..1 for a
// direction off the face; false, with (s, t) on the plane's rim, for a direction at or
// behind the plane's horizon.
bool FacePlanePoint(int face, const TCartesian& direction, double& s, double& t);

}  // namespace cube_faces
