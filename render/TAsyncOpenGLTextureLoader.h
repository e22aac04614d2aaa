#pragma once
// TAsyncOpenGLTextureLoader: the one object through which OpenGL textures ask for loads in
// the background. It is made without worker threads, so it never takes a texture: every
// asynchronous request is served at once on the main thread by the texture itself.
//
// The one instance is TSingleton<TAsyncOpenGLTextureLoader>::fInstance, made at the first
// asynchronous request and kept until the program ends. Main thread only.

#include "platform/MacTypes.h"
#include "foundation/system/TSingleton.h"

class TOpenGLTexture;

class TAsyncOpenGLTextureLoader : public TSingleton<TAsyncOpenGLTextureLoader> {
 public:
  TAsyncOpenGLTextureLoader();
  ~TAsyncOpenGLTextureLoader() override;
  TAsyncOpenGLTextureLoader(const TAsyncOpenGLTextureLoader&) = delete;
  TAsyncOpenGLTextureLoader& operator=(const TAsyncOpenGLTextureLoader&) = delete;

  // The instance, made when there is none.
  static TAsyncOpenGLTextureLoader* Get();

  // Whether any worker could take a texture; without one the caller loads it itself.
  bool HasWorkers() const { return fWorkerCount > 0; }
  // Hands the texture to a worker; without workers nothing happens.
  void ScheduleLoad(TOpenGLTexture* texture);

  UInt32 GetWorkerCount() const { return fWorkerCount; }

 private:
  UInt32 fWorkerCount = 0;
  UInt32 fNextWorker = 0;  // index of the worker that gets the next texture
};
