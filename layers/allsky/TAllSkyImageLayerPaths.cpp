// The all-sky layer's three drawing paths: the shader program over one quad, the grid of
// window points mapped back to the sky, and the cube of tiles in perspective.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageLayer.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/allsky/TAllSkyImageTexture.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "projection/TAngularFisheyeProjector.h"
#include "projection/TProjector.h"
#include "render/TGLSLProgram.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

// Draws the all-sky imagery in one of three ways, sharing the tile data, the texture manager and
// the draw counters in fCounts. The shader path sets uniforms and samplers and fills the frame
// with one quad, while the perspective path draws the visible tiles as faces of a cube seen from
// its centre. The grid path maps window points back to the sky, queues and loads their tiles, then
// draws cell by cell. A cell that spans several tiles is subdivided, cut along the tile border or
// drawn from one tile. In each path the pending textures are loaded before texture ids are read,
// because the ids decide what is bound and how cells are split.
constexpr double kNearClip = 0.1;
// Cube vertices have coordinates up to n, the tiles per side, so a corner lies about 1.73 n from
// the eye. A far plane at 30 therefore holds cubes up to n = 17; a finer level would need a larger
// value here.
constexpr double kFarClip = 30.0;
// Extents along an edge's axis below this count as zero in GetBorderCoordinates, which keeps its
// division from blowing up.
constexpr double kTinyExtent = 0.000001;

