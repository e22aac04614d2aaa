#include "render/TPBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "foundation/geometry/MathUtilities.h"
#include "platform/GLContext.h"

bool TPBuffer::sPBuffersSupportQueried = false;
bool TPBuffer::sPBuffersSupported = false;

struct TPBuffer::PixelFormat {
  GLPixelFormat format;
  UInt32 bufferBits = 0;  // red + green + blue + alpha
};

// A pixel buffer of width x height pixels. Its frame buffer and render buffer belong to the
// pixel buffer's context; its colour is the texture, which the main context shares.
struct TPBuffer::PixelBuffer {
  SInt32 width = 0;
  SInt32 height = 0;
  UInt32 texture = 0;       // the texture its front buffer is bound to; 0 until bound
  UInt32 frameBuffer = 0;   // in the pixel buffer's context; 0 until attached
  UInt32 depthStencil = 0;  // render buffer of depth (and stencil)
};

namespace {

bool HasExtension(const char* name) {
  const GLubyte* extensions = glGetString(GL_EXTENSIONS);
  return extensions != nullptr && std::strstr(reinterpret_cast<const char*>(extensions), name) != nullptr;
}

}  // namespace

bool TPBuffer::DoesHardwareSupportPBuffers() {
  if (sPBuffersSupportQueried) return sPBuffersSupported;
  if (GLContext::GetCurrent() == nullptr) return false;  // asked again once a context is current
  sPBuffersSupportQueried = true;
  sPBuffersSupported = HasExtension("GL_APPLE_pixel_buffer") || HasExtension("GL_EXT_framebuffer_object");
  return sPBuffersSupported;
}

TPBuffer::TPBuffer() = default;

TPBuffer::~TPBuffer() {
  if (fPBufferCreated) sGarbageCollector.StopGarbageCollecting(this);
  DumpTexture();
  if (fTextureID != 0 && GLContext::GetCurrent() != nullptr) {
    GLuint name = fTextureID;
    glDeleteTextures(1, &name);
  }
  fTextureID = 0;
}

bool TPBuffer::InitPBuffer(TOpenGLDrawer*, SInt32 width, SInt32 height, UInt32 colourBits, UInt32 depthBits,
                           UInt32 stencilBits) {
  if (!DoesHardwareSupportPBuffers() || fPBufferInitAttempted) return fPBufferCreated;
  fPBufferInitAttempted = true;
  fWidth = SInt32(GetNextPowerOf2(width > 0 ? static_cast<unsigned long>(width) : 0, true));
  fHeight = SInt32(GetNextPowerOf2(height > 0 ? static_cast<unsigned long>(height) : 0, true));
  fColourBits = colourBits;
  fDepthBits = depthBits;
  fStencilBits = stencilBits;
  fPreviousContext = GLContext::GetCurrent();
  // Without a context to share with, the main context could never see the pixel buffer.
  if (fPreviousContext == nullptr) return false;

  // The pixel format.
  const SInt32 attributes[] = {AGL_RGBA,       AGL_RED_SIZE,   8,   AGL_GREEN_SIZE,   8,
                               AGL_BLUE_SIZE,  8,              AGL_ALPHA_SIZE,    8,
                               AGL_DEPTH_SIZE, SInt32(depthBits), AGL_STENCIL_SIZE, SInt32(stencilBits),
                               AGL_NONE};
  auto pixelFormat = std::make_unique<PixelFormat>();
  if (!ChooseGLPixelFormat(attributes, GetMainDevice(), pixelFormat->format)) return false;
  const GLPixelFormat& chosen = pixelFormat->format;
  pixelFormat->bufferBits = UInt32(chosen.redBits + chosen.greenBits + chosen.blueBits + chosen.alphaBits);
  fColourBits = pixelFormat->bufferBits;
  fDepthBits = UInt32(chosen.depthBits);
  fStencilBits = UInt32(chosen.stencilBits);
  fAGLPixelFormat = std::move(pixelFormat);

  // The context. Its own drawable is never drawn into: the smallest there is.
  GLPixelFormat surface;
  surface.depthBits = 0;
  surface.stencilBits = 0;
  surface.doubleBuffer = false;
  fAGLContext = GLContext::OpenOffscreen(1, 1, surface, fPreviousContext);
  fPreviousContext->MakeCurrent();  // a new context is current on creation
  if (fAGLContext == nullptr) return false;

  // The pixel buffer: at most as large as the renderer's textures and render buffers.
  GLint maxTexture = 0, maxRenderbuffer = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &maxRenderbuffer);
  const SInt32 largest = SInt32(std::min(maxTexture, maxRenderbuffer));
  if (largest <= 0 || fWidth <= 0 || fHeight <= 0) return false;
  fPBuffer = std::make_unique<PixelBuffer>();
  fPBuffer->width = std::min(fWidth, largest);
  fPBuffer->height = std::min(fHeight, largest);
  fWidth = SInt16(fPBuffer->width);
  fHeight = SInt16(fPBuffer->height);

  if (fPBuffer->width < width || fPBuffer->height < height || fColourBits < colourBits || fDepthBits < depthBits ||
      fStencilBits < stencilBits) {
    DumpTexture();
    return false;
  }

  // The texture, bound to the pixel buffer's front buffer.
  if (fTextureID == 0) {
    GLuint name = 0;
    glGenTextures(1, &name);
    fTextureID = name;
  }
  glBindTexture(GL_TEXTURE_2D, fTextureID);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Edges clamp to the image's own edge pixels, never to the (transparent) border: a drawn
  // picture mirrored at its edge, as the grass ground is, then closes without a seam.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fPBuffer->width, fPBuffer->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  fPBuffer->texture = fTextureID;

  // Counted, never collected: a drawn image cannot be loaded again.
  fFlags &= ~UInt32(kTextureCollectable);
  fGPUBytes = double(fDepthBits + fColourBits + fStencilBits) * double(fHeight) * double(fWidth) / 8.0;
  sGarbageCollector.StartGarbageCollecting(this);
  fPBufferCreated = true;
  return true;
}

