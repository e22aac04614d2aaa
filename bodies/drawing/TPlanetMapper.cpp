/*
 * Draws a body's globe as textured triangles laid over a grid on its surface, shaded corner by
 * corner or by a shader program. WrapOnPlanet sets up a pass: it picks an image level to suit the
 * apparent size, sizes the grid, builds the chunker that projects the corners, and then goes tile
 * by tile. For each tile the selected chunks are split where they bend on screen, gathered in a
 * reused triangle buffer, sorted and sent to OpenGL. The inner steps read members filled during
 * set-up, so they work only within such a pass.
 */
#include "bodies/drawing/TPlanetMapper.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TSegmentedImage.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "projection/TViewScene.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLPreferences.h"
#include "render/TOpenGLTexture.h"
#include "render/TVector3Template.h"

namespace {

constexpr SInt32 kMostTriangles = 50000;
// The growth ClipGrowth gives when the viewer is at or below the surface, and its upper limit
// everywhere else.
constexpr double kLargestClipGrowth = 1310700.0;
constexpr float kSubdivideArea = 2000.0f;  // doubled window area, square pixels
// Square pixels between a chunk's straight edges and their projected midpoints, summed over the
// four edges. From this value on the chunk is split.
constexpr float kBendLimit = 200.0f;
// Compared with a doubled area, so the largest triangle kept covers 50,000 square pixels.
constexpr double kLargestTriangleArea = 100000.0;
// Pieces of 1, 0.5, 0.25 and 0.125 chunks may still be split, so the smallest piece is a sixteenth
// of a chunk wide and one chunk gives at most 256 pieces.
constexpr float kSmallestSubdivided = 0.125f;  // chunks
// The share of the red light that the Earth's air bends into its shadow.
constexpr double kEarthShadowRedLight = 0.35;

// The size of the result is twice the area of the triangle spanned by the two edges; the sign
// depends on their order, so callers take the absolute value.
float Cross(FPoint const& e1, FPoint const& e2) { return e1.h * e2.v - e1.v * e2.h; }
// FPoint's constructor takes the vertical part first, hence v before h here and row before column
// where a grid position is stored in an FPoint.
FPoint Minus(FPoint const& a, FPoint const& b) { return FPoint(a.v - b.v, a.h - b.h); }

// Even-odd test of a point against the outline a, b, d, c.
bool InsideOutline(FPoint const& p, FPoint const& a, FPoint const& b, FPoint const& d, FPoint const& c) {
  // Corners c and d are the lower two of a chunk, so the walk round the outline goes a, b, d, c;
  // in the order a, b, c, d the outline would cross itself.
  const FPoint poly[4] = {a, b, d, c};
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    const FPoint& pi = poly[i];
    const FPoint& pj = poly[j];
    // The first test passes only for an edge whose ends lie on different sides of the point's
    // height, so the division never meets a level edge with a zero height difference.
    if ((pi.v > p.v) != (pj.v > p.v) && p.h < (pj.h - pi.h) * (p.v - pi.v) / (pj.v - pi.v) + pi.h) inside = !inside;
  }
  return inside;
}

bool BoxMeets(FRect const& extent, float top, float left, float bottom, float right) {
  // Boxes that merely touch count as meeting. Comparisons with a NaN are false and would make the
  // first part true, so unprojectable corners need the separate test to be turned away.
  return !(right < extent.left || left > extent.right || bottom < extent.top || top > extent.bottom) &&
         !(std::isnan(top) || std::isnan(left) || std::isnan(bottom) || std::isnan(right));
}

}  // namespace

TPlanetMapper::TPlanetMapper(TMipMappedTiledImage* surface, TMipMappedTiledImage* specular,
                             TMipMappedTiledImage* normals, TMipMappedTiledImage* nightLights)
    : fSurfaceImage(surface), fSpecularImage(specular), fNormalsImage(normals), fNightLightsImage(nightLights) {
  // The settings are copied when the mapper is built; without an application object the members
  // keep their initial values.
  if (gXApplication != nullptr) {
    fPerspectiveTexturing = gXApplication->fPerspectivePlanetTextures != 0;
    fNightLightsBrightness = gXApplication->fNightLightsBrightness;
    fNightLightsMaxDistanceInRadii = gXApplication->fNightLightsMaxDistanceInRadii;
  }
}

TPlanetMapper::~TPlanetMapper() = default;

// Grows the grid with the square root of the scale, so four times the scale asks for about twice
// the rows. Columns are twice the rows in every case, from 24 by 12 up to 1024 by 512. A scale of
// zero, below zero or NaN gives the smallest grid.
void TPlanetMapper::GridForScale(double scale, long& columns, long& rows) {
  const double root = scale > 0.0 ? std::sqrt(scale) : 0.0;
  // The cap keeps the conversion to unsigned long in range for a huge or infinite scale. A scale
  // of 10000 gives 2 * 100 + 3 = 203 before rounding to a power of two.
  const double n = std::min(2.0 * root + 3.0, 1.0e9);
  const unsigned long p = GetNextPowerOf2(static_cast<unsigned long>(n), false);
  if (p <= 11) {
    columns = 24;
    rows = 12;
  } else if (p > 512) {
    columns = 1024;
    rows = 512;
  } else {
    columns = static_cast<long>(2 * p);
    rows = static_cast<long>(p);
  }
}

// Works out how many chunks cover one image tile. A grid of 512 columns on a level of 8 gives 64
// across; a level with more tiles than the grid has chunks still gets one chunk per tile.
void TPlanetMapper::ChunksPerTile(long gridColumns, long gridRows, long levelColumns, long levelRows, SInt32& across,
                                  SInt32& down) {
  down = static_cast<SInt32>(std::max(1L, gridRows / levelRows));
  across = static_cast<SInt32>(std::max(1L, gridColumns / levelColumns));
}