bool IsDome() {
  // A null product counts as not a dome, so the desktop branches are taken.
  TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

// The texture a tile draws with: its own once it fades in, else its stand-in's.
UInt32 TextureIDOf(TAllSkyImageTexture* texture) { return texture != nullptr ? texture->GetTextureID() : 0; }

// Whether the tile draws with its stand-in (the whole face) rather than its own image.
bool DrawsWithSubstitute(TAllSkyImageTexture* texture) {
  if (texture == nullptr) return false;
  const bool substituteLoaded = texture->fSubstitute != nullptr && texture->fSubstitute->IsLoaded();
  return (substituteLoaded && !texture->HasOwnImage()) || texture->fFadeIn.GetFadeLevel() <= 0.0;
}

// The middle of two window coordinates, the same whichever comes first: the cells on both
// sides of an edge that both split it then share its middle point, and a cell's halves stay
// rectangles of the window, so that no sliver between them is left uncovered.
SInt32 Midway(SInt32 a, SInt32 b) { return SInt32((std::int64_t(a) + std::int64_t(b)) >> 1); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The shader program

bool TAllSkyImageLayer::RenderUsingGLSL(TScene* scene, const VRect& frame, unsigned char) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // The return value tells the caller whether the program can still be used; without a drawer or a
  // program it is false and nothing has been drawn.
  TGLSLProgram* program = fHandler != nullptr ? fHandler->GetShaderProgram() : nullptr;
  if (drawer == nullptr || program == nullptr) return false;
  const SInt32 serial = DrawSerial(scene);
  // The developer's reload key, only with the developer preference: at most once in 100
  // draw serial numbers while it is held.
  if (gXApplication != nullptr && gXApplication->fDeveloperShaderReload && sReloadKeyDown && sReloadKeyDown() &&
      serial > fNextShaderReloadSerial) {
    // The test above is strictly greater, so a reload at serial 500 stores 600 and the next can
    // come at 601.
    fNextShaderReloadSerial = serial + 100;
    program->Reload();
    if (!program->IsUsable()) return false;
  }
  glEnable(GL_BLEND);
  SetColour(GetDrawAlpha());
  glEnable(GL_TEXTURE_2D);
  glMatrixMode(GL_MODELVIEW);
  std::map<std::string, TCubeFaceTile> tiles;
  fDataInterface->CalculateVisibleTiles(scene, frame, tiles);
  fTextureManager->LoadPendingTextures(serial, GetSituation(), fAllSkyOptions->fTextureQuality);
  // Uniforms go to the program in use, so activation has to come before SetShaderParameters. The
  // tiles are loaded before both, so that the texture ids bound there are those of this draw.
  if (!program->Activate()) return program->IsUsable();
  SetShaderParameters(scene, frame, tiles);

  const bool dome = IsDome();
  std::vector<TShaderTestScreenPoint> points;
  bool testing = false;
  double t0 = 0.0;
  // A program not yet tested is checked around its first quad: points are sampled before the draw
  // and compared after it, and SetTested receives whether they changed and how long it took. A
  // dome skips the check and is marked as passed with a time of zero.
  if (!program->IsTested()) {
    if (dome) {
      program->SetTested(true, 0.0);
    } else {
      testing = true;
      program->TestScreenPoints(drawer, frame, points, false);
      t0 = TTimer::Seconds();
    }
  }
  // On the first activation the clock is restarted here, so the time spent sampling the test
  // points is not charged to the draw.
  const bool timed = program->GetActivationCount() == 1 && !dome;
  if (timed) t0 = TTimer::Seconds();

  glBegin(GL_QUADS);
  glVertex2f(float(frame.left), float(frame.top));
  glVertex2f(float(frame.left), float(frame.bottom));
  glVertex2f(float(frame.right), float(frame.bottom));
  glVertex2f(float(frame.right), float(frame.top));
  glEnd();
  ++fCounts.primitives;

  // This reading is taken before glFinish, so it covers the time the drawing calls held up this
  // thread, not necessarily the finished picture. Exceeding the limit disables the program, and
  // the return value then reports it.
  if (timed && TTimer::Seconds() - t0 > TGLSLProgram::kFirstDrawLimitSeconds) program->Disable();
  if (testing) {
    // Waits until the quad is really drawn; otherwise the elapsed time would leave out work still
    // queued in OpenGL.
    glFinish();
    const double d = TTimer::Seconds() - t0;
    const bool changed = program->TestScreenPoints(drawer, frame, points, true);
    program->SetTested(changed, d);
  }
  program->Deactivate();
  // The samplers use several texture units. Selecting unit 0 again makes later fixed-function
  // texture calls, such as those of the grid path, act on the unit they expect.
  glActiveTexture(GL_TEXTURE0);
  return program->IsUsable();
}

// Sends the view's geometry first and then one sampler per tile. It must run while the program is
// active and after the textures are loaded. The dome and desktop programs take different sampler
// sets, hence the two branches at the end.
void TAllSkyImageLayer::SetShaderParameters(TScene*, const VRect& frame,
                                            const std::map<std::string, TCubeFaceTile>& tiles) {
  TGLSLProgram* program = fHandler->GetShaderProgram();
  TProjector* projector = fProjector;
  if (program == nullptr || projector == nullptr) return;
  program->SetUniformVariable("uFadeLevel", float(GetDrawAlpha()));
  program->SetUniformVariable("uScreenHeight", float(frame.bottom - frame.top));
  program->SetUniformVariable("uPixelsPerRadian", float(projector->GetPixelsPerRadian()));
  FPoint centre;
  projector->GetGeometryCentre(centre);
  program->SetUniformVariable("uGeometryCenter", TVector2Template<float>{centre.h, centre.v});
  program->SetUniformVariable("uHorizontallyFlipped", projector->GetFlipHorizontal() ? 1 : 0);
  program->SetUniformVariable("uVerticallyFlipped", projector->GetFlipVertical() ? 1 : 0);
  TMatrix toGaze;
  projector->GetCoord2GazeMatrixFloat(kJ2000Coordinates, toGaze);
  TMatrix3Template<float> matrix;
  const double rows[9] = {toGaze.m00, toGaze.m01, toGaze.m02, toGaze.m10, toGaze.m11,
                          toGaze.m12, toGaze.m20, toGaze.m21, toGaze.m22};
  for (int i = 0; i < 9; ++i) matrix.m[i] = float(rows[i]);
  program->SetUniformVariable("uCoordinateTransformMatrix", matrix, false);

  // The fisheye's terms go to both programs, so that a fisheye view is drawn through the
  // fisheye on every edition; a view that is not the fisheye gets zeros (the flat mapping).
  auto* fisheye = dynamic_cast<TAngularFisheyeProjector*>(projector);
  const double edge = fisheye != nullptr ? fisheye->GetFishEdgeCos() : 0.0;
  program->SetUniformVariable("uZAtEdge", float(edge));
  // The inverse spans the range from the edge's cosine up to 1 at the centre: an edge cosine of
  // 0.5 gives 2. The test for edge below 1 avoids dividing by zero.
  program->SetUniformVariable("uZEdgeInverse", float(fisheye != nullptr && edge < 1.0 ? 1.0 / (1.0 - edge) : 0.0));
  program->SetUniformVariable("uZoomedInLensEffectFactor", float(fisheye != nullptr ? fisheye->GetFishCentreTerm() : 0.0));
  program->SetUniformVariable("uAngularFishEyeEffectScale", float(fisheye != nullptr ? fisheye->GetFishScaleStrength() : 0.0));
  program->SetUniformVariable("uAngularInverseCorrection", float(fisheye != nullptr ? fisheye->GetFishNormaliser() : 0.0));

  char name[32];
  if (!IsDome()) {
    // Units are handed out in the key order of the map, so a tile's sampler number is its rank
    // among the visible tiles, not its face number.
    int unit = 0;
    for (const auto& [key, tile] : tiles) {
      const std::string tileName = TAllSkyImageTextureManager::GetTextureFileName(tile.fTilesPerSide, tile.fFace, tile.fX, tile.fY);
      TAllSkyImageTexture* texture = fTextureManager->GetTexture(tileName.c_str());
      std::snprintf(name, sizeof(name), "uCubeFaceTexture%d", unit);
      program->SetUniformSampler2D(name, unit, TextureIDOf(texture));
      ++fCounts.textureBinds;
      fTextureManager->MarkInUse(tileName.c_str());
      ++unit;
    }
    return;
  }
  program->SetUniformVariable("uTileGridSize", float(fDataInterface->GetTilesPerSide()));
  int unit = 0;
  for (const auto& [key, tile] : tiles) {
    // The dome program has eight sampler slots; further tiles in key order are left out.
    if (unit >= 8) break;
    const std::string tileName = TAllSkyImageTextureManager::GetTextureFileName(tile.fTilesPerSide, tile.fFace, tile.fX, tile.fY);
    TAllSkyImageTexture* texture = fTextureManager->GetTexture(tileName.c_str());
    const bool substitute = DrawsWithSubstitute(texture);
    UInt32 id = TextureIDOf(texture);
    if (substitute) {
      // The program reads a stand-in as the whole face: bind the level-1 face.
      TAllSkyImageTexture* face =
          fTextureManager->GetTexture(TAllSkyImageTextureManager::GetTextureFileName(1, tile.fFace, 0, 0));
      id = face != nullptr ? face->fTextureID : 0;
    }
    std::snprintf(name, sizeof(name), "uCubeFaceTexture%d", unit);
    program->SetUniformSampler2D(name, unit, id);
    ++fCounts.textureBinds;
    std::snprintf(name, sizeof(name), "uSamplerXRef%d", unit);
    program->SetUniformVariable(name, int((tile.fFace * 100 + tile.fX * 10 + tile.fY) * 10 + (substitute ? 1 : 0)));
    fTextureManager->MarkInUse(tileName.c_str());
    ++unit;
  }
  // Unfilled slots are reset, since uniforms keep their values between draws and an old tile code
  // would otherwise linger. The code 6000 unpacks to face 6, which no tile has because faces run
  // from 0 to 5.
  for (; unit < 8; ++unit) {
    std::snprintf(name, sizeof(name), "uCubeFaceTexture%d", unit);
    program->SetUniformSampler2D(name, unit, 0);
    std::snprintf(name, sizeof(name), "uSamplerXRef%d", unit);
    program->SetUniformVariable(name, 6000);
  }
}

// ---------------------------------------------------------------------------------------
// The cube in perspective

void TAllSkyImageLayer::CubeCorner(int face, int n, int i, int j, double out[3]) {
  // Gives the corner at column i, row j of a face cut into n by n tiles, on a cube of half-side n
  // so that the results are whole numbers. Components are in the order (X, Z, -Y). For face 1 with
  // n = 4, i = 1, j = 0 the result is (4, 4, -2), which is X = 4, Y = 2, Z = 4. Faces 0 and 5 are
  // the north and south caps, and 1 to 4 run round the equator by increasing right ascension.
  // GetBorderCoordinates depends on this same layout.
  switch (face) {
    case 0: out[0] = 2 * j - n; out[1] = n; out[2] = 2 * i - n; break;
    case 1: out[0] = n; out[1] = n - 2 * j; out[2] = 2 * i - n; break;
    case 2: out[0] = 2 * i - n; out[1] = n - 2 * j; out[2] = -n; break;
    case 3: out[0] = -n; out[1] = n - 2 * j; out[2] = n - 2 * i; break;
    case 4: out[0] = n - 2 * i; out[1] = n - 2 * j; out[2] = n; break;
    default: out[0] = n - 2 * j; out[1] = -n; out[2] = 2 * i - n; break;
  }
}

// Overwrites both the projection and the modelview matrix, so the caller must have pushed them,
// and leaves GL_MODELVIEW selected.
void TAllSkyImageLayer::LoadPerspective(TProjector& projector, const VRect& frame) {
  // A pinhole camera on the projector's geometry centre whose scale matches the view's at
  // half the view's height, so that the two agree at the centre and along that circle.
  FPoint centre;
  projector.GetGeometryCentre(centre);
  const double ppr = std::max(projector.GetPixelsPerRadian(), 1e-9);
  const double halfHeight = std::max(1.0, 0.5 * (frame.bottom - frame.top));
  // Inverts the stereographic scale r = 2 * ppr * tan(angle / 2) to find the angle at half the
  // view's height. With a half height of 500 and 1000 pixels per radian the angle is 0.49 and its
  // tangent 0.533, so the focal length is 937.5 pixels.
  const double angle = 2.0 * std::atan(halfHeight / (2.0 * ppr));
  // The cap at 1.5 stays below a right angle, where the tangent grows without limit and then turns
  // negative.
  const double focal = halfHeight / std::tan(std::min(angle, 1.5));
  // The four bounds are measured from the geometry centre, not the middle of the frame, so an
  // off-centre view gets an asymmetric frustum. Window v grows downward, which is why top takes
  // centre minus frame and bottom is negated.
  const double left = -(centre.h - frame.left) / focal * kNearClip;
  const double right = (frame.right - centre.h) / focal * kNearClip;
  const double top = (centre.v - frame.top) / focal * kNearClip;
  const double bottom = -(frame.bottom - centre.v) / focal * kNearClip;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(left, right, bottom, top, kNearClip, kFarClip);
  // A mirrored view mirrors about the geometry centre, as the projector's window mapping does.
  glScaled(projector.GetFlipHorizontal() ? -1.0 : 1.0, projector.GetFlipVertical() ? -1.0 : 1.0, 1.0);

  // Cube vertices are J2000 (X, Y, Z) handed over as (X, Z, -Y). The projector's gaze frame
  // has x down the view, y to the left and z along the gaze; the eye has x right, y up and
  // looks down -z.
  TMatrix g;
  projector.GetCoord2GazeMatrixFloat(kJ2000Coordinates, g);
  const double m[3][3] = {{g.m00, g.m01, g.m02}, {g.m10, g.m11, g.m12}, {g.m20, g.m21, g.m22}};
  const double unhand[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};  // (a, b, c) -> (a, -c, b)
  const double eye[3][3] = {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}};
  // Builds eye * gaze * unhand. Read from the right, a vertex is first put back into J2000 order,
  // then turned into the gaze frame, then into the eye frame.
  double em[3][3] = {};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) em[r][c] += eye[r][k] * m[k][c];
  double a[3][3] = {};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) a[r][c] += em[r][k] * unhand[k][c];
  // OpenGL reads matrices column by column, so the rows of a are written out transposed. The
  // translation is zero because the eye sits at the cube's centre.
  const GLdouble modelView[16] = {a[0][0], a[1][0], a[2][0], 0, a[0][1], a[1][1], a[2][1], 0,
                                  a[0][2], a[1][2], a[2][2], 0, 0,       0,       0,       1};
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView);
}