SInt32 TPBuffer::GetVirtualScreen() const { return 0; }

bool TPBuffer::AttachPBuffer() {
  PixelBuffer& buffer = *fPBuffer;
  if (buffer.frameBuffer == 0) {
    GLuint frameBuffer = 0, depthStencil = 0;
    glGenFramebuffersEXT(1, &frameBuffer);
    buffer.frameBuffer = frameBuffer;
    if (buffer.frameBuffer == 0) return false;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, buffer.frameBuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, buffer.texture, 0);
    if (fDepthBits > 0 || fStencilBits > 0) {
      glGenRenderbuffersEXT(1, &depthStencil);
      buffer.depthStencil = depthStencil;
      glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthStencil);
      const GLenum format = fStencilBits > 0 ? GL_DEPTH24_STENCIL8_EXT : GL_DEPTH_COMPONENT24;
      glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, format, buffer.width, buffer.height);
      glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
      if (fDepthBits > 0) {
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthStencil);
      }
      if (fStencilBits > 0) {
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthStencil);
      }
    }
    // A drawable newly attached gives the context its size, as a window would.
    glViewport(0, 0, buffer.width, buffer.height);
    glScissor(0, 0, buffer.width, buffer.height);
  } else {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, buffer.frameBuffer);
  }
  return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}

bool TPBuffer::BeginCapture() {
  if (!fPBufferCreated || fAGLContext == nullptr || fPBuffer == nullptr) return false;
  fPreviousContext = GLContext::GetCurrent();
  if (fPreviousContext != fAGLContext.get() && !fAGLContext->MakeCurrent()) return false;
  const SInt32 screen = GetVirtualScreen();
  if (screen != fVirtualScreen) {
    fVirtualScreen = screen;
    if (!AttachPBuffer()) {
      fVirtualScreen = -1;
      return false;
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);  // the pixel buffer's front buffer
  }
  return true;
}

bool TPBuffer::EndCapture() {
  glFinish();
  GLContext::ClearCurrent();
  if (fPreviousContext == nullptr || !fPreviousContext->MakeCurrent()) return false;
  glDrawBuffer(fPreviousContext->GetBackBuffer());
  return true;
}

bool TPBuffer::MakeCurrent() {
  fPreviousContext = GLContext::GetCurrent();
  if (fAGLContext == nullptr) return false;
  if (fPreviousContext != fAGLContext.get()) return fAGLContext->MakeCurrent();
  return true;
}

bool TPBuffer::RestoreCurrent() { return fPreviousContext != nullptr && fPreviousContext->MakeCurrent(); }

void TPBuffer::PurgeTexture() {}

void TPBuffer::DumpTexture() {
  // The context to go back to afterwards: the caller's, or the main one when the caller was
  // drawing into the pixel buffer.
  GLContext* current = GLContext::GetCurrent();
  GLContext* restore = current == fAGLContext.get() ? fPreviousContext : current;

  if (fPBuffer != nullptr && fAGLContext != nullptr && fPBuffer->frameBuffer != 0 && fAGLContext->MakeCurrent()) {
    GLuint frameBuffer = fPBuffer->frameBuffer;
    GLuint depthStencil = fPBuffer->depthStencil;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(1, &frameBuffer);
    if (depthStencil != 0) glDeleteRenderbuffersEXT(1, &depthStencil);
  }
  fPBuffer.reset();
  if (fAGLContext != nullptr) {
    if (GLContext::GetCurrent() == fAGLContext.get()) GLContext::ClearCurrent();
    fAGLContext.reset();
  }
  fAGLPixelFormat.reset();
  if (restore != nullptr && restore != GLContext::GetCurrent()) restore->MakeCurrent();
  // Its memory no longer counts against the textures' budget (a new start counts it again).
  if (fPBufferCreated) sGarbageCollector.PermanentTextureFreed(this);
  fVirtualScreen = -1;
  fPBufferInitAttempted = false;
  fPBufferCreated = false;
  fLastUsed = 0.0;
}
