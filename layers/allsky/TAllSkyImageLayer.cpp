/*
 * Draws the all-sky image for one frame at a time, with DrawLayer in charge. It first settles
 * whether the image shows, then the level of detail, the grid and the fades, and only then touches
 * OpenGL state. One or two passes go through RenderCorrectPath, which picks the drawing path from
 * the level currently set in the data interface, so SetLevel must come before each pass. All
 * passes share GetDrawAlpha, where fPassAlpha carries the pass's share. Brightness above the
 * middle is added at the end from a copy of the finished picture.
 */
#include "layers/allsky/TAllSkyImageLayer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "bodies/TPlanetDisplay.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "layers/TSkyLimitSource.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/allsky/TAllSkyImageTexture.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "location/TLocation.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "render/TGLSLProgram.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr double kSecondsOfArcPerRadian = 206264.80624709636;
// Hidden when zoomed in: fewer seconds of arc a pixel than this (other than dome editions).
constexpr double kZoomedInSecondsPerPixel = 2.0;
constexpr UInt16 kReloadKey = 15;  // R on a US keyboard

bool IsDome() {
  TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

// Both preferences must be on; without an application object shaders count as off.
bool ShaderPreferencesOn() {
  return gXApplication != nullptr && gXApplication->fShadersOn != 0 && gXApplication->fAllSkyImageShaderOn != 0;
}

}  // namespace

std::function<void(TScene*)> TAllSkyImageLayer::sSetSceneUnflipped = [](TScene* scene) {
  if (TProjector* projector = TDocumentSceneServices::Get().GetProjectorOfScene(scene))
    projector->SetFlip(kNoFlip);
};
std::function<double()> TAllSkyImageLayer::sAverageFrameMilliseconds = [] { return 0.0; };
std::function<bool()> TAllSkyImageLayer::sAskToUnflip;
std::function<bool()> TAllSkyImageLayer::sReloadKeyDown = [] { return IsVirtualKeyDown(kReloadKey); };

// The data interface and texture manager are borrowed from the handler, which must therefore
// outlive the layer's drawing. The manager may still be null here; DrawLayer fetches it later. The
// off-sky colour turns 16-bit components into fractions: 0x0909 / 65535 is about 0.035.
TAllSkyImageLayer::TAllSkyImageLayer(TSituation* situation, TAllSkyImageLH* handler)
    : TLayer(situation, handler),
      fAllSkyOptions(new TAllSkyImageOptions()),
      fHandler(handler),
      fTextureManager(nullptr),
      fDataInterface(handler != nullptr ? handler->GetDataInterface() : nullptr),
      fCellCorners(4, nullptr),
      fOffSkyColour(0x0909 / 65535.0f, 0x0909 / 65535.0f, 0x0B0B / 65535.0f, 1.0f) {
  fOptions = fAllSkyOptions;
  if (fDataInterface != nullptr) fTextureManager = fDataInterface->GetTextureManager();
  fZoomVisibility.SetBooleanImmediate(false);
  fZoomVisibility.SetFadeLevel(1.0);
  // The level cross-fade starts finished, so the first frames are drawn in a single pass.
  fLevelCrossFade.SetBooleanImmediate(true);
}

TAllSkyImageLayer::~TAllSkyImageLayer() {
  // The texture can only be deleted while a drawer exists, since the call needs an OpenGL context.
  if (fFinalImageTexture != 0 && gGDI.GetOpenGLDrawer() != nullptr) glDeleteTextures(1, &fFinalImageTexture);
}

// Besides answering, this refreshes fSkyMagnitude, from which DrawLayer later works out the sky
// darkness. ShouldDisplay skips the call when the layer is off, leaving the old value in place.
bool TAllSkyImageLayer::IsVisible() {
  fSkyMagnitude = TSkyLimitSource::Get().GetSkyLimitingMagnitude(GetSituation());
  return fSkyMagnitude > 200;
}