// Estimates the width in pixels of an equatorial chunk seen from straight above: its length on the
// surface over the viewer's height gives an angle, which is then turned into pixels. With radius
// 1, 24 columns, height 1 and 1000 pixels per radian the result is 261.
double TPlanetMapper::ClipGrowth(double radius, long columns, double above, double pixelsPerRadian) {
  double k = 2.0 * kPi * radius / columns / above * pixelsPerRadian;
  // Inside the body or at its surface the chunk under the viewer has no finite width.
  if (!(k >= 1.0)) k = (std::isnan(k) || above <= 0.0) ? kLargestClipGrowth : 1.0;
  // At height zero the quotient is infinite and passes the test above, so this minimum is what
  // bounds it.
  return std::trunc(std::min(k, kLargestClipGrowth));
}

// Allows eleven times the corner-based estimate plus 3000 entries, leaving room for split chunks
// and crack fillers. For 8 by 8 chunks the estimate is 9 * 2 * 9 = 162 and the capacity 4782; 64
// by 64 chunks already reach the cap.
SInt32 TPlanetMapper::CapacityFor(long chunksAcross, long chunksDown) {
  const double x = (chunksAcross + 1.0) * 2.0 * (chunksDown + 1.0);
  return static_cast<SInt32>(std::min<double>(std::trunc(x + (x * 10.0 + 3000.0)), kMostTriangles));
}

// Gives the texture weight of a corner: 1 at the horizon distance or beyond, 10 at a tenth of it,
// and at most 1000.
float TPlanetMapper::PerspectiveWeight(float horizonDistance, float inverseDistance) {
  const float q = horizonDistance * inverseDistance;
  // Zero times infinity gives NaN, which clamp would pass through, so it is treated as the nearest
  // case.
  if (std::isnan(q)) return 1000.0f;
  return std::clamp(q, 1.0f, 1000.0f);
}

// Prepares everything DrawMetaChunk needs: image levels, chunker, buffers and the selection of
// chunks. The result is false when there is no surface image or level, or when no useful buffer
// can be had.
bool TPlanetMapper::SetUpPlanetWrap(TDynamicPlanet* planet, TPlanetScene* scene) {
  fScene = scene;
  fPlanet = planet;
  const QDRect view = scene->GetViewRect();
  fSceneExtent = FRect(view.top, view.left, view.bottom, view.right);
  const double D = planet->fPixelDiameter;
  const double d = planet->fViewerDistance;
  const double r = planet->GetRadius();
  // The floor of a thousandth of the radius keeps the division below finite when the viewer is at
  // the surface.
  const double altitude = std::max(std::fabs(d - r), 0.001 * r);
  if (fSurfaceImage == nullptr) return false;
  // Detail is chosen for the part of the globe nearest the viewer, not for the disk as a whole. At
  // a height of one radius the scale is 1.7 times the pixel diameter; at the smallest height
  // allowed it is 701 times.
  const double scale = (0.7 * r / altitude + 1.0) * D;
  fSurfaceLevel = fSurfaceImage->GetSegmentedImage(static_cast<float>(scale), false);
  if (fSurfaceLevel == nullptr) return false;
  // The companion maps follow the surface level, so that one tile column and row can address all
  // of them. A map that is absent leaves its level null.
  fSpecularLevel = fSpecularImage != nullptr ? fSpecularImage->GetLikeSegmentedImage(fSurfaceLevel) : nullptr;
  fNormalsLevel = fNormalsImage != nullptr ? fNormalsImage->GetLikeSegmentedImage(fSurfaceLevel) : nullptr;
  fNightLightsLevel = fNightLightsImage != nullptr ? fNightLightsImage->GetLikeSegmentedImage(fSurfaceLevel) : nullptr;

  long columns = 0, rows = 0;
  GridForScale(scale, columns, rows);
  const long levelColumns = fSurfaceLevel->GetColumns();
  const long levelRows = fSurfaceLevel->GetRows();
  ChunksPerTile(columns, rows, levelColumns, levelRows, fChunksPerMetaAcross, fChunksPerMetaDown);
  // Built as whole multiples of the tile counts, so that no chunk straddles two tiles.
  const long nRA = levelColumns * fChunksPerMetaAcross;
  const long nDec = levelRows * fChunksPerMetaDown;

  FRect clip;
  CalculateClippingRect(nRA, clip);
  fChunker = std::make_unique<TPlanetSurfaceChunker>(nRA, nDec, clip, planet);
  // Read back from the chunker, so the tile loops follow the grid it really uses, even if that
  // differs from the one asked for.
  fChunksPerMetaAcross = static_cast<SInt32>(fChunker->GetNumberOfRa() / levelColumns);
  fChunksPerMetaDown = static_cast<SInt32>(fChunker->GetNumberOfDec() / levelRows);

  fCapacity = CapacityFor(fChunksPerMetaAcross, fChunksPerMetaDown);
  fCount = 0;
  // The buffer is allocated on first use and kept for later passes. The draw list holds pointers
  // into it, so it must not be resized while a list is in use.
  if (fTriangles.empty()) {
    for (;;) {
      // Each failed allocation halves the request, and set-up gives up at 100 or fewer: 4782 goes
      // through 2391, 1195, 597, 298 and 149 before it fails at 74.
      if (fCapacity <= 100) return false;
      try {
        fTriangles.assign(static_cast<std::size_t>(fCapacity), TRenderReadyTriangle{});
        break;
      } catch (std::bad_alloc const&) {
        fCapacity /= 2;
      }
    }
  }
  fCapacity = std::min<SInt32>(fCapacity, static_cast<SInt32>(fTriangles.size()));
  fDrawList.assign(static_cast<std::size_t>(fCapacity), nullptr);

  TProjector* projector = nullptr;
  // A scene of another kind leaves the projector null, and the chunker is handed that null.
  if (auto* viewScene = dynamic_cast<TViewScene*>(scene)) projector = viewScene->GetProjector();
  VRect area;
  // The limits keep the grown rectangle's sides within what SInt32 can hold.
  area.top = static_cast<SInt32>(std::max(-1.0e9f, clip.top));
  area.left = static_cast<SInt32>(std::max(-1.0e9f, clip.left));
  area.bottom = static_cast<SInt32>(std::min(1.0e9f, clip.bottom));
  area.right = static_cast<SInt32>(std::min(1.0e9f, clip.right));
  fChunker->SelectChunks(projector, area, true);
  return true;
}