void TAllSkyImageLayer::RenderCubeFaceTile(const TCubeFaceTile& tile, const FPointDouble& a, const FPointDouble& b) {
  const int n = tile.fTilesPerSide;
  double corner[3];
  glBegin(GL_QUADS);
  glTexCoord2d(a.h, a.v);
  CubeCorner(tile.fFace, n, tile.fX, tile.fY, corner);
  glVertex3dv(corner);
  glTexCoord2d(a.h, b.v);
  CubeCorner(tile.fFace, n, tile.fX, tile.fY + 1, corner);
  glVertex3dv(corner);
  glTexCoord2d(b.h, b.v);
  CubeCorner(tile.fFace, n, tile.fX + 1, tile.fY + 1, corner);
  glVertex3dv(corner);
  glTexCoord2d(b.h, a.v);
  CubeCorner(tile.fFace, n, tile.fX + 1, tile.fY, corner);
  glVertex3dv(corner);
  glEnd();
  ++fCounts.primitives;
}

void TAllSkyImageLayer::RenderUsing3DPerspective(TScene* scene, const VRect& frame, unsigned char) {
  if (gGDI.GetOpenGLDrawer() == nullptr || fProjector == nullptr) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  LoadPerspective(*fProjector, frame);

  std::map<std::string, TCubeFaceTile> tiles;
  fDataInterface->CalculateVisibleTiles(scene, frame, tiles);
  fTextureManager->LoadPendingTextures(DrawSerial(scene), GetSituation(), fAllSkyOptions->fTextureQuality);
  const double alpha = GetDrawAlpha();
  const double c = fLevelCrossFade.GetFadeLevel();
  const bool crossFading = c > 0.0 && c < 1.0;
  for (const auto& [key, tile] : tiles) {
    const std::string name = TAllSkyImageTextureManager::GetTextureFileName(tile.fTilesPerSide, tile.fFace, tile.fX, tile.fY);
    TAllSkyImageTexture* texture = fTextureManager->GetTexture(name.c_str());
    const UInt32 id = TextureIDOf(texture);
    // A nonzero id also proves that texture is not null, which the reads below rely on.
    if (id == 0) continue;
    fTextureManager->MarkInUse(name.c_str());
    const FPointDouble ownA{0.0, 0.0};
    const FPointDouble ownB{1.0, 1.0};
    FPointDouble subA = ownA;
    FPointDouble subB = ownB;
    tile.NativeToOtherTextureCoord(subA, texture->fSubstituteTilesPerSide);
    tile.NativeToOtherTextureCoord(subB, texture->fSubstituteTilesPerSide);
    // The far corner of a tile lies at the end of its stand-in's span, not past it.
    const double span = double(texture->fSubstituteTilesPerSide) / tile.fTilesPerSide;
    subB.h = subA.h + span;
    subB.v = subA.v + span;
    const double t = texture->fFadeIn.GetFadeLevel();
    if (!crossFading && t > 0.0 && t < 1.0) {
      if (texture->fSubstitute != nullptr && texture->fSubstitute->fTextureID != 0) {
        SetColour((1.0 - t) * alpha);
        Bind(texture->fSubstitute->fTextureID);
        RenderCubeFaceTile(tile, subA, subB);
      }
      SetColour(t * alpha);
      Bind(id);
      RenderCubeFaceTile(tile, ownA, ownB);
      continue;
    }
    SetColour(alpha);
    Bind(id);
    if (DrawsWithSubstitute(texture))
      RenderCubeFaceTile(tile, subA, subB);
    else
      RenderCubeFaceTile(tile, ownA, ownB);
  }
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // The pops run in reverse order of the pushes and leave GL_PROJECTION selected; the other two
  // paths select GL_MODELVIEW themselves before drawing.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
}