bool TAllSkyImageLayer::ShouldDisplay(unsigned char) { return fAllSkyOptions->GetShouldDrawLayer() && IsVisible(); }

// Looks only at preferences and program, not at the level, and never prepares the program;
// RenderCorrectPath does that.
bool TAllSkyImageLayer::UsingShaders() const {
  if (!ShaderPreferencesOn() || fHandler == nullptr) return false;
  TGLSLProgram* program = fHandler->GetShaderProgram();
  return program != nullptr && program->IsUsable();
}

double TAllSkyImageLayer::MaximumFieldWithoutShaders() {
  // The grid maps every window point back to the sky, so any field a projection shows is
  // drawn; the widest is that of the flat projection's whole hemisphere and a little more.
  return 2.0 * std::acos(-0.1);
}

// The factors multiply, so any one at zero hides the image. An fAllSkyBrightness of 0.25 halves
// the alpha; from 0.5 upwards its factor stays at 1 and AdjustBrightness supplies the rest.
double TAllSkyImageLayer::GetDrawAlpha() const {
  const double b = fAllSkyOptions->fAllSkyBrightness;
  const double brightnessFactor = b < 0.5 ? 2.0 * b : 1.0;
  return fAllSkyOptions->GetBrightness() * fAllSkyOptions->GetLayerOnFadeLevel() * fSkyDarknessFactor *
         fZoomVisibility.GetFadeLevel() * fPassAlpha * brightnessFactor;
}

// The scene services are asked first, then the main projector. The result can be null, and
// DrawLayer then leaves the frame undrawn.
TProjector* TAllSkyImageLayer::ProjectorOf(TScene* scene) const {
  if (TProjector* projector = TDocumentSceneServices::Get().GetProjectorOfScene(scene)) return projector;
  return dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
}

SInt32 TAllSkyImageLayer::DrawSerial(TScene* scene) const {
  TPlanetScene* planetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  return planetScene != nullptr ? planetScene->GetFrameStamp() : 0;
}

// The level is kept in the data interface, which the handler gives to every layer it creates, so
// it cannot be taken as still set from an earlier frame.
void TAllSkyImageLayer::SetLevel(int index) {
  if (fDataInterface != nullptr) fDataInterface->SetLevelIndex(index);
}

void TAllSkyImageLayer::SetColour(double alpha) { glColor4f(1.0f, 1.0f, 1.0f, float(alpha)); }

void TAllSkyImageLayer::Bind(UInt32 texture) {
  TOpenGLDrawer::StateSetTexturingOn(texture, 0);
  ++fCounts.textureBinds;
}

// Relies on fRadiansPerPixel from this frame, so DrawLayer calls it after the scale is known. It
// starts a fade only when the target changes, or for the initial state, so that a running fade is
// not restarted each frame.
void TAllSkyImageLayer::UpdateZoomVisibility(TProjector& projector) {
  bool target = true;
  if (fAllSkyOptions->fHideWhenZoomedIn) {
    if (IsDome()) {
      double width = 0.0;
      double height = 0.0;
      projector.GetFieldOfView(width, height, false);
      // The limit is in degrees and the field in radians. Without an application object the limit
      // is 1 degree.
      const double limit = gXApplication != nullptr ? gXApplication->fAllSkyImageFieldLimit : 1.0;
      target = width >= limit / kDegreesPerRadian;
    } else {
      // At 0.00001 radians a pixel the view has about 2.06 seconds of arc a pixel and the image
      // shows; at 0.000009 it has about 1.86 and the image hides.
      target = fRadiansPerPixel * kSecondsOfArcPerRadian >= kZoomedInSecondsPerPixel;
    }
  }
  // Far from the Sun the image never shows, whether or not it hides when zoomed in: the
  // distance test alone decides, so the visibility cannot alternate from frame to frame.
  TLocation* location = GetSituation() != nullptr ? GetSituation()->GetLocation() : nullptr;
  if (location != nullptr && location->GetDistanceFromSun() > TAllSkyImageOptions::kMaximumSunDistance)
    target = false;
  // The state starts off at full level: the first frame that finds the target off fades out.
  if (target != fZoomVisibility.GetBoolean() || (!target && fZoomVisibility.GetFadeLevel() >= 1.0))
    fZoomVisibility.SetBooleanWithFade(target, GetSituation(), nullptr);
}

void TAllSkyImageLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char immediate) {
  // Static, so shared by all layers of this class: a redraw that arrives while the alert is up
  // returns instead of opening a second one.
  static bool dialogOpen = false;
  // Reset before any early return, so a frame that draws nothing reports no passes.
  fCounts = FrameCounts{};
  if (TDocumentSceneServices::Get().IsScenePrinting(scene)) return;
  if (fDataInterface == nullptr) return;
  if (fTextureManager == nullptr) {
    // The faces are read once, at start-up when a drawer was there to load through;
    // otherwise on the first frame that shows the image.
    if (fDataInterface->GetTextureManager() == nullptr && fAllSkyOptions->GetShouldDrawLayer() &&
        gGDI.GetOpenGLDrawer() != nullptr)
      fDataInterface->Initialize();
    fTextureManager = fDataInterface->GetTextureManager();
    // When the manager is still missing the layer gives up for this frame and tries again on the
    // next.
    if (fTextureManager == nullptr) return;
  }
  if (!ShouldDisplay(0)) {
    fTextureManager->PurgePendingLoads();
    // -1 marks that no level was shown. When the image returns, its level is not taken for a step
    // to a finer one, so there is neither a hold-off nor a cross-fade from an old level.
    fPreviousLevelIndex = -1;
    return;
  }
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TProjector* projector = ProjectorOf(scene);
  if (drawer == nullptr || projector == nullptr) return;
  fScene = scene;
  fProjector = projector;

  // Level of detail.
  const double ppr = projector->GetPixelsPerRadian();
  // A projector with no usable scale counts as 1 radian a pixel, which avoids dividing by zero.
  fRadiansPerPixel = ppr > 0.0 ? 1.0 / ppr : 1.0;
  fDataInterface->SetMinPixelResolution(fAllSkyOptions->fResolution);
  SetLevel(fDataInterface->LevelIndexForResolution(fRadiansPerPixel));
  fLevelIndex = fDataInterface->GetLevelIndex();
  const SInt32 cutoff = TAllSkyImageDI::sOrtho2DCutoffLevel;

  // A mirrored view at the perspective levels without rectangle textures.
  if ((projector->GetFlipHorizontal() || projector->GetFlipVertical()) && fLevelIndex >= cutoff &&
      !TOpenGLDrawer::sRectangularTexturesAvailable) {
    if (dialogOpen) return;
    dialogOpen = true;
    const bool unflip = sAskToUnflip && sAskToUnflip();
    dialogOpen = false;
    if (!unflip) {
      // Declining switches the layer off; if it stayed on, the next frame would ask again.
      fAllSkyOptions->SetLayerOnViaValueList(GetSituation(), false);
      return;
    }
    if (sSetSceneUnflipped) sSetSceneUnflipped(scene);
    // Set here as well as through the hook, so that this frame is already drawn unmirrored
    // whatever the installed function does.
    projector->SetFlip(kNoFlip);
  }

  // The grid of the two-dimensional path, laid out for the levels it and the program draw.
  if (fLevelIndex < cutoff) {
    // Level 0 uses half the spacing. The minimum of 1 matters there: a resolution of 1 halves to
    // 0, and the divisions below would fail.
    fGridSpacing = std::max<SInt32>(1, fLevelIndex == 0 ? fAllSkyOptions->fResolution / 2 : fAllSkyOptions->fResolution);
    const SInt32 width = std::max<SInt32>(0, frame.right - frame.left);
    const SInt32 height = std::max<SInt32>(0, frame.bottom - frame.top);
    // Counts points, not cells, and adds one more when the spacing does not divide the width. 1000
    // pixels at a spacing of 10 give 101 columns; 1024 give 102 + 1 + 1 = 104, so the last cell
    // reaches past the edge.
    fGridColumns = width / fGridSpacing + 1 + (width % fGridSpacing != 0 ? 1 : 0);
    fGridRows = height / fGridSpacing + 1 + (height % fGridSpacing != 0 ? 1 : 0);
    const std::size_t needed = std::size_t(fGridRows) * std::size_t(fGridColumns);
    // The store only grows, so it may hold more points than rows times columns; the grid's own
    // counts give the part in use.
    if (needed > fGridPoints.size()) fGridPoints.assign(needed, TCubeFacePoint{});
  }

  UpdateZoomVisibility(*projector);
  // Leaves before any OpenGL state is saved, so there is nothing to restore.
  if (fZoomVisibility.GetFadeLevel() <= 0.0) return;

  // Sky darkness: from nothing at a limiting magnitude of 2 to full at 7.
  const SInt32 m = fSkyMagnitude;
  // A limiting magnitude of 450 gives 250 * 250 * 0.000004 = 0.25, and the curve meets 1 at 700.
  // Values of 200 or less have already been turned away by ShouldDisplay.
  fSkyDarknessFactor = (m >= 700 || m <= 200) ? 1.0 : double(m - 200) * double(m - 200) * 0.000004;

  fTextureManager->fLoadingSuspended = immediate ? 1 : 0;
  fTextureManager->ClearInUse();

  // A change of level: a finer level waits for about two seconds of frames (eight when it
  // enters the perspective levels without the program) before its tiles load.
  const SInt32 serial = DrawSerial(scene);
  // While fShowAtOnce is set a further change of level is not recorded, so the two transition
  // levels keep describing the first change until the hold-off ends.
  if (fLevelIndex != fPreviousLevelIndex && !fTextureManager->fShowAtOnce) {
    fTextureManager->PurgePendingLoads();
    fTransitionFromLevel = fPreviousLevelIndex;
    fTransitionToLevel = fLevelIndex;
    // Only a step from a shown level to a finer one holds off; going coarser, or showing the image
    // afresh, does not.
    if (fPreviousLevelIndex != -1 && fPreviousLevelIndex < fLevelIndex) {
      fTextureManager->fShowAtOnce = 1;
      const double average = sAverageFrameMilliseconds ? sAverageFrameMilliseconds() : 0.0;
      // The average frame time turns the wait into frames, as the frame stamp counts them: 20 ms a
      // frame gives 100 frames in two seconds. The same 100 serves when no average is known.
      const double framesPerTwoSeconds = average > 0.0 ? 2000.0 / average : 100.0;
      const double k = (fPreviousLevelIndex < cutoff && fLevelIndex >= cutoff && !UsingShaders()) ? 4.0 : 1.0;
      fTextureManager->fHoldOffSerial = serial + SInt32(2.0 * framesPerTwoSeconds * k);
    }
  }

  SaveOpenGLState();
  // Additive blending: the image only adds light to the sky already drawn.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  const double c = fLevelCrossFade.GetFadeLevel();
  if (c > 0.0 && c < 1.0 && fTransitionFromLevel >= 0) {
    fTextureManager->fNoNewRequests = 1;
    // The two alphas add up to 1 and the blending is additive, so the overall brightness holds
    // steady: at c = 0.3 the old level draws with 0.7 and the new one with 0.3. The request flag
    // is set for the old level's pass only.
    fPassAlpha = 1.0 - c;
    SetLevel(fTransitionFromLevel);
    RenderCorrectPath(scene, frame, immediate);
    fTextureManager->fNoNewRequests = 0;
    fPassAlpha = c;
    SetLevel(fTransitionToLevel);
    RenderCorrectPath(scene, frame, immediate);
  } else if (fTextureManager->fShowAtOnce && !fTextureManager->GetPendingLoads().empty() && fTransitionFromLevel >= 0) {
    // While the finer level's loads are pending, the old level goes on being drawn alone at full
    // alpha, so the view does not show a half-loaded level.
    fTextureManager->fNoNewRequests = 1;
    fPassAlpha = 1.0;
    SetLevel(fTransitionFromLevel);
    RenderCorrectPath(scene, frame, immediate);
    fTextureManager->fNoNewRequests = 0;
  } else {
    fPassAlpha = 1.0;
    SetLevel(fLevelIndex);
    RenderCorrectPath(scene, frame, immediate);
  }
  fPassAlpha = 1.0;

  // The end of the hold-off: the new level's tiles fade in over the cross-fade.
  if (serial > fTextureManager->fHoldOffSerial && fTextureManager->GetPendingLoads().empty() &&
      fTextureManager->fShowAtOnce) {
    // If the view has moved to another level meanwhile, the cross-fade is skipped and only the
    // hold-off ends.
    if (fTransitionToLevel == fLevelIndex) {
      // The tiles' own fades are finished at once; otherwise they would dim the tiles a second
      // time on top of the cross-fade.
      for (const auto& [name, texture] : fTextureManager->GetLoadedTiles())
        if (texture != nullptr) texture->fFadeIn.SetBooleanImmediate(true);
      // Put to off first, so that the fade to on runs its whole length.
      fLevelCrossFade.SetBooleanImmediate(false);
      fLevelCrossFade.SetBooleanWithFade(true, GetSituation(), nullptr);
    }
    fTextureManager->fShowAtOnce = 0;
  }
  // The passes may have left the transition's level set; the frame's own level is put back.
  SetLevel(fLevelIndex);

  // Must follow the passes, because it copies the picture they have drawn.
  if (fAllSkyOptions->fAllSkyBrightness > 0.5) AdjustBrightness(scene, frame);

  fPreviousLevelIndex = fLevelIndex;
  // SaveOpenGLState keeps the enable flags and matrices but not the blend function, so it is set
  // back to ordinary blending here.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawer->ForgetStateSet();
  RestoreOpenGLState();
  // Both pointers are good for the frame under way only.
  fProjector = nullptr;
  fScene = nullptr;
}

