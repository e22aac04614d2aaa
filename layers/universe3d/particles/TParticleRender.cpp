// Drawing a particle galaxy: per frame the share of particles drawn (falling with the
// distance, before anything is projected), the opacity of a disc seen edge-on, four batches
// (sharp, fuzzy, gas with their textures; dust with the fuzzy texture, subtracting light),
// each drawn from arrays by one call, each particle a point sprite on a render machine whose
// renderer has them and a textured square otherwise,
// and the galaxy's halo. Window coordinates throughout, with the current OpenGL drawer.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TConvexMorphology.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

namespace {

// Lets the functions called for single particles, which get no system, count what they add. It is
// null outside the batches.
TParticleSystem* sDrawingSystem = nullptr;  // the system of the batch being drawn

// The vertices of one batch (one pass over the four sets with one texture), drawn by one
// call from arrays instead of three to nine calls a particle. Kept from batch to batch, so
// that steady frames allocate nothing.
struct Batch {
  // Parallel arrays with 2, 4, 2 and 1 floats a vertex. Sprites leave st empty and squares leave
  // size empty; Draw compares the lengths to see which arrays it may switch on.
  std::vector<float> xy, rgba, st, size;
  void Clear() {
    xy.clear();
    rgba.clear();
    st.clear();
    size.clear();
  }
  void Add(float x, float y, const float colour[4], float s, float t) {
    xy.insert(xy.end(), {x, y});
    rgba.insert(rgba.end(), colour, colour + 4);
    st.insert(st.end(), {s, t});
  }
  // Draws the batch's vertices as the primitive; `pointSize`, at or above 0, is the shader's
  // attribute fed from `size`. The current colour is left as the last vertex's, as vertices
  // given one by one leave it.
  void Draw(GLenum primitive, GLint pointSize) {
    const GLsizei count = GLsizei(xy.size() / 2);
    // An empty batch must stop here, because the code below reads the last vertex's colour and
    // size.
    if (count == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL reads the vectors' own memory when glDrawArrays runs, so nothing may be added to the
    // batch between here and that call.
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, rgba.data());
    const bool textured = st.size() == xy.size();
    if (textured) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, 0, st.data());
    }
    const bool sized = pointSize >= 0 && size.size() == std::size_t(count);
    if (sized) {
      glEnableVertexAttribArrayARB(GLuint(pointSize));
      glVertexAttribPointerARB(GLuint(pointSize), 1, GL_FLOAT, GL_FALSE, 0, size.data());
    }
    glDrawArrays(primitive, 0, count);
    if (sized) {
      glDisableVertexAttribArrayARB(GLuint(pointSize));
      // Drawing from an enabled array leaves the attribute's current value undefined, so it is set
      // to the last size.
      glVertexAttrib1fARB(GLuint(pointSize), size.back());
    }
    if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const float* last = rgba.data() + rgba.size() - 4;
    glColor4f(last[0], last[1], last[2], last[3]);
  }
};

Batch& CurrentBatch() {
  static Batch batch;
  return batch;
}

// Particles larger than the renderer's largest point (Mesa stops at 255 pixels, particles
// reach 512) would be drawn smaller than they are as sprites: they go to this batch of
// textured squares, drawn after the sprites of the same pass.
Batch& OversizeBatch() {
  static Batch batch;
  return batch;
}
float sLargestPointSize = 0.0f;  // pixels, of the current context, while sprites are drawn

void AddSquare(Batch& batch, float x, float y, float h, const float colour[4]) {
  // h is half the side. The corners go round the square in order, as GL_QUADS needs.
  batch.Add(x - h, y - h, colour, 0, 0);
  batch.Add(x - h, y + h, colour, 0, 1);
  batch.Add(x + h, y + h, colour, 1, 1);
  batch.Add(x + h, y - h, colour, 1, 0);
}

}  // namespace

float TParticleSystem::DistanceFactor(double distanceOverRadius) const {
  const float q = static_cast<float>(distanceOverRadius);
  // With an attenuation of 1, a galaxy 3 radii away keeps 3 / 9, a third of its particles, and one
  // at 1 radius gives 3, cut to 1. A distance of 0 makes the quotient infinite, which counts as 1.
  const float f = 3.0f / std::pow(q, static_cast<float>(2.0 * fDistanceAttenuation));
  return std::isfinite(f) ? std::min(f, 1.0f) : 1.0f;
}

