// The chunks of a panorama on the sky sphere and their drawing.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaChunk.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

// Quads of about this many pixels on screen.
constexpr double kQuadPixels = 70.0;
// LevelCount holds its result between these two, so a chunk too small to need splitting still gets
// 4 levels and a huge one stops at 7.
constexpr int kMinRecursionLevel = 4;
constexpr int kMaxRecursionLevel = 7;

TCartesian UnitVector(double longitudeDegrees, double latitudeDegrees) {
  return TCartesian(TPolar(longitudeDegrees * kRadiansPerDegree, latitudeDegrees * kRadiansPerDegree, 1.0));
}

}  // namespace

// Finds the centre's upper and lower edge points, turns both to the band's start and then steps
// along the band, one chunk angle per chunk. It also sets fAxis and fChunkAngle, which PlotChunks
// reads, so it has to run before the first plot. Without chunks it returns early, which keeps the
// division by n from dividing by zero.
void TPanorama::CalculateChunkPoints() {
  const size_t n = fChunks.size();
  if (n == 0) return;
  fChunkAngle = fHorizontalExtent * kRadiansPerDegree / double(n);
  const TCartesian A = UnitVector(fCentreLongitude, fCentreLatitude);
  fAxis = UnitVector(fAxisLongitude, fAxisLatitude);
  TCartesian C;
  // C is perpendicular to both the band's axis and the centre direction, so turning the centre
  // about it by plus or minus half the height gives the middle of the band's two long edges.
  C.AssignCrossProduct(fAxis, A);
  const double halfHeight = fVerticalExtent * kRadiansPerDegree / 2.0;
  TCartesian top = TMatrix(C, halfHeight) * A;
  TCartesian bottom = TMatrix(C, -halfHeight) * A;
  // From the centre to the band's start edge, then one chunk angle at a time.
  const TMatrix toStart(fAxis, -double(n) * fChunkAngle / 2.0);
  // With 4 chunks over 360 degrees the chunk angle is 90, the start turn is -180, and the chunk
  // edges fall at -180, -90, 0, 90 and 180 from the centre.
  top = toStart * top;
  bottom = toStart * bottom;
  const TMatrix step(fAxis, fChunkAngle);
  for (auto& chunk : fChunks) {
    const TCartesian nextTop = step * top;
    const TCartesian nextBottom = step * bottom;
    chunk->fCorners[TPanoramaChunk::kTopLeft].fPosition = top;
    chunk->fCorners[TPanoramaChunk::kTopRight].fPosition = nextTop;
    chunk->fCorners[TPanoramaChunk::kBottomLeft].fPosition = bottom;
    chunk->fCorners[TPanoramaChunk::kBottomRight].fPosition = nextBottom;
    // The right corners are handed on unchanged as the next chunk's left corners, so neighbours
    // share exactly the same points and no rounding gap opens between them.
    top = nextTop;
    bottom = nextBottom;
  }
}

// Runs at every plot, even when the sphere points still stand, because the projector and the
// offset can differ from call to call.
void TPanorama::CalculateWindowPoints(TProjector* projector, const TCartesian* offset) {
  const auto system = static_cast<CoordinateSystemEnum>(fCoordinateSystem);
  for (auto& chunk : fChunks)
    for (TTexturePoint& corner : chunk->fCorners) corner.CalcWindowPoint(projector, system, offset);
}

// Counts the halvings that bring a chunk down to kQuadPixels. 1000 pixels go to 500, 250, 125 and
// 62.5, giving 4; 5000 pixels need 7; 100 pixels need 1, which is raised to 4. The limit of 64
// ends the loop for an infinite size, which halving never reduces.
int TPanorama::LevelCount(double chunkAngleRadians, double pixelsPerRadian) {
  double pixels = chunkAngleRadians * pixelsPerRadian;
  int count = 0;
  while (pixels > kQuadPixels && count < 64) {
    pixels /= 2.0;
    ++count;
  }
  return std::clamp(count, kMinRecursionLevel, kMaxRecursionLevel);
}