// The level is read from the data interface rather than from fLevelIndex, since a cross-fade also
// draws the level being left. Perspective is tested first, then the program, and the grid takes
// whatever remains.
void TAllSkyImageLayer::RenderCorrectPath(TScene* scene, const VRect& frame, unsigned char immediate) {
  ++fCounts.passes;
  const SInt32 level = fDataInterface->GetLevelIndex();
  if (level >= TAllSkyImageDI::sOrtho2DCutoffLevel) {
    fCounts.lastPath = EPath::kPerspective;
    RenderUsing3DPerspective(scene, frame, immediate);
    return;
  }
  if (ShaderPreferencesOn() && fHandler != nullptr && level < fHandler->GetGLSLLevelLimit()) {
    TGLSLProgram* program = fHandler->GetShaderProgram();
    // The program is prepared on the first pass that wants it. The pointer is fetched again
    // afterwards because InitShaders may have set it.
    if (program == nullptr || !program->IsInitialised()) {
      fHandler->InitShaders();
      program = fHandler->GetShaderProgram();
    }
    // RenderUsingGLSL can still decline the pass, in which case the grid draws it and lastPath
    // says so.
    if (program != nullptr && program->IsUsable() && RenderUsingGLSL(scene, frame, immediate)) {
      fCounts.lastPath = EPath::kGLSL;
      return;
    }
  }
  fCounts.lastPath = EPath::kGrid;
  RenderUsing2DOrtho(scene, frame, immediate);
}