// ---------------------------------------------------------------------------------------
// The grid of window points

void TAllSkyImageLayer::RenderUsing2DOrtho(TScene* scene, const VRect& frame, unsigned char) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // A cell needs two rows and two columns of points. fGridPoints must hold fGridRows *
  // fGridColumns entries, stored row by row, since the indexing below does not check this.
  if (drawer == nullptr || fProjector == nullptr || fGridPoints.empty() || fGridRows < 2 || fGridColumns < 2) return;
  const SInt32 serial = DrawSerial(scene);
  const int n = fDataInterface->GetTilesPerSide();
  // The first pass places every point and queues its tile, and drawing waits for a second pass.
  // Textures are loaded between the two, once the whole queue is known.
  for (SInt32 r = 0; r < fGridRows; ++r)
    for (SInt32 c = 0; c < fGridColumns; ++c) {
      TCubeFacePoint& point = fGridPoints[std::size_t(r) * fGridColumns + c];
      // Points take the vertical coordinate first. The last row and column are held at the frame's
      // edge: with a frame 100 high and a spacing of 30, rows fall at 0, 30, 60, 90 and 100.
      point.fWindowPoint = VPoint(std::min(frame.top + r * fGridSpacing, frame.bottom),
                                  std::min(frame.left + c * fGridSpacing, frame.right));
      TCartesian direction;
      point.fOnSky = fProjector->Window2CoordSphere(
                         kJ2000Coordinates, FPoint(float(point.fWindowPoint.v), float(point.fWindowPoint.h)), direction)
                         ? 1
                         : 0;
      // The points persist between draws, so last draw's texture pointer is cleared before it
      // could be used again.
      point.fTexture = nullptr;
      ++fCounts.gridPoints;
      // An off-sky point keeps its old position and tile coordinates. That is harmless because a
      // cell with such a corner goes to PaintOffSky, which reads only window points.
      if (!point.fOnSky) continue;
      point.fPosition = TPolar(direction);
      fDataInterface->CalculateCubeFaceAndTextureCoordinates(point);
      fTextureManager->AddPendingTexture(serial, n, point.fFace, point.fX, point.fY);
    }
  glEnable(GL_BLEND);
  SetColour(GetDrawAlpha());
  glEnable(GL_TEXTURE_2D);
  fTextureManager->LoadPendingTextures(serial, GetSituation(), fAllSkyOptions->fTextureQuality);
  glMatrixMode(GL_MODELVIEW);
  for (SInt32 r = 0; r + 1 < fGridRows; ++r)
    for (SInt32 c = 0; c + 1 < fGridColumns; ++c) {
      // Corners run top left, bottom left, bottom right, top right. The later steps depend on this
      // order: the cell's height is taken from corners 0 and 1, and the border split walks the
      // outline from one corner to the next.
      fCellCorners[0] = &fGridPoints[std::size_t(r) * fGridColumns + c];
      fCellCorners[1] = &fGridPoints[std::size_t(r + 1) * fGridColumns + c];
      fCellCorners[2] = &fGridPoints[std::size_t(r + 1) * fGridColumns + c + 1];
      fCellCorners[3] = &fGridPoints[std::size_t(r) * fGridColumns + c + 1];
      const bool offSky = std::any_of(fCellCorners.begin(), fCellCorners.end(),
                                      [](const TCubeFacePoint* p) { return !p->fOnSky; });
      if (offSky) {
        PaintOffSky(fCellCorners);
        continue;
      }
      RenderCubeGridQuadrant(scene, fCellCorners, drawer);
    }
}

