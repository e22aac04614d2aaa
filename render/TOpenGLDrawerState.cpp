// The numbered GL state sets and the drawer's small state helpers. Drawing code names the
// state it needs by set number; asking again for the set applied costs no GL call, and
// every switch passes through the default set so that no set has to undo another.

#include <epoxy/gl.h>

#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLPreferences.h"
#include "render/TPolygon.h"

namespace {

// The rectangle texture target (GL_TEXTURE_RECTANGLE_EXT, the same value as ARB's).
constexpr GLenum kTextureRectangle = GL_TEXTURE_RECTANGLE_ARB;

constexpr GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Below this opacity an opaque picture is blended additively by the software path.
constexpr double kOpaqueTransferThreshold = 0.97;

// The GL colour buffer standing for the back buffer of the current context.
GLenum BackBuffer() {
  // Without a current context the answer is plain GL_BACK.
  GLContext* current = GLContext::GetCurrent();
  return current != nullptr ? GLenum(current->GetBackBuffer()) : GLenum(GL_BACK);
}

bool HasMultisampleFilterHint() {
  // Asked once, on the first call, which needs a current context. The answer then serves every
  // later context too.
  static const int hint = epoxy_has_gl_extension("GL_NV_multisample_filter_hint") ? 1 : 0;
  return hint != 0;
}

}  // namespace

// The comparison looks only at fState, so GL settings changed by hand since the last switch are
// not noticed, and asking for the same set again does not repair them.
void TOpenGLDrawer::StateSet(OpenGLState state) {
  if (state == fState) return;
  StateOn(kDefault);
  if (state != kDefault) StateOn(state);
}

// Each case states only its differences from the default set, so it relies on StateSet having
// applied that first. Cases that return early call a helper that records fState itself; those that
// break are recorded at the end.
void TOpenGLDrawer::StateOn(OpenGLState state) {
  switch (state) {
    case kDefault:
      StateDefault();
      return;
    // StateStars does not record a state, because kStarsOverWhiteSky uses it too.
    case kStars:
      StateStars();
      break;
    case kTransparentAdd:
      StateTransparentAdd();
      return;
    // Both numbers apply the same settings but are recorded separately, so going from one to the
    // other still passes through the default set.
    case kTransparent:
    case kTransparentAlt:
      glShadeModel(GL_SMOOTH);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case kOpaque:
      glDisable(GL_BLEND);
      break;
    case kOpaqueWhite:
      glShadeModel(GL_SMOOTH);
      glColor3f(1.0f, 1.0f, 1.0f);
      glDisable(GL_BLEND);
      break;
    case kLighting:
      StateLighting();
      return;
    case kTransparentNoMultisample:
      glDisable(GL_MULTISAMPLE_ARB);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glShadeModel(GL_SMOOTH);
      break;
    // Pixels with alpha 0 are dropped and all others are written at full strength, since blending
    // is off.
    case kOpaqueAlphaTest:
      glDisable(GL_BLEND);
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0.0f);
      break;
    case kLightingAdd:
      StateLightingAdd();
      return;
    case kMaxBlend:
      glShadeModel(GL_SMOOTH);
      // GL_MAX ignores the blend factors: 0.3 drawn over 0.5 leaves 0.5, whatever the source
      // alpha.
      glBlendEquation(GL_MAX);
      break;
    case kConstantColourAdd:
      glShadeModel(GL_SMOOTH);
      if (sImagingSubsetInstalled) {
        // The result is the source plus 0.35 of what is there: 0.2 over 0.6 gives 0.2 + 0.21 =
        // 0.41. Without the imaging subset the default additive blending stays.
        glBlendFunc(GL_ONE, GL_CONSTANT_COLOR);
        glBlendColor(0.35f, 0.35f, 0.35f, 1.0f);
      }
      break;
    case kSaturateAdd:
      glShadeModel(GL_SMOOTH);
      // The saturating factor is the smaller of source alpha and 1 minus destination alpha, so it
      // needs stored alpha. With 0.75 stored, a source alpha of 0.5 counts as 0.25.
      if (sDestinationAlphaBits >= 8) {
        glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
      } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      StateSetPointSmoothing();
      break;
    case kLightingSaturate:
      // StateLighting turns blending off and records kLighting. Blending is therefore enabled
      // again afterwards, and the assignment after the switch replaces the recorded state. Without
      // 8 bits of destination alpha the result is plain opaque lighting.
      StateLighting();
      if (sDestinationAlphaBits >= 8) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
        StateSetPointSmoothing();
      }
      break;
    case kPremultiplied:
      // The source colour must already be multiplied by its alpha. A stored 0.4 at alpha 0.5 over
      // 0.6 gives 0.4 + 0.3 = 0.7.
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case kStarsOverWhiteSky:
      if (sCanImageStars) {
        StateStars();
        // Darkens instead of adding: a star of 0.8 on a white sky of 1.0 leaves 0.2.
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
      }
      break;
    case kReverseSubtract:
      // The weighted source is taken away from the weighted destination: 0.5 at alpha 0.4 over 0.8
      // gives 0.48 - 0.2 = 0.28.
      glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glShadeModel(GL_SMOOTH);
      StateSetPointSmoothing();
      break;
    case k3DSModel:
      State3DSModel();
      return;
    case kPointSprites:
      if (!sPointSprites) return;  // the state stays what it was
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      // Texture coordinates run across each point, so the whole texture appears on it.
      glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, 1.0f);
      glEnable(GL_POINT_SPRITE_ARB);
      break;
    case kAdditive:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glShadeModel(GL_SMOOTH);
      StateSetPointSmoothing();
      break;
    default:
      return;  // not a state set: nothing applied, nothing recorded
  }
  fState = state;
}