// Widens the view by about one chunk on each side, so that a chunk with its corners off screen but
// its middle in view is still selected. It reads fScene and fPlanet, which must be set before the
// call.
void TPlanetMapper::CalculateClippingRect(long columns, FRect& out) {
  const QDRect view = fScene->GetViewRect();
  out = FRect(view.top, view.left, view.bottom, view.right);
  const double r = fPlanet->GetRadius();
  const float grow =
      static_cast<float>(ClipGrowth(r, columns, fPlanet->fViewerDistance - r, fScene->GetPixelsPerRadian()));
  out.top -= grow;
  out.left -= grow;
  out.bottom += grow;
  out.right += grow;
}

// Levels below zero also count as none, and those above one as one, so the share left for
// sunlight, one minus this level, stays between 0 and 1.
double TPlanetMapper::NightLevel() const {
  return fAmbientLight >= 0.0 ? std::min(fAmbientLight, 1.0) : 0.0;  // a level that is not a number is none
}

bool TPlanetMapper::HasSpecularReflection(PlanetID id) {
  return id == kEarthID && gOpenGLPreferences.fPlanetSpecularReflection;
}

// The Sun is drawn without a program, since it has no sunlit and dark side to work out.
TGLSLProgram* TPlanetMapper::ChooseProgram(TDynamicPlanet const& planet) {
  if (planet.GetPlanetID() == kSunID) return nullptr;
  return PlanetProgram();
}

// Null means that the fixed-function path is to be used: with no application object, either shader
// setting off, no hardware support, or a program that cannot be used.
TGLSLProgram* TPlanetMapper::PlanetProgram() {
  if (gXApplication == nullptr || gXApplication->fShadersOn == 0 || gXApplication->fPlanetShaderOn == 0)
    return nullptr;
  if (!TGLSLObject::DoesHardwareSupportGLSL()) return nullptr;
  TProduct* product = TProduct::GetProduct(true);
  const bool dome = product != nullptr && product->GetIsLumenvault();
  TGLSLProgram* program = TGLSLProgramFactory::Get()->GetInstance(dome ? "PlanetDome" : "Planet");
  return program != nullptr && program->IsUsable() ? program : nullptr;
}

namespace {

// Applies the inverse of the body's surface matrix, so that the program gets its light and viewer
// vectors in the body's own axes.
TVector3Template<float> BodyFrame(TDynamicPlanet const& planet, TCartesian const& v) {
  TCartesian out;
  out.InverseMatrixTimesVector(planet.fSurfaceMatrix, v);
  return TVector3Template<float>{static_cast<float>(out.x), static_cast<float>(out.y), static_cast<float>(out.z)};
}

}  // namespace

// Sends the values that stay the same over the whole globe. It writes through a sink rather than
// straight to a program, so it needs no OpenGL program of its own.
void TPlanetMapper::SetPlanetUniforms(UniformSink& sink, TDynamicPlanet& planet, bool dome,
                                      std::vector<TDynamicPlanet*> const& shadowCasters, double sunRadius) const {
  auto vector = [&](const char* name, TCartesian const& v) {
    const TVector3Template<float> b = BodyFrame(planet, v);
    sink.Set(name, b.x, b.y, b.z);
  };
  // Both stored vectors end at the planet, so they are negated to point from it to the Sun and to
  // the viewer.
  const TCartesian toSun(-planet.fSunPlanetVector.x, -planet.fSunPlanetVector.y, -planet.fSunPlanetVector.z);
  const TCartesian toViewer(-planet.fViewerPlanetVector.x, -planet.fViewerPlanetVector.y,
                            -planet.fViewerPlanetVector.z);
  vector("uPlanetSunVector", toSun);
  vector("uPlanetViewerVector", toViewer);
  sink.Set("uRingTexture", 1);
  sink.Set("uHasRings", planet.HasRings() ? 1 : 0);
  sink.Set("uRingInnerRadius", 0.00049673463f);
  sink.Set("uRingOuterRadius", 0.0009124931f);
  sink.Set("uHasSpecularReflection", HasSpecularReflection(planet.GetPlanetID()) ? 1 : 0);
  sink.Set("uAmbientLight", static_cast<float>(NightLevel()));
  sink.Set("uDiffuseLightingExponent", static_cast<float>(fDiffuseLightingExponent));
  // The shadow casters' slots: on the render machines after the companion maps' flags and
  // the night-lights preferences; the plain program also hears which casters redden their
  // shadows with the light their air bends in.
  auto casters = [&](bool redLight) {
    constexpr std::size_t kSlots = 4;
    std::size_t slot = 0;
    for (; slot < kSlots && slot < shadowCasters.size(); ++slot) {
      TDynamicPlanet* caster = shadowCasters[slot];
      // Both vectors start at the Sun, so their difference leads from this planet to the caster.
      const TCartesian toCaster(caster->fSunPlanetVector.x - planet.fSunPlanetVector.x,
                                caster->fSunPlanetVector.y - planet.fSunPlanetVector.y,
                                caster->fSunPlanetVector.z - planet.fSunPlanetVector.z);
      vector(("uPlanetMoonVector" + std::to_string(slot)).c_str(), toCaster);
      sink.Set(("uMoonRadius" + std::to_string(slot)).c_str(), static_cast<float>(caster->GetRealRadius()));
      if (redLight)
        sink.Set(("uMoonRedLight" + std::to_string(slot)).c_str(),
                 static_cast<float>(caster->GetPlanetID() == kEarthID ? kEarthShadowRedLight : 0.0));
    }
    // A program keeps its uniform values between uses, so slots without a caster are zeroed. With
    // two casters, slots 2 and 3 are cleared, and nothing stays behind from the planet drawn
    // before.
    for (; slot < kSlots; ++slot) {
      sink.Set(("uPlanetMoonVector" + std::to_string(slot)).c_str(), 0.0f, 0.0f, 0.0f);
      sink.Set(("uMoonRadius" + std::to_string(slot)).c_str(), 0.0f);
      if (redLight) sink.Set(("uMoonRedLight" + std::to_string(slot)).c_str(), 0.0f);
    }
    sink.Set("uNumMoons", static_cast<int>(shadowCasters.size()));
    sink.Set("uSunRadius", static_cast<float>(sunRadius));
  };
  if (!dome) {
    casters(true);
    return;
  }
  sink.Set("uHasSpecularMap", fSpecularImage != nullptr ? 1 : 0);
  sink.Set("uHasNormalsMap", fNormalsImage != nullptr ? 1 : 0);
  sink.Set("uHasNightLightsMap", fNightLightsImage != nullptr ? 1 : 0);
  sink.Set("uNightLightsBrightness", static_cast<float>(fNightLightsBrightness));
  sink.Set("uNightLightsMaxDistanceInRadii", static_cast<float>(fNightLightsMaxDistanceInRadii));
  casters(false);
}

