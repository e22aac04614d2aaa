// The animated grass drawn into its pixel buffer: the ground picture and the 300 blades,
// swayed by the "Grass" program, seen from a little above the ground through an
// orthographic box of 120 units. The panorama then shows a band of that picture around the
// observer.
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "horizon/TAnimatedGrassTexture.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOpenGLTexture.h"
#include "render/TPBuffer.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

bool TAnimatedTexture::sAnimatedTexturesSupported = false;
bool TAnimatedTexture::sAnimatedTexturesSupportQueried = false;
TAnimatedGrassTexture::Clock TAnimatedGrassTexture::sClock = nullptr;

namespace {

// The folder of the grass pictures (string list 10042 item 2).
constexpr SInt16 kPictureFolderStrings = 10042;
constexpr SInt16 kGrassPictureFolderItem = 2;
// The orthographic box of the pixel buffer: +-60 units every way.
constexpr double kBox = 60.0;
constexpr SInt32 kDepthBits = 24;
constexpr SInt32 kStencilBits = 0;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The model-view of an eye at `eye` looking at `centre` with `up` (the matrix gluLookAt
// makes), multiplied onto the current one.
void LookAt(const double eye[3], const double centre[3], const double up[3]) {
  double f[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
  const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (double& c : f) c /= fl;
  double s[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2], f[0] * up[1] - f[1] * up[0]};
  const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  for (double& c : s) c /= sl;
  const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
  // Column-major, as OpenGL reads it.
  const GLdouble m[16] = {s[0], u[0], -f[0], 0.0, s[1], u[1], -f[1], 0.0, s[2], u[2], -f[2], 0.0, 0.0, 0.0, 0.0, 1.0};
  glMultMatrixd(m);
  glTranslated(-eye[0], -eye[1], -eye[2]);
}

// Loads a picture of the grass folder into the texture (unloading it first); true when it
// has a texture name.
bool LoadPicture(TOpenGLTexture& texture, const char* name) {
  if (texture.IsLoaded()) texture.UnLoad();
  LFile file;
  if (UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kPictureFolderStrings, kGrassPictureFolderItem),
                            LStr255(name), file, false) != 0)
    return false;
  texture.SetLoadMipmaps(false);
  if (!texture.Load(file, false)) return false;
  if (texture.GetTextureID() == 0) return false;
  // Kept while the grass is: the texture collector must not take it back between frames.
  TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(&texture);
  return true;
}

}  // namespace

bool TAnimatedTexture::DoesHardwareSupportAnimatedTextures() {
  if (!sAnimatedTexturesSupportQueried) {
    sAnimatedTexturesSupportQueried = true;
    sAnimatedTexturesSupported = TPBuffer::DoesHardwareSupportPBuffers() && TGLSLObject::DoesHardwareSupportGLSL();
  }
  return sAnimatedTexturesSupported;
}

bool TAnimatedTexture::IsUsable() const { return fReady && fProgram != nullptr && fProgram->IsUsable(); }

void PBufferGLCallback_GrassHorizon(TScene*, QDPoint& size) {
  glViewport(0, 0, size.h, size.v);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kBox, kBox, -kBox, kBox, -kBox, kBox);
  glMatrixMode(GL_MODELVIEW);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glEnable(GL_TEXTURE_2D);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.99f);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

TAnimatedGrassTexture::TAnimatedGrassTexture()
    : fBladesTexture(std::make_unique<TOpenGLTexture>()), fGroundTexture(std::make_unique<TOpenGLTexture>()) {}

TAnimatedGrassTexture::~TAnimatedGrassTexture() = default;

