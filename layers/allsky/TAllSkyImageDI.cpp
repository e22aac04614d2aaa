/*
 * Chooses the tiles of a six-faced cube image that cover the current view, and maps sky directions
 * onto them. A resolution is first turned into a level index, and SetLevelIndex fixes the tiles
 * per side that the later steps use. CalculateVisibleTiles then finds the tile under the gaze,
 * spreads out two rings of neighbours, drops those whose edges miss the view and requests textures
 * for the rest. Points are placed by CalculateCubeFaceAndTextureCoordinates before
 * GetCubeFaceTextures looks up their textures, and the level must not change between the two.
 */
#include "layers/allsky/TAllSkyImageDI.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "bodies/TPlanetDisplay.h"
#include "layers/allsky/TAllSkyImageTexture.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "platform/Folders.h"
#include "projection/TProjector.h"
#include "render/TSkyDrawingServices.h"

SInt32 TAllSkyImageDI::sOrtho2DCutoffLevel = 2;

TAllSkyImageDI::TAllSkyImageDI() { SetMinPixelResolution(70); }

TAllSkyImageDI::~TAllSkyImageDI() = default;

void TAllSkyImageDI::Initialize() {
  // The folder and extension setters only store their values, and this is where the manager
  // receives them. They must be set before this call, and both must reach the manager before it
  // loads the permanent textures.
  fTextureManager = std::make_unique<TAllSkyImageTextureManager>();
  fTextureManager->SetImageRootDirectory(fRootFolder.c_str());
  fTextureManager->SetTileExtension(fTileExtension.c_str());
  fTextureManager->LoadPermanentTextures();
}

void TAllSkyImageDI::SetTextureManager(std::unique_ptr<TAllSkyImageTextureManager> manager) {
  fTextureManager = std::move(manager);
}

void TAllSkyImageDI::SetLevelIndex(int index) {
  fLevelIndex = std::clamp(index, 0, kLevelCount - 1);
  // Each level doubles the tiles per side: index 0 gives 1 and index 4 gives 16. Setting the two
  // fields together keeps them in step.
  fTilesPerSide = 1 << fLevelIndex;
}

void TAllSkyImageDI::CalculateCubeFaceAndTextureCoordinates(TCubeFacePoint& point) const {
  const double alpha = point.fPosition.phi;
  const double delta = point.fPosition.theta;
  // Adding 45 degrees centres the four side faces on longitudes 0, 90, 180 and 270. k is the
  // quarter and d the angle from that face's centre, between -45 and 45 degrees. Longitude 100
  // gives a = 145, k = 1 and d = -10, so face 2; on the equator s = tan(-10) = -0.176, hence u =
  // 0.412 and v = 0.5. The clamp guards against a quotient that rounds up to 4.
  const double a = modpi2(alpha + 0.25 * kPi);
  const int k = std::clamp(int(a / kHalfPi), 0, 3);
  const double d = k * kHalfPi + 0.25 * kPi - a;
  double t = std::tan(delta) / std::cos(d);
  double s = 0.0;
  int face = k + 1;
  // t is the height at which the direction meets the side face's plane, one unit from the centre.
  // Above 1 it leaves through face 0 instead, and below -1 through face 5. There the cotangent c
  // scales it to that face's plane; at a pole c is practically 0, which gives the face's middle.
  if (t > 1.0) {
    const double c = std::cos(delta) / std::sin(delta);
    face = 0;
    t = -c * std::cos(alpha);
    s = -c * std::sin(alpha);
  } else if (t < -1.0) {
    // The sine is negative here, and so is c. As a result s runs as on face 0 while t is mirrored.
    const double c = std::cos(delta) / std::sin(delta);
    face = 5;
    t = -c * std::cos(alpha);
    s = c * std::sin(alpha);
  } else {
    s = std::tan(d);
  }
  // Rounding may put a point on an edge a hair outside the face.
  const double u = std::clamp((s + 1.0) / 2.0, 0.0, 1.0);
  // v runs downward: t = 1 is the top edge, v = 0.
  const double v = std::clamp((1.0 - t) / 2.0, 0.0, 1.0);
  point.fFace = face;
  PlaceOnTile(fTilesPerSide, u, v, point);
}

