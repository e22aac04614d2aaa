#pragma once
// TFBOTexture: an OpenGL texture that is not read from a file but made empty, as the colour
// target of a frame-buffer object. It has a texture name from the start, is never counted
// by the texture garbage collector (nothing could load it again), and deletes its name when
// it is destroyed. Made and owned by TFrameBufferObject.
//
// Main thread only, with the shared context current.

#include "render/TOpenGLTexture.h"

class TFBOTexture : public TOpenGLTexture {
 public:
  // An RGBA8 texture of width x height pixels with no contents, bound to GL_TEXTURE_2D of the
  // active unit; linear filtering (trilinear with mipmaps), edges clamped.
  TFBOTexture(int width, int height, bool mipmaps);
  ~TFBOTexture() override;
};
