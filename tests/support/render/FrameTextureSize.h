#pragma once
// The size of the frame-buffer texture a pane context draws into, as GL has it (its storage,
// which may still wait for the size the pane asked for). The GL context must be current.

#include <epoxy/gl.h>

#include <utility>

#include "platform/GLContext.h"

namespace testsupport {

inline std::pair<GLint, GLint> FrameTextureSize(const GLContext& pane) {
  GLint oldTexture = 0, width = 0, height = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
  glBindTexture(GL_TEXTURE_2D, pane.GetFrameTexture());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glBindTexture(GL_TEXTURE_2D, GLuint(oldTexture));
  return {width, height};
}

}  // namespace testsupport