float TParticleSystem::EdgeOnOpacity(double cosine) const {
  const double cutoff = 1.0 - fEdgeOnOpacityReductionCutoffFactor;
  // The cosine is 1 face-on and 0 edge-on. With a reduction factor of 0.75 the cutoff is 0.25, so
  // a cosine of 0.1 gives 0.4, raised to fEdgeOnOpacityFactor if that is higher. A cutoff of 0
  // causes no division, as the absolute cosine passed in is never below it.
  double o = cosine < cutoff ? cosine / cutoff : 1.0;
  o = std::clamp(o, static_cast<double>(fEdgeOnOpacityFactor), 1.0);
  return static_cast<float>(o);
}

// Projects the first fRenderCount particles and derives their size and opacity for this frame,
// then hands them to the function chosen in TParticleSystem::Render. That method must first set
// the geometry, radius, depth range and pixel scale read here.
void TParticleSet::Render(TParticleSystem* system) {
  if (!fDraw || fRenderCount == 0 || system->fGeometry == nullptr) return;
  TConvexGeometry const& geometry = *system->fGeometry;
  const UInt32 count = std::min<UInt32>(fRenderCount, static_cast<UInt32>(fParticles.size()));
  const double radius = system->fRadius;
  // Spiral sets, and sets derived from them, take the system's brightness factor; the others keep
  // a factor of 1.
  const float factor = dynamic_cast<TSpiralParticleSet*>(this) != nullptr ? system->fBrightnessFactor : 1.0f;
  for (UInt32 i = 0; i < count; ++i) {
    TParticle& particle = fParticles[i];
    TRenderPoint& point = particle.point;
    // Starts from the stored unit position each frame and scales the copy, so local never changes.
    point.frameOffset = point.local;
    point.frameOffset.MultByFactor(radius);
    geometry.ConvertLocalToCoordSys(point.frameOffset);
    point.positionComputed = 1;
    geometry.ObjectXYZ2Window(point);
    // Falls from 1 at the near side of the galaxy to 0 at the far side: near distance 8, range 4
    // and distance 9 give 0.75.
    const float fade =
        system->fDepthRange > 0 ? static_cast<float>(1.0 - (point.distance - system->fNearDistance) / system->fDepthRange)
                                : 1.0f;
    // Small angle rule, size over distance times pixels per radian: a diameter of 0.01 at distance
    // 5 with 1000 pixels per radian is 2 pixels. A distance of 0 or less takes the upper limit,
    // which the clamps below then treat by type.
    float size = point.distance > 0 ? static_cast<float>(system->fPixelScale * (particle.size * radius) / point.distance)
                                    : 512.0f;
    float alpha;
    if (fParticleType == kParticleSharp) {
      alpha = fade * static_cast<float>(fParticleDensity);
      size = std::clamp(size, 0.0f, 6.0f);
      // A sharp particle under 2 pixels is drawn at 2 and made fainter in proportion, so 0.5
      // pixels gives a quarter of the opacity.
      if (size < 2.0f) {
        alpha *= size * 0.5f;
        size = 2.0f;
      }
    } else {
      size = std::clamp(size, 2.0f, 512.0f);
      // Unlike sharp particles, these keep a tenth of their opacity at the far side.
      alpha = (0.9f * fade + 0.1f) * static_cast<float>(fParticleDensity);
    }
    particle.apparentSize = size;
    particle.colour.alpha = alpha;
    (this->*sRenderParticleFunc)(i, factor);
  }
}

void TSpiralParticleSet::Render(TParticleSystem* system) { TParticleSet::Render(system); }

void TParticleSet::RenderQuadParticle(unsigned long index, float factor) {
  const TParticle& p = fParticles[index];
  // Particles without a window position or out of view are neither added nor counted.
  if (!p.point.windowComputed || !p.point.visible) return;
  const float colour[4] = {p.colour.red, p.colour.green, p.colour.blue, factor * p.colour.alpha};
  float h = p.apparentSize * 0.5f;
  if (fParticleType == kParticleSharp) h = std::max(h, 0.5f);
  AddSquare(CurrentBatch(), p.point.window.h, p.point.window.v, h, colour);
  if (sDrawingSystem != nullptr) ++sDrawingSystem->fLastDrawnParticles;
}

