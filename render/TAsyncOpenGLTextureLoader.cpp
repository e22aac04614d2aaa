#include "render/TAsyncOpenGLTextureLoader.h"

TAsyncOpenGLTextureLoader::TAsyncOpenGLTextureLoader() = default;

TAsyncOpenGLTextureLoader::~TAsyncOpenGLTextureLoader() {
  if (fInstance == this) fInstance = nullptr;
}

TAsyncOpenGLTextureLoader* TAsyncOpenGLTextureLoader::Get() {
  if (fInstance == nullptr) fInstance = new TAsyncOpenGLTextureLoader;
  return fInstance;
}

void TAsyncOpenGLTextureLoader::ScheduleLoad(TOpenGLTexture*) {
  // No worker threads are made, so there is no queue to put the texture on: the texture
  // stays with its caller, which loads it at once.
}