void TAllSkyImageLayer::PaintOffSky(const std::vector<TCubeFacePoint*>& corners) {
  glColor4f(fOffSkyColour.red, fOffSkyColour.green, fOffSkyColour.blue, fOffSkyColour.alpha);
  // With texturing on, the bound tile would tint the plain colour. Texturing and the layer's
  // colour are restored afterwards because the next cell may draw without setting them.
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  for (const TCubeFacePoint* p : corners) glVertex2f(float(p->fWindowPoint.h), float(p->fWindowPoint.v));
  glEnd();
  ++fCounts.primitives;
  glEnable(GL_TEXTURE_2D);
  SetColour(GetDrawAlpha());
}

// Draws the cell with face coordinates, which run from 0 to 1 over a whole cube face, so the bound
// texture must be a whole face. The caller sets texture and colour.
void TAllSkyImageLayer::RenderMasterQuadrant(const std::vector<TCubeFacePoint*>& corners) {
  glBegin(GL_QUADS);
  for (const TCubeFacePoint* p : corners) {
    glTexCoord2d(p->fFaceU, p->fFaceV);
    glVertex2f(float(p->fWindowPoint.h), float(p->fWindowPoint.v));
  }
  glEnd();
  ++fCounts.primitives;
}

// The counterpart for a tile's own image: coordinates run from 0 to 1 over the single tile, so the
// corners must all lie on the tile that is bound.
void TAllSkyImageLayer::RenderNativeQuadrant(const std::vector<TCubeFacePoint*>& corners) {
  glBegin(GL_QUADS);
  for (const TCubeFacePoint* p : corners) {
    glTexCoord2d(p->fTileU, p->fTileV);
    glVertex2f(float(p->fWindowPoint.h), float(p->fWindowPoint.v));
  }
  glEnd();
  ++fCounts.primitives;
}

// Chooses how to draw a cell, and is called again by SubdivideCell for its quarters. One shared
// texture away from the poles is drawn whole; a tall or polar cell is quartered; a small mixed
// cell is cut at the tile border, and if that fails it is drawn from one tile. The recursion ends
// because heights shrink, which needs fGridSubdivisionLimit to be at least 1: a cell one pixel
// high would otherwise keep yielding another of the same height.
void TAllSkyImageLayer::RenderCubeGridQuadrant(TScene* scene, std::vector<TCubeFacePoint*>& corners,
                                               TOpenGLDrawer* drawer) {
  if (drawer == nullptr) return;
  fDataInterface->GetCubeFaceTextures(corners);
  const UInt32 id0 = TextureIDOf(corners[0]->fTexture);
  const bool same = std::all_of(corners.begin(), corners.end(),
                                [id0](const TCubeFacePoint* p) { return TextureIDOf(p->fTexture) == id0; });
  const SInt32 h = corners[1]->fWindowPoint.v - corners[0]->fWindowPoint.v;
  // Polar cells are split down to this height, which grows with the grid resolution: 100 gives 20,
  // while values up to 60 give 10 and those from 180 give 40.
  const SInt32 polarSize = std::clamp<SInt32>((fAllSkyOptions->fResolution - 20) / 4, 10, 40);
  // Near a pole the tile coordinates bend strongly within a cell, so it is split even when its
  // four corners share one texture.
  const bool polar = fDataInterface->GetLevelIndex() >= 1 &&
                     std::any_of(corners.begin(), corners.end(),
                                 [this](const TCubeFacePoint* p) { return std::fabs(p->fPosition.theta) > fPolarLatitude; }) &&
                     h > polarSize;
  if (same && !polar) {
    DrawCellWhole(corners);
    return;
  }
  if (h > fAllSkyOptions->fGridSubdivisionLimit || polar) {
    SubdivideCell(scene, corners, polar, drawer);
    return;
  }
  // SplitCellAtBorder draws nothing when it returns false, so the fallback never paints over a
  // half-drawn cell.
  if (!SplitCellAtBorder(corners)) DrawCellFromOneTile(corners);
}

void TAllSkyImageLayer::DrawCellFromOneTile(const std::vector<TCubeFacePoint*>& corners) {
  // The first corner whose tile has a texture to draw with.
  const TCubeFacePoint* owner = nullptr;
  for (const TCubeFacePoint* p : corners)
    if (TextureIDOf(p->fTexture) != 0) {
      owner = p;
      break;
    }
  if (owner == nullptr) return;
  TAllSkyImageTexture* texture = owner->fTexture;
  const int n = std::max(1, fDataInterface->GetTilesPerSide());
  // A tile drawn with its stand-in takes the stand-in's coordinates.
  const bool substitute = DrawsWithSubstitute(texture);
  const int m = substitute ? std::clamp(int(texture->fSubstituteTilesPerSide), 1, n) : n;
  const double x = substitute ? double(owner->fX * m / n) : double(owner->fX);
  const double y = substitute ? double(owner->fY * m / n) : double(owner->fY);
  SetColour(GetDrawAlpha());
  Bind(TextureIDOf(texture));
  glBegin(GL_QUADS);
  for (const TCubeFacePoint* p : corners) {
    double u = p->fFaceU;
    double v = p->fFaceV;
    // A corner on another face has coordinates in that face's frame, so its direction is projected
    // onto the owner's plane instead. There s and t run from -1 to 1 with t upward, while v runs
    // downward: s = 0.2, t = 0.2 becomes u = 0.6, v = 0.4.
    if (p->fFace != owner->fFace) {
      double s = 0.0;
      double t = 0.0;
      cube_faces::FacePlanePoint(owner->fFace, TCartesian(p->fPosition), s, t);
      u = (s + 1.0) / 2.0;
      v = (1.0 - t) / 2.0;
    }
    // Scales face coordinates to tiles and subtracts the tile's origin: u = 0.6 with m = 4 and
    // column 2 gives 0.4. Corners beyond the owner's tile fall outside 0 to 1.
    glTexCoord2d(u * m - x, v * m - y);
    glVertex2f(float(p->fWindowPoint.h), float(p->fWindowPoint.v));
  }
  glEnd();
  ++fCounts.primitives;
}