void TParticleSet::RenderPointParticle(unsigned long index, float factor) {
  const TParticle& p = fParticles[index];
  if (!p.point.windowComputed || !p.point.visible) return;
  const float colour[4] = {p.colour.red, p.colour.green, p.colour.blue, factor * p.colour.alpha};
  if (p.apparentSize > sLargestPointSize) {
    AddSquare(OversizeBatch(), p.point.window.h, p.point.window.v, p.apparentSize * 0.5f, colour);
    if (sDrawingSystem != nullptr) ++sDrawingSystem->fLastDrawnParticles;
    return;
  }
  Batch& batch = CurrentBatch();
  // No texture coordinates are added: GL_COORD_REPLACE makes OpenGL supply them across each
  // sprite.
  batch.xy.insert(batch.xy.end(), {p.point.window.h, p.point.window.v});
  batch.rgba.insert(batch.rgba.end(), colour, colour + 4);
  batch.size.push_back(p.apparentSize);
  if (sDrawingSystem != nullptr) ++sDrawingSystem->fLastDrawnParticles;
}

// Makes sure that particles exist, works out the frame values the sets read back through the
// system, then draws the four batches and last the halo. The early returns all come before the
// first change of OpenGL state, so they have nothing to restore.
void TParticleSystem::Render(TConvexHullDrawer* drawer, TOpenGLTexture* star, TOpenGLTexture* fuzzy,
                             TOpenGLTexture* gas, float brightness, float /*particleFactor*/) {
  fLastDrawnParticles = 0;
  fLastBatches = 0;
  fLastUsedPointSprites = false;
  if (drawer == nullptr || drawer->GetGeometry() == nullptr) return;
  TConvexGeometry& geometry = *drawer->GetGeometry();
  if (fNeedsBuild) {
    TGalacticParameterSet* parameters = drawer->GetParameterSet();
    if (fConfiguration == nullptr) {
      // A missing file is remembered: no frame opens files until a load or rebuild.
      if (fConfigMissing) return;
      fConfiguration.reset(GetConfigFromDisk(parameters));
      if (fConfiguration == nullptr) {
        fConfigMissing = true;
        return;
      }
      // After a first load, particles read from the data file spare the build. If that fails they
      // are generated, and a configuration already in memory goes straight to Build.
      if (ReadDataFile(parameters, fConfiguration.get()))
        fNeedsBuild = false;
      else
        Build(parameters, fConfiguration.get(), false);
    } else {
      Build(parameters, fConfiguration.get(), true);
    }
  }
  if (fTotalParticleCount == 0 || geometry.fMorphology == nullptr) return;

  fRadius = geometry.fMorphology->GetOverallSize() * 0.5;
  // Written as a negation so that a radius that is not a number also stops here, before it is used
  // as a divisor.
  if (!(fRadius > 0)) return;
  const float f = DistanceFactor(geometry.fDistance / fRadius);
  TCartesian v = geometry.fObserver - geometry.fGalaxy;
  geometry.ConvertCoordSysToLocal(v);
  const double L = v.GetLength();
  // With L = 10 and a radius of 2 the depth runs from 8 to 12, a range of 4. Inside the galaxy,
  // with L = 1, it starts at 0 and the range is 3.
  fNearDistance = L > fRadius ? L - fRadius : 0.0;
  fDepthRange = (L + fRadius) - fNearDistance;

  TCartesian axis(0, 0, 1);
  geometry.ConvertLocalToCoordSys(axis);
  TCartesian toObserver = geometry.fObserver - geometry.fGalaxy;
  if (toObserver.GetLength() > 0) toObserver.Normalize();
  // The absolute value makes views from above and below the disc alike.
  const float o = EdgeOnOpacity(std::fabs(axis.GetDotProduct(toObserver)));
  fPixelScale = geometry.fProjector != nullptr ? static_cast<float>(geometry.fProjector->GetPixelsPerRadian()) : 0.0f;
  for (int i = 0; i < kSetCount; ++i) {
    TParticleSet* s = SetAt(i);
    s->fRenderCount = static_cast<UInt32>(static_cast<float>(s->fNumParticles) * f);
  }

  TOpenGLDrawer* gl = gGDI.GetOpenGLDrawer();
  if (gl == nullptr) return;
  gl->StateSet(TOpenGLDrawer::kAdditive);
  // The drawer's brightness rises from 0 to the render brightness as the viewer leaves the
  // solar neighbourhood, so galaxies fade in instead of appearing at full strength.
  fBrightnessFactor = static_cast<float>(std::sqrt(std::max(drawer->GetBrightness(), 0.0))) * brightness * o;

  // Squares are the default; sprites replace them after the shader has been activated, so a
  // failure on the way still draws everything.
  TParticleSet::sRenderParticleFunc = &TParticleSet::RenderQuadParticle;
  GLenum primitive = GL_QUADS;
  bool sprites = false;
  const bool shadersOn = gXApplication == nullptr || (gXApplication->fShadersOn != 0 && gXApplication->fParticleShaderOn != 0);
  const TProduct* edition = TProduct::GetProduct(true);
  const bool renderMachine = edition != nullptr && edition->GetIsLumenvault();
  if (!sForceQuads && renderMachine && TOpenGLDrawer::sPointSprites && TGLSLObject::DoesHardwareSupportGLSL() && shadersOn) {
    if (sPointSizeShader == nullptr) {
      sPointSizeShader = TGLSLProgramFactory::Get()->GetInstance("PointSize", nullptr);
      if (sPointSizeShader != nullptr) sPointSizeShader->DeclareVertexAttribute("pointSize");
    }
    if (sPointSizeShader != nullptr && sPointSizeShader->Activate()) {
      glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
      TParticleSet::sRenderParticleFunc = &TParticleSet::RenderPointParticle;
      primitive = GL_POINTS;
      glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, 1);
      glEnable(GL_POINT_SPRITE);
      sprites = true;
      // Starts at 1 so that, if the query writes nothing, particles larger than 1 pixel go to the
      // textured squares.
      GLfloat range[2] = {1.0f, 1.0f};
      glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
      sLargestPointSize = range[1];
    }
  }
  fLastUsedPointSprites = sprites;
  // -1 tells Batch::Draw that there is no size attribute to feed.
  const GLint pointSize = sprites ? GLint(sPointSizeShader->GetVertexAttributeIndexFromMap("pointSize")) : -1;
  // Borrowed for this call and cleared at its end; TParticleSet::Render draws nothing without it.
  fGeometry = &geometry;
  sDrawingSystem = this;
  // Indexed by particle type, so the order must match the type constants.
  TOpenGLTexture* textures[kParticleTypeCount] = {star, fuzzy, gas, fuzzy};
  for (int type = 0; type < kParticleTypeCount; ++type) {
    // Dust subtracts from the light already in the picture, so it must follow the other types. The
    // equation is set back to adding below, before the halo is drawn.
    if (type == kParticleDust) TOpenGLDrawer::glBlendEquationCV(GL_FUNC_REVERSE_SUBTRACT);
    TOpenGLDrawer::StateSetTexturingOn(textures[type] != nullptr ? textures[type]->GetTextureID() : 0, 0);
    Batch& batch = CurrentBatch();
    // Both batches are shared by all types and must be emptied before the sets add to them.
    batch.Clear();
    Batch& oversize = OversizeBatch();
    oversize.Clear();
    fSpiral[type].Render(this);
    fNucleus[type].Render(this);
    fBar[type].Render(this);
    fLanes[type].Render(this);
    batch.Draw(primitive, pointSize);
    oversize.Draw(GL_QUADS, -1);
    ++fLastBatches;
    if (type == kParticleDust) TOpenGLDrawer::glBlendEquationCV(GL_FUNC_ADD);
  }
  sDrawingSystem = nullptr;
  // Shader and sprite state must go before the halo, which is drawn with plain vertices.
  if (sprites) {
    sPointSizeShader->Deactivate();
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
  }
  if (fGlobalHaloDraw) {
    TOpenGLDrawer::StateSetTexturingOff();
    RenderHalo(drawer, v, f * brightness);
  }
  fGeometry = nullptr;
  gl->StateSet(TOpenGLDrawer::kDefault);
}