// Each call must be matched by one RestoreOpenGLState: the matrices go on OpenGL's stacks, but the
// flags and the mode have a single set of members, so calls cannot nest.
void TAllSkyImageLayer::SaveOpenGLState() {
  fSavedBlendEnabled = glIsEnabled(GL_BLEND) ? 1 : 0;
  fSavedTexture2DEnabled = glIsEnabled(GL_TEXTURE_2D) ? 1 : 0;
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  fSavedMatrixMode = mode;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

void TAllSkyImageLayer::RestoreOpenGLState() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  // The matrix mode comes last, since popping each stack needed its own mode.
  glMatrixMode(GLenum(fSavedMatrixMode));
  if (fSavedTexture2DEnabled)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
  if (fSavedBlendEnabled)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
}

// Copies the drawn picture into a rectangle texture, which takes any window size and is addressed
// in pixels. The rect holds the height in bottom and the width in right. A view of the same size
// reuses the texture and overwrites its contents; another size replaces it.
void TAllSkyImageLayer::PrepareFinalImageTexture(TScene*, const VRect& frame) {
  const VRect rect(0, 0, frame.bottom - frame.top, frame.right - frame.left);
  if (fFinalImageTexture != 0 && rect.bottom == fFinalImageRect.bottom && rect.right == fFinalImageRect.right) {
    TOpenGLDrawer::StateSetTexturingOn(fFinalImageTexture, 1);
    glCopyTexSubImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, 0, 0, 0, 0, rect.right, rect.bottom);
    return;
  }
  if (fFinalImageTexture != 0) glDeleteTextures(1, &fFinalImageTexture);
  glGenTextures(1, &fFinalImageTexture);
  fFinalImageRect = rect;
  TOpenGLDrawer::StateSetTexturingOn(fFinalImageTexture, 1);
  glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glCopyTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, 0, 0, rect.right, rect.bottom, 0);
}

