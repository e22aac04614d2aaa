#pragma once
// TPBuffer: a texture whose image OpenGL draws itself, in an off-screen pixel buffer with a
// GL context of its own. A user draws into the pixel buffer between BeginCapture and
// EndCapture (in the pixel buffer's context, with its own matrices and state) and then binds
// the texture in the main context like any other. Used where frame-buffer objects serve no
// better: the animated grass of the horizon, and the dome's heads-up texts as a fall-back.
//
// Underneath, the pixel buffer is a frame-buffer object of the pixel buffer's context whose
// colour attachment is this texture (shared with the main context) and whose depth and
// stencil come from a render buffer: what the pixel buffer's "front buffer" shows is the
// texture itself. So pixel buffers exist wherever the renderer has GL_APPLE_pixel_buffer or
// GL_EXT_framebuffer_object.
//
// The texture is counted by the texture garbage collector but never unloaded by it: its
// image is drawn, not read from a file, so nothing could load it again.
//
// Main thread only. A capture switches the thread's current context: nothing may draw into
// the main context between BeginCapture and EndCapture. Every operation answers false
// instead of throwing.

#include <memory>

#include "render/TOpenGLTexture.h"

class GLContext;
class TOpenGLDrawer;

class TPBuffer : public TOpenGLTexture {
 public:
  // The pixel format chosen for a pixel buffer's context, and the pixel buffer itself.
  struct PixelFormat;
  struct PixelBuffer;

  // Whether the current context's renderer can give pixel buffers; asked once.
  static bool DoesHardwareSupportPBuffers();

  TPBuffer();
  // Leaves the garbage collector, releases the pixel buffer and deletes the texture name.
  ~TPBuffer() override;

  // Makes the pixel buffer once, with the main context current: width and height (pixels)
  // are rounded up to powers of two; colour, depth and stencil bits are what the pixel
  // buffer must at least have. The drawer is not used. Answers whether the pixel buffer
  // exists; a pixel buffer that came out smaller or with fewer bits than asked is released
  // again, and a later call tries anew.
  bool InitPBuffer(TOpenGLDrawer* drawer, SInt32 width, SInt32 height, UInt32 colourBits, UInt32 depthBits,
                   UInt32 stencilBits);
  // Makes the pixel buffer's context current and routes its drawing into the pixel buffer.
  bool BeginCapture();
  // Finishes the drawing and makes the context current at BeginCapture current again.
  bool EndCapture();
  // Switches to the pixel buffer's context and back, without attaching the pixel buffer.
  bool MakeCurrent();
  bool RestoreCurrent();

  // Nothing to purge: the image lives only on the GPU.
  virtual void PurgeTexture();
  // Releases the pixel buffer, its context and its pixel format; InitPBuffer may run again.
  // The context that was current stays current (the previous one when that was the pixel
  // buffer's own).
  virtual void DumpTexture();

  bool IsCreated() const { return fPBufferCreated; }
  GLContext* GetOwnContext() const { return fAGLContext.get(); }

  // ---- Fields
  UInt32 fColourBits = 0;  // asked for, then what the chosen format has
  UInt32 fDepthBits = 0;
  UInt32 fStencilBits = 0;
  bool fPBufferCreated = false;       // exists and is bound to the texture
  bool fPBufferInitAttempted = false; // InitPBuffer ran and is not to run again
  std::unique_ptr<PixelFormat> fAGLPixelFormat;
  GLContext* fPreviousContext = nullptr;  // current when InitPBuffer, BeginCapture or MakeCurrent last ran
  std::unique_ptr<GLContext> fAGLContext;  // the pixel buffer's own context
  std::unique_ptr<PixelBuffer> fPBuffer;
  SInt32 fVirtualScreen = -1;  // the screen the pixel buffer was attached for; -1 when not attached

  static bool sPBuffersSupportQueried;
  static bool sPBuffersSupported;

 private:
  // The own context's virtual screen; pixel buffers here live off any display, on one.
  SInt32 GetVirtualScreen() const;
  // Attaches the pixel buffer to the own context, which must be current.
  bool AttachPBuffer();
};