void TAllSkyImageDI::PlaceOnTile(int n, double u, double v, TCubeFacePoint& point) {
  point.fFaceU = u;
  point.fFaceV = v;
  if (n < 2) {
    point.fX = 0;
    point.fY = 0;
    point.fTileU = u;
    point.fTileV = v;
    return;
  }
  // u or v of exactly 1 lies on the face's right or bottom edge: the last tile, at its edge.
  point.fX = std::min(int(n * u), n - 1);
  point.fY = std::min(int(n * v), n - 1);
  // With n = 4, u = 0.6 gives 2.4: tile 2 at 0.4 across. u = 1 gives 4, held to tile 3, and leaves
  // 1.0, that tile's far edge.
  point.fTileU = n * u - point.fX;
  point.fTileV = n * v - point.fY;
}

void TAllSkyImageDI::CalculateVisibleTiles(TScene* scene, const VRect& view,
                                           std::map<std::string, TCubeFaceTile>& tiles) {
  auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
  if (projector == nullptr) {
    // Without a view only level 0, whose six faces need none, has tiles.
    tiles.clear();
    if (fLevelIndex == 0)
      for (int face = 0; face < 6; ++face) {
        const TCubeFaceTile tile(face, 1, 0, 0);
        tiles[tile.GetHash()] = tile;
      }
    return;
  }
  TPlanetScene* planetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  // Without a planet scene the texture requests carry draw serial 0.
  CalculateVisibleTiles(*projector, planetScene != nullptr ? planetScene->GetFrameStamp() : 0, view, tiles);
}

void TAllSkyImageDI::CalculateVisibleTiles(TProjector& projector, SInt32 drawSerial, const VRect& view,
                                           std::map<std::string, TCubeFaceTile>& tiles) {
  tiles.clear();
  if (fLevelIndex == 0) {
    // The six level-1 faces, which are always held.
    for (int face = 0; face < 6; ++face) {
      const TCubeFaceTile tile(face, 1, 0, 0);
      tiles[tile.GetHash()] = tile;
    }
    return;
  }
  TCartesian gaze;
  projector.GetGazeVector(kJ2000Coordinates, gaze);
  TCubeFacePoint centrePoint;
  centrePoint.fPosition = TPolar(gaze);
  CalculateCubeFaceAndTextureCoordinates(centrePoint);
  const TCubeFaceTile centre(centrePoint.fFace, fTilesPerSide, centrePoint.fX, centrePoint.fY);
  const std::string centreKey = centre.GetHash();
  tiles[centreKey] = centre;
  AddAdjacentTiles(tiles, centre);

  // The second ring: the neighbours of the first.
  std::map<std::string, TCubeFaceTile> outer;
  // Collected in a separate map because tiles inserted into the one being walked could be visited
  // too and spread the ring further. Neighbours that are already present share a key, so the
  // insert below leaves them alone.
  for (const auto& [key, tile] : tiles)
    if (key != centreKey) AddAdjacentTiles(outer, tile);
  tiles.insert(outer.begin(), outer.end());

  // Keep the tiles an edge of which meets the view; the centre tile always stays.
  for (auto it = tiles.begin(); it != tiles.end();) {
    // When the view lies wholly inside the centre tile, none of that tile's edges crosses it, and
    // the test below would drop the one tile that is needed.
    if (it->first == centreKey) {
      ++it;
      continue;
    }
    TCartesian corners[4];
    it->second.GetCornerVectors(corners);
    FPoint window[4];
    for (int i = 0; i < 4; ++i) projector.CoordSphere2Window(kJ2000Coordinates, corners[i], window[i]);
    bool meets = false;
    for (int i = 0; i < 4 && !meets; ++i) {
      VPoint a;
      VPoint b;
      a.Assign(window[i]);
      // The modulo closes the outline, joining corner 3 back to corner 0. Edges are tested as
      // straight lines between the projected corners.
      b.Assign(window[(i + 1) % 4]);
      VPoint p1;
      VPoint p2;
      meets = view.FindIntersections(a, b, p1, p2, 1) > 0;
    }
    // Erasing invalidates the iterator, so the loop advances here and not in its header.
    it = meets ? std::next(it) : tiles.erase(it);
  }

  // Requests come after the pruning, so dropped tiles are never asked for. Without a manager the
  // map is still filled.
  if (fTextureManager != nullptr)
    for (const auto& [key, tile] : tiles)
      fTextureManager->AddPendingTexture(drawSerial, tile.fTilesPerSide, tile.fFace, tile.fX, tile.fY);
}

