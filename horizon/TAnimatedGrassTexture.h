#pragma once
// The blades of the animated grass horizon and the clock that moves them. The grass is 300
// blades, each a quad of 20 by 10 units standing on the ground (x across, y into the
// picture, z down from the ground plane at 0 to -10), scaled in height, turned about the
// vertical and scattered over the field by four numbers of the program's linear congruential
// generator (GetRandomNormalFloat) each, always from the seed 30: the same field at every
// start. The blades are kept in one interleaved array (s, t, x, y, z a vertex, OpenGL's
// GL_T2F_V3F), two triangles a blade, so that one array draw puts them on the screen.

#include <memory>
#include <vector>

#include "foundation/geometry/QDRect.h"
#include "horizon/TAnimatedTexture.h"

class TOpenGLTexture;
class TPBuffer;
class TScene;

// A 4 x 4 float matrix stored row by row; vectors are rows, transformed as v x M.
template <class T>
struct TMatrix4Template {
  T m[4][4];
  static TMatrix4Template Identity() {
    TMatrix4Template r{};
    for (int i = 0; i < 4; ++i) r.m[i][i] = T(1);
    return r;
  }
};
// (A x B)(i, j) = sum over k of A(i, k) B(k, j).
TMatrix4Template<float> operator*(const TMatrix4Template<float>& a, const TMatrix4Template<float>& b);

class TAnimatedGrassTexture : public TAnimatedTexture {
 public:
  // The pixel buffer's name in the scene's registry, its side (pixels) and the program.
  static constexpr const char* kAnimatedHorizonPBufferName = "AnimatedHorizon";
  static constexpr int kPBufferSide = 2048;
  static constexpr const char* kGrassProgramName = "Grass";
  // The pictures, in the folder of string list 10042 item 2 of the data folder.
  static constexpr const char* kGroundPictureName = "Grass_Ground.png";
  static constexpr const char* kBladesPictureName = "Grass_Blades.png";

  TAnimatedGrassTexture();
  ~TAnimatedGrassTexture() override;

  // Takes (or makes) the pixel buffer, the "Grass" program, the blades and the two
  // pictures; true only on the call that succeeds, false on every later call.
  bool Init(TScene* scene) override;
  // One frame: the ground picture, then the blades in one array draw through the program,
  // the grass moved on by the frame's share of time. The first draws of a program not yet
  // tested are timed: one over two seconds disables it for good.
  bool RenderToPBuffer(TScene* scene) override;
  // Forgets the pixel buffer, the program and readiness (the next plot initialises again).
  void Forget();

  // The seconds the grass moves in this frame for the scene's situation.
  static double FrameStep(TScene* scene);

  // The clock that times the guarded draws (seconds); null: the steady clock. Tests put a
  // clock of their own here.
  using Clock = double (*)();
  static Clock sClock;

  TPBuffer* fPBuffer = nullptr;  // in the scene's registry
  double fAnimationTime = 0.0;   // seconds
  bool fRendered = false;
  float fSpeed = kSpeed;
  std::unique_ptr<TOpenGLTexture> fBladesTexture;
  std::unique_ptr<TOpenGLTexture> fGroundTexture;
  std::vector<float> fBladeVertices;  // kFloatCount floats once made
  // Array draws and vertex-array uploads of the last frame (one each: the blades).
  long fLastArrayDraws = 0;

  static constexpr int kBladeCount = 300;
  static constexpr int kVerticesPerBlade = 6;
  static constexpr int kFloatsPerVertex = 5;  // s, t, x, y, z
  static constexpr int kVertexCount = kBladeCount * kVerticesPerBlade;
  static constexpr int kFloatCount = kVertexCount * kFloatsPerVertex;
  static constexpr unsigned long kSeed = 30;
  // Uniform time factor of the blades' sway.
  static constexpr float kSpeed = 0.3f;

  // Fills the array (kFloatCount floats) from the seed.
  static void GenerateGrassPolygons(unsigned long seed, std::vector<float>& outVertices);

  // The seconds the grass moves in one frame: the average frame time when the time flows in
  // real time; otherwise the time step's rate (times the frame time for a real-time step)
  // kept within 1 to 10 frame times, so the grass speeds up with fast time, but at most ten
  // times; negative when the time flows backward.
  static double AnimationStep(double frameSeconds, bool flowsInRealtime, double rate, bool realtimeStep,
                              bool backward);
};

// The pixel buffer's set-up: its viewport, an orthographic box of 120 units about the origin,
// a transparent clear colour, alpha and depth tests (size as v, h).
void PBufferGLCallback_GrassHorizon(TScene* scene, QDPoint& size);
