#pragma once
// Helpers of the render-target tests (pixel buffers, frame-buffer objects): reading a
// texture back and drawing one over the pane. Header only; needs a current GL context.

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/MacTypes.h"

namespace rendertargettest {

// The texture's level 0 as RGBA bytes, bottom row first (GL's order); the texture bound
// before is bound again afterwards.
inline std::vector<UInt8> ReadTexture(UInt32 name, int width, int height) {
  std::vector<UInt8> rgba(std::size_t(width) * height * 4);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  return rgba;
}

// Draws the texture unlit over a pane of width x height pixels (y down), texture t = 0 at
// the bottom, and leaves texturing off and no texture bound.
inline void DrawTextureOverPane(UInt32 name, int width, int height) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(0, 0);
  glTexCoord2f(1, 1);
  glVertex2f(GLfloat(width), 0);
  glTexCoord2f(1, 0);
  glVertex2f(GLfloat(width), GLfloat(height));
  glTexCoord2f(0, 0);
  glVertex2f(0, GLfloat(height));
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace rendertargettest