// Runs one whole pass over the globe. False means that nothing was set up; true means that the
// pass ran, even if no tile was in view. With a null drawer the triangles are still built and
// sorted, but none are sent to OpenGL.
bool TPlanetMapper::WrapOnPlanet(TDynamicPlanet* planet, TPlanetScene* scene, TOpenGLDrawer* drawer, double brightness) {
  fChunker.reset();
  fDrawer = drawer;
  if (planet == nullptr || scene == nullptr) return false;
  if (!SetUpPlanetWrap(planet, scene)) {
    fChunker.reset();
    return false;
  }
  // The unit vector runs from the viewer to the planet, so a surface normal that faces the viewer
  // has a negative product with it. The sort key and the moon shading both negate it for that
  // reason.
  TCartesian v = planet->fViewerPlanetVector;
  v.Normalize();
  fViewerDirection[0] = static_cast<float>(v.x);
  fViewerDirection[1] = static_cast<float>(v.y);
  fViewerDirection[2] = static_cast<float>(v.z);
  const double r = planet->GetRadius();
  fHorizonDistance = static_cast<float>(planet->GetFurthest((planet->fViewerDistance - r) * kMetresPerAU));
  const PlanetType type = planet->fStaticPlanet != nullptr ? planet->fStaticPlanet->GetPlanetType() : kPlanetType;
  // Moons and asteroids get a different brightness law in RenderTriangle. A body without a static
  // planet counts as a planet.
  fLommelSeeliger = type == kMoonType || type == kAsteroidType;

  fProgram = fDrawer != nullptr ? ChooseProgram(*planet) : nullptr;
  if (fProgram != nullptr) {
    fProgram->DeclareVertexAttribute("aSurfaceVector");
    if (fProgram->Activate()) {
      struct ProgramSink : UniformSink {
        explicit ProgramSink(TGLSLProgram& p) : program(p) {}
        void Set(const char* name, int value) override { program.SetUniformVariable(name, value); }
        void Set(const char* name, float value) override { program.SetUniformVariable(name, value); }
        void Set(const char* name, float x, float y, float z) override {
          program.SetUniformVariable(name, TVector3Template<float>{x, y, z});
        }
        TGLSLProgram& program;
      } sink(*fProgram);
      TProduct* product = TProduct::GetProduct(true);
      const bool dome = product != nullptr && product->GetIsLumenvault();
      // The Sun's true radius, the one the fixed-function path's shadows use, so that a
      // shadow falls alike with and without the program whatever size the Sun is drawn at.
      SetPlanetUniforms(sink, *planet, dome, fShadowCasters, kSunRadiusAU);
      // The rings' opacity, for their shadow on the globe (none bound reads as clear rings).
      if (planet->HasRings()) fProgram->SetUniformSampler2D("uRingTexture", 1, planet->GetShaderRingTextureID());
      // Texturing calls act on the active unit, so unit 0 is made current again after the ring
      // texture was bound to unit 1.
      glActiveTexture(GL_TEXTURE0);
    } else {
      // Clearing the pointer sends the whole pass down the fixed-function path, where AddTriangle
      // works out the shadows and RenderTriangle the light.
      fProgram = nullptr;
    }
  }

  // The bounds are half open, hence the minus one for the last row and column. With rows 10 to 40
  // and 16 chunks per tile, the last row is 39 and tile rows 0 to 2 are visited.
  VRect const& bounds = fChunker->GetChunkBounds();
  if (bounds.bottom > bounds.top && bounds.right > bounds.left) {
    const long lastRow = bounds.bottom - 1;
    const long lastColumn = bounds.right - 1;
    for (long metaRow = bounds.top / fChunksPerMetaDown; metaRow <= lastRow / fChunksPerMetaDown; ++metaRow)
      for (long metaColumn = bounds.left / fChunksPerMetaAcross; metaColumn <= lastColumn / fChunksPerMetaAcross;
           ++metaColumn) {
        fMetaRow = static_cast<SInt32>(metaRow);
        fMetaColumn = static_cast<SInt32>(metaColumn);
        DrawMetaChunk(brightness);
      }
  }
  if (fProgram != nullptr) fProgram->Deactivate();
  fProgram = nullptr;
  if (fDrawer != nullptr) TOpenGLDrawer::StateSetTexturingOff();
  // The chunker's counts are added to the running totals before it is released.
  fCornersProjected += fChunker->fProjectedCorners;
  fCornerCacheAnswers += fChunker->fCachedAnswers;
  fChunker->TearDownWindowPointCache();
  fChunker.reset();
  return true;
}