void TAllSkyImageLayer::DrawCellWhole(std::vector<TCubeFacePoint*>& corners) {
  TAllSkyImageTexture* texture = corners[0]->fTexture;
  const UInt32 id = TextureIDOf(texture);
  // Corner 0 speaks for the cell because the caller has found the same id at all four. An id of
  // zero means there is nothing to draw, and passing this test also means texture is not null.
  if (id == 0) return;
  const double alpha = GetDrawAlpha();
  const double c = fLevelCrossFade.GetFadeLevel();
  const double t = texture->fFadeIn.GetFadeLevel();
  if ((c > 0.0 && c < 1.0) || DrawsWithSubstitute(texture) || !(t > 0.0 && t < 1.0)) {
    SetColour(alpha);
    Bind(id);
    if (DrawsWithSubstitute(texture))
      RenderMasterQuadrant(corners);
    else
      RenderNativeQuadrant(corners);
    return;
  }
  if (texture->fSubstitute != nullptr && texture->fSubstitute->fTextureID != 0) {
    SetColour((1.0 - t) * alpha);
    Bind(texture->fSubstitute->fTextureID);
    RenderMasterQuadrant(corners);
  }
  SetColour(t * alpha);
  Bind(id);
  RenderNativeQuadrant(corners);
  // Puts the layer's alpha back, because SplitCellAtBorder draws a later cell with whatever colour
  // is current.
  SetColour(alpha);
}

void TAllSkyImageLayer::SubdivideCell(TScene* scene, std::vector<TCubeFacePoint*>& corners, bool polar,
                                      TOpenGLDrawer* drawer) {
  TCubeFacePoint& c0 = *corners[0];
  TCubeFacePoint& c1 = *corners[1];
  TCubeFacePoint& c2 = *corners[2];
  TCubeFacePoint& c3 = *corners[3];
  // Makes the point halfway between two corners. Its window place is the middle of theirs; its sky
  // direction is averaged from the corners in a polar cell and otherwise asked of the projector.
  auto midpoint = [&](const TCubeFacePoint& a, const TCubeFacePoint& b) {
    TCubeFacePoint m;
    m.fOnSky = 1;
    m.fWindowPoint = VPoint(Midway(a.fWindowPoint.v, b.fWindowPoint.v), Midway(a.fWindowPoint.h, b.fWindowPoint.h));
    if (polar) {
      const double d0 = a.fPosition.theta;
      const double d1 = b.fPosition.theta;
      double ra0 = a.fPosition.phi;
      double ra1 = b.fPosition.phi;
      double ra = 0.0;
      // Right ascension wraps round, so a plain mean fails across the seam: 350 and 10 degrees
      // would give 180, the opposite side of the sky. Ends more than half a turn apart are
      // therefore reduced with modpi before averaging. The clamps keep rounding from pushing a
      // mean outside its ends.
      if (std::fabs(ra0 - ra1) <= kPi) {
        ra = std::clamp(0.5 * (ra0 + ra1), std::min(ra0, ra1), std::max(ra0, ra1));
      } else {
        ra0 = modpi(ra0);
        ra1 = modpi(ra1);
        ra = modpi2(std::clamp(0.5 * (ra0 + ra1), std::min(ra0, ra1), std::max(ra0, ra1)));
      }
      m.fPosition = TPolar(ra, std::clamp(0.5 * (d0 + d1), std::min(d0, d1), std::max(d0, d1)), 1.0);
      return m;
    }
    TCartesian direction;
    if (fProjector->Window2CoordSphere(kJ2000Coordinates, FPoint(float(m.fWindowPoint.v), float(m.fWindowPoint.h)),
                                       direction)) {
      m.fPosition = TPolar(direction);
    } else {
      // Off the sky (the rim of a fisheye): the direction halfway between the two ends.
      TCartesian sum = TCartesian(a.fPosition) + TCartesian(b.fPosition);
      sum.Normalize();
      m.fPosition = TPolar(sum);
    }
    return m;
  };
  // The new points live on this call's stack and the quarters only point at them, so nothing may
  // keep these pointers after the recursive calls return.
  TCubeFacePoint m01 = midpoint(c0, c1);
  TCubeFacePoint m12 = midpoint(c1, c2);
  TCubeFacePoint m23 = midpoint(c2, c3);
  TCubeFacePoint m30 = midpoint(c3, c0);
  TCubeFacePoint centre = midpoint(c0, c2);
  // Each quarter lists its corners in the same order as the parent cell, top left first and then
  // down, so the height test and the border walk hold at every depth.
  TCubeFacePoint* quarters[4][4] = {{&c0, &m01, &centre, &m30},
                                    {&m01, &c1, &m12, &centre},
                                    {&centre, &m12, &c2, &m23},
                                    {&m30, &centre, &m23, &c3}};
  std::vector<TCubeFacePoint*> quarter(4, nullptr);
  for (auto& q : quarters) {
    for (int i = 0; i < 4; ++i) {
      quarter[std::size_t(i)] = q[i];
      fDataInterface->CalculateCubeFaceAndTextureCoordinates(*q[i]);
    }
    RenderCubeGridQuadrant(scene, quarter, drawer);
  }
}