// The base that the other sets build on; a setting that a new set changes should be restored here.
// The current colour, texturing, the stencil test and the line width are not touched and carry
// over from one set to the next.
void TOpenGLDrawer::StateDefault() {
  glDrawBuffer(BackBuffer());
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  glDisable(GL_POINT_SMOOTH);
  glHint(GL_POINT_SMOOTH_HINT, GL_DONT_CARE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHT1);
  glShadeModel(GL_FLAT);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glDisable(GL_DEPTH_TEST);
  // With depth writes off, glClear leaves the depth buffer alone as well; State3DSModel has to
  // turn them on first.
  glDepthMask(GL_FALSE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (gOpenGLPreferences.fMultisampling && sMultisampleBuffer) {
    glEnable(GL_MULTISAMPLE_ARB);
    // An NVIDIA hint; other implementations would report an invalid enumerant.
    if (HasMultisampleFilterHint()) glHint(GL_MULTISAMPLE_FILTER_HINT_NV, GL_NICEST);
  } else {
    glDisable(GL_MULTISAMPLE_ARB);
  }
  glDisable(GL_POINT_SPRITE_ARB);
  glPointSize(1.0f);
  // Code that wants scaled lines must set this flag after choosing its state set, since every
  // switch clears it.
  fScaleLineWidths = false;
  fState = kDefault;
}

// Only ever turns smoothing on; the default set turns it off.
void TOpenGLDrawer::StateSetPointSmoothing() {
  if (gOpenGLPreferences.fPointSmoothing) glEnable(GL_POINT_SMOOTH);
}

void TOpenGLDrawer::StateStars() {
  if (!sCanImageStars || !gOpenGLPreferences.fPointSmoothing) return;
  glEnable(GL_POINT_SMOOTH);
  if (gOpenGLPreferences.fNicestPointSmoothing) glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
}

void TOpenGLDrawer::StateTransparentAdd() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  // Pixels with alpha 0 would add nothing under this blending, so the alpha test drops them early.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  glShadeModel(GL_SMOOTH);
  StateSetPointSmoothing();
  fState = kTransparentAdd;
}

// The light's position is not set here. With the specular preference off, the material's specular
// colour is 0 and no highlight appears.
void TOpenGLDrawer::StateLighting() {
  const bool specular = gOpenGLPreferences.fPlanetSpecularReflection;
  const GLfloat s = specular ? 0.2f : 0.0f;
  const GLfloat specularColour[4] = {s, s, s, s};
  const GLfloat ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  glShadeModel(GL_SMOOTH);
  glDisable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specularColour);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 17.0f);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhite);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  // A separate specular colour is added after texturing, so a dark texture does not dim the
  // highlight.
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, sSpecularAsSeparateColourAvailable && specular
                                                  ? GL_SEPARATE_SPECULAR_COLOR
                                                  : GL_SINGLE_COLOR);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kWhite);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kWhite);
  fState = kLighting;
}