// Draws the chunks of one tile in three steps: measure the largest chunk on screen, load a texture
// of matching detail, then build, sort and send the triangles. The tile is left out if nothing
// measurable is selected or its texture does not load.
void TPlanetMapper::DrawMetaChunk(double brightness) {
  fMaxChunkPixels = 0.0;
  VRect const& bounds = fChunker->GetChunkBounds();
  const long firstRow = std::max<long>(fChunksPerMetaDown * static_cast<long>(fMetaRow), bounds.top);
  const long endRow = std::min<long>(fChunksPerMetaDown * static_cast<long>(fMetaRow) + fChunksPerMetaDown, bounds.bottom);
  const long firstColumn = std::max<long>(fChunksPerMetaAcross * static_cast<long>(fMetaColumn), bounds.left);
  const long endColumn =
      std::min<long>(fChunksPerMetaAcross * static_cast<long>(fMetaColumn) + fChunksPerMetaAcross, bounds.right);
  if (firstRow >= endRow) return;

  for (long row = firstRow; row < endRow; ++row)
    for (long column = firstColumn; column < endColumn; ++column) {
      if (!fChunker->IsChunkSetNoPoleCaps(column, row)) continue;
      TWindowPoint a, b;
      fChunker->GetWindowPoint(column, row, a);
      fChunker->GetWindowPoint(column + 1, row, b);
      const double dx = std::fabs(double(b.fWindow.h) - a.fWindow.h);
      const double dy = std::fabs(double(b.fWindow.v) - a.fWindow.v);
      // Approximates the edge's length without a square root: differences of 3 and 4 give 5.5,
      // where the true length is 5.
      const double length = dx + dy - 0.5 * std::min(dx, dy);
      if (length > fMaxChunkPixels) fMaxChunkPixels = length;
    }
  if (!(fMaxChunkPixels > 0.0)) return;

  const long levelColumns = fSurfaceLevel->GetColumns();
  // Tile numbers start at one and wrap round the globe: with 8 columns, meta column 9 becomes tile
  // 2.
  const long tileColumn = fMetaColumn - (fMetaColumn / levelColumns) * levelColumns + 1;
  const long tileRow = fMetaRow + 1;
  TSegmentedImage* level = nullptr;
  TOpenGLTexture* surface = nullptr;
  LoadCorrectResolutionTexture(tileColumn, tileRow, brightness, level, surface);
  if (surface == nullptr || level == nullptr) return;

  if (fProgram != nullptr) {
    fProgram->SetUniformSampler2D("uPlanetTexture", 0, surface->GetTextureID());
    if (fSpecularTile != nullptr) fProgram->SetUniformSampler2D("uSpecularTexture", 2, fSpecularTile->GetTextureID());
    if (fNormalsTile != nullptr) fProgram->SetUniformSampler2D("uNormalsTexture", 3, fNormalsTile->GetTextureID());
    if (fNightLightsTile != nullptr)
      fProgram->SetUniformSampler2D("uNightLightsTexture", 4, fNightLightsTile->GetTextureID());
    // Binding the companion maps may leave another unit active, while SetupDrawMode and the
    // drawing expect unit 0.
    glActiveTexture(GL_TEXTURE0);
  }
  // The level chosen may be coarser, with tiles that span more chunks. It is told the grid's size
  // before AddGridSquareToList reads its chunks per tile and texture steps.
  level->SetChunkerSize(fChunker->GetNumberOfRa(), fChunker->GetNumberOfDec());
  // The buffer is reused from its start for each tile, so a tile must be sent before the next one
  // is collected.
  fCount = 0;
  for (long row = firstRow; row < endRow; ++row)
    for (long column = firstColumn; column < endColumn; ++column)
      if (fChunker->IsChunkSetNoPoleCaps(column, row)) AddGridSquareToList(column, row, level);
  SortDrawList();

  if (fDrawer == nullptr) return;
  ++fTilesDrawn;
  glBegin(GL_TRIANGLES);
  // A key of zero or below means that the three corners together face away from the viewer, so the
  // far side of the globe is skipped here.
  for (SInt32 i = 0; i < fCount; ++i)
    if (fDrawList[i]->key > 0.0f) {
      RenderTriangle(fDrawList[i], brightness);
      ++fTrianglesDrawn;
    }
  glEnd();
}

// A shell sort by rising key that moves only the pointers. The gaps run 1, 4, 13, 40, 121: for 100
// triangles the passes use 40, 13, 4 and 1. Triangles with equal keys may change places.
void TPlanetMapper::SortDrawList() {
  long gap = 1;
  while (gap <= fCount) gap = 3 * gap + 1;
  for (gap /= 3; gap >= 1; gap /= 3)
    for (long i = gap; i < fCount; ++i) {
      TRenderReadyTriangle* moving = fDrawList[i];
      long j = i;
      while (j >= gap && fDrawList[j - gap]->key > moving->key) {
        fDrawList[j] = fDrawList[j - gap];
        j -= gap;
      }
      fDrawList[j] = moving;
    }
}