bool TAnimatedGrassTexture::Init(TScene* scene) {
  if (fReady || fInitAttempted) return false;
  fInitAttempted = true;
  if (!DoesHardwareSupportAnimatedTextures()) return false;
  fPBuffer = TScene::GetPBuffer(kAnimatedHorizonPBufferName);
  if (fPBuffer == nullptr)
    fPBuffer = TScene::InitPBuffer(scene, kAnimatedHorizonPBufferName, kPBufferSide, kPBufferSide,
                                  &PBufferGLCallback_GrassHorizon, kDepthBits, kStencilBits);
  if (fPBuffer == nullptr || !fPBuffer->IsCreated() || !fPBuffer->MakeCurrent()) return false;
  fProgram = TGLSLProgramFactory::Get()->GetInstance(kGrassProgramName);
  if (fBladeVertices.empty()) GenerateGrassPolygons(kSeed, fBladeVertices);
  // A scratch name stays bound while the pictures load, so that no texture of the pixel
  // buffer's context is disturbed by the uploads.
  GLuint scratch = 0;
  glGenTextures(1, &scratch);
  glBindTexture(GL_TEXTURE_2D, scratch);
  const bool ground = LoadPicture(*fGroundTexture, kGroundPictureName);
  const bool blades = LoadPicture(*fBladesTexture, kBladesPictureName);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &scratch);
  fReady = ground && blades;
  fPBuffer->RestoreCurrent();
  return fReady;
}

void TAnimatedGrassTexture::Forget() {
  fPBuffer = nullptr;
  fProgram = nullptr;
  fReady = false;
  fInitAttempted = false;
}

double TAnimatedGrassTexture::FrameStep(TScene* scene) {
  const double frameSeconds = TScene::GetAverageFrameDrawTimeMS() / 1000.0;
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr) return frameSeconds;
  const TTimeStep& step = time->GetTimeStep();
  const bool realtimeStep = step.fRealtime != 0;
  // A real-time step's rate is its speed; any other step's is its length in seconds.
  const double rate = realtimeStep ? step.fMultiplier : step.GetStepLength() * 86400.0;
  return AnimationStep(frameSeconds, time->IsFlowingInRealtime(), rate, realtimeStep,
                       time->GetFlowState() == kFlowBackward);
}

bool TAnimatedGrassTexture::RenderToPBuffer(TScene* scene) {
  fLastArrayDraws = 0;
  if (!fReady || fProgram == nullptr || !fProgram->IsUsable() || fPBuffer == nullptr || !fPBuffer->BeginCapture()) {
    fRendered = false;
    return false;
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const double eye[3] = {0.0, -10.0, -7.5};
  const double centre[3] = {0.0, 0.0, -4.0};
  const double up[3] = {0.0, 0.0, 1.0};
  LookAt(eye, centre, up);

  // The ground, its picture repeated four times across.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, fGroundTexture->GetTextureID());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBegin(GL_QUADS);
  glTexCoord2f(4.0f, 1.0f);
  glVertex3f(-60.0f, 40.0f, 0.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(60.0f, 40.0f, 0.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(60.0f, -30.0f, 0.0f);
  glTexCoord2f(4.0f, 0.0f);
  glVertex3f(-60.0f, -30.0f, 0.0f);
  glEnd();

  if (fProgram->Activate()) {
    fAnimationTime += FrameStep(scene);
    fProgram->SetUniformVariable("uCurrentTime", float(fAnimationTime * fSpeed));
    fProgram->SetUniformSampler2D("uGrassBladesTexture", 0, fBladesTexture->GetTextureID());
    // The first draws of a program not yet tested are timed for the factory's hardware
    // test; once it passed, a draw of more than two seconds disables it for good.
    const bool untested = !fProgram->IsTested();
    const bool guarded = !untested && fProgram->fTested && fProgram->fUsable;
    const Clock clock = sClock != nullptr ? sClock : &SteadySeconds;
    const double start = (untested || guarded) ? clock() : 0.0;
    glInterleavedArrays(GL_T2F_V3F, 0, fBladeVertices.data());
    glDrawArrays(GL_TRIANGLES, 0, kVertexCount);
    ++fLastArrayDraws;
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (untested) {
      fProgram->SetTested(true, clock() - start);
    } else if (guarded && clock() - start > TGLSLProgram::kFirstDrawLimitSeconds) {
      fProgram->Disable();
    }
    fProgram->Deactivate();
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  fRendered = fPBuffer->EndCapture();
  return fRendered;
}