// GL_MAX keeps the brighter of source and destination for each component, so overlapping lit
// surfaces do not sum.
void TOpenGLDrawer::StateLightingAdd() {
  glShadeModel(GL_SMOOTH);
  glEnable(GL_BLEND);
  glBlendEquation(GL_MAX);
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kWhite);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kWhite);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kWhite);
  fState = kLightingAdd;
}

// The depth buffer is cleared only when the set is really applied. Asking for k3DSModel while it
// is in force returns early in StateSet, so models drawn one after another share their depths.
void TOpenGLDrawer::State3DSModel() {
  const GLfloat modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kBlack);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_AMBIENT, kBlack);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kWhite);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kWhite);
  glLightfv(GL_LIGHT1, GL_AMBIENT, kBlack);
  glLightfv(GL_LIGHT1, GL_SPECULAR, kBlack);
  // Must come before the clear, which does nothing to depth while the mask is off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_BLEND);
  fState = k3DSModel;
}

void TOpenGLDrawer::StateSetTexturingOn(unsigned int texture, unsigned char rectangle) {
  const GLenum target = rectangle ? kTextureRectangle : GL_TEXTURE_2D;
  if (sRectangularTexturesAvailable) {
    // GL prefers an enabled rectangle texture to a 2D one, so the target not wanted has to be off
    // or it could win.
    glDisable(rectangle ? GL_TEXTURE_2D : kTextureRectangle);
    glEnable(target);
  } else {
    glEnable(GL_TEXTURE_2D);
  }
  glBindTexture(target, texture);
}

void TOpenGLDrawer::StateSetTexturingOff() {
  if (sRectangularTexturesAvailable) glDisable(kTextureRectangle);
  glDisable(GL_TEXTURE_2D);
}

void TOpenGLDrawer::StateSetLineWidth(float width) {
  // Raised to the minimum before the comparison: with a minimum of 1, asking for 0.4 and then 0.7
  // makes at most one GL call. The saved width is right only while line widths are set through
  // here.
  if (width < fMinLineWidth) width = fMinLineWidth;
  if (width == fLineWidth) return;
  fLineWidth = width;
  glLineWidth(width);
}

// Not recorded in fState; the colour lasts until the next switch through the default set.
void TOpenGLDrawer::glBlendColorCV(float red, float green, float blue, float alpha) {
  glBlendColor(red, green, blue, alpha);
}

void TOpenGLDrawer::glBlendEquationCV(unsigned int mode) { glBlendEquation(mode); }

// Takes ownership of the polygon: it is deleted and the caller's pointer set to null. Afterwards
// drawing is confined to the polygon, or to everything but it when outside is nonzero, until
// TurnOffStenciling. A null polygon changes nothing.
void TOpenGLDrawer::SetupStenciling(TPolygon*& polygon, unsigned char outside) {
  if (polygon == nullptr) return;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // glClear obeys the stencil mask, so all bits must be writable before the clear.
  glStencilMask(~0u);
  glClearStencil(0);
  glEnable(GL_STENCIL_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  // Writes 1 into the stencil wherever the polygon is.
  polygon->PaintPoly(kColourOpenGL_White);
  delete polygon;
  polygon = nullptr;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Later drawing only tests the stencil and never alters the shape stored there.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(outside ? GL_NOTEQUAL : GL_EQUAL, 1, 1);
}

void TOpenGLDrawer::TurnOffStenciling() { glDisable(GL_STENCIL_TEST); }

// Opacity matters for kOpaque alone: 0.96 gives kTransferAdd, while 0.97 gives kTransferCopy. Sets
// without a case, such as kAdditive and kPremultiplied, also come out as kTransferCopy.
SInt32 TOpenGLDrawer::OpenGLToTransferMode(OpenGLState state, double opacity) {
  switch (state) {
    case kDefault:
    case kOpaqueAlphaTest:
      return kTransferKeyedCopy;
    case kStars:
    case kTransparentAdd:
    case kTransparent:
    case kMaxBlend:
    case kStarsOverWhiteSky:
      return kTransferAdd;
    case kOpaque:
      return opacity < kOpaqueTransferThreshold ? kTransferAdd : kTransferCopy;
    case kOpaqueWhite:
    case kLighting:
      return kTransferShade;
    default:
      return kTransferCopy;
  }
}