// Picks the image level for the tile's size on screen and loads the tile from it and from the
// companion maps. Both results stay null if the surface tile cannot be loaded.
void TPlanetMapper::LoadCorrectResolutionTexture(long tileColumn, long tileRow, double brightness,
                                                 TSegmentedImage*& level, TOpenGLTexture*& surface) {
  level = nullptr;
  surface = nullptr;
  // The height of the whole grid if every chunk were as large as the tile's largest, times 0.7:
  // 256 rows of 20 pixels give 3584.
  const double s = fChunker->GetNumberOfDec() * fMaxChunkPixels * 0.7;
  TSegmentedImage* chosen = fSurfaceLevel;
  if (!(s > fSurfaceLevel->GetScaleLimit())) {
    TSegmentedImage* coarser = fSurfaceImage->GetSegmentedImage(static_cast<float>(s), false);
    // A level whose tile grid is finer than the set-up level's (or does not divide it)
    // cannot stand for one of its tiles: the set-up level is kept.
    if (coarser != nullptr && coarser->GetScaleLimit() <= fSurfaceLevel->GetScaleLimit() &&
        coarser->GetColumns() <= fSurfaceLevel->GetColumns() && coarser->GetRows() <= fSurfaceLevel->GetRows() &&
        fSurfaceLevel->GetColumns() % coarser->GetColumns() == 0 &&
        fSurfaceLevel->GetRows() % coarser->GetRows() == 0)
      chosen = coarser;
  }
  // Turns the set-up level's tile number into the chosen level's. From 16 columns to 4, each
  // coarse tile covers four, so tile 7 becomes (7 - 1) / 4 + 1 = 2.
  const long c = (tileColumn - 1) / (fSurfaceLevel->GetColumns() / chosen->GetColumns()) + 1;
  const long r = (tileRow - 1) / (fSurfaceLevel->GetRows() / chosen->GetRows()) + 1;
  TOpenGLTexture* texture = chosen->LoadImage(c, r, false);
  if (texture == nullptr) return;
  level = chosen;
  surface = texture;
  // The companion maps' tiles of the same place and resolution.
  auto companion = [&](TMipMappedTiledImage* image, TSegmentedImage* setUpLevel) -> TOpenGLTexture* {
    // The set-up level's companions are already known; for any other level they are looked up
    // again, so that the tile numbers still match.
    TSegmentedImage* like = chosen == fSurfaceLevel ? setUpLevel
                                                    : (image != nullptr ? image->GetLikeSegmentedImage(chosen) : nullptr);
    return like != nullptr ? like->LoadImage(c, r, false) : nullptr;
  };
  fSpecularTile = companion(fSpecularImage, fSpecularLevel);
  fNormalsTile = companion(fNormalsImage, fNormalsLevel);
  fNightLightsTile = companion(fNightLightsImage, fNightLightsLevel);
  SetupDrawMode(texture, brightness);
}