bool TAllSkyImageLayer::SplitCellAtBorder(std::vector<TCubeFacePoint*>& corners) {
  UInt32 ids[4];
  int distinct = 0;
  UInt32 seen[4] = {};
  for (int i = 0; i < 4; ++i) {
    ids[i] = TextureIDOf(corners[std::size_t(i)]->fTexture);
    if (std::find(seen, seen + distinct, ids[i]) == seen + distinct) seen[distinct++] = ids[i];
  }
  if (distinct != 2) return false;
  int crossings = 0;
  for (int i = 0; i < 4; ++i) crossings += ids[i] != ids[(i + 1) % 4];
  // Four crossings (two textures alternating round the cell) would need a polygon in two
  // pieces.
  if (crossings != 2) return false;
  // Walks the outline and changes polygon at each crossing. For textures A, A, B, B both pieces
  // get four points; for A, B, B, B one is a triangle and the other has five points, hence
  // GL_POLYGON below.
  std::vector<TCubeFacePoint> polygons[2];
  int current = 0;
  for (int i = 0; i < 4; ++i) {
    TCubeFacePoint& a = *corners[std::size_t(i)];
    TCubeFacePoint& b = *corners[std::size_t((i + 1) % 4)];
    polygons[current].push_back(a);
    if (ids[i] == ids[(i + 1) % 4]) continue;
    TCubeFacePoint p;
    TCubeFacePoint q;
    // Both crossings are found before anything is drawn, so giving up here leaves the cell
    // untouched for the caller's fallback.
    if (!GetBorderCoordinates(a, b, p, q)) return false;
    p.fTexture = a.fTexture;
    q.fTexture = b.fTexture;
    polygons[current].push_back(p);
    current = 1 - current;
    polygons[current].push_back(q);
  }
  const int n = fDataInterface->GetTilesPerSide();
  for (auto& polygon : polygons) {
    if (polygon.empty()) continue;
    TAllSkyImageTexture* texture = polygon.front().fTexture;
    const UInt32 id = TextureIDOf(texture);
    if (id == 0) continue;
    // A tile drawn with its stand-in, the whole face, takes face coordinates.
    const bool face = DrawsWithSubstitute(texture) && n > 1;
    Bind(id);
    glBegin(GL_POLYGON);
    for (const TCubeFacePoint& p : polygon) {
      // Turns tile coordinates into face coordinates: column 2 of 4 with fTileU = 0.5 gives 2.5 /
      // 4 = 0.625. With one tile per side the two are already the same.
      if (face)
        glTexCoord2d((p.fX + p.fTileU) / n, (p.fY + p.fTileV) / n);
      else
        glTexCoord2d(p.fTileU, p.fTileV);
      glVertex2f(float(p.fWindowPoint.h), float(p.fWindowPoint.v));
    }
    glEnd();
    ++fCounts.primitives;
  }
  return true;
}