// Brightens by adding the copied picture onto the view. The copy is taken once, before the first
// quad, so each quad adds the original picture and not an already brightened one. Without
// rectangle textures, brightness above the middle changes nothing.
void TAllSkyImageLayer::AdjustBrightness(TScene* scene, const VRect& frame) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || !TOpenGLDrawer::sRectangularTexturesAvailable) return;
  PrepareFinalImageTexture(scene, frame);
  // Maps 0.5 to 1 onto 0 to 4 extra pictures. A brightness of 0.8 gives 2.4: two full quads and
  // one at 0.4, or 3.4 times the original light until the channels saturate.
  const double k = (fAllSkyOptions->fAllSkyBrightness - 0.5) * 2.0 * 4.0;
  const int n = int(k);
  const double f = k - n;
  glEnable(GL_BLEND);
  // Source and destination are both taken whole, so each quad is a plain sum and its grey level
  // sets how much is added.
  glBlendFunc(GL_ONE, GL_ONE);
  const float w = float(frame.right - frame.left);
  const float h = float(frame.bottom - frame.top);
  auto quad = [&](float level) {
    glColor4f(level, level, level, 1.0f);
    glBegin(GL_QUADS);
    // The texture's rows start at the bottom of the window while the frame's coordinates grow
    // downwards, so the top corners take h and the bottom ones 0.
    glTexCoord2f(0.0f, h);
    glVertex2f(float(frame.left), float(frame.top));
    glTexCoord2f(w, h);
    glVertex2f(float(frame.right), float(frame.top));
    glTexCoord2f(w, 0.0f);
    glVertex2f(float(frame.right), float(frame.bottom));
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(float(frame.left), float(frame.bottom));
    glEnd();
    ++fCounts.primitives;
  };
  for (int i = 0; i < n; ++i) quad(1.0f);
  // A whole number of pictures leaves no remainder, and the extra quad is saved.
  if (f > 0.0) quad(float(f));
  drawer->ForgetStateSet();
  TOpenGLDrawer::StateSetTexturingOff();
}