void TPlanetMapper::SetupDrawMode(TOpenGLTexture* texture, double) {
  if (fDrawer == nullptr) return;
  // The globe's corners are sent as window points, where OpenGL's light (which works in eye
  // space) would light every one alike: each corner's light is worked out with the triangle
  // (RenderTriangle) and given as its colour, so the drawer's lighting state and the
  // material's emission are not used, and the drawing state stays the plain opaque one.
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  glShadeModel(GL_SMOOTH);
  TOpenGLDrawer::StateSetTexturingOn(texture->GetTextureID(), false);
  // Modulating multiplies the texture by the corner's colour, which is how the light reaches the
  // picture.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Projects a chunk's four corners, gives them their place in the tile's texture and passes them on
// for splitting. Corners a and b lie on the upper row, c and d on the next, with b and d one
// column further on.
void TPlanetMapper::AddGridSquareToList(long column, long row, TSegmentedImage* level) {
  TGridCornerPoint a, b, c, d;
  fChunker->GetWindowPoint(column, row, a);
  fChunker->GetWindowPoint(column + 1, row, b);
  fChunker->GetWindowPoint(column, row + 1, c);
  fChunker->GetWindowPoint(column + 1, row + 1, d);
  const long nx = level->fChunksPerTileAcross;
  const long ny = level->fChunksPerTileDown;
  // Columns may run on past the grid's last one where the selection crosses the seam, so the
  // texture position uses the wrapped column.
  const long wrappedColumn = column % fChunker->GetNumberOfRa();
  const float t0 = static_cast<float>((row % ny) * level->fTextureStepDown);
  // The far side is the near side plus one step, not a new remainder, so a tile's last chunk ends
  // at the tile's edge instead of jumping back to zero.
  const float t1 = static_cast<float>(t0 + level->fTextureStepDown);
  const float s0 = static_cast<float>((wrappedColumn % nx) * level->fTextureStepAcross);
  const float s1 = static_cast<float>(s0 + level->fTextureStepAcross);
  a.t = t0, a.s = s0;
  b.t = t0, b.s = s1;
  c.t = t1, c.s = s0;
  d.t = t1, d.s = s1;
  for (TGridCornerPoint* p : {&a, &b, &c, &d}) p->q = PerspectiveWeight(fHorizonDistance, p->fInverseDistance);
  DoSubdivideIfNecc(FPoint(static_cast<float>(row), static_cast<float>(column)), 1.0f, a, b, c, d);
}

// Draws the piece as two triangles, or splits it into four and calls itself for each. The origin
// holds the row in v and the column in h, and size is in chunks. False means that the piece lies
// outside the scene, which tells the caller that its edges need no filling.
bool TPlanetMapper::DoSubdivideIfNecc(FPoint origin, float size, TGridCornerPoint const& a, TGridCornerPoint const& b,
                                      TGridCornerPoint const& c, TGridCornerPoint const& d) {
  const float top = std::min({a.fWindow.v, b.fWindow.v, c.fWindow.v, d.fWindow.v});
  const float bottom = std::max({a.fWindow.v, b.fWindow.v, c.fWindow.v, d.fWindow.v});
  const float left = std::min({a.fWindow.h, b.fWindow.h, c.fWindow.h, d.fWindow.h});
  const float right = std::max({a.fWindow.h, b.fWindow.h, c.fWindow.h, d.fWindow.h});
  if (!BoxMeets(fSceneExtent, top, left, bottom, right)) return false;

  const FPoint e1 = Minus(b.fWindow, a.fWindow);
  const FPoint e2 = Minus(c.fWindow, a.fWindow);
  bool subdivide = size >= kSmallestSubdivided && std::fabs(Cross(e1, e2)) > kSubdivideArea;
  if (subdivide && fChunker->GetPlanet() != nullptr) {
    const float half = size / 2.0f;
    auto make = [&](float row, float column, TGridCornerPoint const& p, TGridCornerPoint const& q) {
      TGridCornerPoint m;
      // The midpoint is projected from the surface itself, so it shows the curve that a straight
      // edge misses; its texture position is simply the mean of the two ends.
      fChunker->CalcIntermediateWindowPoint(column, row, m);
      m.t = 0.5f * (p.t + q.t);
      m.s = 0.5f * (p.s + q.s);
      m.q = PerspectiveWeight(fHorizonDistance, m.fInverseDistance);
      return m;
    };
    const TGridCornerPoint mAB = make(origin.v, origin.h + half, a, b);
    const TGridCornerPoint mAC = make(origin.v + half, origin.h, a, c);
    const TGridCornerPoint centre = make(origin.v + half, origin.h + half, a, d);
    const TGridCornerPoint mBD = make(origin.v + half, origin.h + 2 * half, b, d);
    const TGridCornerPoint mCD = make(origin.v + 2 * half, origin.h + half, c, d);
    // Each product is twice the area between an edge and its midpoint. An edge of 100 pixels with
    // its midpoint 2 pixels off adds 100, so two such edges reach the limit. A large but flat
    // piece stays whole, as splitting would not change its shape.
    const float bend = 0.5f * (std::fabs(Cross(Minus(b.fWindow, a.fWindow), Minus(mAB.fWindow, a.fWindow))) +
                               std::fabs(Cross(Minus(d.fWindow, b.fWindow), Minus(mBD.fWindow, b.fWindow))) +
                               std::fabs(Cross(Minus(c.fWindow, d.fWindow), Minus(mCD.fWindow, d.fWindow))) +
                               std::fabs(Cross(Minus(a.fWindow, c.fWindow), Minus(mAC.fWindow, c.fWindow))));
    if (bend >= kBendLimit) {
      const bool q1 = DoSubdivideIfNecc(origin, half, a, mAB, mAC, centre);
      const bool q2 = DoSubdivideIfNecc(FPoint(origin.v, origin.h + half), half, mAB, b, centre, mBD);
      const bool q3 = DoSubdivideIfNecc(FPoint(origin.v + half, origin.h), half, mAC, centre, c, mCD);
      const bool q4 = DoSubdivideIfNecc(FPoint(origin.v + half, origin.h + half), half, centre, mBD, mCD, d);
      auto inside = [&](TGridCornerPoint const& m) {
        return InsideOutline(m.fWindow, a.fWindow, b.fWindow, d.fWindow, c.fWindow);
      };
      // A neighbour that was not split keeps the straight edge. Where the midpoint falls inside
      // the outline, the smaller pieces draw back from that edge and leave a gap, which this
      // triangle covers. A midpoint outside needs none, because the pieces then reach over the
      // edge.
      if ((q1 || q2) && inside(mAB)) CrackFix(a, mAB, b);
      if ((q1 || q3) && inside(mAC)) CrackFix(c, mAC, a);
      if ((q2 || q4) && inside(mBD)) CrackFix(b, mBD, d);
      if ((q3 || q4) && inside(mCD)) CrackFix(d, mCD, c);
      return true;
    }
  }
  // Both triangles share the diagonal from a to d.
  AddTriangle(a, c, d, false);
  AddTriangle(a, d, b, false);
  return true;
}

void TPlanetMapper::CrackFix(TGridCornerPoint const& a, TGridCornerPoint const& m, TGridCornerPoint const& b) {
  const float top = std::min({a.fWindow.v, m.fWindow.v, b.fWindow.v});
  const float bottom = std::max({a.fWindow.v, m.fWindow.v, b.fWindow.v});
  const float left = std::min({a.fWindow.h, m.fWindow.h, b.fWindow.h});
  const float right = std::max({a.fWindow.h, m.fWindow.h, b.fWindow.h});
  if (BoxMeets(fSceneExtent, top, left, bottom, right)) AddTriangle(a, m, b, true);
}

// Stores one triangle with its light, shadows and sort key in the next free entry. It drops
// triangles that are too large, that have no corner flagged near or inside, or that come when the
// list is full.
void TPlanetMapper::AddTriangle(TGridCornerPoint const& a, TGridCornerPoint const& b, TGridCornerPoint const& c,
                                bool crackFiller) {
  const double area = std::fabs(double(Cross(Minus(c.fWindow, a.fWindow), Minus(b.fWindow, a.fWindow))));
  if (area > kLargestTriangleArea) return;
  constexpr UInt32 kSeen = TWindowPoint::kNearAndInside | TWindowPoint::kNear | TWindowPoint::kInside;
  if (((a.fFlags | b.fFlags | c.fFlags) & kSeen) == 0) return;
  if (fCount >= fCapacity) return;
  TRenderReadyTriangle& triangle = fTriangles[static_cast<std::size_t>(fCount)];
  const TGridCornerPoint* corners[3] = {&a, &b, &c};
  double key = 0.0;
  for (int i = 0; i < 3; ++i) {
    const TGridCornerPoint& p = *corners[i];
    for (int k = 0; k < 3; ++k) {
      triangle.normal[i][k] = p.fNormal[k];
      triangle.surface[i][k] = p.fSurface[k];
      // Towards the viewer is positive: the nearest triangles sort last and draw on top.
      key -= double(fViewerDirection[k]) * p.fNormal[k];
    }
    triangle.window[i] = p.fWindow;
    triangle.t[i] = p.t;
    triangle.s[i] = p.s;
    // The stored lighting is negative on the sunlit side, so the sign is turned to make light
    // positive.
    triangle.illumination[i] = -p.fLighting;
    triangle.sunlight[i] = triangle.redSunlight[i] = 1.0f;
    // An active program casts the shadows itself, and a corner turned from the Sun has no sunlight
    // to lose, so the work is done only for lit corners without a program.
    if (!fShadowCasters.empty() && fProgram == nullptr && fPlanet != nullptr && p.fLighting < 0.0f) {
      // Shadows fall on the true surface, also on a body drawn enlarged.
      const double r = fPlanet->GetRealRadius();
      // The corner's place measured from the Sun, as the casters' positions are.
      const TCartesian point(fPlanet->fSunPlanetVector.x + r * p.fNormal[0],
                             fPlanet->fSunPlanetVector.y + r * p.fNormal[1],
                             fPlanet->fSunPlanetVector.z + r * p.fNormal[2]);
      double sun = 1.0, red = 1.0;
      for (TDynamicPlanet* caster : fShadowCasters) {
        const double seen = TPlanetDrawer::SunlightPastOccluder(point, caster->fSunPlanetVector, caster->GetRealRadius());
        // Shares of sunlight multiply over the casters: two that each let half through leave a
        // quarter. For red light the Earth gives back part of what it blocks, so a share of 0.5
        // becomes 0.5 + 0.5 * 0.35 = 0.675.
        sun *= seen;
        red *= caster->GetPlanetID() == kEarthID ? seen + (1.0 - seen) * kEarthShadowRedLight : seen;
      }
      triangle.sunlight[i] = static_cast<float>(sun);
      triangle.redSunlight[i] = static_cast<float>(std::max(sun, red));
    }
    triangle.q[i] = p.q;
  }
  // With unit normals an ordinary key lies between -3 and 3, so a filler's lies between 5.5 and
  // 14.5. Fillers therefore sort after the ordinary triangles and pass the test for positive keys.
  if (crackFiller) key = key * 1.5 + 10.0;
  triangle.key = static_cast<float>(key);
  fDrawList[static_cast<std::size_t>(fCount)] = &triangle;
  ++fCount;
}

// Sends three corners between the caller's glBegin and glEnd. Colour, texture position and normal
// must come before glVertex2f, which takes the current values for its corner.
void TPlanetMapper::RenderTriangle(TRenderReadyTriangle const* triangle, double brightness) {
  if (fDrawer == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    if (fProgram != nullptr) {
      // The program lights the surface from its sun vector.
      const float b = static_cast<float>(std::min(1.0, brightness));
      glColor4f(b, b, b, b);
      fProgram->SetVertexAttribute("aSurfaceVector", TVector3Template<float>{triangle->surface[i][0],
                                                                             triangle->surface[i][1],
                                                                             triangle->surface[i][2]});
      glTexCoord2f(triangle->s[i], triangle->t[i]);
      glNormal3f(triangle->normal[i][0], triangle->normal[i][1], triangle->normal[i][2]);
      glVertex2f(triangle->window[i].h, triangle->window[i].v);
      continue;
    }
    double lit = triangle->illumination[i];
    // Light is weighed against the angle of view: 0.2 lit and 0.6 seen give 0.4 / 0.8 = 0.5, while
    // equal values give 1, so a fully lit disk does not darken towards its edge. The test for
    // positive light also keeps the divisor above zero.
    if (fLommelSeeliger && lit > 0.0) {
      double seen = 0.0;  // the cosine towards the viewer
      for (int k = 0; k < 3; ++k) seen -= double(fViewerDirection[k]) * triangle->normal[i][k];
      seen = std::max(0.0, seen);
      lit = std::min(1.0, 2.0 * lit / (lit + seen));
    }
    const double night = NightLevel();
    // Shadow and shading lessen only the sunlit share above the night level. With night 0.1, light
    // 0.5, no shadow and full brightness the level is 0.1 + 0.9 * 0.5 = 0.55.
    const double level = std::min(1.0, (night + (1.0 - night) * lit * triangle->sunlight[i]) * brightness);
    // Red has its own share of sunlight, so a corner in the Earth's shadow turns reddish instead
    // of merely dark.
    const double red = std::min(1.0, (night + (1.0 - night) * lit * triangle->redSunlight[i]) * brightness);
    glColor4f(static_cast<float>(red), static_cast<float>(level), static_cast<float>(level),
              static_cast<float>(std::min(1.0, brightness)));
    if (fPerspectiveTexturing && fProgram == nullptr) {
      // The corners are flat window points, so OpenGL knows no depth. It interpolates the scaled
      // position and q apart and then divides, which makes the texture recede properly: at a
      // corner with s 0.5 and q 4 it gets 2 and 4, again 0.5.
      const float q = triangle->q[i];
      glTexCoord4f(triangle->s[i] * q, triangle->t[i] * q, 0.0f, q);
    } else {
      glTexCoord2f(triangle->s[i], triangle->t[i]);
    }
    glNormal3f(triangle->normal[i][0], triangle->normal[i][1], triangle->normal[i][2]);
    glVertex2f(triangle->window[i].h, triangle->window[i].v);
  }
}
