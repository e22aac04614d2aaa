#pragma once
// A texture that OpenGL draws anew each frame into an off-screen pixel buffer, with a GLSL
// program: the animated grass of the horizon. Needs pixel buffers and GLSL; whether the
// renderer has both is asked once and remembered.

class TGLSLProgram;
class TScene;

class TAnimatedTexture {
 public:
  TAnimatedTexture() = default;
  virtual ~TAnimatedTexture() = default;
  TAnimatedTexture(const TAnimatedTexture&) = delete;
  TAnimatedTexture& operator=(const TAnimatedTexture&) = delete;

  // Makes the pixel buffer, the program and the pictures; true only on the call that
  // succeeds.
  virtual bool Init(TScene* scene) = 0;
  // Draws one frame into the pixel buffer; true when the capture succeeded.
  virtual bool RenderToPBuffer(TScene* scene) = 0;

  // Pixel buffers and GLSL both (asked with a context current, once).
  static bool DoesHardwareSupportAnimatedTextures();
  // Ready, with a program that is usable.
  bool IsUsable() const;

  static bool sAnimatedTexturesSupported;
  static bool sAnimatedTexturesSupportQueried;

  bool fReady = false;
  bool fInitAttempted = false;
  TGLSLProgram* fProgram = nullptr;  // owned by the program factory
};