// Finds where the edge from a to b crosses the border between their tiles. The result is one
// window point with two sets of texture coordinates, p in a's tile and q in b's. It returns false
// for tiles that meet only diagonally and for opposite faces. Tiles on one face are treated as
// direct neighbours, one tile width apart.
bool TAllSkyImageLayer::GetBorderCoordinates(const TCubeFacePoint& a, const TCubeFacePoint& b, TCubeFacePoint& p,
                                             TCubeFacePoint& q) {
  // Each case: a's edge (the axis, u or v, and its value e), b's coordinates carried into
  // a's frame, and q's coordinates on b's edge from the crossing's other coordinate w.
  enum Axis { kU, kV };
  Axis axis = kU;
  double e = 0.0;
  double bu = b.fTileU;
  double bv = b.fTileV;
  std::function<void(double, double&, double&)> onB;
  const double u = b.fTileU;
  const double v = b.fTileV;
  const int fa = a.fFace;
  const int fb = b.fFace;
  auto side = [](int f) { return f >= 1 && f <= 4; };
  if (fa == fb) {
    if (a.fY == b.fY && a.fX != b.fX) {
      axis = kU;
      // If b is the tile to the right, the border is a's u = 1 and b's coordinates move one tile
      // on, so b's u of 0.4 reads as 1.4 in a's frame.
      e = a.fX < b.fX ? 1.0 : 0.0;
      bu = a.fX < b.fX ? u + 1.0 : u - 1.0;
      const double qu = a.fX < b.fX ? 0.0 : 1.0;
      onB = [qu](double w, double& ou, double& ov) { ou = qu; ov = w; };
    } else if (a.fX == b.fX && a.fY != b.fY) {
      axis = kV;
      e = a.fY < b.fY ? 1.0 : 0.0;
      bv = a.fY < b.fY ? v + 1.0 : v - 1.0;
      const double qv = a.fY < b.fY ? 0.0 : 1.0;
      onB = [qv](double w, double& ou, double& ov) { ou = w; ov = qv; };
    } else {
      return false;
    }
  } else if (side(fa) && side(fb)) {
    // Faces 1 to 4 form a ring, and the remainder closes it from 4 back to 1. The next face round
    // adjoins at u = 0, not u = 1, because right ascension grows toward smaller u.
    if (fb == fa % 4 + 1) {
      axis = kU, e = 0.0, bu = u - 1.0;
      onB = [](double w, double& ou, double& ov) { ou = 1.0; ov = w; };
    } else if (fa == fb % 4 + 1) {
      axis = kU, e = 1.0, bu = u + 1.0;
      onB = [](double w, double& ou, double& ov) { ou = 0.0; ov = w; };
    } else {
      return false;
    }
  } else if ((fa == 0 && fb == 1) || (fa == 1 && fb == 5)) {
    // Faces 0, 1 and 5 form a column with the same u direction, so crossing between them only
    // shifts v.
    axis = kV, e = 1.0, bv = v + 1.0;
    onB = [](double w, double& ou, double& ov) { ou = w; ov = 0.0; };
  } else if ((fa == 1 && fb == 0) || (fa == 5 && fb == 1)) {
    axis = kV, e = 0.0, bv = v - 1.0;
    onB = [](double w, double& ou, double& ov) { ou = w; ov = 1.0; };
  } else if ((fa == 0 && fb == 3) || (fa == 3 && fb == 0)) {
    // Face 3 meets both caps turned by half a circle, so u and v both run backwards: b at (0.3,
    // 0.1) reads as (0.7, -0.1) in a's frame.
    axis = kV, e = 0.0, bu = 1.0 - u, bv = -v;
    onB = [](double w, double& ou, double& ov) { ou = 1.0 - w; ov = 0.0; };
  } else if ((fa == 3 && fb == 5) || (fa == 5 && fb == 3)) {
    axis = kV, e = 1.0, bu = 1.0 - u, bv = 2.0 - v;
    onB = [](double w, double& ou, double& ov) { ou = 1.0 - w; ov = 1.0; };
  } else if (fa == 0 && fb == 2) {
    // Faces 2 and 4 meet the caps after a quarter turn, so u and v change places. Here b at (0.3,
    // 0.1) on face 2 reads as (-0.1, 0.3) on face 0, just beyond its u = 0 edge.
    axis = kU, e = 0.0, bu = -v, bv = u;
    onB = [](double w, double& ou, double& ov) { ou = w; ov = 0.0; };
  } else if (fa == 2 && fb == 0) {
    axis = kV, e = 0.0, bu = v, bv = -u;
    onB = [](double w, double& ou, double& ov) { ou = 0.0; ov = w; };
  } else if (fa == 0 && fb == 4) {
    axis = kU, e = 1.0, bu = v + 1.0, bv = 1.0 - u;
    onB = [](double w, double& ou, double& ov) { ou = 1.0 - w; ov = 0.0; };
  } else if (fa == 4 && fb == 0) {
    axis = kV, e = 0.0, bu = 1.0 - v, bv = u - 1.0;
    onB = [](double w, double& ou, double& ov) { ou = 1.0; ov = 1.0 - w; };
  } else if (fa == 2 && fb == 5) {
    axis = kV, e = 1.0, bu = 1.0 - v, bv = u + 1.0;
    onB = [](double w, double& ou, double& ov) { ou = 0.0; ov = 1.0 - w; };
  } else if (fa == 5 && fb == 2) {
    axis = kU, e = 0.0, bu = v - 1.0, bv = 1.0 - u;
    onB = [](double w, double& ou, double& ov) { ou = 1.0 - w; ov = 1.0; };
  } else if (fa == 4 && fb == 5) {
    axis = kV, e = 1.0, bu = v, bv = 2.0 - u;
    onB = [](double w, double& ou, double& ov) { ou = 1.0; ov = w; };
  } else if (fa == 5 && fb == 4) {
    axis = kU, e = 1.0, bu = 2.0 - v, bv = u;
    onB = [](double w, double& ou, double& ov) { ou = w; ov = 1.0; };
  } else {
    return false;  // opposite faces
  }
  const double au = a.fTileU;
  const double av = a.fTileV;
  // Along the edge's axis (from a to b'), and across it.
  const double along0 = axis == kU ? au : av;
  const double along1 = axis == kU ? bu : bv;
  const double across0 = axis == kU ? av : au;
  const double across1 = axis == kU ? bv : bu;
  const double extent = along1 - along0;
  // Interpolates the other coordinate at the border. From a = (0.8, 0.2) to b = (1.4, 0.5) with e
  // = 1, w is 0.2 + 0.2 * 0.3 / 0.6 = 0.3. When the two ends nearly coincide along the axis, a's
  // value is taken.
  double w = std::fabs(extent) < kTinyExtent ? across0 : across0 + (e - along0) * (across1 - across0) / extent;
  w = std::clamp(w, std::min(across0, across1), std::max(across0, across1));
  // The fraction of the way from a to b at the crossing, along the edge's axis.
  double t = extent != 0.0 ? (e - along0) / extent : 1.0;
  t = std::clamp(t, 0.0, 1.0);

  // Copying the ends first gives p and q the face, tile and texture of their own sides; only the
  // border coordinates and the window point are then replaced.
  p = a;
  q = b;
  if (axis == kU) {
    p.fTileU = e;
    p.fTileV = w;
  } else {
    p.fTileU = w;
    p.fTileV = e;
  }
  onB(w, q.fTileU, q.fTileV);
  // Moves along the window edge by the same fraction t: one third of the way from 100 to 130 gives
  // 110. The clamp keeps the point between its ends, and the conversion drops any fraction.
  auto lerp = [t](SInt32 x0, SInt32 x1) {
    const double x = x0 + t * (x1 - x0);
    return SInt32(std::clamp(x, double(std::min(x0, x1)), double(std::max(x0, x1))));
  };
  p.fWindowPoint = VPoint(lerp(a.fWindowPoint.v, b.fWindowPoint.v), lerp(a.fWindowPoint.h, b.fWindowPoint.h));
  // Sharing one window point makes the two polygons meet exactly, with no gap along the cut.
  q.fWindowPoint = p.fWindowPoint;
  return true;
}