// Draws the halo in two parts that take over from one another: an ellipse round the centre for a
// viewer outside, and an even tint over the whole view for one close by or within. v is the
// observer's position in the galaxy's own axes.
void TParticleSystem::RenderHalo(TConvexHullDrawer* drawer, TCartesian const& v, double factor) {
  TConvexGeometry& geometry = *drawer->GetGeometry();
  const double L = v.GetLength();
  if (!(L > 0)) return;
  TCartesian u = v;
  u.MultByFactor(-1.0 / L);
  const double c = u.z;
  const double major = fGlobalHaloMajorAxis, minor = fGlobalHaloMinorAxis;
  const double R = fRadius * ((major - minor) * c + minor);
  const double outer = 1.2 * R;
  double k = 1.0, g = 0.0;
  if (L < outer) {
    // With R = 1 and outer = 1.2, a distance of 1.1 gives k = 0.5 and g of about 0.06; at 0.6 the
    // ellipse is gone and g is 0.35.
    k = std::fabs(outer - R) < 1e-6 ? 0.0 : std::clamp((L - R) / (outer - R), 0.0, 1.0);
    g = std::fabs(outer) < 1e-6 ? 0.0 : std::clamp(0.7 * (1.0 - L / outer), 0.0, 0.7);
  }
  const float a = static_cast<float>(fGlobalHaloDensity * factor);
  if (k > 0) {
    TCartesian n;
    // The length of n is the sine of the angle between the line of sight and the disc's axis: 0
    // face-on, 1 edge-on. Turning u by a quarter about n gives w, the direction across the line of
    // sight in which the disc looks shortened.
    n.AssignCrossProduct(u, TCartesian(0, 0, 1));
    TCartesian w = u;
    if (n.GetLength() > 1e-12) {
      TCartesian axis = n;
      axis.Normalize();
      TCartesian turned;
      turned.MatrixTimesVector(TMatrix(axis, -1.5707963267948966), w);
      w = turned;
    } else {
      w = TCartesian(1, 0, 0);  // face-on: any direction in the disc
    }
    w.MultByFactor(fRadius);
    // Half the apparent width along w: major 1, minor 0.2 and a sine of 0.5 give 0.6. It runs from
    // major face-on to minor edge-on.
    const double e = major - n.GetLength() * (major - minor);
    TRenderPoint centre;
    centre.frameOffset = TCartesian(0, 0, 0);
    geometry.ObjectXYZ2Window(centre);
    TOpenGLColour colour = fGlobalHaloColor;
    colour.MultByFactor(static_cast<float>(k));
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(colour.red, colour.green, colour.blue, a);
    glVertex2f(centre.window.h, centre.window.v);
    // The rim is black, so the colour fades evenly from the centre outwards.
    glColor4f(0, 0, 0, a);
    TCartesian axisOfView = v;
    axisOfView.Normalize();
    // Steps of 10 degrees; the 37th point repeats the first and closes the fan.
    for (int j = 0; j <= 36; ++j) {
      const double phi = j * 2.0 * 3.141592653589793 / 36.0;
      // Converts the direction phi into the ellipse's own parameter, from which s follows as the
      // distance to the rim: e at 0 degrees, major at 90. The squares in s make the half turn lost
      // by atan harmless.
      const double psi = major != 0 ? std::atan((e / major) * std::tan(phi)) : 0.0;
      const double s = std::sqrt(e * e * std::cos(psi) * std::cos(psi) + major * major * std::sin(psi) * std::sin(psi));
      TCartesian rim = w;
      rim.MultByFactor(s);
      TCartesian turned;
      turned.MatrixTimesVector(TMatrix(axisOfView, -phi), rim);
      geometry.ConvertLocalToCoordSys(turned);
      TRenderPoint point;
      point.frameOffset = turned;
      // A rim point that fails to project gets its window position from the projector instead, so
      // the fan keeps all its points.
      if (!geometry.ObjectXYZ2Window(point) && geometry.fProjector != nullptr)
        geometry.fProjector->BlowPointToWhereItBelongs(point.window);
      glVertex2f(point.window.h, point.window.v);
    }
    glEnd();
  }
  // The tint needs the scene for the extent it covers; without one it is left out.
  if (g > 0 && drawer->GetScene() != nullptr) {
    FRect extent;
    drawer->GetScene()->GetFExtent(extent);
    TOpenGLColour colour = fGlobalHaloColor;
    colour.MultByFactor(static_cast<float>(g));
    glColor4f(colour.red, colour.green, colour.blue, fGlobalHaloDensity);
    glBegin(GL_QUADS);
    glVertex2f(extent.left, extent.top);
    glVertex2f(extent.left, extent.bottom);
    glVertex2f(extent.right, extent.bottom);
    glVertex2f(extent.right, extent.top);
    glEnd();
  }
}
