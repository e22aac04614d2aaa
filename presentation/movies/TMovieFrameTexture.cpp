/*
 * Copies decoded pictures into a single GL texture and remakes its storage only when the size
 * changes. Upload and Release keep the name and size in step: name 0 means no texture, and the
 * next Upload generates one.
 */
#include "presentation/movies/TMovieFrameTexture.h"

#include <epoxy/gl.h>

#include <atomic>

namespace {
std::atomic<std::uint64_t> sUploads{0};
}

TMovieFrameTexture::~TMovieFrameTexture() { Release(); }

std::uint64_t TMovieFrameTexture::GetUploadCount() { return sUploads.load(); }

bool TMovieFrameTexture::Upload(const std::vector<std::uint8_t>& rgba, int width, int height) {
  // The cast makes the product a std::size_t, so it isn't held to int's range. 640 x 480 needs
  // 1,228,800 bytes, and a longer buffer is accepted.
  if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * height * 4) return false;
  GLint previous = 0;
  // Remembered so that the caller's own binding is back in place at the end.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (fName == 0 || width != fWidth || height != fHeight) {
    if (fName == 0) glGenTextures(1, &fName);
    glBindTexture(GL_TEXTURE_2D, fName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    fWidth = width;
    fHeight = height;
  } else {
    glBindTexture(GL_TEXTURE_2D, fName);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  ++sUploads;
  return true;
}

void TMovieFrameTexture::Release() {
  if (fName != 0) glDeleteTextures(1, &fName);
  fName = 0;
  fWidth = 0;
  fHeight = 0;
}