void TAllSkyImageDI::AddAdjacentTiles(std::map<std::string, TCubeFaceTile>& tiles, const TCubeFaceTile& tile) {
  for (int direction = 0; direction < 8; ++direction) {
    TCubeFaceTile neighbour;
    // Tiles are keyed by their hash, so a neighbour reached twice is stored once.
    tile.GetAdjacentTile(TCubeFaceTile::CardinalDirectionsEnum(direction), neighbour);
    tiles[neighbour.GetHash()] = neighbour;
  }
}

void TAllSkyImageDI::GetCubeFaceTextures(std::vector<TCubeFacePoint*>& points) {
  for (TCubeFacePoint* point : points) {
    if (point == nullptr) continue;
    const char* name = TAllSkyImageTextureManager::GetTextureFileName(fTilesPerSide, point->fFace, point->fX, point->fY);
    if (fTextureManager == nullptr) {
      // Without a manager each point still gets a valid texture pointer, the shared null texture.
      point->fTexture = &TAllSkyImageTextureManager::NullTexture();
      continue;
    }
    point->fTexture = fTextureManager->GetTexture(name);
    fTextureManager->MarkInUse(name);
  }
}

void TAllSkyImageDI::SetMinPixelResolution(SInt32 resolution) {
  // The setting slides the first two thresholds, on a logarithmic scale, up to halfway towards the
  // next finer base value. 20 leaves the first at 0.000969627; 70 gives s = 0.5 and about
  // 0.000815; 120 gives about 0.000686. The other three stay at their base values.
  const double s = (resolution - 20) / 100.0;
  const auto& b = fBaseResolutions;
  fMinResolutions[0] = std::exp2(std::log2(b[0]) + 0.5 * s * std::log2(b[1] / b[0]));
  fMinResolutions[1] = std::exp2(std::log2(b[1]) + 0.5 * s * std::log2(b[2] / b[1]));
  fMinResolutions[2] = b[2];
  fMinResolutions[3] = b[3];
  fMinResolutions[4] = b[4];
}

int TAllSkyImageDI::LevelIndexForResolution(double radiansPerPixel) const {
  // Thresholds fall as the index rises, so the first one exceeded is the coarsest level that will
  // do. At setting 70, 0.0005 radians per pixel is under 0.000815 but over 0.000408, which gives
  // index 1.
  for (int index = 0; index < kLevelCount - 1; ++index)
    if (radiansPerPixel > fMinResolutions[std::size_t(index)]) return index;
  return kLevelCount - 1;
}

bool TAllSkyImageDI::AllSkyImageFolderExists() {
  if (fRootFolder.empty()) return false;
  // The answer is kept, whether yes or no, so the root folder has to be set before the first
  // lookup. An empty root returns earlier and does not use the lookup up.
  if (!fFolderLookedUp) {
    fFolderLookedUp = 1;
    std::error_code error;
    const std::string data = GetDataFolderPath();
    // The error argument selects the overload that does not throw on file system errors; a failed
    // query counts as no folder.
    fFolderExists = !data.empty() && std::filesystem::is_directory(data + "/" + fRootFolder, error);
  }
  return fFolderExists != 0;
}
