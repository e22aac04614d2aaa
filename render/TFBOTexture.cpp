/*
 * Reserves an empty GL texture whose storage is sized at construction and whose name is released
 * through UnLoad.
 */
#include "render/TFBOTexture.h"

#include <epoxy/gl.h>

TFBOTexture::TFBOTexture(int width, int height, bool mipmaps) {
  GLuint name = 0;
  glGenTextures(1, &name);
  fTextureID = name;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLfloat(GL_LINEAR));
  // GL's default filter expects mipmaps, so a texture with only level 0 needs GL_LINEAR to be
  // complete.
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLfloat(mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLfloat(GL_CLAMP_TO_EDGE));
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLfloat(GL_CLAMP_TO_EDGE));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  fHeight = height;
  fWidth = width;
}

TFBOTexture::~TFBOTexture() { UnLoad(); }