long TPanorama::PlotChunks(TProjector* projector, const FRect& clip, TOpenGLDrawer* drawer, const TCartesian* offset,
                           bool skirt) {
  if (fChunks.empty() || projector == nullptr) return 0;
  const auto& first = fChunks.front()->fCorners;
  // The corners are unit vectors, so the arc cosine of their dot product is the chunk's diagonal
  // angle. Rounding can push the product just past 1, where acos gives NaN; the clamp prevents
  // that. The first chunk serves for all, since they are the same shape turned along the band.
  const double angle = std::acos(std::clamp(first[TPanoramaChunk::kTopLeft].fPosition.GetDotProduct(
                                                first[TPanoramaChunk::kBottomRight].fPosition),
                                            -1.0, 1.0));
  const int levels = LevelCount(angle, projector->GetPixelsPerRadian());
  TPanoramaChunk::Plot plot;
  plot.projector = projector;
  plot.clip = clip;
  plot.drawer = drawer;
  plot.system = static_cast<CoordinateSystemEnum>(fCoordinateSystem);
  plot.axis = fAxis;
  plot.offset = offset;
  plot.skirt = skirt;
  for (auto& chunk : fChunks) {
    TOpenGLTexture* texture = chunk->fTexture;
    plot.texture = texture != nullptr ? texture->fTextureID : 0;
    // One plot is shared by all chunks, so these texture fields are set anew for each. Only a
    // chunk marked fReadWhenShown whose texture exists but has no ID yet passes its texture on as
    // unread.
    plot.unread = chunk->fReadWhenShown && texture != nullptr && plot.texture == 0 ? texture : nullptr;
    plot.unreadable = false;
    const auto& c = chunk->fCorners;
    TPanoramaChunk::PlotInSceneRecursive(plot, c[0], c[1], c[2], c[3], fChunkAngle / 2.0, levels);
  }
  TPanoramaChunk::EndQuads(plot);
  if (drawer != nullptr) TOpenGLDrawer::StateSetTexturingOff();
  return plot.quadsDrawn;
}

// Returns false with nothing drawn when a still panorama's texture map is not confirmed or the
// scene has no projector. The sphere points are rebuilt only while fRecalculate is set, so a
// change to the centre, axis or extents needs that flag to show.
bool TPanorama::PlotImage(TScene* scene, const FRect& clip, double brightnessOffset, double brightnessFactor,
                          const LStr255& folderName, const TCartesian* offset, const CRGBColor* tint, bool forceBlend,
                          bool skirt, bool opaqueGround) {
  if (!fAnimated && !ConfirmTextureMap(nullptr, folderName)) return false;
  if (fRecalculate) {
    CalculateChunkPoints();
    fRecalculate = false;
  }
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  CalculateWindowPoints(projector, offset);
  // The offset is added before the factor applies: a brightness of 0.6 with offset 0.1 and factor
  // 0.5 gives 0.35.
  const double b = std::clamp((brightnessOffset + fBrightness) * brightnessFactor, 0.0, 1.0);
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr && opaqueGround && !forceBlend && fBlendState == TOpenGLDrawer::kTransparent) {
    // The ground's body first, whole: every pixel of at least half opacity replaces what is
    // drawn there (the sky, the constellations' art and names); the blended pass below then
    // lays the same colour over it and softens only the edges.
    drawer->StateSet(TOpenGLDrawer::kOpaqueAlphaTest);
    glAlphaFunc(GL_GEQUAL, 0.5f);
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    if (tint != nullptr) {
      red = float(tint->red / 65535.0);
      green = float(tint->green / 65535.0);
      blue = float(tint->blue / 65535.0);
    }
    // Alpha stays 1 here while the blended pass uses b. Where the colour's alpha multiplies the
    // texture's, a b of 0.4 would put even solid ground below the 0.5 threshold and the whole body
    // would vanish.
    glColor4f(red * float(b), green * float(b), blue * float(b), 1.0f);
    PlotChunks(projector, clip, drawer, offset, skirt);
    // The alpha threshold is GL state that outlasts this pass; left at 0.5 it would cut the soft
    // edges from later alpha-tested drawing.
    glAlphaFunc(GL_GREATER, 0.0f);
  }
  if (drawer != nullptr) {
    drawer->StateSet(forceBlend ? TOpenGLDrawer::kTransparentAdd : static_cast<TOpenGLDrawer::OpenGLState>(fBlendState));
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    if (tint != nullptr) {
      red = float(tint->red / 65535.0);
      green = float(tint->green / 65535.0);
      blue = float(tint->blue / 65535.0);
    }
    glColor4f(red * float(b), green * float(b), blue * float(b), float(b));
  }
  // Only this pass is counted in fLastQuads; the quads of the ground pass are not added.
  fLastQuads = PlotChunks(projector, clip, drawer, offset, skirt);
  return true;
}
