#include "layers/images/TImageObject.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace {

// Cells of the drawing grid along each side of the image: fine enough that a cell's straight
// edges stay within a pixel of the curved sky at the fields illustrations are seen in.
constexpr int kGridCells = 16;

}  // namespace

TImageObject::TImageObject() = default;
TImageObject::~TImageObject() = default;

void TImageObject::SetImageFile(const std::string& path, int width, int height) {
  fPath = path;
  fWidth = width;
  fHeight = height;
  fTexture.reset();
  fTextureFailed = false;
}

bool TImageObject::SetPlacement(const std::array<Anchor, 3>& anchors) {
  fPlaced = false;
  // P has the anchors' (x, y, 1) as columns; the map is V P^-1, V the directions as columns.
  const double p[3][3] = {{anchors[0].x, anchors[1].x, anchors[2].x},
                          {anchors[0].y, anchors[1].y, anchors[2].y},
                          {1.0, 1.0, 1.0}};
  const double det = p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
                     p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                     p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
  // Twice the anchor triangle's area in square pixels: below one pixel the three lie on a line.
  if (!(std::fabs(det) >= 1.0)) return false;
  double inverse[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The cofactor of p[j][i], for the adjugate.
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      inverse[i][j] = (p[r0][c0] * p[r1][c1] - p[r0][c1] * p[r1][c0]) / det;
    }
  TCartesian v[3];
  for (int k = 0; k < 3; ++k) {
    v[k] = anchors[std::size_t(k)].direction;
    const double length = v[k].GetLength();
    if (!(length > 0.0)) return false;
    v[k].MultByFactor(1.0 / length);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      auto component = [i](const TCartesian& u) { return i == 0 ? u.x : i == 1 ? u.y : u.z; };
      const double column[3] = {component(v[0]), component(v[1]), component(v[2])};
      fMap[i][j] = column[0] * inverse[0][j] + column[1] * inverse[1][j] + column[2] * inverse[2][j];
    }
  fPlaced = true;
  return true;
}

TCartesian TImageObject::DirectionOfPixel(double x, double y) const {
  TCartesian d(fMap[0][0] * x + fMap[0][1] * y + fMap[0][2], fMap[1][0] * x + fMap[1][1] * y + fMap[1][2],
               fMap[2][0] * x + fMap[2][1] * y + fMap[2][2]);
  const double length = d.GetLength();
  if (length > 0.0) d.MultByFactor(1.0 / length);
  return d;
}

bool TImageObject::DrawImage(TImageLH*, TScene* scene, long brightness, float largestExtent, double fade) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (!fPlaced || fTextureFailed || drawer == nullptr || scene == nullptr || fade <= 0.0 || fWidth <= 0 ||
      fHeight <= 0)
    return false;
  auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
  if (projector == nullptr) return false;

  // The grid's window points; a cell is drawn when its four corners are in front.
  constexpr int n = kGridCells + 1;
  FPoint points[n][n];
  bool shown[n][n];
  bool any = false;
  FRect extent(1e9f, 1e9f, -1e9f, -1e9f);
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column) {
      const TCartesian d = DirectionOfPixel(fWidth * double(column) / kGridCells, fHeight * double(row) / kGridCells);
      shown[row][column] = projector->CoordSphere2Window(kJ2000Coordinates, d, points[row][column]);
      if (!shown[row][column]) continue;
      any = true;
      const FPoint& p = points[row][column];
      extent.top = std::min(extent.top, p.v);
      extent.left = std::min(extent.left, p.h);
      extent.bottom = std::max(extent.bottom, p.v);
      extent.right = std::max(extent.right, p.h);
    }
  if (!any || extent.bottom - extent.top > largestExtent || extent.right - extent.left > largestExtent) return false;

  if (!fTexture) {
    fTexture = std::make_unique<TOpenGLTexture>();
    fTexture->SetLoadMipmaps(false);
    LFile file(fPath);
    if (!fTexture->Load(file, false) || fTexture->GetTextureID() == 0) {
      // A damaged image is read once and then left alone; the texture logged why.
      fTextureFailed = true;
      fTexture.reset();
      return false;
    }
  }
  // Added to the sky: the black of an image leaves the sky as it is, and the stars show
  // through the drawing.
  drawer->StateSet(TOpenGLDrawer::kAdditive);
  TOpenGLDrawer::StateSetTexturingOn(fTexture->GetTextureID(), false);
  const float level = float(std::clamp(double(brightness) / 32768.0, 0.0, 2.0));
  TOpenGLColour colour(std::min(1.0f, level), std::min(1.0f, level), std::min(1.0f, level),
                       float(std::clamp(fade, 0.0, 1.0)));
  colour.glRGBForeColor();
  // Texture coordinates: s across, t down the image (the first row is the top).
  for (int row = 0; row < kGridCells; ++row)
    for (int column = 0; column < kGridCells; ++column) {
      if (!shown[row][column] || !shown[row][column + 1] || !shown[row + 1][column] || !shown[row + 1][column + 1])
        continue;
      const FPoint t00(float(row) / kGridCells, float(column) / kGridCells);
      const FPoint t01(float(row) / kGridCells, float(column + 1) / kGridCells);
      const FPoint t10(float(row + 1) / kGridCells, float(column) / kGridCells);
      const FPoint t11(float(row + 1) / kGridCells, float(column + 1) / kGridCells);
      drawer->RenderTriangle(points[row][column], points[row][column + 1], points[row + 1][column + 1], t00, t01, t11);
      drawer->RenderTriangle(points[row][column], points[row + 1][column + 1], points[row + 1][column], t00, t11, t10);
    }
  TOpenGLDrawer::StateSetTexturingOff();
  drawer->StateSet(TOpenGLDrawer::kDefault);
  return true;
}
